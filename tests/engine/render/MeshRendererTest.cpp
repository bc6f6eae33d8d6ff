// What the front end draws: the renderers enabled and active, with their looks.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Frames.h"

using engine::MeshRenderer;
using engine::Scene;
using engine::SceneObject;

namespace {

// Checks which renderers are in the drawn lists, what look each one draws with, and the draw
// order, property blocks and shader property ids behind it. A look starts from a shared material;
// a property block overrides parts of it for one renderer, and a material instance replaces it
// with a private copy. The fixture's tests build their renderers in the one current Scene, and
// TearDown clears it because the drawn lists are shared by all renderers of a type. The last three
// tests need no scene.
class MeshRendererTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Current().Clear(); }
};

// Asks for exactly one entry, so a renderer registered twice does not pass as drawn.
template <class T>
bool IsDrawn(const T* r) {
  const auto& drawn = T::Drawn();
  return std::count(drawn.begin(), drawn.end(), r) == 1;
}

}  // namespace

TEST_F(MeshRendererTest, OnlyRenderersEnabledAndActiveInTheHierarchyAreDrawn) {
  Scene& scene = Scene::Current();
  SceneObject* root = scene.CreateObject("root");
  auto* a = scene.CreateObject("a", root)->AddComponent<MeshRenderer>();
  auto* b = scene.CreateObject("b", root)->AddComponent<MeshRenderer>();
  auto* sprite = scene.CreateObject("s", root)->AddComponent<engine::SpriteRenderer>();
  EXPECT_TRUE(IsDrawn(a) && IsDrawn(b) && IsDrawn(sprite));

  a->SetEnabled(false);
  EXPECT_FALSE(IsDrawn(a));
  EXPECT_TRUE(IsDrawn(b)) << "removing one keeps the others";
  // Both b and the sprite are still enabled themselves; an inactive ancestor alone is enough to
  // empty the lists.
  root->SetActive(false);
  EXPECT_TRUE(MeshRenderer::Drawn().empty());
  EXPECT_TRUE(engine::SpriteRenderer::Drawn().empty());
  // Only what the root had hidden comes back: a keeps its own disabled flag through the round
  // trip.
  root->SetActive(true);
  EXPECT_FALSE(IsDrawn(a));
  EXPECT_TRUE(IsDrawn(b) && IsDrawn(sprite));

  // The children are copied in the order they were created, so index 1 is the copy of b. The
  // disabled flag is copied too, which leaves b and its copy as the two drawn.
  SceneObject* copy = scene.Clone(*root, nullptr);
  auto* copiedB = copy->GetChild(1)->GetComponent<MeshRenderer>();
  EXPECT_TRUE(IsDrawn(copiedB));
  EXPECT_EQ(MeshRenderer::Drawn().size(), 2u) << "the copy of the disabled renderer stays undrawn";
  scene.Destroy(copy);
  // The list is read only after a frame has run, so the test does not ask for the destroyed copy
  // to leave it at once.
  testing_support::RunFrames(1);
  EXPECT_EQ(MeshRenderer::Drawn().size(), 1u);
}

TEST_F(MeshRendererTest, MaterialsAreSharedAndSwappedWithTheDefaultWhenNoneIsSet) {
  Scene& scene = Scene::Current();
  auto* r = scene.CreateObject("r")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->GetMaterial(), engine::DefaultMaterial());
  // The pointer is to a const Material: a look that several renderers may wear cannot be edited
  // through it.
  auto highlight = std::make_shared<const engine::Material>(
      engine::Material{"highlight", glm::vec4(1, 1, 0, 1), 0.5f, true});
  r->SetMaterial(highlight);
  EXPECT_EQ(r->GetMaterial(), highlight);
  auto* copy = scene.Clone(*r->sceneObject(), nullptr)->GetComponent<MeshRenderer>();
  // Comparing addresses proves that the material is shared; an equal copy would not pass.
  EXPECT_EQ(copy->GetMaterial().get(), highlight.get()) << "a clone shares its template's look";
  r->SetMaterial(nullptr);
  EXPECT_EQ(r->GetMaterial(), engine::DefaultMaterial());
}

TEST_F(MeshRendererTest, TheModelMatrixPlacesTheUnitShapeByOffsetAndSizeInLocalSpace) {
  SceneObject* o = Scene::Current().CreateObject("o");
  o->localPosition = {10, 0, 0};
  o->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  o->localScale = glm::vec3(2.0f);
  auto* r = o->AddComponent<MeshRenderer>();
  r->offset = {0, 0, 1};
  r->size = {1, 3, 0.5f};
  // Size applies first, then offset, then the object's scale, rotation and position. The point (0,
  // 0.5, 0) becomes (0, 1.5, 0), then (0, 1.5, 1), then (0, 3, 2), turns to (2, 3, 0) and ends at
  // (12, 3, 0). Were the offset multiplied by size as well, x would come out as 11.
  const glm::mat4 m = r->ModelMatrix();
  // The top of the unit box: local offset + size.y / 2 up, scaled by 2; +z turned to +x.
  const glm::vec3 top = glm::vec3(m * glm::vec4(0, 0.5f, 0, 1));
  EXPECT_NEAR(glm::distance(top, glm::vec3(12, 3, 0)), 0.0f, 1e-5f);
}

TEST_F(MeshRendererTest, PropertyBlocksOverrideTheDrawnLookForOneRendererAndAreNotCloned) {
  Scene& scene = Scene::Current();
  auto look = std::make_shared<const engine::Material>(engine::Material{"look", glm::vec4(0, 1, 0, 1), 0.25f, false});
  auto* r = scene.CreateObject("r")->AddComponent<MeshRenderer>();
  r->SetMaterial(look);
  EXPECT_EQ(r->DrawnColor(), look->baseColor);
  EXPECT_EQ(r->DrawnEmissive(), 0.25f);

  engine::MaterialPropertyBlock block;
  block.SetColor(engine::ShaderProperty::BaseColor, glm::vec4(1, 0, 0, 1));
  r->SetPropertyBlock(block);
  EXPECT_EQ(r->DrawnColor(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(r->DrawnEmissive(), 0.25f) << "what the block does not set comes from the material";
  block.SetFloat(engine::ShaderProperty::Emissive, 1.0f);
  EXPECT_EQ(r->DrawnEmissive(), 0.25f) << "the renderer holds a copy";
  // Later edits to the block reach the renderer only when it is set again.
  r->SetPropertyBlock(block);
  EXPECT_EQ(r->DrawnEmissive(), 1.0f);

  auto* copy = scene.Clone(*r->sceneObject(), nullptr)->GetComponent<MeshRenderer>();
  // The clone keeps the material but not the block, so it draws in the material's green again.
  EXPECT_TRUE(copy->GetPropertyBlock().IsEmpty());
  EXPECT_EQ(copy->DrawnColor(), look->baseColor);

  // A sprite has its own color field where a mesh has the material's, and the same kind of block
  // overrides it.
  auto* sprite = scene.CreateObject("s")->AddComponent<engine::SpriteRenderer>();
  sprite->color = glm::vec4(0.5f);
  EXPECT_EQ(sprite->DrawnColor(), glm::vec4(0.5f));
  sprite->SetPropertyBlock(block);
  EXPECT_EQ(sprite->DrawnColor(), glm::vec4(1, 0, 0, 1));
}

TEST_F(MeshRendererTest, AMaterialInstanceIsTheRenderersOwnAndNeverTheSharedLookNorAClones) {
  Scene& scene = Scene::Current();
  auto look = std::make_shared<const engine::Material>(engine::Material{"look", glm::vec4(0, 1, 0, 1), 0.25f, false});
  auto* r = scene.CreateObject("r")->AddComponent<MeshRenderer>();
  auto* other = scene.CreateObject("other")->AddComponent<MeshRenderer>();
  r->SetMaterial(look);
  other->SetMaterial(look);

  // The first call copies the worn material, puts the copy on this renderer and hands it out as
  // editable; further calls return that same copy.
  const std::shared_ptr<engine::Material> own = r->MaterialInstance();
  EXPECT_NE(own.get(), look.get());
  EXPECT_EQ(r->GetMaterial(), own) << "worn from then on";
  EXPECT_EQ(own->baseColor, look->baseColor) << "a copy of what it wore";
  EXPECT_EQ(r->MaterialInstance(), own) << "the same copy every time";
  // The renderer holds this very object, so the edit shows without setting anything again.
  own->baseColor = glm::vec4(1, 0, 0, 1);
  EXPECT_EQ(r->DrawnColor(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(other->DrawnColor(), glm::vec4(0, 1, 0, 1)) << "the shared look is untouched";

  auto* copy = scene.Clone(*r->sceneObject(), nullptr)->GetComponent<MeshRenderer>();
  EXPECT_EQ(copy->DrawnColor(), glm::vec4(1, 0, 0, 1)) << "a clone wears what the original wore";
  // The clone starts with the original's edited look, but asking for its instance gives it a copy
  // of its own, so the blue stays off the original.
  copy->MaterialInstance()->baseColor = glm::vec4(0, 0, 1, 1);
  EXPECT_EQ(r->DrawnColor(), glm::vec4(1, 0, 0, 1)) << "but editing its instance leaves the original alone";

  r->SetMaterial(look);
  // SetMaterial ends the old instance's use, and the next call copies the new look. The local own
  // still keeps the old copy alive, so a new one cannot land at its address and spoil the
  // comparison.
  EXPECT_NE(r->MaterialInstance(), own) << "after a swap, an instance of the new look";
  EXPECT_EQ(r->GetMaterial()->baseColor, look->baseColor);
  auto* bare = scene.CreateObject("bare")->AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->MaterialInstance()->baseColor, engine::DefaultMaterial()->baseColor) << "of the default look";
}

TEST(RenderQueue, ALowerQueueDrawsFirstAndEachPassKeepsItsDepthOrderWithinAQueue) {
  constexpr auto geometry = static_cast<std::int32_t>(engine::RenderQueue::Geometry);
  constexpr auto overlay = static_cast<std::int32_t>(engine::RenderQueue::Overlay);
  // Each case puts two items, A and B, to the comparison; farFirst picks the depth order and
  // aFirst is the expected answer.
  const struct {
    std::int32_t queueA;
    float depthA;
    std::int32_t queueB;
    float depthB;
    bool farFirst;
    bool aFirst;
  } cases[] = {
      {geometry, 9.0f, overlay, 1.0f, false, true},   // the queue beats the depth
      {overlay, 1.0f, geometry, 9.0f, true, false},
      {geometry, 1.0f, geometry, 9.0f, false, true},  // opaque: near first
      {geometry, 1.0f, geometry, 9.0f, true, false},  // blended: far first
      {geometry, 5.0f, geometry, 5.0f, false, false}, // equal: neither (a strict order)
  };
  for (const auto& c : cases) {
    // Equal items must answer false, because std::sort requires a strict order and has undefined
    // behaviour without one.
    EXPECT_EQ(engine::DrawnBefore(c.queueA, c.depthA, c.queueB, c.depthB, c.farFirst), c.aFirst)
        << c.queueA << "@" << c.depthA << " vs " << c.queueB << "@" << c.depthB << (c.farFirst ? " far first" : "");
  }
  EXPECT_EQ(engine::Material{}.renderQueue, geometry);
}

TEST(MaterialPropertyBlock, HoldsOneValuePerPropertyOfTheKindLastSet) {
  engine::MaterialPropertyBlock block;
  EXPECT_TRUE(block.IsEmpty());
  // The ids 7 and 9 are arbitrary: the block takes an id without asking whether a shader property
  // has it.
  block.SetFloat(7, 0.5f);
  block.SetColor(9, glm::vec4(1, 2, 3, 4));
  // Setting an id again replaces its value, so the count stays at two.
  block.SetFloat(7, 0.75f);
  EXPECT_EQ(block.Count(), 2u);
  EXPECT_EQ(block.GetFloat(7), 0.75f);
  EXPECT_EQ(block.GetColor(9), glm::vec4(1, 2, 3, 4));
  EXPECT_FALSE(block.GetColor(7).has_value()) << "a float is not a colour";
  EXPECT_FALSE(block.GetFloat(8).has_value());
  // Setting the other kind replaces the entry as well: the float under 7 is gone, and the count is
  // still two.
  block.SetColor(7, glm::vec4(0.1f));
  EXPECT_FALSE(block.GetFloat(7).has_value());
  EXPECT_EQ(block.GetColor(7), glm::vec4(0.1f));
  EXPECT_EQ(block.Count(), 2u);
  block.Clear();
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_FALSE(block.HasProperty(9));
}

TEST(ShaderProperty, IdsAreTheNamesHashesAndDistinct) {
  // 32-bit FNV-1a: the empty name is the offset basis 2166136261, "a" is
  // (2166136261 ^ 97) * 16777619 mod 2^32 = 0xE40C292C, the published FNV-1a test vectors.
  EXPECT_EQ(static_cast<std::uint32_t>(engine::ShaderProperty::PropertyToID("")), 2166136261u);
  // The cast to unsigned compares the 32 bits themselves, as this hash is above the largest signed
  // 32-bit value.
  EXPECT_EQ(static_cast<std::uint32_t>(engine::ShaderProperty::PropertyToID("a")), 0xE40C292Cu);
  EXPECT_NE(engine::ShaderProperty::BaseColor, engine::ShaderProperty::Emissive);
  // The ready-made constant must equal the hash of its name, or a value set by name and one set by
  // constant would be two different properties.
  EXPECT_EQ(engine::ShaderProperty::PropertyToID("_BaseColor"), engine::ShaderProperty::BaseColor);
}
