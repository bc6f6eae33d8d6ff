// Taps through the real frame: UI widgets first, then the nearest collider.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/ITapHandler.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "support/Frames.h"

using engine::Input;
using engine::Scene;
using engine::SceneObject;

namespace {

// Counts the taps delivered to it, so a test can tell both that a tap arrived and that it arrived
// once.
class Tappable : public engine::Component, public engine::ITapHandler {
  ENGINE_COMPONENT(Tappable)
 public:
  int taps = 0;
  void OnTap() override { ++taps; }
};

// A camera above and behind the origin, a far box at the origin and a near
// box halfway to the camera on the same line of sight.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Install();
    Input::Install();  // a second install must not hand taps out twice
    SceneObject* cam = scene.CreateObject("camera");
    cam->localPosition = {0, 6, -8};
    cam->LookAt({0, 0, 0});
    camera = cam->AddComponent<engine::Camera>();
    // The camera looks at the origin, so half its position, (0, 3, -4), lies on the line to the
    // far box. One screen point therefore covers both boxes, and only distance decides between
    // them.
    near = MakeBox("near", cam->localPosition * 0.5f);
    far = MakeBox("far", {0, 0, 0});
    // Projected once, while the near box is in its starting place. Tests that move or hide that
    // box keep tapping this same point to see what lies behind.
    tapPoint = glm::vec2(camera->WorldToScreenPoint(near->sceneObject()->GetPosition()));
  }
  void TearDown() override {
    // Input and the scene are shared by all tests in the process, so a tap left in the queue or an
    // object left in the scene would leak into the next test.
    Input::ResetInputAxes();
    scene.Clear();
  }

  Tappable* MakeBox(const char* name, const glm::vec3& at) {
    SceneObject* o = scene.CreateObject(name);
    o->localPosition = at;
    o->AddComponent<engine::BoxCollider>();
    // The handler sits on the same object as the collider, since a hit on the collider is
    // delivered to the handlers of its object.
    return o->AddComponent<Tappable>();
  }

  // Queueing alone delivers nothing; the tap is handed out while the frame runs. Counters are
  // therefore valid as soon as this returns.
  void Tap(const glm::vec2& at) {
    Input::QueueTap(at);
    testing_support::RunFrames(1);
  }

  Scene& scene = Scene::Current();
  engine::Camera* camera = nullptr;
  Tappable* far = nullptr;
  Tappable* near = nullptr;
  glm::vec2 tapPoint{0.0f};
};

}  // namespace

TEST_F(InputTest, ATapReachesOnlyTheNearerOfTwoCollidersOnItsLine) {
  Tap(tapPoint);
  EXPECT_EQ(near->taps, 1);
  EXPECT_EQ(far->taps, 0);
  EXPECT_EQ(Input::LastTapTarget(), near->sceneObject());
  // Pick answers what a tap would hit without delivering one, so the counts checked above stay as
  // they are.
  EXPECT_EQ(Input::Pick(tapPoint), near->sceneObject());
  // The same when the near collider is the one registered last.
  auto* nearCollider = near->sceneObject()->GetComponent<engine::BoxCollider>();
  // Switching the collider off and on moves it behind the far one in registration order. A pick
  // that took the first or last registered hit, and not the nearest, would pass one half of this
  // test and fail the other.
  nearCollider->SetEnabled(false);
  nearCollider->SetEnabled(true);
  Tap(tapPoint);
  EXPECT_EQ(near->taps, 2);
  EXPECT_EQ(far->taps, 0);

  near->sceneObject()->SetActive(false);
  Tap(tapPoint);
  EXPECT_EQ(far->taps, 1) << "with the near box gone the far one is hit";
  EXPECT_EQ(near->taps, 2);

  Tap({5.0f, 5.0f});  // a corner of the screen: nothing there
  EXPECT_EQ(far->taps, 1);
  // A tap that hits nothing clears the last target, so it does not keep naming the object hit
  // before.
  EXPECT_EQ(Input::LastTapTarget(), nullptr);
}

TEST_F(InputTest, EveryEnabledHandlerOfTheHitObjectGetsTheTapAndAColliderFollowsItsObject) {
  auto* second = near->sceneObject()->AddComponent<Tappable>();
  auto* disabled = near->sceneObject()->AddComponent<Tappable>();
  disabled->SetEnabled(false);
  Tap(tapPoint);
  EXPECT_EQ(near->taps, 1);
  EXPECT_EQ(second->taps, 1);
  EXPECT_EQ(disabled->taps, 0);

  // Moved aside, the near box no longer covers the far one; turned and
  // stretched, its collider goes with it.
  SceneObject* o = near->sceneObject();
  // Moves the box sideways by 4 units from (0, 3, -4), far enough to uncover the far box at
  // tapPoint.
  o->localPosition += glm::vec3(4, 0, 0);
  o->localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  o->localScale = {3, 1, 1};
  Tap(tapPoint);
  EXPECT_EQ(far->taps, 1);
  // Local x = -0.45 becomes 1.35 units from the centre after the scale of 3, and the 45 degree
  // turn puts it at about (3.05, 3, -3.05). A collider that ignored the object's scale or turn
  // would not reach that far along this direction, so the second tap proves that both are applied.
  const glm::vec3 stretchedEnd = glm::vec3(o->LocalToWorld() * glm::vec4(-0.45f, 0, 0, 1));
  Tap(glm::vec2(camera->WorldToScreenPoint(stretchedEnd)));
  EXPECT_EQ(near->taps, 2);
}

TEST_F(InputTest, AButtonOnTopSwallowsTheTapUnlessItsGroupIsNotInteractable) {
  SceneObject* screen = scene.CreateObject("screen");
  auto* rect = screen->AddComponent<engine::UIRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // Anchors at opposite corners with no size added make the rect cover the whole screen. The group
  // on it then governs the button, which is its child.
  rect->sizeDelta = {0, 0};
  auto* group = screen->AddComponent<engine::UIGroup>();
  SceneObject* buttonObject = scene.CreateObject("button", screen);
  auto* buttonRect = buttonObject->AddComponent<engine::UIRect>();
  buttonRect->sizeDelta = {200, 120};
  // Puts the button right over the near box on screen, so each tap below has two possible takers
  // and the counts tell which one got it.
  buttonRect->SetScreenPosition(tapPoint);
  auto* button = buttonObject->AddComponent<engine::UIButton>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });

  Tap(tapPoint);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(near->taps, 0) << "the button is in front of the world";
  EXPECT_EQ(Input::LastTapTarget(), buttonObject);

  // Differs from the group's flag tested next: a disabled button ignores the press but still stops
  // the tap, while a non-interactable group takes its widgets out of the hit test.
  button->interactable = false;
  Tap(tapPoint);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(near->taps, 0) << "a button that cannot be pressed still covers the world";
  button->interactable = true;

  group->interactable = false;
  Tap(tapPoint);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(near->taps, 1) << "a non-interactable group lets taps through";

  group->interactable = true;
  group->blocksRaycasts = false;
  Tap(tapPoint);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(near->taps, 2) << "a group that does not block raycasts lets taps through";

  group->blocksRaycasts = true;
  // Alpha affects drawing alone here. Fading a group out does not stop its buttons from being
  // pressed; blocksRaycasts or interactable has to be cleared for that.
  group->alpha = 0.0f;
  Tap(tapPoint);
  EXPECT_EQ(clicks, 2) << "an invisible but blocking group still takes taps";
}

TEST_F(InputTest, TheTopmostWidgetTakesTheTapAndAPlainImageOnlySwallowsIt) {
  // Stacks all widgets on the same screen point, so that drawing order alone decides which one is
  // hit. A null parent makes the widget a root.
  auto makeWidget = [&](const char* name, SceneObject* parent) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::UIRect>()->SetScreenPosition(tapPoint);
    return o;
  };
  SceneObject* panel = makeWidget("panel", nullptr);
  int below = 0, above = 0;
  makeWidget("below", panel)->AddComponent<engine::UIButton>()->AddListener([&] { ++below; });
  SceneObject* aboveObject = makeWidget("above", panel);
  aboveObject->AddComponent<engine::UIButton>()->AddListener([&] { ++above; });
  SceneObject* cover = makeWidget("cover", nullptr);  // a later root: drawn over the panel
  auto* coverImage = cover->AddComponent<engine::UIImage>();

  Tap(tapPoint);
  EXPECT_EQ(above + below, 0);
  EXPECT_EQ(near->taps, 0);
  // The image has no handler, yet it is recorded as the target: being hit and reacting to the tap
  // are separate things.
  EXPECT_EQ(Input::LastTapTarget(), cover);

  // With the flag off the image is skipped in the hit test, and the search goes on to the panel's
  // children beneath it.
  coverImage->raycastTarget = false;
  Tap(tapPoint);
  EXPECT_EQ(above, 1) << "the later sibling is on top";
  EXPECT_EQ(below, 0);

  aboveObject->SetActive(false);
  Tap(tapPoint);
  EXPECT_EQ(below, 1);
}

TEST_F(InputTest, ResetDropsQueuedTapsAndTheRestOfTheStepWhileTapsFromHandlersWait) {
  Input::QueueTap(tapPoint);
  Input::ResetInputAxes();
  testing_support::RunFrames(1);
  EXPECT_EQ(near->taps, 0);

  // A handler that raises a blocker drops the taps behind its own.
  SceneObject* blocker = scene.CreateObject("blocker");
  blocker->AddComponent<engine::UIRect>()->SetScreenPosition(tapPoint);
  auto* button = blocker->AddComponent<engine::UIButton>();
  int clicks = 0;
  // Traced through the frame: the first tap raises clicks to 1, the reset throws away the second,
  // and the tap queued afterwards is kept for the next frame. The reset must come before the new
  // tap is queued, or it would drop that one as well.
  button->AddListener([&] {
    ++clicks;
    Input::ResetInputAxes();
    Input::QueueTap(tapPoint);  // queued from a handler: next frame
  });
  Input::QueueTap(tapPoint);
  Input::QueueTap(tapPoint);
  testing_support::RunFrames(1);
  EXPECT_EQ(clicks, 1) << "the second tap of the frame was dropped";
  EXPECT_EQ(Input::QueuedTapCount(), 1u);
  // With the blocker gone, the tap that waited passes through to the near box. That shows it was
  // held over and delivered, not just counted in the queue.
  blocker->SetActive(false);
  testing_support::RunFrames(1);
  EXPECT_EQ(near->taps, 1);
  EXPECT_EQ(Input::QueuedTapCount(), 0u);
}
