// Depth only; the colour is never written.
out vec4 o_colour;

void main() { o_colour = vec4(1.0); }
