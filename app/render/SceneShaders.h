#pragma once
// The 3D pass's shader sources, in the GLSL subset 3.30 core shares with
// ES 3.00 (ShaderProgram adds the version line).

#include <string>

namespace App::SceneShaders {

// Lit shapes: warm key light, sky/ground hemisphere ambient and a soft rim.
// Each stage is built in variants chosen by the prefixes below, because the
// software rasterizer runs both sides of any branch whose condition it cannot
// prove the same for the whole batch (even one on a uniform): what a draw
// does not need must not be in its program at all.
//   vertex SKIN      0 shapes and static models, 1 skins whose every vertex
//                    follows one joint (all of ours), 2 skins that blend up
//                    to four joints per vertex
//   GLOSS            1 for the smooth parts of models (glass, honey, metal,
//                    eyes; GpuModel::kGlossyBelow), which alone get a highlight
//   PATTERN          1 square tiles, 2 planks: floors only
// (GLOSS and PATTERN go to both stages: each decides what the vertex stage
// hands on.)
// uInflate > 0 pushes the surface out along its normal (the outline shell),
// and uFlat draws the plain colour (no light) for it.
inline constexpr const char* kStatic = "#define SKIN 0\n";
inline constexpr const char* kRigidSkin = "#define SKIN 1\n";
inline constexpr const char* kBlendedSkin = "#define SKIN 2\n";
inline constexpr const char* kMatte = "#define GLOSS 0\n#define PATTERN 0\n";
inline constexpr const char* kGlossy = "#define GLOSS 1\n#define PATTERN 0\n";
inline constexpr const char* kTiles = "#define GLOSS 0\n#define PATTERN 1\n";
inline constexpr const char* kPlanks = "#define GLOSS 0\n#define PATTERN 2\n";

// The light both stages share.
inline constexpr const char* kLight = R"(
const vec3 kKeyDirection = normalize(vec3(-0.45, 0.85, -0.35));  // towards the light
const vec3 kKeyColor = vec3(1.00, 0.90, 0.76);
const vec3 kSky = vec3(0.62, 0.64, 0.70);
const vec3 kGround = vec3(0.46, 0.38, 0.32);
const vec3 kRimColor = vec3(1.0, 0.93, 0.82);
)";

// The light is worked out per vertex: it is a key light, a hemisphere and a
// rim, all smooth over a surface (and exact on the flat ones), while the
// software rasterizer pays for every instruction of the fragment stage once
// per pixel. Only the highlight of the glossy parts and the floors' patterns
// stay per pixel. A fragment is then albedo * vLight + vAdd: the glow and
// the outline's plain colour are folded into those two as well.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#if SKIN > 0
layout(location = 2) in vec4 aJoints;
uniform mat4 uJoints[64];
#endif
#if SKIN > 1
layout(location = 3) in vec4 aWeights;
#endif
layout(location = 4) in vec4 aColor;     // models: the material's base colour
layout(location = 5) in vec4 aMaterial;  // models: tint, roughness, glow
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uInflate;
uniform float uFlat;
uniform float uModelColors;
uniform vec4 uColor;
uniform float uEmissive;
uniform float uRoughness;
// One material per triangle, so these need no interpolation: the software
// rasterizer would otherwise blend more values for every pixel.
flat out vec4 vColor;
out vec3 vLight;
out vec3 vAdd;
#if PATTERN > 0
out vec2 vPlan;  // the floor's own coordinates, for its pattern
#endif
#if GLOSS
out vec3 vWorld;
out vec3 vNormal;
flat out vec2 vShine;  // gloss, and the highlight's weight
#endif
void main() {
  // Shapes wear the renderer's colour; a model's parts their own, its tinted
  // parts the renderer's, and all of them the renderer's alpha (ghosts).
  vec4 albedo;
  float glow;
  float roughness;
  if (uModelColors > 0.5) {
    albedo = vec4(mix(aColor.rgb, aColor.rgb * uColor.rgb, aMaterial.x), aColor.a * uColor.a);
    glow = max(uEmissive, aMaterial.z * 0.85);
    roughness = aMaterial.y;
  } else {
    albedo = uColor;
    glow = uEmissive;
    roughness = uRoughness;
  }
  vec4 local = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
#if SKIN == 1
  mat4 skin = uJoints[int(aJoints.x)];
#elif SKIN == 2
  mat4 skin = uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y +
              uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w;
#endif
#if SKIN > 0
  local = skin * local;
  normal = mat3(skin) * normal;
#endif
  vec3 n = normalize(uNormalMatrix * normal);
  vec4 world = uModel * local;
  world.xyz += n * uInflate;
  gl_Position = uViewProjection * world;

  vec3 v = normalize(uCameraPosition - world.xyz);
  float key = max(dot(n, kKeyDirection), 0.0);
  // Wrapped a little so the shaded sides stay soft, not black.
  key = (key + 0.15) / 1.15;
  vec3 ambient = mix(kGround, kSky, n.y * 0.5 + 0.5);
  float r = 1.0 - max(dot(n, v), 0.0);
  float rim = r * r * r * 0.22;
  // Glowing parts lean towards their own colour, a little brightened.
  float lit = 1.0 - clamp(glow, 0.0, 1.0);
  float plain = uFlat > 0.5 ? 0.0 : 1.0;
  vColor = vec4(albedo.rgb, uFlat > 0.5 ? uColor.a : albedo.a);
  vLight = ((ambient + kKeyColor * key * 0.52) * lit + vec3(1.08 * (1.0 - lit))) * plain;
  vAdd = uFlat > 0.5 ? uColor.rgb : kRimColor * rim * lit;
#if PATTERN > 0
  vPlan = world.xz;
#endif
#if GLOSS
  vWorld = world.xyz;
  vNormal = n;
  vShine = vec2(1.0 - roughness, lit * plain);
#endif
}
)";

inline constexpr const char* kLitFragment = R"(
flat in vec4 vColor;
in vec3 vLight;
in vec3 vAdd;
#if PATTERN > 0
in vec2 vPlan;
#endif
#if GLOSS
in vec3 vWorld;
in vec3 vNormal;
flat in vec2 vShine;
uniform vec3 uCameraPosition;
#endif
out vec4 fragColor;
#if PATTERN == 2
// Planks with staggered ends. Plain arithmetic: floors fill most of the screen.
vec3 Patterned(vec3 base) {
  vec2 q = vPlan;
  float column = floor(q.x / 0.24);
  float along = q.y + fract(column * 0.618) * 1.7;
  float across = fract(q.x / 0.24);
  float seam = min(across, 1.0 - across) * 0.24;
  float cut = fract(along / 1.7);
  float end = min(cut, 1.0 - cut) * 1.7;
  float gap = 1.0 - smoothstep(0.004, 0.012, min(seam, end));
  float tone = 0.94 + 0.08 * fract(column * 0.382 + floor(along / 1.7) * 0.618);
  return base * tone * mix(1.0, 0.72, gap);
}
#elif PATTERN == 1
// Square tiles with soft grout.
vec3 Patterned(vec3 base) {
  vec2 f = fract(vPlan / 0.8);
  float edge = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y)) * 0.8;
  return base * mix(1.0, 0.85, 1.0 - smoothstep(0.008, 0.02, edge));
}
#endif
void main() {
#if PATTERN > 0
  vec3 albedo = Patterned(vColor.rgb);
#else
  vec3 albedo = vColor.rgb;
#endif
  vec3 add = vAdd;
#if GLOSS
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPosition - vWorld);
  vec3 h = normalize(kKeyDirection + v);
  float gloss = vShine.x;
  add += kRimColor * (pow(max(dot(n, h), 0.0), mix(6.0, 60.0, gloss)) * gloss * 0.35 * vShine.y);
#endif
  fragColor = vec4(min(albedo * vLight + add, vec3(1.0)), vColor.a);
}
)";

// Contact shadow: a soft dark disc on the floor, darkest in the middle.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
  vLocal = aPosition.xz * 2.0;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
in vec2 vLocal;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float d = length(vLocal);
  float a = (1.0 - smoothstep(0.25, 1.0, d)) * uStrength;
  fragColor = vec4(0.23, 0.13, 0.06, a);
}
)";

// The soft warm background: a vertical gradient over the whole drawable.
inline constexpr const char* kBackgroundVertex = R"(
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = p.y * 0.5;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);  // the far plane: behind everything
}
)";

inline constexpr const char* kBackgroundFragment = R"(
in float vHeight;
out vec4 fragColor;
void main() {
  vec3 bottom = vec3(0.93, 0.78, 0.64);
  vec3 top = vec3(0.99, 0.93, 0.84);
  fragColor = vec4(mix(bottom, top, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

// The lit program's two stages for a vertex variant (SKIN) and a fragment
// variant (GLOSS, PATTERN), as the renderer compiles them.
inline std::string LitVertex(const char* vertexVariant, const char* fragmentVariant) {
  return std::string(vertexVariant) + fragmentVariant + kLight + kLitVertex;
}
inline std::string LitFragment(const char* fragmentVariant) {
  return std::string(fragmentVariant) + kLight + kLitFragment;
}

}  // namespace App::SceneShaders
