// Reading glTF models and posing their skins, on the small fixture files that
// tools/models/make_fixtures.py writes (a two-joint bar, a file cut short, a
// material whose texture file is missing).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/asset/ModelAsset.h"
#include "engine/asset/ModelLibrary.h"
#include "engine/asset/ModelPose.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace {

// Follows a model from glTF bytes to moved vertices: a file is loaded, a clip is sampled into a
// pose, the pose becomes node matrices, and those become the joint matrices that carry bound
// points. Each step needs the result of the one before it. Other tests cover files that cannot be
// used, the library that keeps models by name, and the player that blends from one clip to the
// next.
std::string Fixtures() { return std::string(SPA_TEST_SOURCE_DIR) + "/tests/engine/fixtures"; }

// A failed load is only recorded here and does not stop the caller, so tests check the returned
// reference with ASSERT_TRUE before they use it.
engine::ModelRef TwoBone() {
  const engine::ModelLoadResult r = engine::LoadModelFile(Fixtures() + "/two_bone.glb");
  EXPECT_TRUE(r.model) << r.error;
  return r.model;
}

// Where a point bound wholly to `joint` goes in `clip` at `time`.
glm::vec3 Moved(const engine::ModelAsset& m, const char* clip, float time, int joint, glm::vec3 point) {
  // Sampling writes over a pose that already holds the rest values, so a node the clip has no keys
  // for stays where it was.
  engine::ModelPoseBuffer pose;
  engine::RestPose(m, pose);
  // Times past the end wrap round; the end itself is the last key.
  const engine::ModelClip& c = *m.FindClip(clip);
  // For the 1 s bend clip, time 1.0 passes false and reads the last key, while 1.25 passes true
  // and reads 0.25 s. If 1.0 wrapped as well it would read time 0, and the 90 degree case would
  // get the rest pose.
  engine::SampleClip(c, time, time > c.duration, pose);
  std::vector<glm::mat4> nodes, joints;
  engine::NodeMatrices(m, pose, nodes);
  // The 0 picks the first skin. The matrices come out in that skin's joint order, so `joint` is a
  // place in its joint list (0 root, 1 tip) and not a node index.
  engine::JointMatrices(m, 0, nodes, joints);
  // The w of 1 lets the matrix's translation act on the point. One matrix is enough because the
  // point has its full weight on one joint.
  return glm::vec3(joints.at(static_cast<std::size_t>(joint)) * glm::vec4(point, 1.0f));
}

// The limit is on the distance between the points, wide enough for expected values rounded to four
// decimals.
void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
  EXPECT_LT(glm::distance(a, b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") wanted (" << b.x
                                        << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

TEST(ModelAsset, ASkinnedFileKeepsItsMeshMaterialsHierarchySkinAndClips) {
  const engine::ModelRef m = TwoBone();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name, "two_bone.glb");
  ASSERT_EQ(m->materials.size(), 2u);
  EXPECT_TRUE(m->materials[0].tint);
  EXPECT_FALSE(m->materials[1].tint);
  EXPECT_NEAR(m->materials[1].roughness, 0.3f, 1e-6f);
  EXPECT_NEAR(m->materials[1].baseColor.b, 0.6f, 1e-6f);
  ASSERT_EQ(m->meshes.size(), 1u);
  ASSERT_EQ(m->meshes[0].primitives.size(), 2u);
  for (const engine::ModelPrimitive& p : m->meshes[0].primitives) {
    // 24 vertices and 36 indices fit a box: six faces, each with four corners of its own and two
    // triangles.
    EXPECT_EQ(p.positions.size(), 24u);
    EXPECT_EQ(p.indices.size(), 36u);
    ASSERT_EQ(p.joints.size(), p.positions.size());
    // A first weight of 1 ties the vertex to a single joint, with nothing to blend.
    EXPECT_FLOAT_EQ(p.weights[0].x, 1.0f);
  }
  EXPECT_EQ(m->meshes[0].primitives[1].joints[0].x, 1) << "the upper half is bound to the tip";
  // Parents come before their children.
  const int root = m->FindNode("root");
  const int tip = m->FindNode("tip");
  ASSERT_GE(root, 0);
  ASSERT_GE(tip, 0);
  EXPECT_EQ(m->nodes[static_cast<std::size_t>(tip)].parent, root);
  // A parent index below the node's own lets matrices be worked out in one forward pass. It also
  // means node 0 must have a negative parent, that is, none.
  for (std::size_t i = 0; i < m->nodes.size(); ++i) EXPECT_LT(m->nodes[i].parent, static_cast<int>(i));
  ASSERT_EQ(m->skins.size(), 1u);
  EXPECT_EQ(m->skins[0].joints, (std::vector<int>{root, tip}));
  // glm stores columns, so [3] is the translation. The tip rests at height 1, and its inverse bind
  // takes that 1 away.
  ExpectNear(glm::vec3(m->skins[0].inverseBind[1][3]), {0, -1, 0}, "the tip's inverse bind");
  ASSERT_TRUE(m->FindClip("bend"));
  EXPECT_FLOAT_EQ(m->FindClip("bend")->duration, 1.0f);
  EXPECT_FLOAT_EQ(m->FindClip("rise")->stride, 1.5f);
  EXPECT_FALSE(m->FindClip("walk"));
  ExpectNear(m->boundsMin, {-0.1f, 0.0f, -0.1f}, "bounds min");
  ExpectNear(m->boundsMax, {0.1f, 2.0f, 0.1f}, "bounds max");
}

TEST(ModelAsset, ClipsMoveTheVerticesBoundToTheirJoints) {
  const engine::ModelRef m = TwoBone();
  ASSERT_TRUE(m);
  // The 90 degree case by hand: the inverse bind takes (0, 2, 0) to (0, 1, 0) in the tip's space,
  // the turn about z makes it (-1, 0, 0), and the tip's height of 1 brings it to (-1, 1, 0). At
  // 22.5 degrees the same steps give (-sin, 1 + cos, 0), or about (-0.3827, 1.9239, 0).
  struct Case {
    const char* clip;
    float time;
    int joint;
    glm::vec3 point, expected;
  } cases[] = {
      {"bend", 0.0f, 1, {0, 2, 0}, {0, 2, 0}},                     // rest pose: where it was bound
      {"bend", 1.0f, 1, {0, 2, 0}, {-1, 1, 0}},                    // tip turned 90 degrees about z
      {"bend", 0.5f, 1, {0, 2, 0}, {-std::sqrt(0.5f), 1 + std::sqrt(0.5f), 0}},  // half way: 45 degrees
      {"bend", 1.0f, 0, {0, 0.5f, 0}, {0, 0.5f, 0}},               // the root's half stays
      {"rise", 0.5f, 0, {0, 0.5f, 0}, {0, 1.5f, 0}},               // translation keys
      {"rise", 0.5f, 1, {0, 2, 0}, {0, 3, 0}},                     // children follow their parent
      {"bend", 1.25f, 1, {0, 2, 0}, {-0.3827f, 1.9239f, 0}},  // wraps to 0.25 s: 22.5 degrees
  };
  for (const Case& c : cases)
    ExpectNear(Moved(*m, c.clip, c.time, c.joint, c.point), c.expected,
               std::string(c.clip) + " at " + std::to_string(c.time) + " joint " + std::to_string(c.joint));
}

TEST(ModelAsset, UnusableFilesGiveAnErrorNamingTheFileAndNoModel) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "spa-model-test-not-gltf.glb";
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before the loader opens it.
  std::ofstream(scratch) << "this is not a model";
  const struct {
    std::string path;
    std::string says;
  } cases[] = {
      {Fixtures() + "/broken.glb", "broken.glb"},
      {Fixtures() + "/no_such_model.glb", "no_such_model.glb: model file not found"},
      {scratch.string(), "spa-model-test-not-gltf.glb"},
  };
  for (const auto& c : cases) {
    const engine::ModelLoadResult r = engine::LoadModelFile(c.path);
    EXPECT_FALSE(r.model) << c.path;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
  std::filesystem::remove(scratch);
  // Bytes cut anywhere never crash the reader and never give a model.
  std::ifstream in(Fixtures() + "/two_bone.glb", std::ios::binary);
  // These iterators read raw bytes without skipping whitespace. The extra parentheses around the
  // first argument keep the line from being read as a function declaration.
  const std::vector<unsigned char> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // If the fixture could not be read, the loop below would run no cases and pass without testing
  // anything.
  ASSERT_GT(whole.size(), 100u);
  // Lengths run 0, 97, 194 and so on, staying below the full size, so the empty input is covered
  // and each part really is cut short.
  for (std::size_t cut = 0; cut < whole.size(); cut += 97) {
    const std::vector<unsigned char> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(engine::LoadModelBytes(part, "cut.glb").model) << "cut at " << cut;
  }
  // The uncut bytes must load, which shows that the failures above came from the cutting.
  EXPECT_TRUE(engine::LoadModelBytes(whole, "whole.glb").model);
}

TEST(ModelAsset, AMissingTextureIsAWarningAndTheModelDrawsInItsBaseColour) {
  const engine::ModelLoadResult r = engine::LoadModelFile(Fixtures() + "/missing_texture.glb");
  ASSERT_TRUE(r.model) << r.error;
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("missing_texture.glb"), std::string::npos) << r.warnings[0];
  EXPECT_NE(r.warnings[0].find("\"missing.png\" not found"), std::string::npos) << r.warnings[0];
  EXPECT_EQ(r.model->materials.at(0).texture, "missing.png");
  EXPECT_NEAR(r.model->materials[0].baseColor.r, 0.8f, 1e-6f);
}

TEST(ModelLibrary, ReadsEachFileOnceAndReportsAnUnusableOneOnceByName) {
  engine::ModelLibrary& library = engine::World::Current().Get<engine::ModelLibrary>();
  library.SetDirectory(Fixtures());
  // The capture has to be in place before the first lookup, or errors logged by Find would be
  // missed.
  engine::LogCapture log;
  const engine::ModelRef a = library.Find("two_bone");
  const engine::ModelRef b = library.Find("two_bone");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(library.Find("broken"));
  EXPECT_FALSE(library.Find("broken"));
  // This path leads back to a file that exists and loads, so the empty answer comes from the form
  // of the name.
  EXPECT_FALSE(library.Find("../fixtures/two_bone")) << "names never leave the folder";
  // One read for two_bone and one for broken: a failure is remembered too, and the refused name
  // never reaches the disk.
  EXPECT_EQ(library.FilesRead(), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.glb"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "drawn as a plain shape"));
}

TEST(ClipPlayer, CrossFadesFromTheOldClipToTheNewOne) {
  const engine::ModelRef m = TwoBone();
  ASSERT_TRUE(m);
  const int bend = m->FindClipIndex("bend");
  const int rise = m->FindClipIndex("rise");
  engine::ClipPlayer player;
  engine::ModelPoseBuffer pose, scratch;
  player.CrossFadeTo(bend, 0.2f);  // nothing played before: at once
  EXPECT_EQ(player.Previous(), -1);
  player.Advance(1.0f);            // bend's end: 90 degrees
  player.CrossFadeTo(bend, 0.2f);  // the same clip: no restart
  EXPECT_FLOAT_EQ(player.Time(), 1.0f);
  player.CrossFadeTo(rise, 0.2f);
  player.Advance(0.1f);
  EXPECT_EQ(player.Previous(), bend);
  // 0.1 s into a 0.2 s fade is half way.
  EXPECT_NEAR(player.FadeWeight(), 0.5f, 1e-5f);
  player.Sample(*m, pose, scratch);
  const auto tip = static_cast<std::size_t>(m->FindNode("tip"));
  const auto root = static_cast<std::size_t>(m->FindNode("root"));
  // Half of bend's 90 degrees (its time runs on to 1.1 s, wrapping to 0.1 s: 9 degrees) blended with rest.
  EXPECT_NEAR(glm::degrees(glm::angle(pose[tip].rotation)), 4.5f, 0.1f);
  EXPECT_NEAR(pose[root].translation.y, 0.5f * 0.2f, 1e-4f) << "rise at 0.1 s is 0.2 m, at half weight";
  // The fade has now run 0.3 s, past its 0.2 s, so the old clip is dropped and the new one has
  // full weight.
  player.Advance(0.2f);
  EXPECT_EQ(player.Previous(), -1);
  EXPECT_FLOAT_EQ(player.FadeWeight(), 1.0f);
  // A clip played once holds its last pose and says it has finished.
  player.CrossFadeTo(bend, 0.0f, false);
  // Looping is off, so 3 s holds the end of the 1 s clip. A looping clip would have wrapped to its
  // start, and the angle below would be 0 instead of 90.
  player.Advance(3.0f);
  EXPECT_TRUE(player.Finished(*m));
  player.Sample(*m, pose, scratch);
  EXPECT_NEAR(glm::degrees(glm::angle(pose[tip].rotation)), 90.0f, 0.1f);
}
