// Batched material overrides: what reaches a renderer, when, and what happens
// to the blocks of renderers that are destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Dispatcher.h"
#include "support/Frames.h"
#include "utility/MaterialBlockLookup.h"

using engine::MeshRenderer;
using engine::Scene;
using engine::ShaderProperty::BaseColor;
using engine::ShaderProperty::Emissive;
using testing_support::RunFrames;
using Utility::RenderUtils::MaterialBlockLookup;

namespace {

// A property other than the two engine ones used here; its value is read back from the block only,
// not from what is drawn.
constexpr std::int32_t kGlow = engine::ShaderProperty::PropertyToID("_Glow");
const glm::vec4 kRed(1, 0, 0, 1);

// Every test starts with the application running and ends with an empty scene, because the tests
// count queued and tracked renderers from zero.
class MaterialBlockLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { MaterialBlockLookup::Init(); }
  void TearDown() override { Scene::Current().Clear(); }

  // All renderers share one material, so an override that leaked into it would show on the others.
  MeshRenderer* NewRenderer(const char* name, engine::SceneObject* parent = nullptr) {
    auto* r = Scene::Current().CreateObject(name, parent)->AddComponent<MeshRenderer>();
    r->SetMaterial(shared);
    return r;
  }

  // Held as const, like a material used by many objects: overrides must live in each renderer's
  // property block.
  engine::MaterialRef shared = std::make_shared<const engine::Material>(
      engine::Material{"shared", glm::vec4(0.2f, 0.4f, 0.6f, 1.0f), 0.0f, false});
};

}  // namespace

TEST_F(MaterialBlockLookupTest, ChangesOfAFrameReachTheRendererTogetherAtTheNextApplication) {
  MeshRenderer* r = NewRenderer("r");
  // Three changes, two of them to the same property. The queue holds each renderer once and the
  // block each property once, so a single entry carries 0.7 and the colour, and 0.3 is never seen.
  MaterialBlockLookup::SetFloat(r, Emissive, 0.3f);
  MaterialBlockLookup::SetFloat(r, Emissive, 0.7f);
  MaterialBlockLookup::SetColor(r, BaseColor, kRed);
  EXPECT_TRUE(r->GetPropertyBlock().IsEmpty()) << "nothing before the application";
  EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 1u) << "one renderer, queued once";
  RunFrames(1);
  EXPECT_EQ(r->GetPropertyBlock().GetFloat(Emissive), 0.7f) << "only the later value";
  EXPECT_EQ(r->GetPropertyBlock().GetColor(BaseColor), kRed);
  EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 0u);
  // Drawn with the overrides, while the shared material stays as it was.
  EXPECT_EQ(r->DrawnColor(), kRed);
  EXPECT_EQ(r->DrawnEmissive(), 0.7f);
  EXPECT_EQ(shared->baseColor, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  // A new renderer on the same material, without a block of its own, still draws the material's
  // colour.
  EXPECT_EQ(NewRenderer("other")->DrawnColor(), shared->baseColor);
}

TEST_F(MaterialBlockLookupTest, ABlockGathersEveryPropertyEverSet) {
  MeshRenderer* r = NewRenderer("r");
  MaterialBlockLookup::SetFloat(r, kGlow, 2.0f);
  RunFrames(1);
  // The second frame changes only the colour. The glow value must still be in the block that is
  // applied then; a block begun afresh for each frame would lose it.
  MaterialBlockLookup::SetColor(r, BaseColor, kRed);
  RunFrames(1);
  EXPECT_EQ(r->GetPropertyBlock().GetFloat(kGlow), 2.0f);
  EXPECT_EQ(r->GetPropertyBlock().GetColor(BaseColor), kRed);
  EXPECT_EQ(r->GetPropertyBlock().Count(), 2u);
}

TEST_F(MaterialBlockLookupTest, ListSettersReachEveryRendererOfTheList) {
  std::vector<MeshRenderer*> meshes{NewRenderer("a"), NewRenderer("b")};
  auto* sprite = Scene::Current().CreateObject("s")->AddComponent<engine::SpriteRenderer>();
  // The lists overlap in the first mesh, which therefore gets both changes, while the second mesh
  // gets only the emissive value. Their element types differ too, so the setters must accept lists
  // of a derived renderer type as well as of the base.
  std::vector<engine::Renderer*> mixed{meshes[0], sprite};
  MaterialBlockLookup::SetFloat(meshes, Emissive, 0.5f);
  MaterialBlockLookup::SetColor(mixed, BaseColor, kRed);
  RunFrames(1);
  EXPECT_EQ(meshes[0]->DrawnEmissive(), 0.5f);
  EXPECT_EQ(meshes[1]->DrawnEmissive(), 0.5f);
  EXPECT_EQ(meshes[0]->DrawnColor(), kRed);
  EXPECT_EQ(meshes[1]->DrawnColor(), shared->baseColor);
  EXPECT_EQ(sprite->DrawnColor(), kRed);
}

TEST_F(MaterialBlockLookupTest, SetPropBlockAppliesAtOnceAndSkipsWhatIsMissing) {
  MeshRenderer* a = NewRenderer("a");
  MeshRenderer* b = NewRenderer("b");
  engine::MaterialPropertyBlock block;
  block.SetColor(BaseColor, kRed);
  // The null stands between two real renderers, so b is reached only if the loop skips the gap and
  // goes on.
  std::vector<MeshRenderer*> list{a, nullptr, b};
  MaterialBlockLookup::SetPropBlock(list, block);
  // No frame has run yet: the block was handed to the renderers inside the call.
  EXPECT_EQ(a->DrawnColor(), kRed);
  EXPECT_EQ(b->DrawnColor(), kRed);
  EXPECT_EQ(MaterialBlockLookup::TrackedCount(), 0u) << "the batching is bypassed";
}

TEST_F(MaterialBlockLookupTest, ARendererDestroyedBeforeTheApplicationIsLeftAloneAndDropped) {
  engine::LogCapture log;
  MeshRenderer* r = NewRenderer("r");
  MaterialBlockLookup::SetColor(r, BaseColor, kRed);
  // The colour change is still queued when its renderer is destroyed, so the application meets an
  // entry it must drop without touching the renderer or logging anything.
  Scene::Current().Destroy(r->sceneObject());
  RunFrames(2);
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(MaterialBlockLookup::TrackedCount(), 0u);
  // The count is exactly 1, so the new renderer is tracked and nothing of the destroyed one
  // remains.
  MaterialBlockLookup::SetColor(NewRenderer("later"), BaseColor, kRed);
  EXPECT_EQ(MaterialBlockLookup::TrackedCount(), 1u);
}

TEST_F(MaterialBlockLookupTest, LevelCopiesComeAndGoWithoutTheLookupGrowingOrPassingOverridesOn) {
  engine::SceneObject* level = Scene::Current().CreateObject("level");
  NewRenderer("table", level);
  // The original stays inactive and serves only as a pattern. Its copies are switched on one by
  // one, and it never receives an override that a copy could inherit.
  level->SetActive(false);
  // Many rounds make it likely that a new renderer lands at the address of a destroyed one, where
  // a block filed under the old pointer would turn up again.
  for (int i = 0; i < 20; ++i) {
    engine::SceneObject* copy = Scene::Current().Clone(*level, nullptr);
    copy->SetActive(true);
    auto* r = copy->GetComponentInChildren<MeshRenderer>();
    // A renderer of a new copy (often in the memory of the last one) starts clean.
    ASSERT_EQ(MaterialBlockLookup::BlockOf(r), nullptr) << i;
    ASSERT_TRUE(r->GetPropertyBlock().IsEmpty()) << i;
    MaterialBlockLookup::SetColor(r, BaseColor, kRed);
    RunFrames(1);
    ASSERT_EQ(r->DrawnColor(), kRed);
    // The colour was applied in the frame before, so the queue is empty by now. The block must be
    // dropped all the same, which means that clean-up cannot depend on a queued change.
    Scene::Current().Destroy(copy);  // no change queued for it any more
    RunFrames(1);
    ASSERT_EQ(MaterialBlockLookup::TrackedCount(), 0u) << i;
  }
}

TEST_F(MaterialBlockLookupTest, AMissingRendererIsAnErrorThatStopsNothing) {
  engine::LogCapture log;
  MaterialBlockLookup::SetFloat(static_cast<engine::Renderer*>(nullptr), Emissive, 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MaterialBlockLookup:: No renderer to set a property on"));
  MeshRenderer* r = NewRenderer("r");
  MaterialBlockLookup::SetFloat(r, Emissive, 1.0f);
  RunFrames(1);
  EXPECT_EQ(r->DrawnEmissive(), 1.0f);
}

TEST_F(MaterialBlockLookupTest, InitStartsOneApplicationPerWorld) {
  // Taken after SetUp has called Init once, so the count already includes the application. Two
  // more calls must leave it unchanged, or each would add another pass over the queue.
  const std::size_t before = engine::Dispatcher::Count(engine::DispatchPhase::Frame);
  MaterialBlockLookup::Init();
  MaterialBlockLookup::Init();
  RunFrames(1);
  EXPECT_EQ(engine::Dispatcher::Count(engine::DispatchPhase::Frame), before);
}

namespace {
// PaintEachFrame takes no argument and reads its target here, so this must be set before the
// routine first runs.
MeshRenderer* g_painted = nullptr;
// Has no exit: it queues the colour, gives way until the phase comes round again, and repeats.
engine::MicroRoutine PaintEachFrame() {
  for (;;) {
    MaterialBlockLookup::SetColor(g_painted, BaseColor, kRed);
    co_await engine::NextPhase{};
  }
}
class Painter : public engine::Component {
  ENGINE_COMPONENT(Painter)
 public:
  // Waits first and sets the value afterwards, so the change is made when component routines
  // resume, which is later in the frame than the application.
  engine::Routine PaintNextFrame(MeshRenderer* r) {
    co_await engine::NextFrame();
    MaterialBlockLookup::SetFloat(r, Emissive, 0.9f);
  }
};
}  // namespace

// Does without the fixture on purpose: its SetUp would call Init first and so place the
// application ahead of the painting routine.
TEST(MaterialBlockLookupOrder, WhatTheUpdatePassSetsIsDrawnThatFrameWhatRoutinesSetTheNext) {
  // Started before the application, as the update scheduler is at start-up.
  g_painted = Scene::Current().CreateObject("r")->AddComponent<MeshRenderer>();
  // The order of these two starts is what is tested. Routines of a phase run in the order they
  // were started, so the colour is queued before the application looks at the queue in the same
  // frame.
  engine::Dispatcher::Start(engine::DispatchPhase::Frame, PaintEachFrame());
  MaterialBlockLookup::Init();
  auto* painter = Scene::Current().CreateObject("p")->AddComponent<Painter>();
  painter->StartRoutine(painter->PaintNextFrame(g_painted));
  RunFrames(1);
  EXPECT_EQ(g_painted->DrawnColor(), kRed) << "set in the frame phase before the application";
  EXPECT_FALSE(g_painted->GetPropertyBlock().GetFloat(Emissive).has_value()) << "set by a routine after it";
  RunFrames(1);
  EXPECT_EQ(g_painted->GetPropertyBlock().GetFloat(Emissive), 0.9f);
  // Done by hand, as there is no fixture to clear the scene.
  Scene::Current().Clear();
  g_painted = nullptr;
}
