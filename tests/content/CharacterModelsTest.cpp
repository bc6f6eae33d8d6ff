// The shipped models as the game uses them: which clip a character plays for
// its animator's parameters, a walk whose planted foot keeps still on the
// ground at the walking speed, and levels that draw their things from the
// model files (or from simple shapes, with an error naming the file, when a
// file is missing).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/CharacterClips.h"
#include "content/Models.h"
#include "engine/anim/Animator.h"
#include "engine/asset/ModelLibrary.h"
#include "engine/asset/ModelPose.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/World.h"
#include "spa/AnimatorParameters.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "support/SpaWorld.h"

using Spa::AnimatorParameters;
namespace Clips = Content::CharacterClips;

namespace {

engine::ModelRef Shipped(const char* name) {
  engine::ModelLibrary& library = engine::World::Current().Get<engine::ModelLibrary>();
  library.SetDirectory(Content::Models::ModelDirectory());
  return library.Find(name);
}

std::string ClipName(const engine::ModelAsset& m, int clip) {
  return clip >= 0 ? m.clips[static_cast<std::size_t>(clip)].name : std::string("none");
}

}  // namespace

TEST(CharacterModels, TheAnimatorParametersChooseTheClip) {
  const engine::ModelRef visitor = Shipped("visitor_round");
  const engine::ModelRef massagist = Shipped("massagist");
  ASSERT_TRUE(visitor && massagist);
  const struct {
    const engine::ModelAsset* model;
    std::vector<std::string_view> on;  // bools set true
    std::string_view clip;
  } cases[] = {
      {visitor.get(), {}, Clips::Idle},
      {visitor.get(), {AnimatorParameters::Walk}, Clips::Walk},
      {visitor.get(), {AnimatorParameters::Seated}, Clips::Sit},
      {visitor.get(), {AnimatorParameters::Sitting}, Clips::SitFeetUp},
      {visitor.get(), {AnimatorParameters::Laying}, Clips::Lie},
      {visitor.get(), {AnimatorParameters::Walk, AnimatorParameters::Seated}, Clips::Walk},  // walking off the seat
      {massagist.get(), {}, Clips::Idle},
      {massagist.get(), {AnimatorParameters::Massage}, Clips::Work},
      {massagist.get(), {AnimatorParameters::Walk}, Clips::Idle},  // it has no walk: falls back
  };
  for (const auto& c : cases) {
    engine::Animator& animator = *engine::Scene::Current().CreateObject("character")->AddComponent<engine::Animator>();
    for (std::string_view name : c.on) animator.SetBool(name, true);
    engine::ClipPlayer player;
    EXPECT_EQ(ClipName(*c.model, Clips::Choose(animator, *c.model, player).clip), c.clip)
        << c.model->name << " with " << c.on.size() << " bools on";
  }
  // Lying down plays once, then the massaged loop follows.
  engine::Animator& lying = *engine::Scene::Current().CreateObject("lying")->AddComponent<engine::Animator>();
  lying.SetBool(AnimatorParameters::Laying, true);
  engine::ClipPlayer player;
  Clips::Choice first = Clips::Choose(lying, *visitor, player);
  EXPECT_FALSE(first.loop);
  player.CrossFadeTo(first.clip, 0.0f, first.loop);
  player.Advance(0.5f);
  EXPECT_EQ(ClipName(*visitor, Clips::Choose(lying, *visitor, player).clip), Clips::Lie);
  player.Advance(visitor->FindClip(Clips::Lie)->duration);
  EXPECT_EQ(ClipName(*visitor, Clips::Choose(lying, *visitor, player).clip), Clips::Massaged);
}

TEST(CharacterModels, EveryVisitorHasEveryClipAndTheMassagistWorks) {
  for (const char* name : {"visitor_slim", "visitor_broad", "visitor_round", "visitor_young"}) {
    const engine::ModelRef m = Shipped(name);
    ASSERT_TRUE(m) << name;
    EXPECT_EQ(m->skins.size(), 1u) << name;
    for (std::string_view clip : {Clips::Idle, Clips::Walk, Clips::Sit, Clips::SitFeetUp, Clips::Lie, Clips::Massaged})
      EXPECT_TRUE(m->FindClip(clip)) << name << " lacks " << clip;
    EXPECT_GT(m->FindClip(Clips::Walk)->stride, 0.5f) << name;
  }
  const engine::ModelRef massagist = Shipped("massagist");
  ASSERT_TRUE(massagist);
  EXPECT_TRUE(massagist->FindClip(Clips::Work));
}

// The planted foot of a walker moving at the walking speed stays put on the
// floor: its world position, body motion included, hardly changes while it
// carries the weight. A walk played at the wrong pace slides it by a stride.
TEST(CharacterModels, AWalkerPlantedFootDoesNotSlideAtAnySpeed) {
  const engine::ModelRef m = Shipped("visitor_broad");
  ASSERT_TRUE(m);
  const auto& skin = m->skins.at(0);
  const auto jointOf = [&](const char* node) {
    const int n = m->FindNode(node);
    return static_cast<std::size_t>(std::find(skin.joints.begin(), skin.joints.end(), n) - skin.joints.begin());
  };
  const std::size_t left = jointOf("shin_l");
  const std::size_t right = jointOf("shin_r");
  ASSERT_LT(left, skin.joints.size());
  ASSERT_LT(right, skin.joints.size());
  // The soles, in the bind pose: under the shin joints, on the floor.
  const glm::vec3 soleL(glm::inverse(skin.inverseBind[left])[3].x, 0.0f, 0.05f);
  const glm::vec3 soleR(glm::inverse(skin.inverseBind[right])[3].x, 0.0f, 0.05f);

  for (float speed : {1.2f, 2.0f, 3.5f}) {
    engine::Animator& animator = *engine::Scene::Current().CreateObject("walker")->AddComponent<engine::Animator>();
    animator.SetBool(AnimatorParameters::Walk, true);
    animator.SetFloat(AnimatorParameters::WalkSpeed, speed);
    engine::ClipPlayer player;
    const Clips::Choice choice = Clips::Choose(animator, *m, player);
    player.CrossFadeTo(choice.clip, 0.0f);
    engine::ModelPoseBuffer pose, scratch;
    std::vector<glm::mat4> nodes, joints;
    const float cycle = m->clips[static_cast<std::size_t>(choice.clip)].duration / choice.rate;  // real seconds
    const float dt = cycle / 200.0f;
    // Each stretch on the ground on its own (one and a half cycles: one whole stance at least).
    float lo = 1e9f, hi = -1e9f, slide = 0.0f;
    int planted = 0;
    for (int i = 0; i < 300; ++i) {
      player.Sample(*m, pose, scratch);
      engine::NodeMatrices(*m, pose, nodes);
      engine::JointMatrices(*m, 0, nodes, joints);
      const glm::vec3 l(joints[left] * glm::vec4(soleL, 1.0f));
      const glm::vec3 r(joints[right] * glm::vec4(soleR, 1.0f));
      if (l.y < r.y - 0.01f) {  // the left foot carries the weight
        const float worldZ = speed * static_cast<float>(i) * dt + l.z;
        lo = std::min(lo, worldZ);
        hi = std::max(hi, worldZ);
        slide = std::max(slide, hi - lo);
        ++planted;
      } else {
        lo = 1e9f;
        hi = -1e9f;
      }
      player.Advance(dt, choice.rate);
    }
    EXPECT_GT(planted, 80) << "at " << speed << " m/s the left foot is down for part of the cycle";
    EXPECT_LT(slide, 0.12f) << "at " << speed << " m/s the planted foot slides " << slide << " m";
  }
}

TEST(CharacterModels, ALevelDrawsItsPeopleAndTablesFromTheModelFiles) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  world.RunSeconds(0.5f);
  auto* head = world.Get<Spa::BasicMassageTable>("Table 2");
  ASSERT_TRUE(head && head->modelRenderer);
  ASSERT_TRUE(head->modelRenderer->model);
  EXPECT_EQ(head->modelRenderer->model->name, "table_head.glb");
  int skinned = 0;
  for (const engine::MeshRenderer* r : engine::MeshRenderer::Drawn())
    if (r->model && !r->model->skins.empty() && r->sceneObject()->GetComponentInParent<engine::Animator>()) ++skinned;
  EXPECT_GE(skinned, 2) << "the massagists of the two free tables at least";
  EXPECT_LE(engine::World::Current().Get<engine::ModelLibrary>().FilesRead(), 20) << "each file is read once";
}

TEST(CharacterModels, AMissingModelFileIsNamedAndTheThingDrawsAsShapes) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "spa-no-models";
  std::filesystem::create_directories(empty);
  engine::World::Current().Get<engine::ModelLibrary>().SetDirectory(empty.string());
  engine::LogCapture log;
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  world.RunSeconds(0.5f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "table_plain.glb: model file not found"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "massagist.glb: model file not found"));
  auto* plain = world.Get<Spa::BasicMassageTable>("Table 1");
  ASSERT_TRUE(plain && plain->modelRenderer);
  EXPECT_FALSE(plain->modelRenderer->model);
  EXPECT_EQ(plain->modelRenderer->shape, engine::MeshShape::Box);
  std::filesystem::remove(empty);
}

TEST(CharacterModels, TheMassagistWaitsWithHandsDownAndReachesForwardOnlyToWork) {
  const engine::ModelRef m = Shipped("massagist");
  ASSERT_TRUE(m);
  const auto& skin = m->skins.at(0);
  const int node = m->FindNode("lower_arm_l");
  const auto joint =
      static_cast<std::size_t>(std::find(skin.joints.begin(), skin.joints.end(), node) - skin.joints.begin());
  ASSERT_LT(joint, skin.joints.size());
  // The hand: a forearm's length below the elbow in the bind pose, where the arms hang.
  const glm::vec3 elbow(glm::inverse(skin.inverseBind[joint])[3]);
  const glm::vec3 hand = elbow - glm::vec3(0.0f, 0.25f, 0.0f);
  // The hand's furthest reach in front of where it hangs, over a whole clip.
  const auto reach = [&](bool working) {
    engine::Animator& animator = *engine::Scene::Current().CreateObject("massagist")->AddComponent<engine::Animator>();
    animator.SetBool(AnimatorParameters::Massage, working);
    engine::ClipPlayer player;
    const Clips::Choice choice = Clips::Choose(animator, *m, player);
    player.CrossFadeTo(choice.clip, 0.0f);
    engine::ModelPoseBuffer pose, scratch;
    std::vector<glm::mat4> nodes, joints;
    const float duration = m->clips[static_cast<std::size_t>(choice.clip)].duration;
    float most = 0.0f;
    for (int i = 0; i < 40; ++i) {
      player.Sample(*m, pose, scratch);
      engine::NodeMatrices(*m, pose, nodes);
      engine::JointMatrices(*m, 0, nodes, joints);
      most = std::max(most, std::abs(glm::vec3(joints[joint] * glm::vec4(hand, 1.0f)).z - hand.z));
      player.Advance(duration / 40.0f, 1.0f);
    }
    return most;
  };
  const float idle = reach(false);
  const float work = reach(true);
  EXPECT_GT(work, 0.15f) << "working, the hands knead over the table";
  // A hanging arm with a little bend reaches about 0.1 m; held out to knead, over 0.3 m.
  EXPECT_LT(idle, 0.15f) << "at an empty table the hands must not knead the air (reach " << idle << " m)";
  EXPECT_LT(idle * 2.0f, work) << "idle " << idle << " m, working " << work << " m";
}

TEST(CharacterModels, TheVipCanopyIsOpenAboveTheTableSoTheGuestUnderItShows) {
  const engine::ModelRef m = Shipped("canopy");
  ASSERT_TRUE(m);
  // Seen from above (the camera looks down on the spa), a triangle high up
  // over the middle of the table would hide whoever lies there.
  const auto covers = [](glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 p) {
    const auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
  };
  int high = 0, over = 0;
  for (const engine::ModelMesh& mesh : m->meshes)
    for (const engine::ModelPrimitive& prim : mesh.primitives)
      for (std::size_t i = 0; i + 2 < prim.indices.size(); i += 3) {
        const glm::vec3 a = prim.positions[prim.indices[i]], b = prim.positions[prim.indices[i + 1]],
                        c = prim.positions[prim.indices[i + 2]];
        if (std::min({a.y, b.y, c.y}) < 1.5f) continue;
        ++high;
        for (const glm::vec2 p : {glm::vec2(0.0f, 0.0f), glm::vec2(0.2f, 0.5f), glm::vec2(-0.2f, -0.5f)})
          if (covers({a.x, a.z}, {b.x, b.z}, {c.x, c.z}, p)) ++over;
      }
  EXPECT_GT(high, 0) << "the canopy's frame is up there";
  EXPECT_EQ(over, 0) << "cloth over the middle of the table";
}
