// The unlock button's looks and the price badge's pool and turn.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "indicators/Ghost3DButton.h"
#include "indicators/UnlockBadgeRoot.h"

using namespace Indicators;
using namespace Treatment;

using Pref = IconsInfo::EPreference;

namespace {

// Drives an unlock button through preference changes and taps, and a price badge through placement
// and pooling. SetUp gives the button one look for None and two for the same massage, each with
// its own anchor, so that the look shown and the setting reported can differ. The badge tests do
// without this fixture: they build their own objects in the current scene and check the turn on
// screen, the order of reuse and the hidden state of pooled badges.
struct ButtonFixture : ::testing::Test {
  engine::Scene& scene = engine::Scene::Current();
  Ghost3DButton* button = nullptr;
  engine::SceneObject *plainLook, *honeyFirst, *honeyLast, *plainAnchor, *honeyAnchorFirst;

  void SetUp() override {
    engine::SceneObject* o = scene.CreateObject("Button");
    // The looks are listed while the button is inactive, so that they are there when
    // SetActive(true) starts it and the None look is put on.
    o->SetActive(false);
    button = o->AddComponent<Ghost3DButton>();
    auto look = [&](Pref p, const char* name, engine::SceneObject** anchor) {
      Ghost3DButton::VisualisationSetting s;
      s.Preference = p;
      s.visual = scene.CreateObject(name, o);
      engine::SceneObject* a = scene.CreateObject(std::string(name) + " anchor", o);
      s.badgePlace = a;
      // The pointer is null for a look whose anchor no test reads, as with honey 2.
      if (anchor) *anchor = a;
      button->visualisationSettings.push_back(s);
      return s.visual.Get();
    };
    plainLook = look(Pref::None, "plain", &plainAnchor);
    honeyFirst = look(Pref::Honey_Massage, "honey 1", &honeyAnchorFirst);
    honeyLast = look(Pref::Honey_Massage, "honey 2", nullptr);
    o->SetActive(true);
  }
  void TearDown() override { scene.Clear(); }
};

}  // namespace

TEST_F(ButtonFixture, StartsWithTheNoneLookAndTheLastMatchingLookIsShown) {
  EXPECT_TRUE(plainLook->activeSelf());
  EXPECT_FALSE(honeyFirst->activeSelf());
  button->SetPreference(Pref::Honey_Massage);
  EXPECT_FALSE(plainLook->activeSelf());
  EXPECT_FALSE(honeyFirst->activeSelf());
  EXPECT_TRUE(honeyLast->activeSelf()) << "the last look of a preference is shown";
  // SetPreference leaves only the last matching visual on, while GetSetting and BadgePlace answer
  // from the first match. A badge therefore sits at the anchor of honey 1 while honey 2 is the
  // look on show.
  EXPECT_EQ(button->GetSetting()->visual.Get(), honeyFirst) << "but the first is the setting";
  EXPECT_EQ(button->BadgePlace(), honeyAnchorFirst);
  EXPECT_FALSE(honeyAnchorFirst->activeSelf()) << "anchors stay hidden";
}

TEST_F(ButtonFixture, APreferenceWithoutALookIsReportedOnceAndFallsBackToNone) {
  engine::LogCapture log;
  button->SetPreference(Pref::Head_Massage);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No visualisation for Head_Massage on Button set None"));
  EXPECT_TRUE(plainLook->activeSelf());
  EXPECT_EQ(button->GetSetting()->visual.Get(), plainLook);
}

TEST_F(ButtonFixture, TapsDoNothingUntilInteractableWithACallback) {
  int taps = 0;
  // Three taps must not count: this one with no callback yet, one that is interactable but still
  // has no callback, and one with a callback after interaction was switched off. Only the fourth
  // meets both conditions, hence the total of 1.
  button->OnTap();
  button->SetInteractable(true);
  button->OnTap();
  button->SetAction([&] { ++taps; });
  button->SetInteractable(false);
  button->OnTap();
  EXPECT_EQ(taps, 0);
  button->SetInteractable(true);
  button->OnTap();
  EXPECT_EQ(taps, 1);
}

TEST(UnlockBadge, TurnsOnTheScreenByAHundredDegreesLessTheHeading) {
  // The screen angle is 100 minus the heading: 10 gives 90, 0 gives 100, and 250 gives -150, which
  // covers a turn the other way.
  struct Case {
    float heading, screenAngle;
  } cases[] = {{10, 90}, {100, 0}, {0, 100}, {250, -150}};
  for (const Case& c : cases) {
    glm::quat q = glm::angleAxis(glm::radians(c.heading), glm::vec3(0, 1, 0));
    EXPECT_NEAR(UnlockBadge::YawDegrees(q), c.heading, 1e-3f);
    engine::Scene& scene = engine::Scene::Current();
    engine::SceneObject* cam = scene.CreateObject("cam");
    cam->AddComponent<engine::Camera>();
    engine::SceneObject* o = scene.CreateObject("badge");
    o->AddComponent<engine::UIRect>();
    auto* badge = o->AddComponent<UnlockBadge>();
    badge->Set(glm::vec3(0, 0, 5), q);
    // The size of the turn comes from glm::angle and its direction from the axis, so a turn about
    // negative z is read as a negative angle.
    float angle = glm::degrees(glm::angle(o->localRotation)) * (glm::axis(o->localRotation).z < 0 ? -1.0f : 1.0f);
    float expected = c.screenAngle;
    // Compares the angles around the circle. A turn read as 210 against an expected -150 differs
    // by 360; adding 540 makes 900, whose remainder by 360 is 180, and taking off 180 leaves 0.
    // The 540 also keeps the first argument positive, since fmod takes its sign from there.
    float diff = std::fmod(angle - expected + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(diff, 0.0f, 1e-2f) << c.heading;
    // Removes the camera and badge of this case, so the next one is placed with a camera of its
    // own.
    scene.Clear();
  }
}

TEST(UnlockBadgeRoot, HandsOutInactiveBadgesOldestFirstAndIgnoresEmptyReturns) {
  engine::Scene& scene = engine::Scene::Current();
  // Built inactive so the template reference is set before the root is created.
  engine::SceneObject* root = scene.CreateObject("Badges");
  root->SetActive(false);
  engine::SceneObject* tmpl = scene.CreateObject("Price Badge", root);
  auto* badgeTemplate = tmpl->AddComponent<UnlockBadge>();
  auto* pool = root->AddComponent<UnlockBadgeRoot>();
  pool->template_ = badgeTemplate;
  root->SetActive(true);
  EXPECT_FALSE(tmpl->activeSelf());

  UnlockBadge* a = pool->Get();
  UnlockBadge* b = pool->Get();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->sceneObject()->activeSelf());
  // Switched on first, so that the hidden state checked after the next Get is the pool's doing.
  a->sceneObject()->SetActive(true);
  pool->Dispose(a);
  pool->Dispose(b);
  pool->Dispose(nullptr);
  EXPECT_EQ(pool->PooledCount(), 2u);
  EXPECT_EQ(pool->Get(), a);
  EXPECT_FALSE(a->sceneObject()->activeSelf()) << "never handed out active";
  EXPECT_EQ(pool->Get(), b);
}

TEST(UnlockBadgeRoot, PreWarmedBadgesWaitInactiveAndServeWithoutACopy) {
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject* root = scene.CreateObject("Badges");
  root->SetActive(false);
  engine::SceneObject* tmpl = scene.CreateObject("Price Badge", root);
  auto* pool = root->AddComponent<UnlockBadgeRoot>();
  pool->template_ = tmpl->AddComponent<UnlockBadge>();
  pool->preWarmBadges = 2;
  root->SetActive(true);
  EXPECT_EQ(pool->PooledCount(), 2u);
  // One template plus two copies gives three children; the count has to stay there while both
  // copies are handed out.
  ASSERT_EQ(root->ChildCount(), 3u) << "the template and two made ahead";
  UnlockBadge* a = pool->Get();
  UnlockBadge* b = pool->Get();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(root->ChildCount(), 3u) << "both came from the pool";
  EXPECT_FALSE(a->sceneObject()->activeSelf());
  EXPECT_FALSE(b->sceneObject()->activeSelf());
  EXPECT_NE(a, pool->template_.Get());
}
