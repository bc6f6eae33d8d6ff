// Cloning templates and destroying objects.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "support/Frames.h"

using engine::Handle;
using engine::Scene;
using engine::SceneObject;

namespace {

// The hook counters go back to zero in SetUp. g_liveInstances does not, so the tests take its
// value beforehand and compare the difference.
int g_created = 0;
int g_destroyedHooks = 0;
int g_liveInstances = 0;

// Counts the objects alive that hold one, copies included.
struct LiveCount {
  LiveCount() { ++g_liveInstances; }
  // A copy is one more object that will be destroyed later, so it counts too. Assignment makes no
  // object and leaves the count alone.
  LiveCount(const LiveCount&) { ++g_liveInstances; }
  LiveCount& operator=(const LiveCount&) = default;
  ~LiveCount() { --g_liveInstances; }
};

class Link : public engine::Component {
  ENGINE_COMPONENT(Link)
 public:
  LiveCount live;
  Handle<SceneObject> target;
  std::vector<Handle<Link>> others;
  int value = 0;

 protected:
  void OnCreate() override { ++g_created; }
  void OnDestroy() override { ++g_destroyedHooks; }
};

class CloneDestroyTest : public ::testing::Test {
 protected:
  void SetUp() override { g_created = g_destroyedHooks = 0; }
  // The tests share one scene through Current(), so objects left by one would still be there for
  // the next.
  void TearDown() override { Scene::Current().Clear(); }
  Scene& scene = Scene::Current();
};

}  // namespace

TEST_F(CloneDestroyTest, CloneRemapsHandlesInsideTheTreeAndKeepsOutsideOnes) {
  SceneObject* outside = scene.CreateObject("outside");
  SceneObject* tmpl = scene.CreateObject("template");
  // Deactivated before any component is added, which is why g_created is still 0 after both
  // AddComponent calls.
  tmpl->SetActive(false);
  SceneObject* part = scene.CreateObject("part", tmpl);
  SceneObject* hiddenPart = scene.CreateObject("hiddenPart", tmpl);
  hiddenPart->SetActive(false);
  auto* rootLink = tmpl->AddComponent<Link>();
  auto* partLink = part->AddComponent<Link>();
  // Three handle cases: into the tree, into the tree from within a vector, and out of the tree.
  rootLink->target = part;
  rootLink->others = {partLink};
  rootLink->value = 7;
  partLink->target = outside;
  EXPECT_EQ(g_created, 0);

  SceneObject* copy = scene.Clone(*tmpl, nullptr);
  EXPECT_FALSE(copy->activeSelf()) << "the copy keeps the template's active flag";
  EXPECT_EQ(g_created, 0) << "an inactive copy runs no hooks";
  copy->SetActive(true);
  // Activating the copy runs OnCreate for its two Links; hiddenPart carries none.
  EXPECT_EQ(g_created, 2);

  auto* copyRoot = copy->GetComponent<Link>();
  SceneObject* copyPart = copy->FindDescendant("part");
  ASSERT_NE(copyRoot, nullptr);
  ASSERT_NE(copyPart, nullptr);
  EXPECT_NE(copyPart, part);
  EXPECT_EQ(copyRoot->target.Get(), copyPart);
  ASSERT_EQ(copyRoot->others.size(), 1u);
  EXPECT_EQ(copyRoot->others[0].Get(), copyPart->GetComponent<Link>());
  EXPECT_EQ(copyPart->GetComponent<Link>()->target.Get(), outside) << "handles out of the tree stay";
  EXPECT_EQ(copyRoot->value, 7);
  // The part's own flag is off, so activating the root of the copy must not turn it on.
  EXPECT_FALSE(copy->FindDescendant("hiddenPart")->activeSelf());
  EXPECT_EQ(rootLink->target.Get(), part) << "the original is untouched";
}

TEST_F(CloneDestroyTest, AnInactiveCopyOfAnActiveTemplateRunsNoHooksUntilActivated) {
  SceneObject* tmpl = scene.CreateObject("template");
  SceneObject* part = scene.CreateObject("part", tmpl);
  tmpl->AddComponent<Link>()->target = part;
  part->AddComponent<Link>();
  // Both hooks of the active template have run, so the counts below start from 2: still 2 after
  // the clone, 4 once the copy is activated.
  ASSERT_EQ(g_created, 2);
  SceneObject* holder = scene.CreateObject("holder");

  SceneObject* copy = scene.Clone(*tmpl, holder, false);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(copy->FindDescendant("part")->activeSelf()) << "only the copy's own flag is cleared";
  EXPECT_EQ(g_created, 2) << "no hook ran for the copy";
  EXPECT_EQ(copy->GetParent(), holder);
  EXPECT_EQ(copy->GetComponent<Link>()->target.Get(), copy->FindDescendant("part")) << "handles are remapped as usual";
  EXPECT_TRUE(tmpl->activeSelf()) << "the template keeps its flag";
  copy->SetActive(true);
  EXPECT_EQ(g_created, 4);
}

TEST_F(CloneDestroyTest, ADestroyedObjectReadsEmptyAtOnceAndIsReleasedAtTheEndOfTheFrame) {
  SceneObject* o = scene.CreateObject("doomed");
  SceneObject* child = scene.CreateObject("child", o);
  child->AddComponent<Link>();
  Handle<SceneObject> h(o);
  Handle<SceneObject> hc(child);
  // Taken after the child's Link exists, so releasing the subtree must lower the count by exactly
  // one.
  int before = g_liveInstances;

  scene.Destroy(o);
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc) << "the subtree goes with it";
  EXPECT_FALSE(child->activeInHierarchy()) << "deactivated at once";
  // The hook waits for the end of the frame together with the memory, although the handles already
  // read empty.
  EXPECT_EQ(g_destroyedHooks, 0);
  EXPECT_EQ(g_liveInstances, before) << "memory stays until the end of the frame";

  testing_support::RunFrames(1);
  EXPECT_EQ(g_destroyedHooks, 1);
  EXPECT_EQ(g_liveInstances, before - 1);
  EXPECT_EQ(scene.Find("doomed", true), nullptr);
}

TEST_F(CloneDestroyTest, DestroyingAParentAndItsChildInOneFrameFreesBothOnce) {
  SceneObject* parent = scene.CreateObject("parent");
  SceneObject* child = scene.CreateObject("child", parent);
  parent->AddComponent<Link>();
  child->AddComponent<Link>();
  int before = g_liveInstances;
  // The child is destroyed by itself and again as part of its parent's subtree, and the parent is
  // destroyed twice. There are two Links, so two hooks and a drop of two show that repeated
  // requests free nothing a second time.
  scene.Destroy(child);
  scene.Destroy(parent);
  scene.Destroy(parent);
  testing_support::RunFrames(1);
  EXPECT_EQ(g_destroyedHooks, 2);
  EXPECT_EQ(g_liveInstances, before - 2);
}
