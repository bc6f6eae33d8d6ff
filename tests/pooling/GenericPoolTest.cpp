// One pool on its own, as the indicator roots and the visitor queue own
// theirs: identities, copies, trimming, mixed kinds, and which of a pool and
// its elements may go first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "pooling/GenericPool.h"
#include "pooling/PoolTestElements.h"
#include "support/Frames.h"

using Pooling::GenericPool;
using pooltest::Coin;

namespace {

struct GenericPoolTest : ::testing::Test {
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject* coinTemplate = pooltest::Template<Coin>("Coin");
  engine::SceneObject* holder = scene.CreateObject("Holder");

  std::vector<Coin*> Available(const GenericPool& pool) {
    std::vector<Coin*> out;
    pool.ForEachAvailable([&](Pooling::IGenericPoolElement& e) { out.push_back(static_cast<Coin*>(&e)); });
    return out;
  }
};

}  // namespace

TEST_F(GenericPoolTest, IdentitiesAreUniqueInAWorldAndCountAfreshInAnother) {
  GenericPool a(coinTemplate), b(coinTemplate);
  const std::int32_t first = a.Id();
  EXPECT_NE(b.Id(), first);
  GenericPool copy(a);
  EXPECT_NE(copy.Id(), first) << "a copy is a pool of its own";
  EXPECT_NE(copy.Id(), b.Id());
  {
    engine::World other;
    engine::World::Scope current(other);
    GenericPool elsewhere;
    EXPECT_EQ(elsewhere.Id(), 1) << "numbers are the world's, not the process's";
  }
}

TEST_F(GenericPoolTest, ACopyIsANewEmptyPoolOfTheSameTemplateAndParent) {
  GenericPool pool(coinTemplate, holder);
  pool.InitializeObjects(2, false);
  GenericPool copy(pool);
  EXPECT_EQ(copy.GetTotalObjectCount(), 0);
  EXPECT_EQ(copy.Template.Get(), coinTemplate);
  EXPECT_EQ(copy.ElementParent.Get(), holder);
  EXPECT_EQ(pool.GetTotalObjectCount(), 2) << "the original keeps its elements";
}

TEST_F(GenericPoolTest, MakesCopiesUnderItsParentWithTheTemplatesPlacement) {
  coinTemplate->localPosition = {1.0f, 2.0f, 3.0f};
  holder->localPosition = {10.0f, 0.0f, 0.0f};
  GenericPool pool(coinTemplate, holder);
  Coin* taken = pool.Take<Coin>();
  pool.InitializeObjects(1, false);
  Coin* ahead = Available(pool).front();
  for (Coin* c : {taken, ahead}) {
    EXPECT_EQ(c->sceneObject()->GetParent(), holder);
    EXPECT_EQ(c->sceneObject()->localPosition, coinTemplate->localPosition);
  }
  EXPECT_TRUE(taken->sceneObject()->activeSelf());
  EXPECT_FALSE(ahead->sceneObject()->activeSelf());
  EXPECT_EQ(ahead->commissions, 0);
}

TEST_F(GenericPoolTest, TrimToKeepsTheOnesNextInLineAndLeavesInUseAlone) {
  GenericPool pool(coinTemplate);
  Coin* busy = pool.Take<Coin>();
  pool.InitializeObjects(4, glm::vec3(0.0f), false);
  const std::vector<Coin*> before = Available(pool);
  pool.TrimTo(1);
  EXPECT_EQ(Available(pool), std::vector<Coin*>{before.front()});
  EXPECT_FALSE(before[1]->IsAlive());
  EXPECT_TRUE(busy->IsAlive());
  EXPECT_TRUE(pool.IsInUse(*busy));
  pool.TrimTo(0);
  EXPECT_EQ(pool.AvailableElementsCount(), 1) << "a count below 1 changes nothing";
}

TEST_F(GenericPoolTest, AnElementFiledInAnotherPoolLeavesTheFirst) {
  GenericPool first(coinTemplate), second(coinTemplate);
  Coin* coin = first.Take<Coin>();
  second.AddAvailable(*coin);
  EXPECT_EQ(first.GetTotalObjectCount(), 0);
  EXPECT_EQ(coin->OwningPool(), &second);
  EXPECT_EQ(coin->PoolRef(), second.Id());
  engine::LogCapture log;
  EXPECT_FALSE(first.ReturnToPool(*coin));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(GenericPoolTest, APoolOfMixedKindsChecksEachElementItHandsOut) {
  engine::SceneObject* sparkTemplate = pooltest::Template<pooltest::Spark>("Spark");
  GenericPool pool(coinTemplate);
  pool.InitializeObjects(1, false);
  engine::SceneObject* spark = scene.Clone(*sparkTemplate, nullptr);
  pool.AddAvailable(*spark->GetComponent<pooltest::Spark>());  // queued after the coin
  ASSERT_NE(pool.PoolFirst<Coin>(), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(pool.PoolFirst<Coin>(), nullptr) << "the next one is a Spark";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "are not of the type asked for"));
  EXPECT_EQ(pool.AvailableElementsCount(), 1) << "and it stays where it was";
  EXPECT_NE(pool.PoolFirst<pooltest::Spark>(), nullptr);
}

TEST_F(GenericPoolTest, APoolThatGoesFirstLetsGoOfItsElements) {
  auto pool = std::make_unique<GenericPool>(coinTemplate);
  Coin* taken = pool->Take<Coin>();
  pool->InitializeObjects(2, false);
  pool.reset();
  EXPECT_EQ(taken->OwningPool(), nullptr);
  scene.Destroy(taken->sceneObject());
  testing_support::RunFrames(1);  // freeing an element of a gone pool touches nothing
}

TEST_F(GenericPoolTest, ElementsThatGoFirstLeaveThePool) {
  GenericPool pool(coinTemplate, holder);
  Coin* taken = pool.Take<Coin>();
  pool.InitializeObjects(3, false);
  Coin* waiting = Available(pool)[1];
  scene.Destroy(waiting->sceneObject());
  scene.Destroy(taken->sceneObject());
  testing_support::RunFrames(1);
  EXPECT_EQ(pool.GetTotalObjectCount(), 2);
  EXPECT_EQ(pool.AvailableElementsCount(), 2);
  EXPECT_FALSE(pool.HasInUseElements());
  Coin* a = pool.Take<Coin>();
  Coin* b = pool.Take<Coin>();
  EXPECT_TRUE(a && b && a != b && a->IsAlive() && b->IsAlive());
  scene.Destroy(holder);  // every element at once, with the pool still here
  testing_support::RunFrames(1);
  EXPECT_EQ(pool.GetTotalObjectCount(), 0);
}
