// The visitor-indicator and table-badge pools: oldest given back first,
// filled ahead when the root is created, and strict about what they take back.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "indicators/TopIconsRoot.h"

using namespace Indicators;

namespace {

// Exercises a root that lends out small indicator groups and big badges from two pools. MakeRoot
// builds both templates and the root and then activates it; the tests get, release and sometimes
// destroy indicators, and check pool counts, child counts and log output. Copies from both pools
// hang under the same root, so its child count adds the two kinds together. One template holder
// serves the roots that MakeRoot builds in a test, which lets two roots be set against each other.
struct TopIconsRootTest : ::testing::Test {
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject* templates = nullptr;

  // A root with templates like the scene's: active templates under an
  // inactive holder, so that copies come out active.
  TopIconsRoot* MakeRoot(const char* name, int preWarmSmall = 0, int preWarmBig = 0) {
    // Made by the first call only, so a second root in the same test reuses the holder.
    if (templates == nullptr) {
      templates = scene.CreateObject("Templates");
      templates->SetActive(false);
    }
    engine::SceneObject* group = scene.CreateObject(std::string(name) + " group", templates);
    auto* icons = group->AddComponent<TopIcons>();
    icons->moneyPanel = scene.CreateObject("Money", group)->AddComponent<engine::UIImage>();
    icons->moneyText = icons->moneyPanel->sceneObject()->AddComponent<engine::UIText>();
    engine::SceneObject* badge = scene.CreateObject(std::string(name) + " badge", templates);
    auto* big = badge->AddComponent<BigIconBadge>();

    engine::SceneObject* o = scene.CreateObject(name);
    // Inactive while the component is added and its fields are filled in: the templates and
    // pre-warm counts have to be in place by the time SetActive(true) below starts the root,
    // because that is when the pools are filled ahead.
    o->SetActive(false);
    auto* root = o->AddComponent<TopIconsRoot>();
    root->topIconsTemplate = icons;
    root->bigIconTemplate = big;
    root->preWarmSmallIcons = preWarmSmall;
    root->preWarmBigIcons = preWarmBig;
    o->SetActive(true);
    return root;
  }
};

}  // namespace

TEST_F(TopIconsRootTest, WithEmptyPoolsTwoGetsMakeTwoNewGroupsUnderTheRoot) {
  TopIconsRoot* root = MakeRoot("Top Icons");
  TopIcons* a = root->GetSmallIcon();
  TopIcons* b = root->GetSmallIcon();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->sceneObject()->GetParent(), root->sceneObject());
  EXPECT_EQ(b->sceneObject()->GetParent(), root->sceneObject());
  EXPECT_TRUE(a->sceneObject()->activeInHierarchy());
  EXPECT_NE(a, root->topIconsTemplate.Get());
}

TEST_F(TopIconsRootTest, GroupsGivenBackComeOutOldestFirstActiveAndAsTheyWereLeft) {
  TopIconsRoot* root = MakeRoot("Top Icons");
  TopIcons* a = root->GetSmallIcon();
  TopIcons* b = root->GetSmallIcon();
  // Leaves visible traces, the text 42 and a hidden money panel, so that the checks at the end can
  // tell an untouched group from a reset one.
  a->Set(std::int64_t{42});
  a->HideMoney();
  root->Release(a);
  root->Release(b);
  EXPECT_FALSE(a->sceneObject()->activeSelf());
  EXPECT_EQ(root->PooledSmallIcons(), 2u);
  const std::size_t children = root->sceneObject()->ChildCount();

  EXPECT_EQ(root->GetSmallIcon(), a);
  EXPECT_EQ(root->GetSmallIcon(), b);
  EXPECT_EQ(root->sceneObject()->ChildCount(), children) << "nothing new was made";
  EXPECT_TRUE(a->sceneObject()->activeSelf());
  EXPECT_TRUE(b->sceneObject()->activeSelf());
  EXPECT_EQ(a->moneyText->text, "42") << "not reset between users";
  EXPECT_FALSE(a->moneyPanel->sceneObject()->activeSelf());
}

TEST_F(TopIconsRootTest, PreWarmedIndicatorsWaitInactiveAndServeWithoutACopy) {
  TopIconsRoot* root = MakeRoot("Top Icons", 3, 2);
  EXPECT_EQ(root->PooledSmallIcons(), 3u);
  EXPECT_EQ(root->PooledBigIcons(), 2u);
  EXPECT_EQ(root->sceneObject()->ChildCount(), 5u) << "made under the root";
  for (std::size_t i = 0; i < root->sceneObject()->ChildCount(); ++i)
    EXPECT_FALSE(root->sceneObject()->GetChild(i)->activeSelf()) << "nothing shows before it is used";

  for (int i = 0; i < 3; ++i) ASSERT_NE(root->GetSmallIcon(), nullptr);
  for (int i = 0; i < 2; ++i) ASSERT_NE(root->GetBigIcon(), nullptr);
  EXPECT_EQ(root->sceneObject()->ChildCount(), 5u) << "every one came from the pools";
  EXPECT_EQ(root->SmallIconPool().InUseElementsCount(), 3);
  // Three small and two big copies make up the five children. A fourth small request finds its own
  // pool empty, and the copy it makes is child six.
  ASSERT_NE(root->GetSmallIcon(), nullptr) << "and a pool that runs dry still grows";
  EXPECT_EQ(root->sceneObject()->ChildCount(), 6u);
}

TEST_F(TopIconsRootTest, TakesBackOnlyItsOwnIndicatorsAndOnlyOnce) {
  TopIconsRoot* first = MakeRoot("First");
  TopIconsRoot* second = MakeRoot("Second");
  EXPECT_EQ(TopIconsRoot::Instance(), second) << "the root created last";
  TopIcons* mine = second->GetSmallIcon();
  TopIcons* theirs = first->GetSmallIcon();
  BigIconBadge* badge = first->GetBigIcon();

  engine::LogCapture log;
  second->Release(theirs);
  // The name in the warning is that of the template object, which MakeRoot called "Second group".
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not an element of the pool of Second group"));
  EXPECT_FALSE(theirs->sceneObject()->activeSelf()) << "refused, but hidden all the same";
  EXPECT_EQ(second->PooledSmallIcons(), 0u);
  second->Release(badge);
  EXPECT_EQ(second->PooledBigIcons(), 0u);

  second->Release(mine);
  second->Release(mine);
  second->Release(static_cast<TopIcons*>(nullptr));
  EXPECT_EQ(second->PooledSmallIcons(), 1u) << "once, however often";
  // If the second release had queued the group again, both calls would return it. With one entry,
  // the first call empties the pool and the second has to make a new group.
  EXPECT_EQ(second->GetSmallIcon(), mine);
  EXPECT_NE(second->GetSmallIcon(), mine);
}

TEST_F(TopIconsRootTest, AnIndicatorDestroyedWhileWaitingIsNeverHandedOut) {
  TopIconsRoot* root = MakeRoot("Top Icons", 2);
  TopIcons* a = root->GetSmallIcon();
  root->Release(a);  // a waits behind the other pre-warmed one
  // Call the other pre-warmed group x. After a is taken and released the queue is x, a, so this
  // call returns x, and releasing it leaves a, x. Destroying a then puts a dead element at the
  // front, which the next request must pass over to reach x.
  TopIcons* other = root->GetSmallIcon();
  root->Release(other);
  scene.Destroy(a->sceneObject());
  TopIcons* next = root->GetSmallIcon();
  EXPECT_EQ(next, other);
  EXPECT_TRUE(next->IsAlive());
}

TEST_F(TopIconsRootTest, WithoutTemplatesItHandsOutNothingAndSaysSo) {
  engine::SceneObject* o = scene.CreateObject("Bare Root");
  // Added to an active object, so the root starts with neither template set.
  auto* root = o->AddComponent<TopIconsRoot>();
  engine::LogCapture log;
  EXPECT_EQ(root->GetSmallIcon(), nullptr);
  EXPECT_EQ(root->GetBigIcon(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GenericPool:: No template to make an element from"));
  EXPECT_EQ(o->ChildCount(), 0u);
}
