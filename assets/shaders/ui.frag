// A picture tinted by the vertex colour; the text atlas keeps only its coverage, in red.
in vec2 v_uv;
in vec4 v_colour;

uniform sampler2D u_texture;
uniform bool u_coverage;

out vec4 o_colour;

void main() {
    vec4 t = texture(u_texture, v_uv);
    o_colour = v_colour * (u_coverage ? vec4(1.0, 1.0, 1.0, t.r) : t);
}
