// Hemisphere ambient, one directional light with filtered shadows, a glossy highlight and
// a reflection of the sky gradient, distance fog into the horizon. Material colours are
// given as the eye sees them (sRGB); lighting runs in linear light. The conversions use a
// gamma of 2 (a square and a square root): software rasterisers pay dearly for pow().
// Uniforms ending in _lin arrive already converted.
//
// The renderer compiles one variant per look instead of branching on uniforms (a software
// rasteriser runs both sides of every branch):
//   SHADING       0 unlit (the colour exactly), 1 matt (diffuse light only), 2 glossy
//   GRID          1: ground grid lines every u_grid_spacing
//   SHADOW_TAPS   0 no shadow map, 1 one filtered lookup (the screen), 4 four (pictures)
//   GROUND_SHADOW 1: a caster laid onto a flat ground, drawn as that ground in full shadow
//   TUBE          1: a thin tube, drawn at least 1.5 pixels wide with its coverage in alpha
//                 (blended), so that rails stay smooth, unbroken lines however far they are
//   FLAT_GROUND   1: the game's floor, a plane facing straight up: its light is the same
//                 everywhere, only grid and fog change across it (most of the screen)
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
#if SHADOW_TAPS > 0
in vec4 v_shadow;
#endif

uniform float u_roughness;
uniform float u_metallic;
uniform float u_grid_spacing;

uniform vec3 u_camera_pos;
uniform vec3 u_light_dir;     // the way the light travels
uniform vec3 u_light_lin;  // colour times intensity
uniform vec3 u_ambient_sky_lin;  // times the ambient intensity
uniform vec3 u_ambient_ground_lin;
uniform float u_shadow_strength;
uniform sampler2DShadow u_shadow_map;
uniform vec2 u_shadow_texel;
uniform vec3 u_sky_zenith_lin;
uniform vec3 u_sky_horizon_lin;
uniform vec3 u_emission_lin;
uniform vec2 u_fog;  // start and end distance
#if TUBE
uniform float u_tube_radius;
in float v_pixel_world;
#endif

out vec4 o_colour;

vec3 to_linear(vec3 c) { return c * c; }
vec3 to_srgb(vec3 c) { return sqrt(clamp(c, 0.0, 1.0)); }

// What a glossy surface mirrors: the sky gradient above the horizon, a little greyed so
// that chrome reads as metal rather than as glass, and the ground's light below it.
vec3 surroundings(vec3 dir) {
    float t = dir.y;
    if (t >= 0.0) {
        vec3 sky = mix(u_sky_horizon_lin, u_sky_zenith_lin, sqrt(t));
        float grey = dot(sky, vec3(0.3, 0.5, 0.2));
        return mix(sky, vec3(grey), 0.35);
    }
    return mix(u_sky_horizon_lin, u_ambient_ground_lin * 1.6, smoothstep(0.0, 0.25, -t));
}

float lit_fraction() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    // The map ends behind the last caster; the ground further on is still a receiver.
    p.z = min(p.z, 1.0);
#if SHADOW_TAPS == 1
    // One bilinear comparison (2x2 texels): the screen's shadows, edges a little harder.
    return texture(u_shadow_map, p);
#else
    // Four bilinear comparisons a texel and a half apart: a soft 4x4 footprint.
    vec2 d = u_shadow_texel * 0.75;
    float s = texture(u_shadow_map, vec3(p.xy + vec2(-d.x, -d.y), p.z));
    s += texture(u_shadow_map, vec3(p.xy + vec2(d.x, -d.y), p.z));
    s += texture(u_shadow_map, vec3(p.xy + vec2(-d.x, d.y), p.z));
    s += texture(u_shadow_map, vec3(p.xy + vec2(d.x, d.y), p.z));
    return s * 0.25;
#endif
#endif
}

// A line every unit of `coord`, `w` of it to a pixel (`per_w` its inverse).
float grid_lines(vec2 coord, vec2 w, vec2 per_w) {
    vec2 g = abs(fract(coord - 0.5) - 0.5) * per_w;
    float line = 1.0 - min(min(g.x, g.y), 1.0);
    // Lines thinner than a pixel fade out instead of shimmering.
    return line * (1.0 - smoothstep(0.15, 0.5, max(w.x, w.y)));
}

void main() {
    vec4 base = v_colour;
#if SHADING == 0
    o_colour = base;
#else
    vec3 albedo = to_linear(base.rgb);
#if GRID
    // Every fifth line is a major one; the two share one derivative and one division.
    vec2 coord = v_world.xz * (1.0 / u_grid_spacing);
    vec2 w = max(fwidth(coord), vec2(1e-5));
    vec2 per_w = 1.0 / w;
    float minor = grid_lines(coord, w, per_w);
    float major = grid_lines(coord * 0.2, w * 0.2, per_w * 5.0);
    albedo *= 1.0 - 0.22 * minor - 0.28 * major;
#endif

#if FLAT_GROUND
    vec3 n = vec3(0.0, 1.0, 0.0);
#else
    vec3 n = v_normal;
    float n_len = length(n);
    if (n_len < 1e-6) {
        n = cross(dFdx(v_world), dFdy(v_world));
        n_len = length(n);
    }
    n = n_len > 0.0 ? n / n_len : vec3(0.0, 1.0, 0.0);
    if (!gl_FrontFacing) n = -n;
#endif

    vec3 to_eye = u_camera_pos - v_world;
    float dist = length(to_eye);
    vec3 v = to_eye / max(dist, 1e-6);
    vec3 l = -u_light_dir;

    float ndl = max(dot(n, l), 0.0);
    float ndv = max(dot(n, v), 0.0);
    // Faces turned from the sun get no direct light anyway; skip the shadow lookups.
#if GROUND_SHADOW
    float shadow = 1.0 - u_shadow_strength;
#else
    float shadow = ndl > 0.0 ? mix(1.0, lit_fraction(), u_shadow_strength) : 1.0 - u_shadow_strength;
#endif

    vec3 hemi = mix(u_ambient_ground_lin, u_ambient_sky_lin, n.y * 0.5 + 0.5);
    float fog = smoothstep(u_fog.x, u_fog.y, dist);
#if SHADING == 1
    // Matt paint (the ground, most of the screen): no highlight, no reflection.
    vec3 matte = albedo * (u_light_lin * (ndl * shadow) + hemi) + u_emission_lin;
    o_colour = vec4(to_srgb(mix(matte, u_sky_horizon_lin, fog)), base.a);
#else

    float rough = clamp(u_roughness, 0.02, 1.0);
    float smooth_ = 1.0 - rough;
    vec3 f0 = mix(vec3(0.04), albedo, u_metallic);
    vec3 diffuse_colour = albedo * (1.0 - u_metallic);

    // Normalised Blinn-Phong: a tight, bright highlight on glossy balls, broad on matt.
    float shininess = exp2(11.0 * smooth_ + 1.0);
#if TUBE
    // A highlight narrower than the tube's facets breaks into dashes along it.
    shininess = min(shininess, 40.0);
#endif
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
    float k = 1.0 - ndv;
    float k2 = k * k;
    vec3 fresnel = f0 + (1.0 - f0) * (k2 * k2 * k);

    vec3 direct = (diffuse_colour * ndl + fresnel * spec * ndl * smooth_) * u_light_lin * shadow;

    vec3 ambient = diffuse_colour * hemi;

    // The sky seen in the surface; rough surfaces see it blurred to its average.
    vec3 r = reflect(-v, n);
    vec3 env = mix(surroundings(r), hemi, rough);
    vec3 reflection = env * fresnel * (0.25 + 0.75 * smooth_) * mix(0.6, 1.0, shadow);

    vec3 colour = direct + ambient + reflection + u_emission_lin;
    float alpha = base.a;
#if TUBE
    // A sheen along the tube's sunlit flank, broad enough to show on a tube a few pixels
    // wide, where the highlight proper is narrower than a pixel.
    float flank = max(dot(n, normalize(l + vec3(0.0, 1.0, 0.0))), 0.0);
    colour += u_light_lin * (0.25 * smooth_) * smoothstep(0.55, 1.0, flank) * shadow;
    // A widened tube spreads its width over the wider line (a little generously: a rail
    // should read as a solid line down to a pixel's width); and the outer half pixel of
    // the silhouette (how far from it the fragment lies, as the eye sees the round tube)
    // fades out instead of ending in steps.
    float grown = max(u_tube_radius, 0.75 * v_pixel_world);
    float across = sqrt(max(1.0 - ndv * ndv, 0.0));
    alpha *= min(1.5 * u_tube_radius / grown, 1.0) *
             clamp(grown * (1.0 - across) / v_pixel_world + 0.5, 0.0, 1.0);
#endif
    colour = mix(colour, u_sky_horizon_lin, fog);
    o_colour = vec4(to_srgb(colour), alpha);
#endif  // SHADING == 1
#endif  // SHADING == 0
}
