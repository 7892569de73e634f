// Lit surfaces and camera-facing line ribbons. The version line and the variant's defines
// (see lit.frag) are added by the renderer.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
// Per instance: placement, the normals' matrix (the inverse transpose of the placement's
// 3x3, worked out once per draw rather than once per vertex) and colour. The line ribbons
// get identity and white.
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_colour;
layout(location = 9) in mat3 i_normal_matrix;

uniform mat4 u_view_proj;
uniform mat4 u_shadow_matrix;
// World units to push the shadow lookup out along the normal; hides acne on the tubes.
uniform float u_shadow_normal_offset;
#if GROUND_SHADOW || TUBE
uniform vec3 u_camera_pos;
uniform vec2 u_pixel_world;  // world units a pixel covers at distance d: d * x + y
#endif
#if TUBE
// A tube thinner than 1.5 pixels is drawn that wide (a far rail stays an unbroken line),
// its fragments as translucent as it is thinner than that.
uniform float u_tube_radius;
out float v_pixel_world;
#endif
#if GROUND_SHADOW
// A caster laid onto the ground along the light (see the renderer's ground shadows).
uniform vec3 u_light_dir;
uniform float u_ground_y;
uniform float u_thin_radius;  // a thin tube's radius, widened where it is far
uniform float u_thin_pixels;  // to this many pixels across its shadow (0: as it is)

vec3 onto_ground(vec3 p) { return p - u_light_dir * ((p.y - u_ground_y) / u_light_dir.y); }
#endif

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
#if SHADOW_TAPS > 0
out vec4 v_shadow;
#endif

void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    vec3 n = i_normal_matrix * a_normal;
#if GROUND_SHADOW
    vec3 flat_p = onto_ground(world.xyz);
    float per_px = distance(flat_p, u_camera_pos) * u_pixel_world.x + u_pixel_world.y;
    float widen = max(u_thin_pixels * 0.5 * per_px - u_thin_radius, 0.0);
    float n_len0 = length(n);
    if (n_len0 > 0.0) flat_p = onto_ground(world.xyz + n / n_len0 * widen);
    world.xyz = flat_p;
    n = vec3(0.0, 1.0, 0.0);
    v_world = world.xyz;
    v_normal = n;
    v_uv = a_uv;
    v_colour = i_colour;
    gl_Position = u_view_proj * world;
    return;
#endif
#if TUBE
    float pixel = distance(world.xyz, u_camera_pos) * u_pixel_world.x + u_pixel_world.y;
    float grown = max(u_tube_radius, 0.75 * pixel);
    float tube_n = length(n);
    if (tube_n > 0.0) world.xyz += n / tube_n * (grown - u_tube_radius);
    v_pixel_world = pixel;
#endif
    v_world = world.xyz;
    v_normal = n;
    v_uv = a_uv;
    v_colour = a_colour * i_colour;
#if SHADOW_TAPS > 0
    float n_len = length(n);
    vec3 offset = n_len > 0.0 ? n / n_len * u_shadow_normal_offset : vec3(0.0);
    v_shadow = u_shadow_matrix * vec4(world.xyz + offset, 1.0);
#endif
    gl_Position = u_view_proj * world;
}
