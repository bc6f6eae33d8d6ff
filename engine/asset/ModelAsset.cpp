/*
 * Turns the bytes of a glTF file, binary or text, into a ModelAsset, or into one error message
 * with no model. Both entry points end in Load, which lets tinygltf parse the bytes, with file
 * access limited to buffers beside the model, and passes the outcome to Finish. Finish runs
 * Convert, whose helpers check counts, indices and ranges and throw Failure at the first thing
 * they cannot accept. One Budget runs through the whole conversion, so its limits hold for the
 * model and not for a single mesh. Nodes are renumbered parents first, and skins and clips are
 * translated to the new numbers.
 */
#include "engine/asset/ModelAsset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>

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

constexpr int kMaxJoints = static_cast<int>(ModelLimits::kJoints);

// Thrown by the conversion helpers and caught in Finish, which puts the model's name before the
// message. It does not derive from std::exception, so the catch clauses in Load would not stop one
// that got past Finish.
struct Failure {
  std::string message;
};

// Answering true without touching the data tells the loader the image was accepted, so parsing
// goes on without any pixels.
bool KeepImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
  return true;
}

std::string Count(std::size_t n) { return std::to_string(n); }

// A file name the model may name beside itself: no folder, nothing that
// leaves the folder.
bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Reads a regular file of at most ModelLimits::kFileBytes without waiting on
// it (a FIFO or a device is refused, never read) and, unless asked, without
// following a symbolic link. False with `why` otherwise.
bool ReadRegularFile(const std::string& path, std::vector<unsigned char>& out, std::string& why,
                     bool followLink = false) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, so the type check below is
  // reached. O_NOFOLLOW makes a link in the last part of the path fail with ELOOP, which gets its
  // own wording below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    why = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
    return false;
  }
  // The descriptor is examined, not the path, so the file that passes these checks is the one read
  // afterwards even if the name is pointed elsewhere in between.
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ok = false;
  } else if (static_cast<std::uint64_t>(st.st_size) > ModelLimits::kFileBytes) {
    why = "larger than " + Count(ModelLimits::kFileBytes >> 20) + " MiB";
    ok = false;
  }
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so each pass goes on from what has arrived.
    // A read interrupted by a signal is tried again.
    while (got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.resize(got);  // a file that shrank meanwhile is read as it now is
  }
  ::close(fd);
  return ok;
}

// The loader's file access, in place of its own: a buffer the model keeps in
// a file of its own must be a plain name in the model's folder, a regular
// file, within the size limit. Everything refused is remembered for the error.
struct ExternalFiles {
  std::string directory;              // the model's folder; empty: no file is read
  std::vector<std::string> refused;   // "NAME: why"
  std::map<std::string, std::vector<unsigned char>> read;  // checked and read by FileExists, handed out once

  // The part of `path` after the model's folder, or false if it is elsewhere.
  bool Relative(const std::string& path, std::string& name) const {
    if (directory.empty()) return false;
    // The slash at the end keeps a sibling folder from matching: with "models" as the folder,
    // "models/a.bin" gives "a.bin" while "models2/a.bin" is refused.
    const std::string prefix = directory.back() == '/' ? directory : directory + "/";
    if (path.rfind(prefix, 0) != 0) return false;
    name = path.substr(prefix.size());
    return true;
  }
};

// The loader asks this before it reads a buffer file. The bytes are read here already and stored
// under the path, so what was checked is exactly what ReadWholeFileBeside hands out, with no
// second look at the disk.
bool FileExistsBeside(const std::string& path, void* user) {
  auto& files = *static_cast<ExternalFiles*>(user);
  std::string name;
  if (!files.Relative(path, name)) {
    // Also asked for the working directory's copy; the model's folder was asked first.
    return false;
  }
  if (!PlainName(name)) {
    files.refused.push_back("\"" + name + "\": not a file name beside the model");
    return false;
  }
  std::vector<unsigned char> bytes;
  std::string why;
  if (!ReadRegularFile(path, bytes, why)) {
    files.refused.push_back("\"" + name + "\": " + why);
    return false;
  }
  files.read[path] = std::move(bytes);
  return true;
}

// The path is returned as it came, so no home folder or environment variable in it is expanded.
std::string SamePath(const std::string& path, void*) { return path; }

// Serves what FileExistsBeside stored under the same path and nothing else. The bytes are moved
// out and the entry removed, so the same path has to pass the check again before it can be served
// twice.
bool ReadWholeFileBeside(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  auto& files = *static_cast<ExternalFiles*>(user);
  const auto it = files.read.find(path);
  if (it == files.read.end()) {
    if (err) *err += "not read: " + path;
    return false;
  }
  *out = std::move(it->second);
  files.read.erase(it);
  return true;
}

// Reports failure, so the loader cannot take a write for done.
bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are never written";
  return false;
}

// The loader keeps a plain pointer to `files`, which therefore has to outlive the parse. Load
// holds both in the same scope.
void UseOwnFiles(tinygltf::TinyGLTF& loader, ExternalFiles& files) {
  tinygltf::FsCallbacks callbacks{};
  callbacks.FileExists = FileExistsBeside;
  callbacks.ExpandFilePath = SamePath;
  callbacks.ReadWholeFile = ReadWholeFileBeside;
  callbacks.WriteWholeFile = WriteNothing;
  callbacks.user_data = &files;
  loader.SetFsCallbacks(callbacks);
}

// How many more vertices, indices and keyframes the model may take.
struct Budget {
  std::size_t vertices = ModelLimits::kVertices;
  std::size_t indices = ModelLimits::kIndices;
  std::size_t keyframes = ModelLimits::kKeyframes;

  // The comparison comes before the subtraction because the amount is unsigned: taking 12 from 10
  // would wrap to a huge allowance. `limit` is used for the message alone.
  static void Take(std::size_t& left, std::size_t n, const char* what, std::size_t limit) {
    if (n > left) throw Failure{"more than " + Count(limit) + " " + what + " (the most a model may hold)"};
    left -= n;
  }
};

// The built-ins return true on overflow, hence the negation. When the answer is false the result
// holds a wrapped value and must not be used, so callers chain these with || and stop at the first
// failure.
bool Add(std::size_t a, std::size_t b, std::size_t& sum) { return !__builtin_add_overflow(a, b, &sum); }
bool Multiply(std::size_t a, std::size_t b, std::size_t& product) { return !__builtin_mul_overflow(a, b, &product); }

// Bytes in one component; 0 marks a type that cannot be read, which ReadAccessor refuses before it
// calls ReadComponent.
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

// Copies through memcpy because the address need not be aligned for the type. Normalized integers
// map to 0..1 or -1..1: an unsigned byte of 255 gives 1.0, and a signed -128 would give about
// -1.008, so it is clamped to -1. A double holds each of the 32-bit integers exactly, so indices
// survive the trip.
double ReadComponent(const unsigned char* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      std::int8_t v;
      std::memcpy(&v, p, 1);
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
    // FLOAT is the one type with a size that has no case of its own, so it is what arrives here.
    default: {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

// Every element of an accessor as `width` doubles. `maxCount` bounds the
// elements before anything is made for them; every offset, stride and length
// is checked against the bytes there, in arithmetic that cannot wrap.
std::vector<double> ReadAccessor(const tinygltf::Model& m, int index, int width, const std::string& what,
                                 std::size_t maxCount) {
  if (index < 0 || index >= static_cast<int>(m.accessors.size())) throw Failure{what + ": no such accessor"};
  const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  const int size = ComponentSize(a.componentType);
  if (components != width || size == 0) throw Failure{what + ": unexpected accessor type"};
  // Has to stay ahead of the allocation below: the count comes from the file and could otherwise
  // ask for any amount of memory.
  if (a.count > maxCount)
    throw Failure{what + ": " + Count(a.count) + " elements, more than the " + Count(maxCount) + " it may have"};
  std::vector<double> out(a.count * static_cast<std::size_t>(width), 0.0);
  if (a.bufferView < 0) return out;  // all zeros, as the format says
  if (a.bufferView >= static_cast<int>(m.bufferViews.size())) throw Failure{what + ": no such buffer view"};
  const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) throw Failure{what + ": no such buffer"};
  const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(v.buffer)].data;
  const std::size_t element = static_cast<std::size_t>(components * size);
  // A stride of 0 means the elements are packed: three floats then lie 12 bytes apart.
  const std::size_t stride = v.byteStride != 0 ? v.byteStride : element;
  std::size_t viewEnd = 0, span = 0, end = 0;
  if (!Add(v.byteOffset, v.byteLength, viewEnd) || viewEnd > data.size())
    throw Failure{what + ": its buffer view runs past its buffer"};
  if (stride < element) throw Failure{what + ": its stride is shorter than an element"};
  // Returning here keeps count - 1 below from wrapping around for an empty accessor.
  if (a.count == 0) return out;
  // The last element needs its own size, not a full stride. Ten elements of 12 bytes at stride 16
  // span 9 * 16 + 12 = 156 bytes; with an accessor offset of 4 the view must hold at least 160.
  if (!Multiply(a.count - 1, stride, span) || !Add(span, element, span) || !Add(a.byteOffset, span, end) ||
      end > v.byteLength)
    throw Failure{what + ": data runs past its buffer"};
  const std::size_t start = v.byteOffset + a.byteOffset;  // inside the view, so inside the buffer
  for (std::size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + start + i * stride;
    for (int c = 0; c < width; ++c) {
      const double value = ReadComponent(p + c * size, a.componentType, a.normalized);
      // Refusing NaN and infinity at the source spares the code that works on the values, such as
      // the bounds and the normals, from testing for them.
      if (!std::isfinite(value)) throw Failure{what + ": a value is not a number"};
      out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = value;
    }
  }
  return out;
}

// Gives a triangle list in which each index is below `vertexCount`, so later code may index the
// positions without checking. A primitive without indices is charged to the budget as well: six
// vertices become the indices 0 to 5.
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& m, int index, std::size_t vertexCount,
                                       const std::string& what, Budget& budget) {
  std::vector<std::uint32_t> out;
  if (index < 0) {  // not indexed: every vertex in order
    Budget::Take(budget.indices, vertexCount, "indices", ModelLimits::kIndices);
    out.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) out[i] = static_cast<std::uint32_t>(i);
  } else {
    const std::vector<double> raw = ReadAccessor(m, index, 1, what + " indices", budget.indices);
    Budget::Take(budget.indices, raw.size(), "indices", ModelLimits::kIndices);
    out.reserve(raw.size());
    for (double d : raw) {
      // The range is tested while the value is still a double. Cast first, a negative value would
      // not survive as one that can be recognised.
      if (d < 0 || d >= static_cast<double>(vertexCount)) throw Failure{what + ": an index is out of range"};
      out.push_back(static_cast<std::uint32_t>(d));
    }
  }
  if (out.size() % 3 != 0) throw Failure{what + ": the index count is not a multiple of three"};
  return out;
}

// An absent attribute gives -1, the same value the format's reader uses for "no accessor", so
// callers test for a negative number.
int Attribute(const tinygltf::Primitive& p, const char* name) {
  const auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

// POSITION decides the vertex count; normals, joints and weights must match it, so the arrays that
// are filled can be walked with one index. Indices are read before the normals because missing
// normals are computed from the triangles.
ModelPrimitive ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const std::string& what,
                             Budget& budget) {
  // A mode of -1 means the file named none, which the format defines as triangles.
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) throw Failure{what + ": only triangles are drawn"};
  ModelPrimitive out;
  const int position = Attribute(p, "POSITION");
  if (position < 0) throw Failure{what + ": no POSITION"};
  // What is left of the budget caps the read itself; Take then records what was used, so the cap
  // for the next primitive is lower.
  const std::vector<double> pos = ReadAccessor(m, position, 3, what + " POSITION", budget.vertices);
  const std::size_t n = pos.size() / 3;
  Budget::Take(budget.vertices, n, "vertices", ModelLimits::kVertices);
  out.positions.resize(n);
  for (std::size_t i = 0; i < n; ++i) out.positions[i] = {pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
  out.indices = ReadIndices(m, p.indices, n, what, budget);
  if (const int normal = Attribute(p, "NORMAL"); normal >= 0) {
    const std::vector<double> nor = ReadAccessor(m, normal, 3, what + " NORMAL", n);
    if (nor.size() != pos.size()) throw Failure{what + ": NORMAL and POSITION differ in count"};
    out.normals.resize(n);
    for (std::size_t i = 0; i < n; ++i) out.normals[i] = {nor[i * 3], nor[i * 3 + 1], nor[i * 3 + 2]};
  } else {
    // Face normals summed per vertex.
    out.normals.assign(n, glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3) {
      const glm::vec3 a = out.positions[out.indices[t]];
      // The cross product is left at its own length, twice the triangle's area, so larger faces
      // pull the summed normal further their way. The loop below brings the sum to unit length.
      const glm::vec3 face = glm::cross(out.positions[out.indices[t + 1]] - a, out.positions[out.indices[t + 2]] - a);
      for (int k = 0; k < 3; ++k) out.normals[out.indices[t + static_cast<std::size_t>(k)]] += face;
    }
  }
  for (glm::vec3& v : out.normals) {
    const float length = glm::length(v);
    // A vertex that belongs to no triangle, or only to triangles without area, sums to zero. It
    // gets an upward normal in place of a division by zero.
    v = length > 1e-12f ? v / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  const int joints = Attribute(p, "JOINTS_0");
  const int weights = Attribute(p, "WEIGHTS_0");
  // Either attribute is meaningless alone, so a primitive has both or neither.
  if ((joints < 0) != (weights < 0)) throw Failure{what + ": JOINTS_0 without WEIGHTS_0 or the reverse"};
  if (joints >= 0) {
    const std::vector<double> j = ReadAccessor(m, joints, 4, what + " JOINTS_0", n);
    const std::vector<double> w = ReadAccessor(m, weights, 4, what + " WEIGHTS_0", n);
    if (j.size() != pos.size() / 3 * 4 || w.size() != j.size())
      throw Failure{what + ": JOINTS_0 or WEIGHTS_0 differ from POSITION in count"};
    out.joints.resize(n);
    out.weights.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      glm::vec4 weight(w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3]);
      // Negative weights are dropped, then the rest is scaled to a sum of 1: (2, 1, 1, 0) becomes
      // (0.5, 0.25, 0.25, 0). If nothing is left, the vertex follows its first joint entirely, as
      // all-zero weights would collapse it to the origin.
      weight = glm::max(weight, glm::vec4(0.0f));
      const float sum = weight.x + weight.y + weight.z + weight.w;
      out.weights[i] = sum > 1e-6f ? weight / sum : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
      for (int c = 0; c < 4; ++c) {
        const double index = j[i * 4 + static_cast<std::size_t>(c)];
        // Tests against the general limit, which also makes the cast to 16 bits fit a checked
        // value. The comparison with a skin's own joint count has to wait until Convert has read
        // the skins.
        if (index < 0 || index >= kMaxJoints) throw Failure{what + ": a joint index is out of range"};
        out.joints[i][c] = static_cast<std::uint16_t>(index);
      }
    }
  }
  out.material = p.material;
  return out;
}

// A matrix, when the node has one, takes precedence over separate translation, rotation and scale.
// Parts the node leaves out keep the defaults of ModelTransform.
ModelTransform ReadTransform(const tinygltf::Node& node) {
  ModelTransform t;
  if (node.matrix.size() == 16) {
    glm::dmat4 m;
    // The file stores the matrix column by column, as glm does, so the sixteen doubles can be
    // copied as they are. Column 3 is then the translation.
    std::memcpy(glm::value_ptr(m), node.matrix.data(), sizeof(double) * 16);
    t.translation = glm::vec3(m[3]);
    // The length of each column is the scale along that axis: a column (0, 0, 2) gives a scale of
    // 2 and the axis (0, 0, 1). The rotation is taken from the columns after this scale is divided
    // out.
    t.scale = {glm::length(glm::dvec3(m[0])), glm::length(glm::dvec3(m[1])), glm::length(glm::dvec3(m[2]))};
    // The lower bound keeps a column of length zero from dividing by zero.
    const glm::vec3 x = glm::vec3(m[0]) / std::max(t.scale.x, 1e-9f);
    const glm::vec3 y = glm::vec3(m[1]) / std::max(t.scale.y, 1e-9f);
    const glm::vec3 z = glm::vec3(m[2]) / std::max(t.scale.z, 1e-9f);
    const glm::mat3 r{x, y, z};
    t.rotation = glm::quat_cast(r);
    return t;
  }
  if (node.translation.size() == 3) t.translation = {node.translation[0], node.translation[1], node.translation[2]};
  if (node.rotation.size() == 4)  // x y z w in the file, w first for glm
    t.rotation = glm::normalize(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                          static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) t.scale = {node.scale[0], node.scale[1], node.scale[2]};
  return t;
}

// A count equal to the limit still passes.
void CheckCount(std::size_t n, std::size_t limit, const char* what) {
  if (n > limit) throw Failure{Count(n) + " " + what + ", more than the " + Count(limit) + " a model may hold"};
}

// Fills `out` in an order the checks depend on: materials before the primitives that name them,
// meshes before nodes, and the new node numbers before the skins and clips that refer to nodes. A
// Failure leaves `out` half filled, so the caller has to discard it then.
void Convert(const tinygltf::Model& m, const std::string& baseDir, ModelAsset& out, std::vector<std::string>& warnings) {
  CheckCount(m.nodes.size(), ModelLimits::kNodes, "nodes");
  CheckCount(m.meshes.size(), ModelLimits::kMeshes, "meshes");
  // Counted over all meshes, since a single mesh can hold many primitives and would pass the check
  // on the number of meshes.
  std::size_t primitives = 0;
  for (const tinygltf::Mesh& mesh : m.meshes) primitives += mesh.primitives.size();
  CheckCount(primitives, ModelLimits::kMeshes, "mesh primitives");
  CheckCount(m.materials.size(), ModelLimits::kMaterials, "materials");
  CheckCount(m.skins.size(), ModelLimits::kSkins, "skins");
  CheckCount(m.animations.size(), ModelLimits::kClips, "clips");
  Budget budget;

  for (const tinygltf::Material& src : m.materials) {
    ModelMaterial mat;
    mat.name = src.name;
    const auto& pbr = src.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
      mat.baseColor = {pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]};
    mat.roughness = static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
    mat.metallic = static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0));
    // Compares the start of the name, case included: "tint_shirt" sets the flag, "Tint" and
    // "shirt_tint" do not.
    mat.tint = src.name.rfind("tint", 0) == 0;
    // The texture is followed from material to texture to image just to record its name and to
    // warn about it. A broken link along the way costs a warning, not the model.
    const int texture = pbr.baseColorTexture.index;
    if (texture >= 0) {
      const int source = texture < static_cast<int>(m.textures.size())
                             ? m.textures[static_cast<std::size_t>(texture)].source : -1;
      if (source < 0 || source >= static_cast<int>(m.images.size())) {
        warnings.push_back("material \"" + src.name + "\": its texture has no image; drawn in its base colour");
      } else {
        const tinygltf::Image& image = m.images[static_cast<std::size_t>(source)];
        mat.texture = !image.uri.empty() ? image.uri : image.name;
        // An image with a buffer view lies inside the model, so there is no file to look for. The
        // name is tested before it is joined to the folder below, so no path outside the folder is
        // probed.
        if (!image.uri.empty() && image.bufferView < 0 && !PlainName(image.uri)) {
          warnings.push_back("material \"" + src.name + "\": texture \"" + image.uri +
                             "\" is not a file beside the model; drawn in its base colour");
        } else if (!image.uri.empty() && image.bufferView < 0) {
          // With an error code the query does not throw, and a file that cannot be examined is
          // reported like a missing one.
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
                                       "mesh " + std::to_string(i) + " primitive " + std::to_string(k), budget);
      // A material of -1, meaning none, passes. Materials keep their order from the file, so the
      // index needs no translation.
      if (p.material >= static_cast<int>(out.materials.size())) throw Failure{"a primitive names a missing material"};
      skinned = skinned || !p.joints.empty();
      mesh.primitives.push_back(std::move(p));
    }
    out.meshes.push_back(std::move(mesh));
  }

  // Nodes, reordered parents first from the scene's roots (or every unparented node).
  const std::size_t count = m.nodes.size();
  std::vector<int> parentOf(count, -1);
  for (std::size_t i = 0; i < count; ++i)
    for (int c : m.nodes[i].children) {
      // A node that already has a parent cannot be claimed again, nor can it be its own child.
      // This leaves one parent at most for each node, so the walk below visits no node twice.
      if (c < 0 || c >= static_cast<int>(count) || parentOf[static_cast<std::size_t>(c)] != -1 ||
          c == static_cast<int>(i))
        throw Failure{"node " + std::to_string(i) + " has a bad child " + std::to_string(c)};
      parentOf[static_cast<std::size_t>(c)] = static_cast<int>(i);
    }
  std::vector<int> order;
  std::vector<int> newIndex(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    if (parentOf[i] != -1) continue;
    // An explicit stack keeps a deep hierarchy from using up the call stack. Children are pushed
    // last to first so that they come off in file order: if node 2 is the root with children 0 and
    // 1, `order` is 2, 0, 1 and newIndex is 1 for node 0, 2 for node 1 and 0 for node 2.
    std::vector<int> stack{static_cast<int>(i)};
    while (!stack.empty()) {
      const int n = stack.back();
      stack.pop_back();
      newIndex[static_cast<std::size_t>(n)] = static_cast<int>(order.size());
      order.push_back(n);
      const auto& children = m.nodes[static_cast<std::size_t>(n)].children;
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  // Every node of a cycle has a parent, so no walk starts there and none leads in from outside.
  // Such nodes are missing from `order`, which shows as a shorter list.
  if (order.size() != count) throw Failure{"the node hierarchy has a cycle"};
  for (int old : order) {
    const tinygltf::Node& src = m.nodes[static_cast<std::size_t>(old)];
    ModelNode node;
    node.name = src.name;
    const int parent = parentOf[static_cast<std::size_t>(old)];
    // The parent was placed earlier in `order`, so its new number is lower than this node's. The
    // bounds pass below relies on that.
    node.parent = parent < 0 ? -1 : newIndex[static_cast<std::size_t>(parent)];
    node.rest = ReadTransform(src);
    // A negative index means the node has no mesh and is let through; the same goes for the skin.
    if (src.mesh >= static_cast<int>(out.meshes.size())) throw Failure{"a node names a missing mesh"};
    node.mesh = src.mesh;
    if (src.skin >= static_cast<int>(m.skins.size())) throw Failure{"a node names a missing skin"};
    node.skin = src.skin;
    out.nodes.push_back(std::move(node));
  }

  for (const tinygltf::Skin& src : m.skins) {
    ModelSkin skin;
    if (src.joints.size() > static_cast<std::size_t>(kMaxJoints))
      throw Failure{"a skin has more than " + std::to_string(kMaxJoints) + " joints"};
    for (int j : src.joints) {
      if (j < 0 || j >= static_cast<int>(count)) throw Failure{"a skin names a missing joint"};
      // Stored with the new node number, in the skin's own joint order, which is what the
      // vertices' joint indices refer to.
      skin.joints.push_back(newIndex[static_cast<std::size_t>(j)]);
    }
    if (src.inverseBindMatrices >= 0) {
      const std::vector<double> raw =
          ReadAccessor(m, src.inverseBindMatrices, 16, "inverse bind matrices", skin.joints.size());
      // The read refuses too many matrices; this refuses too few, so inverseBind and joints have
      // equal lengths.
      if (raw.size() != skin.joints.size() * 16) throw Failure{"a skin's inverse bind matrices differ from its joints"};
      for (std::size_t k = 0; k < skin.joints.size(); ++k) {
        glm::mat4 mat;
        for (int c = 0; c < 16; ++c) glm::value_ptr(mat)[c] = static_cast<float>(raw[k * 16 + static_cast<std::size_t>(c)]);
        skin.inverseBind.push_back(mat);
      }
    } else {
      // The format defines missing inverse bind matrices as identity.
      skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
    }
    out.skins.push_back(std::move(skin));
  }
  for (const ModelMesh& mesh : out.meshes)
    for (const ModelPrimitive& p : mesh.primitives)
      for (const glm::u16vec4& j : p.joints)
        for (int c = 0; c < 4; ++c)
          if (out.skins.empty() || j[c] >= out.skins.front().joints.size())
            throw Failure{"a vertex names a joint its skin does not have"};

  for (const tinygltf::Animation& src : m.animations) {
    ModelClip clip;
    clip.name = src.name;
    // The stride is an optional extra of the clip; without a number there, the clip keeps its
    // default.
    if (src.extras.IsObject() && src.extras.Has("stride") && src.extras.Get("stride").IsNumber())
      clip.stride = static_cast<float>(src.extras.Get("stride").GetNumberAsDouble());
    for (const tinygltf::AnimationChannel& ch : src.channels) {
      if (ch.sampler < 0 || ch.sampler >= static_cast<int>(src.samplers.size()))
        throw Failure{"animation \"" + src.name + "\": a channel names a missing sampler"};
      if (ch.target_node < 0 || ch.target_node >= static_cast<int>(count)) continue;  // no target: ignored
      ModelChannel channel;
      channel.node = newIndex[static_cast<std::size_t>(ch.target_node)];
      // Values per key: three for translation and scale, four for rotation.
      int width = 3;
      if (ch.target_path == "translation") channel.path = ModelChannel::Path::Translation;
      else if (ch.target_path == "rotation") channel.path = ModelChannel::Path::Rotation, width = 4;
      else if (ch.target_path == "scale") channel.path = ModelChannel::Path::Scale;
      else continue;  // morph weights: not drawn
      const tinygltf::AnimationSampler& s = src.samplers[static_cast<std::size_t>(ch.sampler)];
      // Cubic spline keys store tangents beside each value, which the one-value-per-key layout
      // below has no place for.
      if (s.interpolation == "CUBICSPLINE")
        throw Failure{"animation \"" + src.name + "\": cubic spline keys are not supported"};
      channel.step = s.interpolation == "STEP";
      const std::vector<double> times =
          ReadAccessor(m, s.input, 1, "animation \"" + src.name + "\" times", budget.keyframes);
      // Charged once per channel, so channels that share a sampler count its keys again; each gets
      // its own copy.
      Budget::Take(budget.keyframes, times.size(), "keyframes", ModelLimits::kKeyframes);
      const std::vector<double> values =
          ReadAccessor(m, s.output, width, "animation \"" + src.name + "\" values", times.size());
      // An empty channel is refused here because times.back() below needs at least one key.
      if (times.empty() || values.size() != times.size() * static_cast<std::size_t>(width))
        throw Failure{"animation \"" + src.name + "\": key times and values differ in count"};
      for (std::size_t k = 0; k < times.size(); ++k) {
        // Two keys at the same time are accepted; only a step back is refused.
        if (k > 0 && times[k] < times[k - 1]) throw Failure{"animation \"" + src.name + "\": key times go back"};
        channel.times.push_back(static_cast<float>(times[k]));
        // The fourth component stays 0 for translation and scale. A rotation keeps the file's x,
        // y, z, w order here, unlike the glm quaternion built in ReadTransform.
        glm::vec4 v(0.0f);
        for (int c = 0; c < width; ++c) v[c] = static_cast<float>(values[k * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)]);
        channel.values.push_back(v);
      }
      // The clip lasts as long as its longest channel: last keys at 1.2 s and 2.0 s give 2.0 s.
      clip.duration = std::max(clip.duration, channel.times.back());
      clip.channels.push_back(std::move(channel));
    }
    out.clips.push_back(std::move(clip));
  }
  if (skinned && out.skins.empty()) throw Failure{"a mesh has joints but the file has no skin"};
  // Each node draws its mesh again: the drawn size is what the renderer uploads.
  CheckCount(out.DrawnVertices(), ModelLimits::kVertices, "vertices drawn");
  // Separate from the budget, which counted the mesh data once: a mesh of 300 indices placed by
  // four nodes counts 1200 here.
  CheckCount(out.DrawnIndices(), ModelLimits::kIndices, "indices drawn");

  // Rest-pose bounds of every mesh node (skinned meshes in their bind pose).
  std::vector<glm::mat4> world(out.nodes.size());
  // The box starts inside out, so the first vertex sets both corners.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (std::size_t i = 0; i < out.nodes.size(); ++i) {
    const ModelNode& node = out.nodes[i];
    // Works in a single pass because a parent stands before its children, so its world matrix is
    // already there.
    world[i] = (node.parent >= 0 ? world[static_cast<std::size_t>(node.parent)] : glm::mat4(1.0f)) * node.rest.Matrix();
    if (node.mesh < 0) continue;
    // The transform of a skinned mesh's node does not apply, as the joints place its vertices;
    // they are measured as stored.
    const glm::mat4 place = node.skin >= 0 ? glm::mat4(1.0f) : world[i];
    for (const ModelPrimitive& p : out.meshes[static_cast<std::size_t>(node.mesh)].primitives)
      for (const glm::vec3& v : p.positions) {
        const glm::vec3 w(place * glm::vec4(v, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
  }
  // Without a single vertex the box is still inside out, and the asset keeps its default bounds.
  if (lo.x <= hi.x) {
    out.boundsMin = lo;
    out.boundsMax = hi;
  }
}

}  // namespace

// Applied right to left: scale, then rotation, then translation. With scale 2, no rotation and a
// translation of (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
glm::mat4 ModelTransform::Matrix() const {
  return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// Counts a mesh once for each node that shows it: 100 vertices on three nodes give 300, and a mesh
// no node uses adds nothing.
std::size_t ModelAsset::DrawnVertices() const {
  std::size_t n = 0;
  for (const ModelNode& node : nodes)
    if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < meshes.size())
      for (const ModelPrimitive& p : meshes[static_cast<std::size_t>(node.mesh)].primitives) n += p.positions.size();
  return n;
}

std::size_t ModelAsset::DrawnIndices() const {
  std::size_t n = 0;
  for (const ModelNode& node : nodes)
    if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < meshes.size())
      for (const ModelPrimitive& p : meshes[static_cast<std::size_t>(node.mesh)].primitives) n += p.indices.size();
  return n;
}

// The pointer leads into `clips`, so it is valid as long as that vector is not changed; null if
// there is no such clip.
const ModelClip* ModelAsset::FindClip(std::string_view clipName) const {
  const int i = FindClipIndex(clipName);
  return i < 0 ? nullptr : &clips[static_cast<std::size_t>(i)];
}

// The comparison is exact, and of several clips with one name the first wins.
int ModelAsset::FindClipIndex(std::string_view clipName) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return static_cast<int>(i);
  return -1;
}

// The result is the number after reordering, an index into `nodes` and not the node's place in the
// file.
int ModelAsset::FindNode(std::string_view nodeName) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == nodeName) return static_cast<int>(i);
  return -1;
}

namespace {

// Makes the loader's text fit one message line: "a\nb\n" becomes "a;b".
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char& c : text)
    if (c == '\n') c = ';';
  return text;
}

// Holds a model or an error, not both. `files` is needed for the failure case, where the reasons a
// buffer was refused are added to the loader's own text.
ModelLoadResult Finish(bool ok, const tinygltf::Model& model, const std::string& err, const std::string& warn,
                       const std::string& name, const std::string& baseDir, const ExternalFiles& files) {
  ModelLoadResult result;
  if (!ok) {
    std::string why = err.empty() ? std::string("unreadable") : Trimmed(err);
    for (const std::string& refused : files.refused) why += "; buffer " + refused;
    result.error = name + ": not a usable glTF file: " + why;
    return result;
  }
  if (!warn.empty()) result.warnings.push_back(name + ": " + Trimmed(warn));
  // Whatever the file asks for, the loader promises not to throw: a failure
  // of its own or an allocation that cannot be met is the one error, and the
  // caller draws its plain shape.
  try {
    // The asset is built on the side and goes into the result as the last step, so a failure
    // halfway leaves the result without a model.
    auto asset = std::make_shared<ModelAsset>();
    asset->name = name;
    std::vector<std::string> warnings;
    Convert(model, baseDir, *asset, warnings);
    for (std::string& w : warnings) result.warnings.push_back(name + ": " + w);
    if (asset->meshes.empty()) {
      result.error = name + ": holds no mesh";
      return result;
    }
    result.model = std::move(asset);
  } catch (const Failure& f) {
    result.error = name + ": " + f.message;
  } catch (const std::exception& e) {
    result.error = name + ": cannot be loaded (" + e.what() + ")";
  }
  return result;
}

// The binary container's chunk lengths, checked before the loader trusts
// them: its own check of the BIN chunk leaves out the chunk's 8-byte header,
// so a chunk that ends exactly at the stated length would be read past it.
bool ContainerHolds(const std::vector<unsigned char>& bytes, std::string& why) {
  // Widened to 64 bits, so that adding two lengths taken from the file cannot wrap. The copy also
  // copes with an offset that is not aligned.
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return static_cast<std::uint64_t>(v);
  };
  // The file header takes 12 bytes and the JSON chunk's header 8, so 20 is the least that can be
  // examined. A true result means no objection from this check, not that the file is usable.
  if (bytes.size() < 20 || std::memcmp(bytes.data(), "glTF", 4) != 0) return true;  // the loader says why
  const std::uint64_t length = u32(8);
  const std::uint64_t jsonEnd = 20 + u32(12);
  if (length > bytes.size() || jsonEnd > length) return true;  // refused by the loader as it stands
  if (jsonEnd == length) return true;                            // no BIN chunk
  // With 100 bytes of JSON, jsonEnd is 120, the BIN header ends at 128, and 40 bytes of BIN need a
  // stated length of at least 168. The first half must come first: it ensures the chunk's length
  // field is there before the second half reads it.
  if (jsonEnd + 8 > length || jsonEnd + 8 + u32(static_cast<std::size_t>(jsonEnd)) > length) {
    why = "its BIN chunk runs past the file";
    return false;
  }
  return true;
}

ModelLoadResult Load(const std::vector<unsigned char>& bytes, bool ascii, const std::string& name,
                     const std::string& baseDir) {
  ModelLoadResult result;
  // A text file has no chunks, so the check is for the binary form alone.
  if (std::string why; !ascii && !ContainerHolds(bytes, why)) {
    result.error = name + ": not a usable glTF file: " + why;
    return result;
  }
  try {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepImage, nullptr);
    ExternalFiles files;
    files.directory = baseDir;
    UseOwnFiles(loader, files);
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    // An exception from the loader is turned into an ordinary failed parse here, so it still goes
    // through Finish and gets the list of refused buffers. The outer catch covers the rest, such
    // as an allocation failing during set-up.
    try {
      const auto size = static_cast<unsigned int>(bytes.size());  // at most kFileBytes: checked by the callers
      ok = ascii ? loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()), size,
                                              baseDir)
                 : loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), size, baseDir);
    } catch (const std::exception& e) {
      ok = false;
      err = e.what();
    }
    result = Finish(ok, model, err, warn, name, baseDir, files);
  } catch (const std::exception& e) {
    // Starts from an empty result, so nothing from an unfinished attempt goes out with the error.
    result = ModelLoadResult{};
    result.error = name + ": cannot be loaded (" + e.what() + ")";
  }
  return result;
}

}  // namespace

ModelLoadResult LoadModelFile(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  ModelLoadResult result;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    result.error = path + ": model file not found";
    return result;
  }
  std::vector<unsigned char> bytes;
  std::string why;
  // The model's own path may be a symbolic link, as the caller chose it. Buffers named inside the
  // model are read without following one.
  if (!ReadRegularFile(path, bytes, why, true)) {
    result.error = path + ": model file cannot be read (" + why + ")";
    return result;
  }
  // The extension ".gltf", in lower case, selects the text form; any other name is read as binary.
  // The model's folder becomes the one place its buffers may come from.
  result = Load(bytes, file.extension() == ".gltf", name, file.parent_path().string());
  // Messages from Load begin with the bare file name. It is exchanged for the full path, so
  // "cat.glb: holds no mesh" becomes "models/cat.glb: holds no mesh".
  if (!result.model && result.error.rfind(name, 0) == 0) result.error = path + result.error.substr(name.size());
  return result;
}

// Takes the binary form only. The size is checked here because Load narrows it to an unsigned int
// and relies on its callers for the limit; LoadModelFile has the same check inside
// ReadRegularFile.
ModelLoadResult LoadModelBytes(const std::vector<unsigned char>& bytes, const std::string& name,
                               const std::string& baseDir) {
  if (bytes.size() > ModelLimits::kFileBytes) {
    ModelLoadResult result;
    result.error = name + ": larger than " + Count(ModelLimits::kFileBytes >> 20) + " MiB";
    return result;
  }
  return Load(bytes, false, name, baseDir);
}

}  // namespace engine
