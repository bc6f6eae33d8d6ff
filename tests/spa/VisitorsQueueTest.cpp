// The visitor queue: recycled visitors first, oldest first; then fresh ones
// from its pool, made when the queue is created; and a level played for a
// long time makes no visitor or indicator after it was shown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "debug/Autoplay.h"
#include "engine/core/Scene.h"
#include "indicators/TopIconsRoot.h"
#include "indicators/UnlockBadgeRoot.h"
#include "spa/BasicVisitor.h"
#include "spa/VisitorsQueue.h"
#include "support/SpaWorld.h"

using namespace Spa;
using namespace Indicators;

namespace {

// Wires a VisitorsQueue by hand in the current scene. The tests judge pooling by counting the
// queue object's children, so the template and each copy parented there count, whether active or
// not.
struct VisitorsQueueTest : ::testing::Test {
  engine::Scene& scene = engine::Scene::Current();
  VisitorsQueue* queue = nullptr;
  engine::SceneObject* queueObject = nullptr;
  engine::SceneObject* spawn = nullptr;

  void SetUp() override {
    queueObject = scene.CreateObject("Visitors");
    // The queue object stays inactive until every field is set. The queue makes its visitors when
    // it comes alive, so it must already know its template, spawn point and count by then.
    queueObject->SetActive(false);
    engine::SceneObject* tmpl = scene.CreateObject("Visitor", queueObject);
    // Away from the spawn point on purpose: a copy that merely kept the template's position would
    // fail the position checks.
    tmpl->localPosition = {9.0f, 0.0f, 9.0f};
    spawn = scene.CreateObject("Spawn");
    spawn->localPosition = {-2.5f, 0.0f, -5.0f};
    queue = queueObject->AddComponent<VisitorsQueue>();
    queue->visitorTemplate = tmpl->AddComponent<BasicVisitor>();
    queue->spawnPoint = spawn;
    queue->exit = scene.CreateObject("Exit");
    queue->preWarmVisitors = 2;
    queueObject->SetActive(true);
  }
  std::size_t Visitors() const { return queueObject->ChildCount(); }
};

}  // namespace

TEST_F(VisitorsQueueTest, MakesItsVisitorsAheadInactiveAndHandsThemOutBeforeMakingAny) {
  EXPECT_EQ(Visitors(), 3u) << "the template and two made ahead";
  EXPECT_FALSE(queue->visitorTemplate->sceneObject()->activeSelf());
  EXPECT_EQ(queue->VisitorPool().AvailableElementsCount(), 2);

  BasicVisitor* a = VisitorsQueue::RequestVisitor();
  BasicVisitor* b = VisitorsQueue::RequestVisitor();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(Visitors(), 3u) << "no copy while the pool has one";
  for (BasicVisitor* v : {a, b}) {
    EXPECT_NE(v, queue->visitorTemplate.Get()) << "the template is never handed out";
    EXPECT_FALSE(v->sceneObject()->activeSelf()) << "the seat activates it";
    EXPECT_EQ(v->sceneObject()->GetPosition(), spawn->GetPosition());
    EXPECT_EQ(v->sceneObject()->GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(v->sceneObject()->GetParent(), queueObject) << "it belongs to the level";
  }
  // The two made ahead are both out and nothing was recycled, so this third request has to make a
  // copy: 3 children become 4.
  BasicVisitor* c = VisitorsQueue::RequestVisitor();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Visitors(), 4u) << "a dry pool makes one more";
  EXPECT_EQ(c->sceneObject()->GetPosition(), spawn->GetPosition());
}

TEST_F(VisitorsQueueTest, RecycledVisitorsComeBackOldestFirstBeforeFreshOnes) {
  BasicVisitor* a = VisitorsQueue::RequestVisitor();
  BasicVisitor* b = VisitorsQueue::RequestVisitor();
  // Made active first, so that the check after Enqueue shows the queue switching it off; visitors
  // are handed out inactive.
  a->sceneObject()->SetActive(true);
  // Returned in the opposite order to the one they were handed out in, so getting b and then a
  // proves the order of return decides.
  VisitorsQueue::Enqueue(b);
  VisitorsQueue::Enqueue(a);
  EXPECT_FALSE(a->sceneObject()->activeSelf());
  EXPECT_EQ(VisitorsQueue::RecycledCount(), 2u);
  EXPECT_EQ(VisitorsQueue::RequestVisitor(), b);
  EXPECT_EQ(VisitorsQueue::RequestVisitor(), a);
  EXPECT_EQ(Visitors(), 3u);
}

TEST_F(VisitorsQueueTest, ReStartDestroysTheRecycledOnesAndMakesNoSecondBatch) {
  std::vector<BasicVisitor*> out;
  // Two come from the pool and two are made on demand, which leaves five children: the template
  // and four visitors.
  for (int i = 0; i < 4; ++i) out.push_back(VisitorsQueue::RequestVisitor());
  for (int i = 0; i < 3; ++i) VisitorsQueue::Enqueue(out[i]);
  queue->ReStart();
  EXPECT_EQ(VisitorsQueue::RecycledCount(), 0u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(out[i]->IsAlive());
  EXPECT_TRUE(out[3]->IsAlive()) << "one out in the spa is not touched";
  EXPECT_EQ(VisitorsQueue::Instance(), queue);
  // Destroyed visitors stop being alive at once but stay children until this flush. Then 5 - 3
  // leaves 2; a second batch of two would show as 4.
  scene.FlushDestroyed();
  EXPECT_EQ(Visitors(), 2u) << "the template and the one out; the pool was not filled again";
}

namespace {

std::string ShippedLevel(const std::string& name) { return testing_support::ShippedLevelJson(name + ".json"); }

}  // namespace

// Takes each pool's total one frame into play and expects the same totals after a long run, so a
// single object made during play fails the test.
TEST(PoolsOfTheShippedLevels, PlayMakesNoVisitorNorIndicatorAfterTheLevelIsShown) {
  for (const char* name : {"01-morning-dew", "02-cedar-court", "03-honey-hall"}) {
    // Each level gets its own world, so pools and singletons start anew. The scope and the world
    // are declared before the spa and therefore outlive it.
    engine::World world;
    engine::World::Scope current(world);
    testing_support::SpaWorld spa({ShippedLevel(name)}, 11);
    spa.RunFrame();
    const int visitors = VisitorsQueue::Instance()->VisitorPool().GetTotalObjectCount();
    const int indicators = TopIconsRoot::Instance()->SmallIconPool().GetTotalObjectCount();
    const int tableBadges = TopIconsRoot::Instance()->BigIconPool().GetTotalObjectCount();
    const int priceBadges = UnlockBadgeRoot::Instance()->BadgePool().GetTotalObjectCount();
    // Guards against an empty pool, for which the unchanged total would prove nothing.
    ASSERT_GT(visitors, 0) << name;
    Debug::Autoplay::Start(0.05f);  // a quick player: the most visitors out at once
    // 1200 seconds at 60 frames a second is 72000 frames for each level.
    spa.RunSeconds(1200.0f);
    EXPECT_EQ(VisitorsQueue::Instance()->VisitorPool().GetTotalObjectCount(), visitors) << name;
    EXPECT_EQ(TopIconsRoot::Instance()->SmallIconPool().GetTotalObjectCount(), indicators) << name;
    EXPECT_EQ(TopIconsRoot::Instance()->BigIconPool().GetTotalObjectCount(), tableBadges) << name;
    EXPECT_EQ(UnlockBadgeRoot::Instance()->BadgePool().GetTotalObjectCount(), priceBadges) << name;
    // Unchanged totals would also come from a level where nothing happened; a table badge in use
    // shows visitors got that far.
    EXPECT_TRUE(TopIconsRoot::Instance()->BigIconPool().HasInUseElements()) << name << ": the level was played";
  }
}
