#pragma once
// A model read from a glTF 2.0 file (.glb or .gltf): meshes, materials, the
// node hierarchy, skins and animation clips, as plain data with no GL in it.
// The front end uploads the meshes and poses the skins (ModelPose); the game
// only hands models to its mesh renderers.
//
// Conventions kept from the file: metres, y up, a model faces +z. The
// numbers are taken as they stand, so in the game's left-handed world a model
// is its own mirror image and its counter-clockwise triangles are the game's
// clockwise ones (the renderer's front faces).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// What one model may hold. The shipped models hold at most 13 nodes, 11
// joints, 6 clips, 278 keyframes, about 700 vertices and 2,600 indices; a
// file that asks for more than these is refused before anything is made for
// it, so a crafted count can neither exhaust memory nor stall start-up.
struct ModelLimits {
  static constexpr std::size_t kFileBytes = 16u << 20;  // the .glb, and each buffer file beside it
  // Vertices and indices as drawn: a mesh counts once for each node that shows it.
  static constexpr std::size_t kVertices = 262144;
  static constexpr std::size_t kIndices = 786432;
  static constexpr std::size_t kNodes = 1024;
  static constexpr std::size_t kMeshes = 1024;      // and primitives, over all meshes
  static constexpr std::size_t kMaterials = 1024;
  static constexpr std::size_t kSkins = 16;
  static constexpr std::size_t kJoints = 64;        // per skin: what the skinning shader takes
  static constexpr std::size_t kClips = 256;
  static constexpr std::size_t kKeyframes = 65536;  // over every channel of every clip
};

struct ModelMaterial {
  std::string name;
  glm::vec4 baseColor{1.0f};
  float roughness = 1.0f;
  float metallic = 0.0f;
  // Named "tint...": takes the colour its mesh renderer gives (a visitor's
  // outfit, a table's treatment) times its own.
  bool tint = false;
  std::string texture;  // the base colour image's file or name, empty if none (not drawn)
};

struct ModelPrimitive {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;          // as many as positions (made flat if the file has none)
  std::vector<glm::u16vec4> joints;        // empty unless skinned: indices into the skin's joints
  std::vector<glm::vec4> weights;          // as many as joints, each summing to 1
  std::vector<std::uint32_t> indices;      // triangles
  int material = -1;                       // into ModelAsset::materials, -1: plain white
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelTransform {
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  glm::mat4 Matrix() const;
};

struct ModelNode {
  std::string name;
  int parent = -1;  // always an earlier node: nodes are stored parents first
  ModelTransform rest;
  int mesh = -1;
  int skin = -1;
};

struct ModelSkin {
  std::vector<int> joints;                // node indices
  std::vector<glm::mat4> inverseBind;     // one per joint
};

struct ModelChannel {
  enum class Path : std::uint8_t { Translation, Rotation, Scale };
  int node = 0;
  Path path = Path::Rotation;
  bool step = false;                      // STEP interpolation, else linear
  std::vector<float> times;               // ascending
  std::vector<glm::vec4> values;          // xyz, or a quaternion as xyzw
};

struct ModelClip {
  std::string name;
  float duration = 0.0f;                  // the last key's time
  float stride = 0.0f;                    // metres covered per cycle (walks), 0 if not given
  std::vector<ModelChannel> channels;
};

struct ModelAsset {
  std::string name;                       // the file's name without its folder
  std::vector<ModelMaterial> materials;
  std::vector<ModelMesh> meshes;
  std::vector<ModelNode> nodes;           // parents before children
  std::vector<ModelSkin> skins;
  std::vector<ModelClip> clips;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // of every mesh in its rest pose, model space

  // How many vertices and indices drawing the model takes: every mesh once
  // for each node that shows it.
  std::size_t DrawnVertices() const;
  std::size_t DrawnIndices() const;

  const ModelClip* FindClip(std::string_view clipName) const;
  int FindClipIndex(std::string_view clipName) const;  // -1 if none
  int FindNode(std::string_view nodeName) const;       // -1 if none
};

using ModelRef = std::shared_ptr<const ModelAsset>;

struct ModelLoadResult {
  ModelRef model;                         // null when the file could not be used
  std::string error;                      // why not, naming the file
  std::vector<std::string> warnings;      // usable, but something was missing (a texture, ...)
};

// Reads a .glb or .gltf file. Never throws; a missing, damaged or unusable
// file, or one past ModelLimits, gives a null model and an error that names
// it. Only regular files are read, never waited on. A buffer stored outside
// the file must be a plain file name beside it (no folders, no "..");
// images are never read.
ModelLoadResult LoadModelFile(const std::string& path);
// The same for the bytes of a .glb file; `name` is used in messages, and
// buffer files are looked up in `baseDir` (none when it is empty).
ModelLoadResult LoadModelBytes(const std::vector<unsigned char>& bytes, const std::string& name,
                               const std::string& baseDir = "");

}  // namespace engine
