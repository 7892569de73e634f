// The sky gradient from the horizon to the zenith, with a warm glow around the sun.
in vec2 v_ndc;

uniform mat4 u_inv_view_proj;
uniform vec3 u_sky_zenith;
uniform vec3 u_sky_horizon;
uniform vec3 u_below_horizon;
uniform vec3 u_sun_dir;  // towards the sun
uniform vec3 u_sun_colour;

out vec4 o_colour;

void main() {
    vec4 a = u_inv_view_proj * vec4(v_ndc, -1.0, 1.0);
    vec4 b = u_inv_view_proj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = dir.y;
    vec3 colour;
    if (t >= 0.0) {
        colour = mix(u_sky_horizon, u_sky_zenith, sqrt(t));
    } else {
        colour = mix(u_sky_horizon, u_below_horizon, smoothstep(0.0, 0.12, -t));
    }
    float sun = max(dot(dir, u_sun_dir), 0.0);
    colour += u_sun_colour * (pow(sun, 600.0) * 0.8 + pow(sun, 24.0) * 0.12) * step(0.0, t + 0.02);
    o_colour = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
