/*
 * GLSL sources kept as string constants, paired into programs that share inputs by name and
 * location. The lit and depth vertex stages read the mesh and instance matrix at the same
 * locations, so one vertex setup serves both; lines and sprites use a layout of their own, and the
 * sky takes no vertex inputs. Defines for LIGHTS and TEXTURED must go after the #version line,
 * which GLSL wants first, and be the same in both lit stages, whose outputs and inputs have to
 * match. The sky lands at depth exactly 1, so over a buffer cleared to 1 the depth test must let
 * equal values through.
 */
#pragma once

// GLSL of the 3D views. Vertex inputs 0-4 are the mesh's (position, normal, uv, colour with tint
// weight, glow); 5-10 are per instance (matrix columns, tint, emission). Merged city batches leave the
// instance inputs at their constant values (identity, white, none).
namespace engine::render::shaders {

// Compiled in four variants: with LIGHTS (point and spot lights in view) and TEXTURED (a picture).
// Everything but the shadow lookups and the point and spot lights is worked out per vertex: sun, sky
// light, glow, emission and fog. The city's faces are flat, so nothing is lost, and on the software
// renderer every fragment's instruction counts. Point and spot lights stay per fragment so that they
// pool on large faces (the ground is cut into tiles so that its fog still reads).
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in float a_glow;
layout(location = 5) in vec4 i_m0;
layout(location = 6) in vec4 i_m1;
layout(location = 7) in vec4 i_m2;
layout(location = 8) in vec4 i_m3;
layout(location = 9) in vec4 i_tint;
layout(location = 10) in vec4 i_emission;
uniform mat4 u_view_proj;
uniform vec3 u_camera;
uniform vec3 u_sun_dir;      // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_sky;          // ambient from above
uniform vec3 u_ground;       // ambient from below
uniform vec3 u_fog_color;
uniform vec2 u_fog;          // start, 1 / (end - start)
uniform mat4 u_shadow_static_matrix;
uniform mat4 u_shadow_dynamic_matrix;
uniform vec2 u_shadow_offset;  // normal offsets (metres) against self-shadowing: city, moving
out vec3 v_base;     // what the surface shows without the sun: sky light, glow, emission, fog
out vec3 v_direct;   // what the sun adds where it is not shadowed
#ifdef LIGHTS
out vec3 v_lit;      // the surface's colour as point lights see it (through the fog)
out vec3 v_world;
out vec3 v_normal;
#endif
#ifdef TEXTURED
out vec3 v_uv;       // texture position, and how far into the fog
#endif
out vec3 v_shadow_static;
out vec3 v_shadow_dynamic;

vec3 to_map(mat4 m, vec3 p) {
    vec4 s = m * vec4(p, 1.0);
    return s.xyz / s.w * 0.5 + 0.5;
}

void main() {
    mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
    vec4 world = m * vec4(a_position, 1.0);
    // Rotation times scale: the inverse transpose is the same rotation over the squared scale.
    vec3 s2 = vec3(dot(i_m0.xyz, i_m0.xyz), dot(i_m1.xyz, i_m1.xyz), dot(i_m2.xyz, i_m2.xyz));
    vec3 n = normalize(mat3(m) * (a_normal / s2));
    vec3 albedo = a_color.rgb * mix(vec3(1.0), i_tint.rgb, a_color.a);
    float facing = dot(n, u_sun_dir);
    float fog = clamp((distance(world.xyz, u_camera) - u_fog.x) * u_fog.y, 0.0, 1.0);
    fog = fog * fog * (3.0 - 2.0 * fog);
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    vec3 base = mix(albedo * ambient, albedo, a_glow) + i_emission.rgb;
    v_base = mix(base, u_fog_color, fog);
    v_direct = albedo * u_sun_color * (max(facing, 0.0) * (1.0 - a_glow) * (1.0 - fog));
#ifdef LIGHTS
    v_lit = albedo * ((1.0 - a_glow) * (1.0 - fog));
    v_world = world.xyz;
    v_normal = n;
#endif
#ifdef TEXTURED
    v_uv = vec3(a_uv, fog);
#endif
    // Offsets grow as the surface turns from the sun, where a texel covers more of it.
    float slope = 1.0 + 2.0 * (1.0 - max(facing, 0.0));
    v_shadow_static = to_map(u_shadow_static_matrix, world.xyz + n * (u_shadow_offset.x * slope));
    v_shadow_dynamic = to_map(u_shadow_dynamic_matrix, world.xyz + n * (u_shadow_offset.y * slope));
    gl_Position = u_view_proj * world;
}
)";

// The shadow maps are read only where the sun adds something, and the dynamic one only where the
// static one leaves light; taking the smaller value keeps overlapping shadows from darkening
// twice. Points outside a map count as lit. u_light_count must stay within the 8 array slots. A
// light of range 10 at distance 5 falls to 0.25, and a face turned away still gets a fifth of
// that. A spot with edge cosine 0.8 reaches full strength at 0.85, given a unit direction. Fog can
// be subtracted exactly before the picture multiplies because v_base and v_uv.z are interpolated
// alike.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 v_base;
in vec3 v_direct;
#ifdef LIGHTS
in vec3 v_lit;
in vec3 v_world;
in vec3 v_normal;
#endif
#ifdef TEXTURED
in vec3 v_uv;
#endif
in vec3 v_shadow_static;
in vec3 v_shadow_dynamic;
uniform int u_shadows;
uniform sampler2DShadow u_shadow_static;
uniform int u_dynamic_shadows;
uniform sampler2DShadow u_shadow_dynamic;
#ifdef LIGHTS
uniform int u_light_count;
uniform vec4 u_light_pos[8];    // xyz, range
uniform vec4 u_light_color[8];  // rgb times intensity, 1 for spot lights
uniform vec4 u_light_dir[8];    // spot direction, cosine of half the cone
#endif
#ifdef TEXTURED
uniform sampler2D u_texture;
uniform vec3 u_fog_color;
#endif
out vec4 frag;

float shadow_in(sampler2DShadow map, vec3 c) {
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    return texture(map, c);
}

void main() {
    vec3 color = v_base;
    if (v_direct.r + v_direct.g + v_direct.b > 0.002) {
        float lit = 1.0;
        if (u_shadows != 0) {
            lit = shadow_in(u_shadow_static, v_shadow_static);
            if (u_dynamic_shadows != 0 && lit > 0.0) lit = min(lit, shadow_in(u_shadow_dynamic, v_shadow_dynamic));
        }
        color += v_direct * lit;
    }
#ifdef LIGHTS
    {
        vec3 n = normalize(v_normal);
        vec3 light = vec3(0.0);
        for (int i = 0; i < u_light_count; ++i) {
            vec3 to = u_light_pos[i].xyz - v_world;
            float d = length(to);
            float range = u_light_pos[i].w;
            if (d >= range) continue;
            vec3 l = to / max(d, 1e-4);
            float fall = 1.0 - d / range;
            fall *= fall;
            if (u_light_color[i].w > 0.5) {
                float c = dot(-l, u_light_dir[i].xyz);
                fall *= smoothstep(u_light_dir[i].w, mix(u_light_dir[i].w, 1.0, 0.25), c);
            }
            light += u_light_color[i].rgb * fall * (max(dot(n, l), 0.0) * 0.8 + 0.2);
        }
        color += v_lit * light;
    }
#endif
    // A picture multiplies what the surface shows (its glow and emission too: signs are pictures),
    // not the fog in front of it.
#ifdef TEXTURED
    vec3 fog = u_fog_color * v_uv.z;
    color = (color - fog) * texture(u_texture, v_uv.xy).rgb + fog;
#endif
    frag = vec4(color, 1.0);
}
)";

// Places vertices with the same instance matrix as kLitVertex, so a change to one transform must
// be made in the other or depth and lit surfaces part. A map drawn with this and read by
// kLitFragment needs the very matrix that kLitVertex gets for it: to_map repeats that projection
// and only rescales -1..1 to 0..1, so 0.5 becomes 0.75. The matrix columns must be set even for
// meshes without instances, since OpenGL's default of (0, 0, 0, 1) in each would collapse the mesh
// to a point.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 5) in vec4 i_m0;
layout(location = 6) in vec4 i_m1;
layout(location = 7) in vec4 i_m2;
layout(location = 8) in vec4 i_m3;
uniform mat4 u_view_proj;
void main() {
    gl_Position = u_view_proj * (mat4(i_m0, i_m1, i_m2, i_m3) * vec4(a_position, 1.0));
}
)";

// Empty because the rasteriser writes depth by itself. With no colour output declared, whatever
// reached a colour buffer would be undefined, so colour writes have to be off or the target must
// have none. No picture is sampled and nothing is discarded, so a textured face fills depth as a
// solid one.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky: one triangle over the whole view at the far plane, drawn where nothing else is.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 u_inverse_view_proj;
out vec3 v_dir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_inverse_view_proj * vec4(p, 1.0, 1.0);
    vec4 near = u_inverse_view_proj * vec4(p, -1.0, 1.0);
    v_dir = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_dir;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
out vec4 frag;
void main() {
    vec3 d = normalize(v_dir);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 c = mix(u_horizon, u_zenith, sqrt(up));
    if (d.y < 0.0) c = mix(u_horizon, u_horizon * 0.8, clamp(-d.y * 4.0, 0.0, 1.0));
    // A glow round the sun and its disc, without pow (dear on the software renderer).
    float s = max(dot(d, u_sun_dir), 0.0);
    float s4 = s * s;
    s4 *= s4;
    c += u_sun_color * (s4 * s4 * s4 * 0.15 + smoothstep(0.9993, 0.9997, s) * 2.0);
    frag = vec4(c, 1.0);
}
)";

// Lines and particle sprites: coloured, fogged, blended, unlit.
inline constexpr const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_view_proj;
out vec4 v_color;
out vec3 v_world;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_world = a_position;
    v_uv = a_uv;
    gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// With u_round set, v_uv must run 0 to 1 across the sprite: halfway to the rim alpha is scaled by
// 0.75, and the corners are discarded because the factor there would be negative. Lines leave
// u_round at 0, so their v_uv has no effect. Fog changes the colour but not alpha, and is linear,
// without the smoothing curve of kLitVertex: a quarter of the way in it is 0.25 here and about
// 0.16 there.
inline constexpr const char* kColorFragment = R"(#version 330 core
in vec4 v_color;
in vec3 v_world;
in vec2 v_uv;
uniform vec3 u_camera;
uniform vec3 u_fog_color;
uniform vec2 u_fog;
uniform int u_round;   // sprites fade out towards their rim
out vec4 frag;
void main() {
    float a = v_color.a;
    if (u_round != 0) {
        float r = length(v_uv * 2.0 - 1.0);
        if (r > 1.0) discard;
        a *= 1.0 - r * r;
    }
    float fog = clamp((distance(v_world, u_camera) - u_fog.x) * u_fog.y, 0.0, 1.0);
    frag = vec4(mix(v_color.rgb, u_fog_color, fog), a);
}
)";

}  // namespace engine::render::shaders
