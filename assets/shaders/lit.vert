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
