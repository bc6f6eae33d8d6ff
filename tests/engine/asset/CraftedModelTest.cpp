// Model files are untrusted: crafted counts, offsets and strides, more nodes
// than memory holds, and buffers that name files elsewhere. Each case starts
// from the two-joint fixture, changes its JSON and writes it back as a .glb.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/asset/ModelAsset.h"
#include "engine/asset/ModelLibrary.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "support/ScratchDir.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::vector<unsigned char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

void PutU32(std::vector<unsigned char>& b, std::uint32_t v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  b.insert(b.end(), p, p + 4);
}

// A .glb taken apart: its JSON and its binary chunk.
struct Glb {
  json gltf;
  std::vector<unsigned char> bin;

  static Glb TwoBone() {
    const std::vector<unsigned char> b = ReadBytes(std::string(SPA_TEST_SOURCE_DIR) + "/tests/engine/fixtures/two_bone.glb");
    Glb g;
    const std::uint32_t jsonLength = U32(b, 12);
    g.gltf = json::parse(b.begin() + 20, b.begin() + 20 + jsonLength);
    const std::size_t binAt = 20 + jsonLength;
    const std::uint32_t binLength = U32(b, binAt);
    g.bin.assign(b.begin() + static_cast<std::ptrdiff_t>(binAt + 8),
                 b.begin() + static_cast<std::ptrdiff_t>(binAt + 8 + binLength));
    return g;
  }

  // With `withBin` false the binary chunk is left out (a buffer then names a file).
  std::vector<unsigned char> Bytes(bool withBin = true) const {
    std::string text = gltf.dump();
    while (text.size() % 4 != 0) text += ' ';
    std::vector<unsigned char> out;
    PutU32(out, 0x46546C67);  // "glTF"
    PutU32(out, 2);
    PutU32(out, 0);  // total length, set below
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    PutU32(out, 0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    if (withBin) {
      std::vector<unsigned char> padded = bin;
      while (padded.size() % 4 != 0) padded.push_back(0);
      PutU32(out, static_cast<std::uint32_t>(padded.size()));
      PutU32(out, 0x004E4942);  // "BIN"
      out.insert(out.end(), padded.begin(), padded.end());
    }
    const auto total = static_cast<std::uint32_t>(out.size());
    std::memcpy(out.data() + 8, &total, 4);
    return out;
  }
};

// A scratch folder: `models/` for the model, files outside it beside `models/`.
// A models' folder with room beside it for what must stay outside.
struct Scratch {
  spa_test::ScratchDir dir;
  const fs::path root = dir.path();
  Scratch() { fs::create_directory(Models()); }
  fs::path Models() const { return root / "models"; }
};

constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

}  // namespace

TEST(CraftedModel, CountsOffsetsAndStridesPastTheBytesGiveOneErrorAndNoModel) {
  struct Case {
    const char* what;
    std::function<void(json&)> patch;
    const char* says;
  };
  // Accessors of the fixture: 0 POSITION, 2 JOINTS_0, 10 inverse binds, 11 key times.
  const Case cases[] = {
      {"a count whose size wraps", [](json& g) { g["accessors"][0]["count"] = 6148914691236517206ull; }, "POSITION"},
      {"JOINTS_0 of 2^62", [](json& g) { g["accessors"][2]["count"] = std::uint64_t{1} << 62; }, "JOINTS_0"},
      {"the largest count", [](json& g) { g["accessors"][0]["count"] = kMax64; }, "POSITION"},
      {"a count of 10^12", [](json& g) { g["accessors"][0]["count"] = 1000000000000ull; }, "POSITION"},
      {"10^9 zeros with no buffer view",
       [](json& g) {
         g["accessors"][0]["count"] = 1000000000;
         g["accessors"][0].erase("bufferView");
       },
       "POSITION"},
      {"an accessor offset just below 2^64", [](json& g) { g["accessors"][0]["byteOffset"] = kMax64 - 15; },
       "POSITION"},
      {"a view offset just below 2^64", [](json& g) { g["bufferViews"][0]["byteOffset"] = kMax64 - 15; }, ""},
      {"a view longer than its buffer", [](json& g) { g["bufferViews"][0]["byteLength"] = 1u << 30; }, ""},
      {"a stride that runs past the view", [](json& g) { g["bufferViews"][0]["byteStride"] = 252; }, "POSITION"},
      {"2^40 inverse binds", [](json& g) { g["accessors"][10]["count"] = std::uint64_t{1} << 40; },
       "inverse bind"},
      {"10^9 key times with no buffer view",
       [](json& g) {
         g["accessors"][11]["count"] = 1000000000;
         g["accessors"][11].erase("bufferView");
       },
       "times"},
      {"100,000 mesh nodes",
       [](json& g) {
         for (int i = 0; i < 100000; ++i) g["nodes"].push_back({{"mesh", 0}});
       },
       "100004 nodes, more than the 1024"},
      {"a mesh drawn by 900 nodes",  // 900 x (48 + 3000) vertices: few nodes, much to draw
       [](json& g) {
         g["accessors"].push_back({{"componentType", 5126}, {"count", 3000}, {"type", "VEC3"}});
         const std::size_t zeros = g["accessors"].size() - 1;
         g["meshes"].push_back({{"primitives", {{{"attributes", {{"POSITION", zeros}}}}}}});
         const std::size_t mesh = g["meshes"].size() - 1;
         for (int i = 0; i < 900; ++i) g["nodes"].push_back({{"mesh", mesh}});
       },
       "vertices drawn"},
  };
  for (const Case& c : cases) {
    Glb glb = Glb::TwoBone();
    c.patch(glb.gltf);
    const engine::ModelLoadResult r = engine::LoadModelBytes(glb.Bytes(), "crafted.glb");
    EXPECT_FALSE(r.model) << c.what;
    EXPECT_EQ(r.error.rfind("crafted.glb: ", 0), 0u) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.what << ": " << r.error;
  }
  // The untouched fixture still loads through the same path.
  EXPECT_TRUE(engine::LoadModelBytes(Glb::TwoBone().Bytes(), "crafted.glb").model);

  // A BIN chunk that claims its own 8-byte header as data, with a buffer as
  // long: the buffer would be copied from 8 bytes past the end of the file.
  Glb glb = Glb::TwoBone();
  const std::size_t binLength = (glb.bin.size() + 3) / 4 * 4;
  glb.gltf["buffers"][0]["byteLength"] = binLength + 8;
  std::vector<unsigned char> bytes = glb.Bytes();
  const std::uint32_t claimed = static_cast<std::uint32_t>(binLength + 8);
  std::memcpy(bytes.data() + bytes.size() - binLength - 8, &claimed, 4);
  const engine::ModelLoadResult r = engine::LoadModelBytes(bytes, "crafted.glb");
  EXPECT_FALSE(r.model);
  EXPECT_NE(r.error.find("BIN chunk runs past the file"), std::string::npos) << r.error;
}

TEST(CraftedModel, ACrashingCountInTheModelFolderIsOneLoggedErrorAndAPlainShape) {
  const Scratch dir;
  Glb glb = Glb::TwoBone();
  glb.gltf["accessors"][0]["count"] = 6148914691236517206ull;
  WriteBytes(dir.Models() / "crafted.glb", glb.Bytes());
  engine::ModelLibrary& library = engine::World::Current().Get<engine::ModelLibrary>();
  library.SetDirectory(dir.Models().string());
  engine::LogCapture log;
  EXPECT_FALSE(library.Find("crafted"));
  EXPECT_FALSE(library.Find("crafted"));
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "crafted.glb"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "drawn as a plain shape"));
}

TEST(CraftedModel, BuffersAreReadOnlyFromPlainRegularFilesBesideTheModel) {
  const Scratch dir;
  const Glb glb = Glb::TwoBone();
  // The same bytes outside the models' folder, beside the model, and behind a link.
  WriteBytes(dir.root / "outside.bin", glb.bin);
  WriteBytes(dir.Models() / "beside.bin", glb.bin);
  fs::create_symlink(dir.root / "outside.bin", dir.Models() / "link.bin");
  ASSERT_EQ(::mkfifo((dir.Models() / "fifo.bin").c_str(), 0600), 0);

  const struct {
    std::string uri;
    bool loads;
    const char* says;
  } cases[] = {
      {"beside.bin", true, ""},
      {"../outside.bin", false, "not a file name beside the model"},
      {"..%2Foutside.bin", false, "not a file name beside the model"},  // decoded before it is looked up
      {(dir.root / "outside.bin").string(), false, ""},
      {"link.bin", false, "a symbolic link"},
      {"fifo.bin", false, "not a regular file"},  // refused at once, never waited on
      {"absent.bin", false, "absent.bin"},
  };
  for (const auto& c : cases) {
    Glb external = glb;
    external.gltf["buffers"][0]["uri"] = c.uri;
    const fs::path file = dir.Models() / "external.glb";
    WriteBytes(file, external.Bytes(false));
    const engine::ModelLoadResult r = engine::LoadModelFile(file.string());
    EXPECT_EQ(static_cast<bool>(r.model), c.loads) << c.uri << ": " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.uri << ": " << r.error;
    // The same model as JSON text (.gltf) is held to the same rule.
    const fs::path text = dir.Models() / "external.gltf";
    std::ofstream(text) << external.gltf.dump();
    const engine::ModelLoadResult t = engine::LoadModelFile(text.string());
    EXPECT_EQ(static_cast<bool>(t.model), c.loads) << c.uri << " (.gltf): " << t.error;
  }
  // Bytes alone have no folder: no buffer file is read for them.
  Glb beside = glb;
  beside.gltf["buffers"][0]["uri"] = "beside.bin";
  EXPECT_FALSE(engine::LoadModelBytes(beside.Bytes(false), "bytes.glb").model);
}

TEST(CraftedModel, ATextureNamedOutsideTheFolderIsAWarningAndNeverLookedFor) {
  Glb glb = Glb::TwoBone();
  glb.gltf["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
  glb.gltf["textures"] = json::array({{{"source", 0}}});
  glb.gltf["images"] = json::array({{{"uri", "../../../../etc/passwd"}}});
  const engine::ModelLoadResult r =
      engine::LoadModelBytes(glb.Bytes(), "texture.glb", std::string(SPA_TEST_SOURCE_DIR) + "/tests/engine/fixtures");
  ASSERT_TRUE(r.model) << r.error;
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("is not a file beside the model"), std::string::npos) << r.warnings[0];
}
