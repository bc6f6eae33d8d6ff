// Any bytes as a .glb model. Reading must never crash, throw, hang or take
// more memory than the model limits allow; a model it gives must hold what
// the renderer and the posing code index without checking (every index
// inside its arrays, as many normals as positions, the limits kept), and
// must pose without trouble.
//
// Most mutations go to the JSON chunk, and the container's lengths are
// mended afterwards, so that the counts, offsets and strides get fuzzed
// rather than the header; one in eight mutates the raw bytes. One in four
// parses the JSON and sets a count, offset, length or stride to a value at
// an edge (or drops an accessor's buffer view): byte mutations alone seldom
// land a whole number on such a field in a minute.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/asset/ModelAsset.h"
#include "engine/asset/ModelPose.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

std::uint32_t U32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckModel(const engine::ModelAsset& m) {
  using Limits = engine::ModelLimits;
  Check(m.nodes.size() <= Limits::kNodes && m.skins.size() <= Limits::kSkins && m.clips.size() <= Limits::kClips);
  Check(m.DrawnVertices() <= Limits::kVertices && m.DrawnIndices() <= Limits::kIndices);
  for (const engine::ModelMesh& mesh : m.meshes)
    for (const engine::ModelPrimitive& p : mesh.primitives) {
      Check(p.normals.size() == p.positions.size());
      Check(p.joints.empty() || (p.joints.size() == p.positions.size() && p.weights.size() == p.joints.size()));
      Check(p.indices.size() % 3 == 0);
      for (std::uint32_t i : p.indices) Check(i < p.positions.size());
      Check(p.material < static_cast<int>(m.materials.size()));
      for (const auto& j : p.joints)
        for (int c = 0; c < 4; ++c) Check(!m.skins.empty() && j[c] < m.skins.front().joints.size());
    }
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const engine::ModelNode& n = m.nodes[i];
    Check(n.parent < static_cast<int>(i));
    Check(n.mesh < static_cast<int>(m.meshes.size()) && n.skin < static_cast<int>(m.skins.size()));
  }
  for (const engine::ModelSkin& s : m.skins) {
    Check(s.joints.size() <= Limits::kJoints && s.inverseBind.size() == s.joints.size());
    for (int j : s.joints) Check(j >= 0 && j < static_cast<int>(m.nodes.size()));
  }
  engine::ModelPoseBuffer pose;
  std::vector<glm::mat4> nodes, joints;
  engine::RestPose(m, pose);
  for (const engine::ModelClip& clip : m.clips) {
    for (const engine::ModelChannel& ch : clip.channels) Check(ch.values.size() == ch.times.size());
    engine::SampleClip(clip, clip.duration * 0.5f, true, pose);
  }
  engine::NodeMatrices(m, pose, nodes);
  for (std::size_t s = 0; s < m.skins.size(); ++s) engine::JointMatrices(m, static_cast<int>(s), nodes, joints);
}

// Values at the edges: zero, the 31-, 32- and 64-bit limits, counts whose
// size in bytes wraps, and the model limits' neighbours.
constexpr std::uint64_t kEdges[] = {0,
                                    1,
                                    3,
                                    252,
                                    253,
                                    65535,
                                    65537,
                                    262145,
                                    786433,
                                    1000000000,
                                    2147483647,
                                    2147483648u,
                                    4294967295u,
                                    4294967296u,
                                    1000000000000ull,
                                    4611686018427387904ull,
                                    6148914691236517206ull,
                                    9223372036854775807ull,
                                    18446744073709551600ull,
                                    18446744073709551615ull};

// Sets one numeric field of one accessor or buffer view; false when the text
// is not JSON or has neither.
bool MutateField(std::string& text, std::minstd_rand& random) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  const bool views = random() % 3 == 0;
  nlohmann::json* list = nullptr;
  if (const auto it = doc.find(views ? "bufferViews" : "accessors"); it != doc.end() && it->is_array() && !it->empty())
    list = &*it;
  if (list == nullptr) return false;
  nlohmann::json& item = (*list)[random() % list->size()];
  if (!item.is_object()) return false;
  static constexpr const char* kAccessor[] = {"count", "count", "byteOffset", "bufferView"};
  static constexpr const char* kView[] = {"byteOffset", "byteLength", "byteStride"};
  const char* field = views ? kView[random() % 3] : kAccessor[random() % 4];
  if (std::string_view(field) == "bufferView") {
    item.erase(field);
  } else {
    const std::uint64_t edge = kEdges[random() % std::size(kEdges)];
    const std::int64_t nudge = static_cast<std::int64_t>(random() % 3) - 1;  // the edge, one below, one above
    item[field] = edge + static_cast<std::uint64_t>(nudge);
  }
  text = doc.dump();
  return true;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  std::minstd_rand random(seed);
  const bool container = size >= 20 && std::memcmp(data, "glTF", 4) == 0 && U32(data + 12) <= size - 20;
  if (!container || random() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  const std::size_t jsonLength = U32(data + 12);
  const std::vector<std::uint8_t> rest(data + 20 + jsonLength, data + size);  // the BIN chunk, if any
  if (maxSize < 20 + rest.size() + 8) return LLVMFuzzerMutate(data, size, maxSize);
  const std::size_t room = maxSize - 20 - rest.size() - 3;  // 3: the padding
  if (room < jsonLength) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<std::uint8_t> json(data + 20, data + 20 + jsonLength);
  std::string text(json.begin(), json.end());
  if (random() % 4 == 0 && MutateField(text, random) && text.size() <= room) {
    json.assign(text.begin(), text.end());
  } else {
    json.resize(room);
    json.resize(LLVMFuzzerMutate(json.data(), jsonLength, room));
  }
  while (json.size() % 4 != 0) json.push_back(' ');
  const auto total = static_cast<std::uint32_t>(20 + json.size() + rest.size());
  const auto chunk = static_cast<std::uint32_t>(json.size());
  std::memcpy(data + 8, &total, 4);
  std::memcpy(data + 12, &chunk, 4);
  if (!json.empty()) std::memcpy(data + 20, json.data(), json.size());
  if (!rest.empty()) std::memcpy(data + 20 + json.size(), rest.data(), rest.size());
  return total;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  // No folder: a buffer that names a file is refused, so no input reads one.
  const engine::ModelLoadResult r = engine::LoadModelBytes(bytes, "fuzz.glb");
  if (r.model) {
    Check(r.error.empty());
    CheckModel(*r.model);
  } else {
    Check(r.error.rfind("fuzz.glb: ", 0) == 0);
  }
  return 0;
}
