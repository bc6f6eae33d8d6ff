// Which words the tooltip shows: the label covering the collider under the
// pointer, found through the real hit test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/input/HoverLabel.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

using engine::HoverLabel;
using engine::Scene;
using engine::SceneObject;

namespace {

// A camera looking at the origin; `Point()` is the screen point of the origin.
struct HoverLabelTest : ::testing::Test {
  // Also called by hand between table cases, because Clear() takes the camera with it and `camera`
  // has to point to the new one.
  void SetUp() override {
    SceneObject* cam = scene.CreateObject("camera");
    cam->localPosition = {0, 6, -8};
    cam->LookAt({0, 0, 0});
    camera = cam->AddComponent<engine::Camera>();
  }
  void TearDown() override { scene.Clear(); }

  glm::vec2 Point(const glm::vec3& world = glm::vec3(0.0f)) const {
    return glm::vec2(camera->WorldToScreenPoint(world));
  }
  SceneObject* Box(const char* name, SceneObject* parent = nullptr, const glm::vec3& at = glm::vec3(0.0f)) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->localPosition = at;
    o->AddComponent<engine::BoxCollider>();
    return o;
  }
  static void Label(SceneObject* o, const char* text) { o->AddComponent<HoverLabel>()->text = text; }

  Scene& scene = Scene::Current();
  engine::Camera* camera = nullptr;
};

// At() takes the nearest thing hit under the point, then climbs from it through its parents to the
// first label, and gives an empty string when there is none. Each case builds its own objects and
// asks for the words at the origin.
TEST_F(HoverLabelTest, TheNearestLabelAboveTheColliderUnderThePointIsShown) {
  struct Case {
    const char* what;
    std::function<void(HoverLabelTest&)> build;  // builds objects at the origin
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"the hit object's own label", [](HoverLabelTest& t) { Label(t.Box("visitor"), "VIP guest"); }, "VIP guest"},
      {"a parent's label covers a collider on its model",
       [](HoverLabelTest& t) {
         // The label sits two levels above the collider, visitor to body to model, so a look at
         // the direct parent alone would miss it.
         SceneObject* visitor = t.scene.CreateObject("visitor");
         Label(visitor, "Head massage");
         t.Box("model", t.scene.CreateObject("body", visitor));
       },
       "Head massage"},
      {"the nearer of two labels on the way up wins",
       [](HoverLabelTest& t) {
         SceneObject* table = t.scene.CreateObject("table");
         Label(table, "Plain table");
         Label(t.Box("massagist", table), "Massagist");
       },
       "Massagist"},
      {"an unlabelled object shows nothing", [](HoverLabelTest& t) { t.Box("seat"); }, ""},
      {"an unlabelled object in front hides a labelled one behind it",
       [](HoverLabelTest& t) {
         Label(t.Box("behind"), "Honey massage");
         // Even without a label this box ends the search: the hit test picks it, and the labelled
         // box behind is not tried.
         t.Box("in front", nullptr, glm::vec3(0, 3, -4));  // halfway to the camera
       },
       ""},
      {"nothing under the point shows nothing", [](HoverLabelTest&) {}, ""},
      {"a screen covering the spa hides the label behind it",
       [](HoverLabelTest& t) {
         Label(t.Box("visitor"), "VIP guest");
         SceneObject* screen = t.scene.CreateObject("screen");
         auto* rect = screen->AddComponent<engine::UIRect>();
         rect->anchorMin = {0, 0};
         rect->anchorMax = {1, 1};
         rect->sizeDelta = {0, 0};
         // The image has to take the hit by UIImage's defaults, as nothing sets raycastTarget
         // here.
         screen->AddComponent<engine::UIImage>();
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.build(*this);
    EXPECT_EQ(HoverLabel::At(Point()), c.shown);
    // The next case needs an empty scene with a fresh camera; objects left at the origin would be
    // hit as well.
    scene.Clear();
    SetUp();
  }
}

TEST_F(HoverLabelTest, TheShownWordsFollowTheLabelAsTheGameChangesIt) {
  SceneObject* visitor = Box("visitor");
  auto* label = visitor->AddComponent<HoverLabel>();
  label->text = "No preference";
  EXPECT_EQ(HoverLabel::At(Point()), "No preference");
  // No frame runs between the change and the question, so At() has to read the component's current
  // text on every call.
  label->text = "Feet massage";
  EXPECT_EQ(HoverLabel::At(Point()), "Feet massage");
  visitor->SetActive(false);
  EXPECT_EQ(HoverLabel::At(Point()), "") << "a hidden object is not under the pointer";
}

}  // namespace
