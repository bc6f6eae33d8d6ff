// Clicks and their listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

using engine::Scene;
using engine::SceneObject;
using engine::UIButton;

namespace {

// The tests build in the shared current scene, so it is cleared after each one to keep buttons and
// groups from leaking into the next.
class UIButtonTest : public ::testing::Test {
 protected:
  void TearDown() override { scene.Clear(); }
  Scene& scene = Scene::Current();
};

}  // namespace

TEST_F(UIButtonTest, ClickRunsListenersOnlyWhenTheButtonAndEveryGroupAboveAllowIt) {
  // The chain is screen with the outer group, then panel with the inner group, then the button, so
  // a click has to pass two groups.
  SceneObject* screen = scene.CreateObject("screen");
  auto* outer = screen->AddComponent<engine::UIGroup>();
  SceneObject* panel = scene.CreateObject("panel", screen);
  auto* inner = panel->AddComponent<engine::UIGroup>();
  auto* button = scene.CreateObject("play", panel)->AddComponent<UIButton>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });

  // Apart from the first, each row turns off exactly one switch, so a failure names the check that
  // is missing.
  struct Case {
    const char* what;
    bool buttonInteractable, outerInteractable, innerInteractable, buttonEnabled, active;
    bool clicks;
  };
  const Case cases[] = {
      {"all allow", true, true, true, true, true, true},
      {"button not interactable", false, true, true, true, true, false},
      {"outer group not interactable", true, false, true, true, true, false},
      {"inner group not interactable", true, true, false, true, true, false},
      {"button disabled", true, true, true, false, true, false},
      {"screen inactive", true, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    // All five switches are set in every pass, so nothing turned off by one row carries over to
    // the next.
    button->interactable = c.buttonInteractable;
    outer->interactable = c.outerInteractable;
    inner->interactable = c.innerInteractable;
    button->SetEnabled(c.buttonEnabled);
    screen->SetActive(c.active);
    const int before = clicks;
    // The return value and the listener count are checked apart: a refused click must return false
    // and also run nothing.
    EXPECT_EQ(button->Click(), c.clicks) << c.what;
    EXPECT_EQ(clicks - before, c.clicks ? 1 : 0) << c.what;
  }
}

TEST_F(UIButtonTest, ListenersRunInOrderAndMayChangeTheListWhileRunning) {
  auto* button = scene.CreateObject("b")->AddComponent<UIButton>();
  std::vector<std::string> calls;
  button->AddListener([&] { calls.push_back("first"); });
  button->AddListener([&] {
    calls.push_back("second");
    button->AddListener([&] { calls.push_back("added"); });
  });
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "an added listener waits for the next click";
  // The listener added during the click is already in the list, though it has not run: 2 + 1 = 3.
  EXPECT_EQ(button->ListenerCount(), 3u);

  calls.clear();
  button->RemoveAllListeners();
  button->AddListener([&] {
    calls.push_back("clearing");
    // This removes the listener that is running as well as the one after it. The rest of the same
    // click is dropped too, so "after" does not run even once.
    button->RemoveAllListeners();
  });
  button->AddListener([&] { calls.push_back("after"); });
  button->Click();
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"clearing"}));
  EXPECT_EQ(button->ListenerCount(), 0u);
}

TEST_F(UIButtonTest, AClonedButtonKeepsItsStateButNotItsListeners) {
  auto* button = scene.CreateObject("b")->AddComponent<UIButton>();
  button->interactable = false;
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  auto* copy = scene.Clone(*button->sceneObject(), nullptr)->GetComponent<UIButton>();
  EXPECT_FALSE(copy->interactable);
  EXPECT_EQ(copy->ListenerCount(), 0u);
  // The copy took over the false from the original and would refuse the click without this.
  copy->interactable = true;
  // True means the click was allowed, not that somebody listened: the copy has no listeners and
  // still returns it.
  EXPECT_TRUE(copy->Click());
  EXPECT_EQ(clicks, 0);
}
