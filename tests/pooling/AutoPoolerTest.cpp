// The auto pooler collects finished elements every few seconds of fixed
// steps, keeps collecting across a disable and enable, survives an element
// that throws, and asks again before it reclaims.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "pooling/AutoPooler.h"
#include "pooling/GenericPooler.h"
#include "pooling/PoolingExt.h"
#include "pooling/PoolTestElements.h"

using Pooling::AutoPooler;
using Pooling::PoolingExt;
using pooltest::Coin;

namespace {

// Runs the auto pooler by dispatching fixed steps by hand and counts how often its elements are
// decommissioned. TakeCoin borrows an element and sets whether it reports itself finished;
// FixedSteps lets the pooler's timer add up until a check gathers the finished elements and
// decommissions them in turn. A generic pooler stands in the same scene, so that a request or
// return that went to the wrong pooler would show.
struct AutoPoolerTest : ::testing::Test {
  engine::Scene& scene = engine::Scene::Current();
  Pooling::GenericPooler* generic = pooltest::MakePooler<Pooling::GenericPooler>("Generic Pools");
  AutoPooler* pooler = pooltest::MakePooler<AutoPooler>("Pools");
  engine::SceneObject* coinTemplate = pooltest::Template<Coin>("Coin");

  // The step counts below hold only for this step length: 251 additions of 0.02 in float are the
  // first to reach 5.
  void SetUp() override { ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f); }

  Coin* TakeCoin(bool finished) {
    Coin* coin = PoolingExt::AutoPool<Coin>(coinTemplate);
    coin->finished = finished;
    return coin;
  }
  static void FixedSteps(int count) {
    for (int i = 0; i < count; ++i) engine::Dispatcher::Run(engine::DispatchPhase::FixedStep);
  }
};

}  // namespace

TEST_F(AutoPoolerTest, ChecksOnTheStepAtWhichFiveSecondsHaveAddedUpInSinglePrecision) {
  Coin* done = TakeCoin(true);
  Coin* busy = TakeCoin(false);
  FixedSteps(250);  // 4.999996 s summed in float
  EXPECT_EQ(done->decommissions, 0);
  EXPECT_GT(pooler->Timer(), 4.99f);
  FixedSteps(1);
  EXPECT_EQ(done->decommissions, 1) << "the 251st step reaches 5 s";
  EXPECT_FALSE(done->IsCommissioned());
  EXPECT_EQ(pooler->FindPool(coinTemplate)->AvailableElementsCount(), 1) << "back in the auto pooler's own pool";
  EXPECT_EQ(busy->decommissions, 0) << "an element still at work is left alone";
  EXPECT_TRUE(busy->IsCommissioned());
  // The timer starts again from zero, and whatever the sum had beyond the interval is not carried
  // over.
  EXPECT_EQ(pooler->Timer(), 0.0f);
}

TEST_F(AutoPoolerTest, ItsOwnCopiesUseTheAutoPoolAndGoBackToIt) {
  Coin* coin = TakeCoin(false);
  EXPECT_TRUE(coin->UsesAutoPool());
  coin->Decommission();
  EXPECT_EQ(pooler->FindPool(coinTemplate)->AvailableElementsCount(), 1);
  EXPECT_EQ(generic->FindPool(coinTemplate), nullptr) << "the generic pooler never saw it";
}

TEST_F(AutoPoolerTest, CollectionGoesOnAfterADisableAndEnable) {
  Coin* done = TakeCoin(true);
  // These 100 steps and the 150 after the pause make 250, one short of a check. The 10 disabled
  // steps would have tipped the sum over had they counted.
  FixedSteps(100);
  pooler->SetEnabled(false);
  FixedSteps(10);  // disabled: the routine ends and no time adds up
  pooler->SetEnabled(true);
  FixedSteps(150);
  EXPECT_EQ(done->decommissions, 0);
  FixedSteps(1);
  EXPECT_EQ(done->decommissions, 1) << "collection restarted on enable, timer kept";
}

TEST_F(AutoPoolerTest, ADisableAndEnableWithinOneStepLeavesOneCollectionRunning) {
  Coin* done = TakeCoin(true);
  FixedSteps(100);
  pooler->SetEnabled(false);
  pooler->SetEnabled(true);
  // With two routines the timer would have counted 100 + 2 x 150 = 400 steps by now, well past the
  // 251 needed.
  FixedSteps(150);
  EXPECT_EQ(done->decommissions, 0) << "two routines would have added the time up twice";
  FixedSteps(1);
  EXPECT_EQ(done->decommissions, 1);
}

TEST_F(AutoPoolerTest, AThrowingElementIsLoggedAndTheNextCheckStartsWithAnEmptyCache) {
  pooler->MoveBackToPoolEachX = 0.02f;  // a check every step
  Coin* thrower = TakeCoin(true);
  Coin* other = TakeCoin(true);
  // Elements are reclaimed in the order they were taken, so the throw comes before other has its
  // turn.
  thrower->throwOnceOnDecommission = true;
  engine::LogCapture log;
  FixedSteps(1);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AutoPooler:: (Pools)  Internal object error thrown: boom"));
  EXPECT_EQ(other->decommissions, 0) << "the rest of that check is skipped";
  FixedSteps(1);
  // The call that threw was counted as well, and the next check tried again because the coin was
  // still finished and in use.
  EXPECT_EQ(thrower->decommissions, 2);
  EXPECT_EQ(other->decommissions, 1) << "left-overs of the failed check are not reclaimed a second time";
  EXPECT_FALSE(thrower->IsCommissioned());
  EXPECT_FALSE(other->IsCommissioned());
}

TEST_F(AutoPoolerTest, AnElementIsAskedAgainJustBeforeItIsReclaimed) {
  Coin* first = TakeCoin(true);
  Coin* second = TakeCoin(true);
  first->unfinishOnDecommission = second;  // reclaiming the first puts the second back to work
  Coin* third = TakeCoin(true);
  // All three coins are finished when the check begins, so second is spared only because the
  // question is put again at its turn.
  FixedSteps(251);
  EXPECT_EQ(first->decommissions, 1);
  EXPECT_EQ(second->decommissions, 0) << "no longer finished when its turn came";
  EXPECT_TRUE(second->IsCommissioned());
  EXPECT_EQ(third->decommissions, 1);
}

TEST_F(AutoPoolerTest, AnElementDestroyedByAnEarlierReclaimIsSkipped) {
  Coin* first = TakeCoin(true);
  Coin* second = TakeCoin(true);
  // When first destroys it, second is already in line for the same check, so its entry has to be
  // tested for life before it is used.
  first->destroyOnDecommission = second->sceneObject();
  FixedSteps(251);
  EXPECT_EQ(first->decommissions, 1);
  EXPECT_EQ(second->decommissions, 0) << "gone by its turn";
}
