/*
 * Supplies the GLSL text for five vertex and fragment pairs: lit surfaces, sky, particles, shadow
 * depth and the scaled-up view. The text declares no default float precision, which ES fragment
 * shaders need, so whatever goes in front must give it. The shadow pair fills the depth map that
 * the lit fragment stage compares against, and both vertex stages read the instance matrix from
 * locations 5 to 8, so one vertex layout serves both. Lit surfaces and particles use the same
 * squared-exponential fog and must change together, or particles would stand out from the scene
 * behind them.
 */
#include "engine/render/gl/GlShaders.h"

namespace yolka::gl {

// Modes of the lit program: 0 lit, 1 unlit, 2 terrain, 3 outline mask, 4 outline fill. uMode is
// defined before the text, one program a mode: a software renderer runs both sides of a branch,
// so a mode tested at run time would cost every pixel the terrain's noise and every vertex the
// outline's push.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec3 aSmoothNormal;
layout(location = 5) in vec4 aM0;
layout(location = 6) in vec4 aM1;
layout(location = 7) in vec4 aM2;
layout(location = 8) in vec4 aM3;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uOutlineWidth;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  mat4 model = mat4(aM0, aM1, aM2, aM3);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
  if (uMode == 4) {
    // Push the shell out along the smoothed normal, wider with distance so it stays visible.
    vec3 s = dot(aSmoothNormal, aSmoothNormal) > 1e-8 ? aSmoothNormal : aNormal;
    vec3 ws = normalize(mat3(model) * s);
    float d = length(world.xyz - uEye);
    world.xyz += ws * uOutlineWidth * clamp(d * 0.25, 0.5, 6.0);
  }
  vWorld = world.xyz;
  vNormal = n;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

// The normal is flipped on back faces before any lighting, because moonlit() also pushes its
// sample point along it, by 0.05 facing the light up to 0.15 edge-on. Points outside the shadow
// map count as fully lit. The taps add up to 0..4, hence the factor 0.25, and the single tap is
// multiplied by 4 to match. With strength 0.6 and every tap blocked, the middle of the map gives
// 0.4; at 0.05 from its edge fade is 0.6, giving 0.64. A point light's uPointPos.w is its reach:
// halfway out, the attenuation is 0.5 squared, 0.25.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform int uPointCount;
uniform mat4 uShadowMatrix;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 0: this draw takes no shadows
uniform float uShadowTexel;
uniform int uShadowSoft;  // four taps, else one (each is a filtered 2 x 2 compare)
out vec4 oColor;

// How much of the moonlight reaches this point, from the shadow map.
float moonlit(vec3 n, float ndl) {
  if (uShadowStrength <= 0.0) return 1.0;
  // Pushed off the surface a little (more on grazing slopes), so surfaces do not shadow themselves.
  vec3 p = vWorld + n * (0.05 + 0.1 * (1.0 - ndl));
  vec4 s = uShadowMatrix * vec4(p, 1.0);
  vec3 q = s.xyz / s.w * 0.5 + 0.5;
  if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
  float lit;
  if (uShadowSoft != 0) {
    lit = texture(uShadowMap, vec3(q.xy + vec2(-0.5, -0.5) * uShadowTexel, q.z - 0.0008));
    lit += texture(uShadowMap, vec3(q.xy + vec2(0.5, -0.5) * uShadowTexel, q.z - 0.0008));
    lit += texture(uShadowMap, vec3(q.xy + vec2(-0.5, 0.5) * uShadowTexel, q.z - 0.0008));
    lit += texture(uShadowMap, vec3(q.xy + vec2(0.5, 0.5) * uShadowTexel, q.z - 0.0008));
  } else {
    lit = texture(uShadowMap, vec3(q.xy, q.z - 0.0008)) * 4.0;
  }
  // Fade out towards the map's edge so its end is not a line across the snow.
  vec2 edge = min(q.xy, 1.0 - q.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return 1.0 - uShadowStrength * fade * (1.0 - lit * 0.25);
}

// A hash without sine: a software renderer pays for every sin on every pixel of the snow.
float hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float valueNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
vec3 fogged(vec3 c) {
  float d = length(vWorld - uEye) * uFogDensity;
  return mix(uFogColor, c, exp(-d * d));
}
void main() {
  if (uMode == 3) { oColor = vec4(0.0); return; }
  if (uMode == 4) { oColor = vec4(uColor.rgb, uColor.a); return; }
  vec4 base = uColor * vColor;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  if (uMode == 2) {
    // Snow: soft drifts, a colder tint on slopes, and glints that catch the moon.
    float drift = valueNoise(vWorld.xz * 0.15) * 0.6 + valueNoise(vWorld.xz * 0.9) * 0.4;
    base.rgb *= 0.9 + 0.1 * drift;
    base.rgb = mix(base.rgb, base.rgb * vec3(0.82, 0.88, 1.0), clamp((1.0 - n.y) * 3.0, 0.0, 1.0));
  }
  if (uMode == 1) { oColor = vec4(fogged(base.rgb + uEmission), base.a); return; }
  vec3 L = -normalize(uLightDir);
  float ndl = max(dot(n, L), 0.0);
  // Sky from above, snow bouncing light from below.
  vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
  vec3 light = ambient + uLightColor * ndl * moonlit(n, ndl);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    light += uPointColor[i] * att * att * (0.35 + 0.65 * max(dot(n, d / max(dist, 1e-4)), 0.0));
  }
  vec3 c = base.rgb * light;
  if (uMode == 2) {
    // Tiny glints that fade out with distance, so far snow stays smooth.
    float near = clamp(1.0 - length(vWorld - uEye) / 25.0, 0.0, 1.0);
    float glint = step(0.996, hash(floor(vWorld.xz * 28.0))) * near;
    c += vec3(0.9, 0.95, 1.0) * glint * 0.6;
  }
  c += uEmission;
  oColor = vec4(fogged(c), base.a);
}
)";

// One triangle covers the screen with no vertex attributes: vertex ids 0, 1 and 2 give (-1,-1),
// (3,-1) and (-1,3), and the parts outside are clipped. Depth equals w, so the sky lies exactly on
// the far plane; against a depth buffer cleared to 1.0 it passes GL_LEQUAL but not GL_LESS.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is unprojected onto the far plane, and subtracting the eye leaves the view direction.
// uMoonDir points towards the moon and must have unit length, since its dot product is compared
// with cosines: the disc starts about 2 degrees from the centre and is full at about 1.4. Roughly
// 6 star cells in 1000 pass the step; brightness takes a second hash, offset by 7, because the
// first is at least 0.994 for every star that passes. uStars only switches the stars on and does
// not scale them.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uMoonDir;
uniform vec3 uMoonColor;
uniform float uStars;
out vec4 oColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, pow(up, 0.45));
  float m = dot(dir, uMoonDir);
  c += uMoonColor * (smoothstep(0.9994, 0.9997, m) * 1.2 + pow(max(m, 0.0), 64.0) * 0.12);
  if (uStars > 0.0 && dir.y > 0.05) {
    // Stars: a few cells of a fine grid on the sky, each a small round point of its own brightness.
    vec3 g = dir * 110.0;
    vec3 cell = floor(g);
    float h = hash(cell);
    float point = smoothstep(0.45, 0.1, length(fract(g) - 0.5));
    c += vec3(0.85, 0.9, 1.0) * step(0.994, h) * point * (0.5 + 0.8 * hash(cell + 7.0)) * smoothstep(0.05, 0.35, dir.y);
  }
  oColor = vec4(c, 1.0);
}
)";

// The model matrix moves only the centre; the corners are added afterwards in world space, so its
// rotation and scale never turn or resize the quad. uRight and uUp need unit length for the size
// to be in world units: corner 0.5 with size 0.2 lies 0.1 from the centre.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPosSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec3 center = (uModel * vec4(aPosSize.xyz, 1.0)).xyz;
  vec3 world = center + (uRight * aCorner.x + uUp * aCorner.y) * aPosSize.w;
  vCorner = aCorner * 2.0;
  vColor = aColor;
  vWorld = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Nearly transparent pixels are discarded before the fog is worked out, so they write neither
// colour nor depth. Fog changes the colour but not the alpha: a distant particle takes on the fog
// colour and keeps its opacity.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 oColor;
void main() {
  float r = length(vCorner);
  float a = smoothstep(1.0, 0.2, r) * vColor.a * uColor.a;
  if (a < 0.01) discard;
  float d = length(vWorld - uEye) * uFogDensity;
  vec3 c = mix(uFogColor, vColor.rgb * uColor.rgb, exp(-d * d));
  oColor = vec4(c, a);
}
)";

// Depth only, for the moonlight's shadow map.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 5) in vec4 aM0;
layout(location = 6) in vec4 aM1;
layout(location = 7) in vec4 aM2;
layout(location = 8) in vec4 aM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0)); }
)";

// The rasterizer writes the depth, so the constant colour carries nothing the lit shader reads.
// The stage is still needed, because an ES program does not link without a fragment shader.
const char* const kShadowFragment = R"(
out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// The 3D view scaled up to the window in one filtered read a pixel (each read is dear on a
// software renderer). Plain bilinear smears an edge over the whole width of a scene texel; here
// the read point is held on the texel's centre for most of its width and slides to the next one
// only over the last window pixel before it, so an edge blends across one pixel and stays sharp.
const char* const kUpscaleVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Needs linear filtering on uScene, since the blend comes from reading between two texel centres.
// With uScale 3, a point 0.2 of the way from one centre to the next gives t = 0 and reads the
// first texel alone, 0.6 gives 0.8, and 0.8 gives 1, the next texel alone. At uScale 1, t is the
// plain fraction, ordinary bilinear; below 1 it would never reach 0 or 1, and every pixel would be
// a blend.
const char* const kUpscaleFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uSceneSize;  // in texels
uniform vec2 uScale;      // window pixels per scene texel, at least 1
out vec4 oColor;
void main() {
  vec2 p = vUv * uSceneSize - 0.5;
  vec2 i = floor(p);
  vec2 t = clamp((p - i - 0.5) * uScale + 0.5, 0.0, 1.0);
  oColor = vec4(texture(uScene, (i + t + 0.5) / uSceneSize).rgb, 1.0);
}
)";

}  // namespace yolka::gl
