#pragma once

// GLSL of the 3D views. Vertex inputs 0-4 are the mesh's (position, normal, uv, colour with tint
// weight, glow); 5-10 are per instance (matrix columns, tint, emission). Merged city batches leave the
// instance inputs at their constant values (identity, white, none).
namespace engine::render::shaders {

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
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_albedo;
out vec3 v_emission;
out float v_glow;
void main() {
    mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
    vec4 world = m * vec4(a_position, 1.0);
    // Rotation times scale: the inverse transpose is the same rotation over the squared scale.
    vec3 s2 = vec3(dot(i_m0.xyz, i_m0.xyz), dot(i_m1.xyz, i_m1.xyz), dot(i_m2.xyz, i_m2.xyz));
    v_normal = mat3(m) * (a_normal / s2);
    v_world = world.xyz;
    v_uv = a_uv;
    v_albedo = a_color.rgb * mix(vec3(1.0), i_tint.rgb, a_color.a);
    v_emission = i_emission.rgb;
    v_glow = a_glow;
    gl_Position = u_view_proj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_albedo;
in vec3 v_emission;
in float v_glow;
uniform vec3 u_camera;
uniform vec3 u_sun_dir;      // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_sky;          // ambient from above
uniform vec3 u_ground;       // ambient from below
uniform vec3 u_fog_color;
uniform vec2 u_fog;          // start, 1 / (end - start)
uniform int u_shadows;
uniform sampler2DShadow u_shadow_static;
uniform mat4 u_shadow_static_matrix;
uniform int u_dynamic_shadows;
uniform sampler2DShadow u_shadow_dynamic;
uniform mat4 u_shadow_dynamic_matrix;
uniform vec2 u_shadow_offset;  // normal offsets (metres) against self-shadowing: city, moving
uniform int u_light_count;
uniform vec4 u_light_pos[8];    // xyz, range
uniform vec4 u_light_color[8];  // rgb times intensity, 1 for spot lights
uniform vec4 u_light_dir[8];    // spot direction, cosine of half the cone
uniform int u_textured;
uniform sampler2D u_texture;
out vec4 frag;

float shadow_in(sampler2DShadow map, mat4 to_map, vec3 p) {
    vec4 s = to_map * vec4(p, 1.0);
    vec3 c = s.xyz / s.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    return texture(map, c);
}

void main() {
    vec3 n = normalize(v_normal);
    vec3 albedo = v_albedo;
    if (u_textured != 0) albedo *= texture(u_texture, v_uv).rgb;
    float lit = 1.0;
    float facing = dot(n, u_sun_dir);
    if (u_shadows != 0 && facing > 0.0) {
        // Offsets grow as the surface turns from the sun, where a texel covers more of it.
        float slope = 1.0 + 2.0 * (1.0 - facing);
        lit = shadow_in(u_shadow_static, u_shadow_static_matrix, v_world + n * (u_shadow_offset.x * slope));
        if (u_dynamic_shadows != 0)
            lit = min(lit, shadow_in(u_shadow_dynamic, u_shadow_dynamic_matrix, v_world + n * (u_shadow_offset.y * slope)));
    }
    vec3 light = mix(u_ground, u_sky, n.y * 0.5 + 0.5) + u_sun_color * max(facing, 0.0) * lit;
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
    vec3 color = mix(albedo * light, albedo, v_glow) + v_emission;
    float fog = clamp((distance(v_world, u_camera) - u_fog.x) * u_fog.y, 0.0, 1.0);
    frag = vec4(mix(color, u_fog_color, fog * fog * (3.0 - 2.0 * fog)), 1.0);
}
)";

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
    vec3 c = mix(u_horizon, u_zenith, pow(up, 0.6));
    if (d.y < 0.0) c = mix(u_horizon, u_horizon * 0.8, clamp(-d.y * 4.0, 0.0, 1.0));
    float sun = max(dot(d, u_sun_dir), 0.0);
    c += u_sun_color * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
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
