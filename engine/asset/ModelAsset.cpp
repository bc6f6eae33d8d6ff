/*
 * Loads a glTF model, from a file or from memory, into the engine's own ModelAsset. tinygltf
 * parses the container; Convert then copies materials, meshes, nodes, skins and animations,
 * checking indices and sizes taken from the file before using them. A broken rule throws a
 * Failure, which Finish turns into an error text, while lesser matters such as a missing texture
 * become warnings. Both entry points end in Finish, so they report problems alike. Nodes are
 * renumbered on the way, and skins and animation channels are translated to the new numbers.
 */
#include "engine/asset/ModelAsset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

// Images are never decoded: the game draws base colours only, and a texture
// is kept by name so a missing one can be reported.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace engine {
namespace {

constexpr int kMaxJoints = 64;  // what the front end's skinning shader takes

// Thrown by the readers below and caught in Finish, where the message gets the model's name in
// front. It carries no file name itself.
struct Failure {
  std::string message;
};

// Claims success without looking at the pixels; returning false would make the loader reject the
// model.
bool KeepImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
  return true;
}

// Bytes per component; 0 marks an unknown type, which ReadAccessor refuses.
int ComponentSize(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// Goes through memcpy because file data need not be aligned for its type. A double holds each of
// these integer types exactly. The default branch reads a float, so unknown types have to be ruled
// out beforehand, as ReadAccessor does with ComponentSize.
double ReadComponent(const unsigned char* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      std::int8_t v;
      std::memcpy(&v, p, 1);
      // Signed types have one more negative value than positive: -128 / 127 is about -1.008 and is
      // clamped to -1.
      return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0 : *p;
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    case TINYGLTF_COMPONENT_TYPE_INT: {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default: {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

// Every element of an accessor as `width` doubles, bounds-checked against its buffer.
std::vector<double> ReadAccessor(const tinygltf::Model& m, int index, int width, const std::string& what) {
  // Indices come from the file, so each step from accessor to view to buffer is checked before it
  // is followed.
  if (index < 0 || index >= static_cast<int>(m.accessors.size())) throw Failure{what + ": no such accessor"};
  const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  const int size = ComponentSize(a.componentType);
  // The caller states the shape it needs; a two-component accessor offered as POSITION, which
  // needs three, stops here.
  if (components != width || size == 0) throw Failure{what + ": unexpected accessor type"};
  std::vector<double> out(a.count * static_cast<std::size_t>(width), 0.0);
  if (a.bufferView < 0) return out;  // all zeros, as the format says
  if (a.bufferView >= static_cast<int>(m.bufferViews.size())) throw Failure{what + ": no such buffer view"};
  const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) throw Failure{what + ": no such buffer"};
  const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(v.buffer)].data;
  const std::size_t element = static_cast<std::size_t>(components * size);
  // A stride of zero means tightly packed: three floats follow each other every 12 bytes.
  const std::size_t stride = v.byteStride != 0 ? v.byteStride : element;
  const std::size_t start = v.byteOffset + a.byteOffset;
  if (a.count > 0) {
    // The last element needs no padding after it, so its bare size is added instead of a full
    // stride: 10 elements of 12 bytes at stride 16 end at 9 * 16 + 12 = 156, not 160. With no
    // elements the subtraction would wrap around, hence the count test.
    const std::size_t end = start + (a.count - 1) * stride + element;
    if (end > data.size() || end > v.byteOffset + v.byteLength || stride < element)
      throw Failure{what + ": data runs past its buffer"};
  }
  for (std::size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + start + i * stride;
    for (int c = 0; c < width; ++c) {
      const double value = ReadComponent(p + c * size, a.componentType, a.normalized);
      // Stopping NaN and infinity here keeps them out of positions, weights, matrices and key
      // times alike, since those are all read through this function.
      if (!std::isfinite(value)) throw Failure{what + ": a value is not a number"};
      out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = value;
    }
  }
  return out;
}

// Returns a list of triangle corners, three per triangle, each below vertexCount. Later code
// indexes the vertex arrays with them directly and relies on that range.
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& m, int index, std::size_t vertexCount,
                                       const std::string& what) {
  std::vector<std::uint32_t> out;
  if (index < 0) {  // not indexed: every vertex in order
    out.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) out[i] = static_cast<std::uint32_t>(i);
  } else {
    const std::vector<double> raw = ReadAccessor(m, index, 1, what + " indices");
    out.reserve(raw.size());
    for (double d : raw) {
      // Tested while still a double, before the cast could hide a value that does not fit.
      if (d < 0 || d >= static_cast<double>(vertexCount)) throw Failure{what + ": an index is out of range"};
      out.push_back(static_cast<std::uint32_t>(d));
    }
  }
  // Applies to unindexed meshes too: 7 vertices without indices are refused.
  if (out.size() % 3 != 0) throw Failure{what + ": the index count is not a multiple of three"};
  return out;
}

// Gives -1 for an absent attribute, which callers use to tell optional data from required data.
int Attribute(const tinygltf::Primitive& p, const char* name) {
  const auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

// Builds one drawable piece. Positions come first because their count is the measure for the rest:
// indices must stay below it, and normals, joints and weights must match it. Positions are
// required; normals are computed when absent, and skinning data is optional.
ModelPrimitive ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const std::string& what) {
  // A mode of -1 is one left unset, and the format's default is triangles.
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) throw Failure{what + ": only triangles are drawn"};
  ModelPrimitive out;
  const int position = Attribute(p, "POSITION");
  if (position < 0) throw Failure{what + ": no POSITION"};
  const std::vector<double> pos = ReadAccessor(m, position, 3, what + " POSITION");
  const std::size_t n = pos.size() / 3;
  out.positions.resize(n);
  for (std::size_t i = 0; i < n; ++i) out.positions[i] = {pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
  out.indices = ReadIndices(m, p.indices, n, what);
  if (const int normal = Attribute(p, "NORMAL"); normal >= 0) {
    const std::vector<double> nor = ReadAccessor(m, normal, 3, what + " NORMAL");
    // One index addresses a position and its normal together, so the two lists must be equally
    // long.
    if (nor.size() != pos.size()) throw Failure{what + ": NORMAL and POSITION differ in count"};
    out.normals.resize(n);
    for (std::size_t i = 0; i < n; ++i) out.normals[i] = {nor[i * 3], nor[i * 3 + 1], nor[i * 3 + 2]};
  } else {
    // Face normals summed per vertex.
    out.normals.assign(n, glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3) {
      const glm::vec3 a = out.positions[out.indices[t]];
      // Left unnormalised on purpose of the sum: the cross product's length is twice the
      // triangle's area, so large faces pull a shared normal more than small ones.
      const glm::vec3 face = glm::cross(out.positions[out.indices[t + 1]] - a, out.positions[out.indices[t + 2]] - a);
      for (int k = 0; k < 3; ++k) out.normals[out.indices[t + static_cast<std::size_t>(k)]] += face;
    }
  }
  for (glm::vec3& v : out.normals) {
    const float length = glm::length(v);
    // Also rescales normals read from the file. A vertex used by no triangle, or only by flat
    // ones, has a sum near zero and gets straight up instead of a division by zero.
    v = length > 1e-12f ? v / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  const int joints = Attribute(p, "JOINTS_0");
  const int weights = Attribute(p, "WEIGHTS_0");
  // Joint numbers without weights, or weights without joints, cannot place a vertex, so both or
  // neither must be there.
  if ((joints < 0) != (weights < 0)) throw Failure{what + ": JOINTS_0 without WEIGHTS_0 or the reverse"};
  if (joints >= 0) {
    const std::vector<double> j = ReadAccessor(m, joints, 4, what + " JOINTS_0");
    const std::vector<double> w = ReadAccessor(m, weights, 4, what + " WEIGHTS_0");
    if (j.size() != pos.size() / 3 * 4 || w.size() != j.size())
      throw Failure{what + ": JOINTS_0 or WEIGHTS_0 differ from POSITION in count"};
    out.joints.resize(n);
    out.weights.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      glm::vec4 weight(w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3]);
      // Negative weights are cut to zero and the rest scaled to a sum of 1: (2, 1, 1, 0) becomes
      // (0.5, 0.25, 0.25, 0). A vertex with no usable weight follows its first joint entirely, as
      // zero weights would collapse it.
      weight = glm::max(weight, glm::vec4(0.0f));
      const float sum = weight.x + weight.y + weight.z + weight.w;
      out.weights[i] = sum > 1e-6f ? weight / sum : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
      for (int c = 0; c < 4; ++c) {
        const double index = j[i * 4 + static_cast<std::size_t>(c)];
        // Only the general limit can be tested here, as the skins are not converted yet; Convert
        // compares the indices with a skin's joints later. The limit also guarantees that the
        // value fits 16 bits.
        if (index < 0 || index >= kMaxJoints) throw Failure{what + ": a joint index is out of range"};
        out.joints[i][c] = static_cast<std::uint16_t>(index);
      }
    }
  }
  out.material = p.material;
  return out;
}

// A node carries either a full matrix or separate translation, rotation and scale. The matrix wins
// when present and is taken apart, because the asset stores the three parts.
ModelTransform ReadTransform(const tinygltf::Node& node) {
  ModelTransform t;
  if (node.matrix.size() == 16) {
    glm::dmat4 m;
    // The file and glm both store matrices column by column, so the 16 numbers can be copied
    // straight across.
    std::memcpy(glm::value_ptr(m), node.matrix.data(), sizeof(double) * 16);
    t.translation = glm::vec3(m[3]);
    // The length of each column is the scale on that axis, and dividing it out leaves the
    // rotation: a second column of (0, 2, 0) gives a y scale of 2 and the axis (0, 1, 0). The
    // small floor avoids dividing by zero when an axis is scaled to nothing.
    t.scale = {glm::length(glm::dvec3(m[0])), glm::length(glm::dvec3(m[1])), glm::length(glm::dvec3(m[2]))};
    const glm::vec3 x = glm::vec3(m[0]) / std::max(t.scale.x, 1e-9f);
    const glm::vec3 y = glm::vec3(m[1]) / std::max(t.scale.y, 1e-9f);
    const glm::vec3 z = glm::vec3(m[2]) / std::max(t.scale.z, 1e-9f);
    const glm::mat3 r{x, y, z};
    t.rotation = glm::quat_cast(r);
    return t;
  }
  // A part the node does not give keeps the default of ModelTransform.
  if (node.translation.size() == 3) t.translation = {node.translation[0], node.translation[1], node.translation[2]};
  if (node.rotation.size() == 4)  // x y z w in the file, w first for glm
    t.rotation = glm::normalize(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                          static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) t.scale = {node.scale[0], node.scale[1], node.scale[2]};
  return t;
}

// The order of the steps matters: meshes check their material numbers against the materials, nodes
// check against the meshes, and skins and animations need the node renumbering. On a Failure the
// output is left half filled, so the caller has to discard it.
void Convert(const tinygltf::Model& m, const std::string& baseDir, ModelAsset& out, std::vector<std::string>& warnings) {
  for (const tinygltf::Material& src : m.materials) {
    ModelMaterial mat;
    mat.name = src.name;
    const auto& pbr = src.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
      mat.baseColor = {pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]};
    mat.roughness = static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
    mat.metallic = static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0));
    // True when the name begins with "tint": "tint_shirt" counts, "my_tint" does not.
    mat.tint = src.name.rfind("tint", 0) == 0;
    const int texture = pbr.baseColorTexture.index;
    if (texture >= 0) {
      // A material names a texture, and the texture names the image, so two lookups lead to the
      // file. A break in either is only a warning, since the base colour is enough to draw with.
      const int source = texture < static_cast<int>(m.textures.size())
                             ? m.textures[static_cast<std::size_t>(texture)].source : -1;
      if (source < 0 || source >= static_cast<int>(m.images.size())) {
        warnings.push_back("material \"" + src.name + "\": its texture has no image; drawn in its base colour");
      } else {
        const tinygltf::Image& image = m.images[static_cast<std::size_t>(source)];
        // An image stored inside the model usually has no URI, so its name stands in.
        mat.texture = !image.uri.empty() ? image.uri : image.name;
        if (!image.uri.empty() && image.bufferView < 0) {
          // The error-code overload keeps a file system problem from throwing; it counts as not
          // found.
          std::error_code ec;
          if (!std::filesystem::exists(std::filesystem::path(baseDir) / image.uri, ec))
            warnings.push_back("material \"" + src.name + "\": texture \"" + image.uri +
                               "\" not found; drawn in its base colour");
        }
      }
    }
    out.materials.push_back(std::move(mat));
  }

  bool skinned = false;
  for (std::size_t i = 0; i < m.meshes.size(); ++i) {
    ModelMesh mesh;
    mesh.name = m.meshes[i].name;
    for (std::size_t k = 0; k < m.meshes[i].primitives.size(); ++k) {
      ModelPrimitive p = ReadPrimitive(m, m.meshes[i].primitives[k],
                                       "mesh " + std::to_string(i) + " primitive " + std::to_string(k));
      // A primitive without a material has -1 and passes.
      if (p.material >= static_cast<int>(out.materials.size())) throw Failure{"a primitive names a missing material"};
      skinned = skinned || !p.joints.empty();
      mesh.primitives.push_back(std::move(p));
    }
    out.meshes.push_back(std::move(mesh));
  }

  // Nodes, reordered parents first from the scene's roots (or every unparented node).
  const std::size_t count = m.nodes.size();
  // Records each node's single parent, since the file lists only children.
  std::vector<int> parentOf(count, -1);
  for (std::size_t i = 0; i < count; ++i)
    for (int c : m.nodes[i].children) {
      // Refuses a child out of range, a second parent and a node that is its own child. With one
      // parent at most, the walk below cannot reach a node twice.
      if (c < 0 || c >= static_cast<int>(count) || parentOf[static_cast<std::size_t>(c)] != -1 ||
          c == static_cast<int>(i))
        throw Failure{"node " + std::to_string(i) + " has a bad child " + std::to_string(c)};
      parentOf[static_cast<std::size_t>(c)] = static_cast<int>(i);
    }
  std::vector<int> order;
  std::vector<int> newIndex(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    if (parentOf[i] != -1) continue;
    // An explicit stack, so a very deep hierarchy cannot exhaust the call stack.
    std::vector<int> stack{static_cast<int>(i)};
    while (!stack.empty()) {
      const int n = stack.back();
      stack.pop_back();
      newIndex[static_cast<std::size_t>(n)] = static_cast<int>(order.size());
      order.push_back(n);
      const auto& children = m.nodes[static_cast<std::size_t>(n)].children;
      // Pushed in reverse so that they are popped in file order: for children A and B, B goes in
      // first and A comes out first.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  // In a cycle each node has a parent, so no root leads to it and it is never listed. With three
  // nodes, two of them parents of each other, the order holds one entry instead of three.
  if (order.size() != count) throw Failure{"the node hierarchy has a cycle"};
  for (int old : order) {
    const tinygltf::Node& src = m.nodes[static_cast<std::size_t>(old)];
    ModelNode node;
    node.name = src.name;
    const int parent = parentOf[static_cast<std::size_t>(old)];
    // The parent was numbered before its children, so a node's parent index is always lower than
    // its own. The bounds pass below depends on this.
    node.parent = parent < 0 ? -1 : newIndex[static_cast<std::size_t>(parent)];
    node.rest = ReadTransform(src);
    // Only the upper end is tested, because -1 stands for no mesh; the skin test works the same
    // way.
    if (src.mesh >= static_cast<int>(out.meshes.size())) throw Failure{"a node names a missing mesh"};
    node.mesh = src.mesh;
    if (src.skin >= static_cast<int>(m.skins.size())) throw Failure{"a node names a missing skin"};
    node.skin = src.skin;
    out.nodes.push_back(std::move(node));
  }

  for (const tinygltf::Skin& src : m.skins) {
    ModelSkin skin;
    // The limit is per skin, not for the whole model.
    if (src.joints.size() > static_cast<std::size_t>(kMaxJoints))
      throw Failure{"a skin has more than " + std::to_string(kMaxJoints) + " joints"};
    for (int j : src.joints) {
      if (j < 0 || j >= static_cast<int>(count)) throw Failure{"a skin names a missing joint"};
      // The file's node number is translated to the new order; the joint's position in the list
      // stays the same, because vertices refer to joints by that position.
      skin.joints.push_back(newIndex[static_cast<std::size_t>(j)]);
    }
    if (src.inverseBindMatrices >= 0) {
      const std::vector<double> raw = ReadAccessor(m, src.inverseBindMatrices, 16, "inverse bind matrices");
      // Matrix k belongs to joint k, so the lists must match in length.
      if (raw.size() != skin.joints.size() * 16) throw Failure{"a skin's inverse bind matrices differ from its joints"};
      for (std::size_t k = 0; k < skin.joints.size(); ++k) {
        glm::mat4 mat;
        for (int c = 0; c < 16; ++c) glm::value_ptr(mat)[c] = static_cast<float>(raw[k * 16 + static_cast<std::size_t>(c)]);
        skin.inverseBind.push_back(mat);
      }
    } else {
      // Without matrices the format takes each one as the identity.
      skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
    }
    out.skins.push_back(std::move(skin));
  }
  // Can run only now that the skins are known. The four joint slots of a vertex are checked even
  // where the weight is zero.
  for (const ModelMesh& mesh : out.meshes)
    for (const ModelPrimitive& p : mesh.primitives)
      for (const glm::u16vec4& j : p.joints)
        for (int c = 0; c < 4; ++c)
          if (out.skins.empty() || j[c] >= out.skins.front().joints.size())
            throw Failure{"a vertex names a joint its skin does not have"};

  for (const tinygltf::Animation& src : m.animations) {
    ModelClip clip;
    clip.name = src.name;
    // An optional number added to the animation's extras; if it is absent or not a number, the
    // clip keeps its default stride.
    if (src.extras.IsObject() && src.extras.Has("stride") && src.extras.Get("stride").IsNumber())
      clip.stride = static_cast<float>(src.extras.Get("stride").GetNumberAsDouble());
    for (const tinygltf::AnimationChannel& ch : src.channels) {
      if (ch.sampler < 0 || ch.sampler >= static_cast<int>(src.samplers.size()))
        throw Failure{"animation \"" + src.name + "\": a channel names a missing sampler"};
      if (ch.target_node < 0 || ch.target_node >= static_cast<int>(count)) continue;  // no target: ignored
      ModelChannel channel;
      channel.node = newIndex[static_cast<std::size_t>(ch.target_node)];
      // Values per key: three for translation and scale, four for a rotation quaternion.
      int width = 3;
      if (ch.target_path == "translation") channel.path = ModelChannel::Path::Translation;
      else if (ch.target_path == "rotation") channel.path = ModelChannel::Path::Rotation, width = 4;
      else if (ch.target_path == "scale") channel.path = ModelChannel::Path::Scale;
      else continue;  // morph weights: not drawn
      const tinygltf::AnimationSampler& s = src.samplers[static_cast<std::size_t>(ch.sampler)];
      // Cubic spline keys hold three values each, a tangent on either side of the value, so they
      // do not fit the one value per key stored here.
      if (s.interpolation == "CUBICSPLINE")
        throw Failure{"animation \"" + src.name + "\": cubic spline keys are not supported"};
      // Any other interpolation name leaves this false.
      channel.step = s.interpolation == "STEP";
      const std::vector<double> times = ReadAccessor(m, s.input, 1, "animation \"" + src.name + "\" times");
      const std::vector<double> values = ReadAccessor(m, s.output, width, "animation \"" + src.name + "\" values");
      // A channel needs at least one key, as the duration below reads the last time. Two rotation
      // keys need 2 * 4 = 8 numbers.
      if (times.empty() || values.size() != times.size() * static_cast<std::size_t>(width))
        throw Failure{"animation \"" + src.name + "\": key times and values differ in count"};
      for (std::size_t k = 0; k < times.size(); ++k) {
        // Equal neighbouring times are allowed; only a step backwards is refused.
        if (k > 0 && times[k] < times[k - 1]) throw Failure{"animation \"" + src.name + "\": key times go back"};
        channel.times.push_back(static_cast<float>(times[k]));
        // Each path shares the four-part value type: translation and scale leave the last part at
        // 0, and a rotation keeps the file's x, y, z, w order.
        glm::vec4 v(0.0f);
        for (int c = 0; c < width; ++c) v[c] = static_cast<float>(values[k * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)]);
        channel.values.push_back(v);
      }
      // The clip lasts until the latest key of its channels: channels ending at 0.8 s and 1.2 s
      // make it 1.2 s long.
      clip.duration = std::max(clip.duration, channel.times.back());
      clip.channels.push_back(std::move(channel));
    }
    out.clips.push_back(std::move(clip));
  }
  if (skinned && out.skins.empty()) throw Failure{"a mesh has joints but the file has no skin"};

  // Rest-pose bounds of every mesh node (skinned meshes in their bind pose).
  std::vector<glm::mat4> world(out.nodes.size());
  // Starts inside out, with the low corner at the largest float and the high one at the smallest,
  // so the first vertex replaces both.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (std::size_t i = 0; i < out.nodes.size(); ++i) {
    const ModelNode& node = out.nodes[i];
    // The parent's matrix is already there, because parents come first in the list.
    world[i] = (node.parent >= 0 ? world[static_cast<std::size_t>(node.parent)] : glm::mat4(1.0f)) * node.rest.Matrix();
    if (node.mesh < 0) continue;
    // A skinned mesh is placed by its joints and not by its own node, so that node's transform is
    // left out.
    const glm::mat4 place = node.skin >= 0 ? glm::mat4(1.0f) : world[i];
    for (const ModelPrimitive& p : out.meshes[static_cast<std::size_t>(node.mesh)].primitives)
      for (const glm::vec3& v : p.positions) {
        const glm::vec3 w(place * glm::vec4(v, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
  }
  // Still inside out when no node shows a mesh with vertices; the asset then keeps its default
  // bounds.
  if (lo.x <= hi.x) {
    out.boundsMin = lo;
    out.boundsMax = hi;
  }
}

}  // namespace

glm::mat4 ModelTransform::Matrix() const {
  // Read right to left, a point is scaled, then rotated, then moved: (1, 0, 0) scaled by 2, turned
  // 90 degrees about z and moved by (5, 0, 0) lands on (5, 2, 0).
  return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// The pointer refers into the clips vector, so it lasts only as long as the asset lives and that
// vector is unchanged. Null when no clip has the name.
const ModelClip* ModelAsset::FindClip(std::string_view clipName) const {
  const int i = FindClipIndex(clipName);
  return i < 0 ? nullptr : &clips[static_cast<std::size_t>(i)];
}

// The first match wins if two clips share a name, and the match is case-sensitive.
int ModelAsset::FindClipIndex(std::string_view clipName) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return static_cast<int>(i);
  return -1;
}

// The result counts in the asset's parents-first order, not in the file's.
int ModelAsset::FindNode(std::string_view nodeName) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == nodeName) return static_cast<int>(i);
  return -1;
}

namespace {

// Makes a one-line message of the loader's text. The end is stripped first, so that a final
// newline does not turn into a semicolon: "a\nb\n" becomes "a;b".
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char& c : text)
    if (c == '\n') c = ';';
  return text;
}

// The common end of both loaders. On each failure the result holds an error and no model; warnings
// gathered before that point may still be in it.
ModelLoadResult Finish(bool ok, const tinygltf::Model& model, const std::string& err, const std::string& warn,
                       const std::string& name, const std::string& baseDir) {
  ModelLoadResult result;
  if (!ok) {
    result.error = name + ": not a usable glTF file: " + (err.empty() ? std::string("unreadable") : Trimmed(err));
    return result;
  }
  if (!warn.empty()) result.warnings.push_back(name + ": " + Trimmed(warn));
  auto asset = std::make_shared<ModelAsset>();
  asset->name = name;
  try {
    std::vector<std::string> warnings;
    Convert(model, baseDir, *asset, warnings);
    // Reached only if Convert finishes, so its warnings are dropped when it throws.
    for (std::string& w : warnings) result.warnings.push_back(name + ": " + w);
  } catch (const Failure& f) {
    result.error = name + ": " + f.message;
    return result;
  }
  // A file with just nodes or animations parses well but leaves nothing to draw.
  if (asset->meshes.empty()) {
    result.error = name + ": holds no mesh";
    return result;
  }
  // Handed over last, so a half-converted asset never leaves this function.
  result.model = std::move(asset);
  return result;
}

}  // namespace

ModelLoadResult LoadModelFile(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  std::error_code ec;
  // A directory or an unreadable path also ends here, with the same message and without an
  // exception.
  if (!std::filesystem::is_regular_file(file, ec)) {
    ModelLoadResult result;
    result.error = path + ": model file not found";
    return result;
  }
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(KeepImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  bool ok = false;
  try {
    // Only the exact ending ".gltf" is read as JSON text; any other ending is taken as the binary
    // form.
    ok = file.extension() == ".gltf" ? loader.LoadASCIIFromFile(&model, &err, &warn, path)
                                     : loader.LoadBinaryFromFile(&model, &err, &warn, path);
  } catch (const std::exception& e) {
    // A throwing loader is treated like one that reports failure, so callers have a single way to
    // learn of it.
    ok = false;
    err = e.what();
  }
  ModelLoadResult result = Finish(ok, model, err, warn, name, file.parent_path().string());
  // Finish knows just the file name; errors get the full path in its place: "a.glb: holds no mesh"
  // becomes "models/a.glb: holds no mesh". Warnings keep the short name.
  if (!result.model && result.error.rfind(name, 0) == 0) result.error = path + result.error.substr(name.size());
  return result;
}

// Takes the binary form only. The name serves for messages and as the asset's name, and baseDir is
// where files the model refers to are looked for.
ModelLoadResult LoadModelBytes(const std::vector<unsigned char>& bytes, const std::string& name,
                               const std::string& baseDir) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(KeepImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  bool ok = false;
  try {
    ok = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()),
                                     baseDir);
  } catch (const std::exception& e) {
    ok = false;
    err = e.what();
  }
  return Finish(ok, model, err, warn, name, baseDir);
}

}  // namespace engine
