// List-wide material setters on our materials: what each property id does to
// every material of a list, what our materials cannot carry, gathering the
// renderers' own instances, and render queues set without touching a look
// other renderers share.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "utility/MaterialExtensions.h"

using engine::Material;
using engine::MeshRenderer;
using engine::Scene;
using Utility::RenderUtils::MaterialExtensions;
namespace Prop = engine::ShaderProperty;

namespace {

// Pairs loose materials, which the setters may change, with one const look that renderers share,
// so a test can tell a change to a renderer's own instance from a change to the shared look.
class MaterialExtensionsTest : public ::testing::Test {
 protected:
  // The current scene outlives the fixture, so renderers made by one test could otherwise still be
  // there in the next.
  void TearDown() override { Scene::Current().Clear(); }

  MeshRenderer* NewRenderer(const char* name) {
    auto* r = Scene::Current().CreateObject(name)->AddComponent<MeshRenderer>();
    r->SetMaterial(shared);
    return r;
  }

  std::shared_ptr<const Material> shared = std::make_shared<const Material>(Material{"wood", glm::vec4(0.5f), 0.0f, false});
  MaterialExtensions::Materials list = {std::make_shared<Material>(Material{"a"}), std::make_shared<Material>(Material{"b"})};
};

}  // namespace

TEST_F(MaterialExtensionsTest, EachPropertyOurMaterialsCarryIsSetOnEveryMaterialOfTheList) {
  const struct {
    const char* what;
    std::function<void()> set;
    std::function<bool(const Material&)> took;
  } cases[] = {
      {"SetColor BaseColor", [&] { MaterialExtensions::SetColor(list, Prop::BaseColor, glm::vec4(1, 0, 0, 1)); },
       [](const Material& m) { return m.baseColor == glm::vec4(1, 0, 0, 1); }},
      {"SetFloat Emissive", [&] { MaterialExtensions::SetFloat(list, Prop::Emissive, 0.75f); },
       [](const Material& m) { return m.emissive == 0.75f; }},
      {"SetInt Emissive", [&] { MaterialExtensions::SetInt(list, Prop::Emissive, 1); },
       [](const Material& m) { return m.emissive == 1.0f; }},
      {"SetInt Outline", [&] { MaterialExtensions::SetInt(list, Prop::Outline, 1); },
       [](const Material& m) { return m.outline; }},
      {"SetInt Pattern", [&] { MaterialExtensions::SetInt(list, Prop::Pattern, 2); },
       [](const Material& m) { return m.pattern == 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh materials keep a case from passing on what an earlier one left behind. The setters
    // capture the fixture and not the list's contents, so they act on the new list.
    list = {std::make_shared<Material>(Material{"a"}), std::make_shared<Material>(Material{"b"})};
    engine::LogCapture log;
    c.set();
    EXPECT_TRUE(c.took(*list[0]));
    EXPECT_TRUE(c.took(*list[1]));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
  }
}

TEST_F(MaterialExtensionsTest, WhatOurMaterialsCannotCarryChangesNothingWithOneWarning) {
  // Made from a name that materials have no field for, so the float, colour and whole-number
  // setters can all be tried with an unknown property.
  constexpr std::int32_t kGloss = Prop::PropertyToID("_Gloss");
  const struct {
    const char* what;
    std::function<void()> set;
  } cases[] = {
      {"an unknown float", [&] { MaterialExtensions::SetFloat(list, kGloss, 0.5f); }},
      {"an unknown colour", [&] { MaterialExtensions::SetColor(list, kGloss, glm::vec4(1)); }},
      {"an unknown whole number", [&] { MaterialExtensions::SetInt(list, kGloss, 3); }},
      {"the base colour as a float", [&] { MaterialExtensions::SetFloat(list, Prop::BaseColor, 0.5f); }},
      {"the emissive strength as a colour", [&] { MaterialExtensions::SetColor(list, Prop::Emissive, glm::vec4(1)); }},
      {"a pattern we do not draw", [&] { MaterialExtensions::SetInt(list, Prop::Pattern, 3); }},
      {"a negative pattern", [&] { MaterialExtensions::SetInt(list, Prop::Pattern, -1); }},
  };
  // A copy by value, taken before a setter runs. Both entries can be compared with it because they
  // are built alike apart from their names.
  const Material before = *list[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    c.set();
    // The warning is per call, not per material: a list of two still gives one.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    for (const auto& m : list) {
      EXPECT_EQ(m->baseColor, before.baseColor);
      EXPECT_EQ(m->emissive, before.emissive);
      EXPECT_EQ(m->pattern, before.pattern);
    }
  }
  engine::LogCapture log;
  // The gap goes between the two materials, so the old second one moves to index 2 and is reached
  // only if the loop goes on past the empty entry. That entry is logged as an error, while an
  // unsupported property is a warning.
  list.insert(list.begin() + 1, nullptr);
  MaterialExtensions::SetFloat(list, Prop::Emissive, 0.5f);
  EXPECT_EQ(list[2]->emissive, 0.5f) << "an empty entry is skipped, the rest set";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(MaterialExtensionsTest, GatherAppendsEachRenderersOwnInstanceInOrderToWhatTheBufferHolds) {
  MeshRenderer* first = NewRenderer("first");
  MeshRenderer* second = NewRenderer("second");
  MeshRenderer* untouched = NewRenderer("untouched");
  MaterialExtensions::Materials buffer = {list[0]};
  MaterialExtensions::Gather({first, second}, buffer);
  ASSERT_EQ(buffer.size(), 3u);
  EXPECT_EQ(buffer[0], list[0]) << "not cleared first";
  EXPECT_EQ(buffer[1], first->GetMaterial());
  EXPECT_EQ(buffer[2], second->GetMaterial());
  EXPECT_NE(buffer[1], buffer[2]) << "an instance each, though they wore one look";

  // The temporary list copies the pointers, not the materials, so the setter writes to the very
  // instances the renderers draw with. Starting at the second entry leaves list[0] out.
  MaterialExtensions::SetColor({buffer.begin() + 1, buffer.end()}, Prop::BaseColor, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(first->DrawnColor(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(second->DrawnColor(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(untouched->DrawnColor(), glm::vec4(0.5f)) << "the shared look is left alone";
  EXPECT_EQ(shared->baseColor, glm::vec4(0.5f));

  // If gathering made a new instance here, the materials gathered earlier would no longer be the
  // ones the renderer draws.
  MaterialExtensions::Materials again;
  MaterialExtensions::Gather({first}, again);
  EXPECT_EQ(again.front(), buffer[1]) << "gathering again finds the same instance";
}

TEST_F(MaterialExtensionsTest, RenderQueuesAreSetByNumberByNameAndOnRenderersOwnInstancesOnly) {
  MaterialExtensions::SetRenderQueue(list, 2100);
  EXPECT_EQ(list[0]->renderQueue, 2100);
  EXPECT_EQ(list[1]->renderQueue, 2100);
  MaterialExtensions::SetRenderQueue(list, engine::RenderQueue::Overlay);
  EXPECT_EQ(list[0]->renderQueue, 4000);
  EXPECT_EQ(list[1]->renderQueue, 4000);

  MeshRenderer* front = NewRenderer("front");
  MeshRenderer* other = NewRenderer("other");
  // The spelled-out list type picks the overload that takes renderers, which sets the queue on
  // their own instances.
  MaterialExtensions::SetRenderQueue(MaterialExtensions::Renderers{front}, 3100);
  EXPECT_EQ(front->GetMaterial()->renderQueue, 3100);
  // The shared look was built without naming a queue, so 2000 is the default. The instance of
  // other is taken from that look and shows the same number, untouched by the 3100 set on front.
  EXPECT_EQ(other->GetMaterial()->renderQueue, 2000) << "the look it shared keeps its queue";
  EXPECT_EQ(shared->renderQueue, 2000);
}
