// Keys and pads through the real frame: the focus ring's stops, its moves,
// and presses that reach the game as taps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/FocusRole.h"
#include "engine/input/FocusSource.h"
#include "engine/input/ITapHandler.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "support/Frames.h"

using engine::FocusAction;
using engine::FocusNavigator;
using engine::SceneObject;

namespace {

class Tappable : public engine::Component, public engine::ITapHandler {
  ENGINE_COMPONENT(Tappable)
 public:
  int taps = 0;
  void OnTap() override { ++taps; }
};

// Offers the listed world objects, as the spa offers its visitors.
class ListSource : public engine::FocusSource {
  ENGINE_COMPONENT(ListSource)
 public:
  std::vector<SceneObject*> objects;
  void CollectFocusCandidates(std::vector<engine::FocusCandidate>& out) const override {
    for (SceneObject* o : objects) out.push_back({o, nullptr, false, 0});
  }
};

class FocusNavigatorTest : public ::testing::Test {
 protected:
  // The camera looks down at the origin, where the world boxes stand. The screen's anchors run
  // from (0, 0) to (1, 1) with no extra size, so it fills the canvas and the buttons' offsets
  // count from the canvas centre.
  void SetUp() override {
    engine::Input::Install();
    SceneObject* cam = scene.CreateObject("camera");
    cam->localPosition = {0, 6, -8};
    cam->LookAt({0, 0, 0});
    cam->AddComponent<engine::Camera>();
    screen = scene.CreateObject("screen");
    auto* rect = screen->AddComponent<engine::UIRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
  }
  void TearDown() override { scene.Clear(); }

  // A 160 x 100 button at `offset` from the canvas centre, counting its clicks.
  engine::UIButton* Button(const std::string& name, glm::vec2 offset, SceneObject* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent != nullptr ? parent : screen);
    auto* r = o->AddComponent<engine::UIRect>();
    r->sizeDelta = {160, 100};
    r->anchoredPosition = offset;
    auto* b = o->AddComponent<engine::UIButton>();
    // The name is captured by copy because the listener outlives this call. A button gets its
    // entry in `clicks` only when first pressed, which lets a test read an empty map as no press
    // at all.
    b->AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  // A cover is an image with no button, so it takes a tap that lands on it and offers no stop of
  // its own. It has to be created after what it hides, since later siblings are drawn on top.
  engine::UIImage* Cover(const std::string& name, glm::vec2 offset, glm::vec2 size) {
    SceneObject* o = scene.CreateObject(name, screen);
    auto* r = o->AddComponent<engine::UIRect>();
    r->sizeDelta = size;
    r->anchoredPosition = offset;
    auto* image = o->AddComponent<engine::UIImage>();
    image->raycastTarget = true;
    return image;
  }
  Tappable* Box(const std::string& name, glm::vec3 at) {
    SceneObject* o = scene.CreateObject(name);
    o->localPosition = at;
    o->AddComponent<engine::BoxCollider>();
    return o->AddComponent<Tappable>();
  }

  // One frame acts on the queued action, but a Press only becomes a tap there, and the following
  // frame delivers it. Tests that check for a click therefore run another frame after Act.
  void Act(FocusAction action) {
    FocusNavigator::Queue(action);
    testing_support::RunFrames(1);
  }
  std::string FocusedName() const {
    const engine::FocusTarget* t = FocusNavigator::Focused();
    return t != nullptr && t->object ? std::string(t->object->GetName()) : "(none)";
  }
  std::vector<std::string> StopNames() const {
    FocusNavigator::Refresh();
    std::vector<std::string> names;
    for (const auto& t : FocusNavigator::Targets()) names.emplace_back(t.object->GetName());
    return names;
  }
  // Tabs until `name` is focused (at most ten stops).
  void FocusOn(const std::string& name) {
    // With the ring hidden, the first Next only shows it, which uses up one of the ten actions. A
    // failed ASSERT below leaves this helper alone, so the calling test still runs on.
    for (int i = 0; i < 10 && FocusedName() != name; ++i) Act(FocusAction::Next);
    ASSERT_EQ(FocusedName(), name);
  }

  engine::Scene& scene = engine::Scene::Current();
  SceneObject* screen = nullptr;
  std::map<std::string, int> clicks;
};

}  // namespace

TEST_F(FocusNavigatorTest, TheStopsAreWhatATapCouldReachWorldObjectsFirstThenButtonsInDrawOrder) {
  Tappable* box = Box("box", {0, 0, 0});
  Tappable* hiddenBox = Box("hidden box", {3, 0, 0});
  auto* source = scene.CreateObject("source")->AddComponent<ListSource>();
  source->objects = {box->sceneObject(), hiddenBox->sceneObject()};
  Button("first", {-300, 600});
  Button("grey", {0, 600})->interactable = false;
  Button("covered", {300, 600});
  SceneObject* faded = scene.CreateObject("faded", screen);
  faded->AddComponent<engine::UIRect>()->anchorMax = {1, 1};
  faded->GetComponent<engine::UIRect>()->anchorMin = {0, 0};
  // Taps pass through a group that blocks no raycasts, so the button inside is out of a tap's
  // reach and must not be a stop.
  faded->AddComponent<engine::UIGroup>()->blocksRaycasts = false;
  Button("behind glass", {0, -300}, faded);
  Button("last", {0, -600});
  // Drawn after the button and the hidden box: taps there reach the cover.
  Cover("cover over a button", {300, 600}, {200, 140});
  // The projected point counts from the screen's corner, anchoredPosition from its centre; taking
  // off (540, 960), half of 1080 x 1920, converts one to the other. The cover reaches 300 each way
  // from there and has to stop short of the first box, or that stop would vanish too.
  const glm::vec3 hidden = engine::Camera::main()->WorldToScreenPoint(hiddenBox->sceneObject()->GetPosition());
  Cover("cover over a box", glm::vec2(hidden) - glm::vec2(540, 960), {600, 600});

  EXPECT_EQ(StopNames(), (std::vector<std::string>{"box", "first", "last"}));

  // Pressing the box taps it through the hit test.
  Act(FocusAction::Press);
  ASSERT_EQ(FocusedName(), "box");
  // The first Press only brought up the ring on the first stop. This one queues the tap, and the
  // extra frame delivers it.
  Act(FocusAction::Press);
  testing_support::RunFrames(1);
  EXPECT_EQ(box->taps, 1);
  EXPECT_EQ(hiddenBox->taps, 0);
}

TEST_F(FocusNavigatorTest, ArrowsGoToTheNearestStopThatWayAndTabWalksTheOrderRoundAndRound) {
  Button("centre", {0, 0});
  Button("up", {0, 400});
  Button("down", {0, -400});
  Button("left", {-400, 0});
  Button("right", {400, 0});
  Button("up right", {420, 260});  // further aside than "right": Right must not take it
  struct Case {
    const char* from;
    FocusAction action;
    const char* to;
  };
  // From the centre, "up right" is only 260 up against 400 for "up", but it is 420 aside, so Up
  // must weigh both. From "right" it lies 20 across and 260 up: Up takes it, while Right stays put
  // although it is slightly to the right. Tab follows creation order, so Previous from the first
  // button wraps to the last.
  const Case cases[] = {
      {"centre", FocusAction::Up, "up"},          {"centre", FocusAction::Down, "down"},
      {"centre", FocusAction::Left, "left"},      {"centre", FocusAction::Right, "right"},
      {"right", FocusAction::Up, "up right"},     {"up", FocusAction::Up, "up"},  // nothing above: stays
      {"right", FocusAction::Right, "right"},     {"centre", FocusAction::Next, "up"},
      {"centre", FocusAction::Previous, "up right"}, {"up right", FocusAction::Next, "centre"},
  };
  for (const Case& c : cases) {
    FocusOn(c.from);
    Act(c.action);
    EXPECT_EQ(FocusedName(), c.to) << "from " << c.from;
  }
  // This works only while nothing above looks up a name in `clicks`, as operator[] would add a
  // zero entry.
  EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(FocusNavigatorTest, APressTapsTheFocusedButtonOnlyOnceTheRingIsShownAndAPointerHidesTheRing) {
  Button("a", {0, 200});
  Button("b", {0, -200});
  EXPECT_EQ(FocusedName(), "(none)");
  Act(FocusAction::Press);  // the first action only shows where the ring is
  testing_support::RunFrames(2);
  EXPECT_EQ(FocusedName(), "a");
  EXPECT_EQ(clicks["a"], 0);

  Act(FocusAction::Press);
  EXPECT_EQ(clicks["a"], 0) << "the press is a tap for the next frame's input step";
  testing_support::RunFrames(1);
  EXPECT_EQ(clicks["a"], 1);

  FocusNavigator::HideRing();
  EXPECT_EQ(FocusNavigator::Focused(), nullptr);
  Act(FocusAction::Press);  // the ring comes back where it was, pressing nothing
  testing_support::RunFrames(1);
  EXPECT_EQ(FocusedName(), "a");
  EXPECT_EQ(clicks["a"], 1);
  Act(FocusAction::Next);
  EXPECT_EQ(FocusedName(), "b");
}

TEST_F(FocusNavigatorTest, BackPressesTheTopmostBackButtonWithOrWithoutAFocus) {
  Button("plain", {0, 0});
  Act(FocusAction::Back);
  testing_support::RunFrames(1);
  EXPECT_TRUE(clicks.empty()) << "no back button: nothing is pressed";

  // Whatever the first Back did to the ring, it is hidden now, so the second Back has to find its
  // button with no focus.
  FocusNavigator::HideRing();
  Button("lower close", {-300, 0})->sceneObject()->AddComponent<engine::FocusRole>()->isBack = true;
  Button("upper close", {300, 0})->sceneObject()->AddComponent<engine::FocusRole>()->isBack = true;
  Act(FocusAction::Back);
  testing_support::RunFrames(1);
  EXPECT_EQ(clicks["upper close"], 1) << "drawn last, so it is the one on top";
  EXPECT_EQ(clicks["lower close"], 0);
  EXPECT_EQ(clicks["plain"], 0);
}

TEST_F(FocusNavigatorTest, AStopThatTakesFocusGetsItOnceAndALostFocusGoesToTheNearestStop) {
  Button("near", {0, -300});
  Button("far", {0, 500});
  FocusOn("far");
  SceneObject* dialog = scene.CreateObject("dialog", screen);
  dialog->AddComponent<engine::UIRect>();
  // The dialog is hidden before its button exists, so "ok" first becomes a stop at
  // SetActive(true), the moment a takesFocus stop claims the ring.
  dialog->SetActive(false);
  Button("ok", {0, -600}, dialog)->sceneObject()->AddComponent<engine::FocusRole>()->takesFocus = true;
  dialog->SetActive(true);
  testing_support::RunFrames(1);
  EXPECT_EQ(FocusedName(), "ok") << "the opened dialog's answer takes the ring";
  FocusOn("far");
  testing_support::RunFrames(3);
  EXPECT_EQ(FocusedName(), "far") << "it takes the ring only as it appears";

  FocusOn("ok");
  // "ok" sat at y = -600, so "near" at -300 is 300 away and "far" at 500 is 1100 away.
  dialog->SetActive(false);
  testing_support::RunFrames(1);
  EXPECT_EQ(FocusedName(), "near") << "the ring goes to the stop nearest to where it was";
}
