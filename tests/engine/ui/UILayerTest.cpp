// What the UI layer shows, in which order, with which fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

using engine::Scene;
using engine::SceneObject;

namespace {

// Each test builds a tree of widgets in the shared current scene, then asks the UI layer to walk
// it and compares what comes out. No frame or renderer is needed, since the walk reads the
// components as they are at that moment.
class UILayerTest : public ::testing::Test {
 protected:
  void TearDown() override { scene.Clear(); }

  // A widget made here has a rect but nothing to draw; it appears in the results once a test adds
  // an image or a text.
  SceneObject* Widget(const char* name, SceneObject* parent) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::UIRect>();
    return o;
  }

  // The name and text are copied, so a result stays valid when the widgets change afterwards.
  struct Shown {
    std::string name;
    float alpha;
    std::string text;
  };
  std::vector<Shown> Drawn() {
    std::vector<Shown> out;
    engine::UILayer::ForEachDrawn([&](const engine::UIDrawItem& item) {
      // An item without a text component has a null text pointer, which becomes an empty string.
      out.push_back({std::string(item.object->name()), item.alpha, item.text ? item.text->text : ""});
    });
    return out;
  }
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const Shown& s : Drawn()) names.push_back(s.name);
    return names;
  }

  Scene& scene = Scene::Current();
};

}  // namespace

TEST_F(UILayerTest, WidgetsAreDrawnDepthFirstWithTheirGroupsAlphaMultipliedDown) {
  SceneObject* hud = Widget("hud", nullptr);
  // The hud itself has nothing to draw and is not listed, yet its group still fades what lies
  // below it.
  hud->AddComponent<engine::UIGroup>()->alpha = 0.5f;
  SceneObject* bar = Widget("bar", hud);
  bar->AddComponent<engine::UIImage>();
  SceneObject* label = Widget("label", bar);
  label->AddComponent<engine::UIText>()->text = "12";
  // The two groups multiply: 0.5 * 0.5 = 0.25. The bar between them keeps 0.5, as this group sits
  // below it.
  label->AddComponent<engine::UIGroup>()->alpha = 0.5f;
  Widget("empty", hud);  // no image, no text: nothing to draw
  // Made last and at the top level, so it comes after the whole tree under hud, which puts it on
  // top.
  SceneObject* popup = Widget("popup", nullptr);
  popup->AddComponent<engine::UIImage>();

  const std::vector<Shown> shown = Drawn();
  // Stops the test on a wrong count, because the lines below index up to 2.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].name, "bar");
  EXPECT_FLOAT_EQ(shown[0].alpha, 0.5f);
  EXPECT_EQ(shown[1].name, "label");
  EXPECT_FLOAT_EQ(shown[1].alpha, 0.25f);
  EXPECT_EQ(shown[1].text, "12");
  EXPECT_EQ(shown[2].name, "popup");
  EXPECT_FLOAT_EQ(label->GetComponent<engine::UIGroup>()->EffectiveAlpha(), 0.25f);
}

TEST_F(UILayerTest, HiddenFadedOutAndDisabledWidgetsAreNotDrawn) {
  SceneObject* screen = Widget("screen", nullptr);
  auto* group = screen->AddComponent<engine::UIGroup>();
  SceneObject* icon = Widget("icon", screen);
  auto* image = icon->AddComponent<engine::UIImage>();
  SceneObject* title = Widget("title", screen);
  title->AddComponent<engine::UIText>();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"icon", "title"}));

  image->SetEnabled(false);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"title"}));
  image->SetEnabled(true);
  // The title stays inactive from here on, which is why only the icon can come back later.
  title->SetActive(false);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"icon"}));

  group->alpha = 0.0f;
  // A fully faded widget is left out altogether rather than reported with an alpha of 0.
  EXPECT_TRUE(DrawnNames().empty());
  // The alpha is still 0, but a disabled group takes no part in the product.
  group->SetEnabled(false);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"icon"})) << "a disabled group fades nothing";
  screen->SetActive(false);
  EXPECT_TRUE(DrawnNames().empty());
}

TEST_F(UILayerTest, TheDrawnRectAndFillAreWhatTheWidgetSays) {
  SceneObject* timer = Widget("timer", nullptr);
  auto* rect = timer->GetComponent<engine::UIRect>();
  rect->sizeDelta = {80, 80};
  rect->SetScreenPosition({300, 700});
  auto* image = timer->AddComponent<engine::UIImage>();
  image->fillMethod = engine::FillMethod::Radial360;
  int seen = 0;
  // The field takes values outside 0 to 1, and EffectiveFill() limits them: 0.25 stays, 1.5 gives
  // 1 and -1 gives 0.
  for (float fill : {0.25f, 1.5f, -1.0f}) {
    image->fillAmount = fill;
    engine::UILayer::ForEachDrawn([&](const engine::UIDrawItem& item) {
      ++seen;
      EXPECT_EQ(item.image, image);
      EXPECT_FLOAT_EQ(item.rect.center().x, 300.0f);
      EXPECT_FLOAT_EQ(item.rect.center().y, 700.0f);
      EXPECT_FLOAT_EQ(item.image->EffectiveFill(), fill < 0 ? 0.0f : (fill > 1 ? 1.0f : fill));
    });
  }
  // The checks above sit in a callback and would pass unnoticed if nothing were drawn; the count
  // proves one call per pass.
  EXPECT_EQ(seen, 3);
}
