// One pool on its own, as the indicator roots and the visitor queue own
// theirs: identities, copies, trimming, mixed kinds, which of a pool and its
// elements may go first, the order of the available queue and the
// commissioned flag beside the pool's bookkeeping.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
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

// Works a pool directly, with no pooler around it. Take and InitializeObjects make elements,
// ReturnToPool and AddAvailable put them at the back of the waiting queue, and RemoveFromPool or
// destruction takes them out. An element belongs to one pool at most, and element and pool each
// know the other, so several tests end one side first and check that the other has let go.
// Available lists the queue from front to back, which lets tests compare its exact order.
struct GenericPoolTest : ::testing::Test {
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject* coinTemplate = pooltest::Template<Coin>("Coin");
  engine::SceneObject* holder = scene.CreateObject("Holder");

  // The front of the queue comes first. The cast does no checking, so the pool passed in may hold
  // only Coins; the mixed pool below is not listed this way.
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
    // Makes the other world current until the block ends. The pool declared after it is destroyed
    // first, while its own world is still the current one.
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
  // Local positions are compared: a copy under the holder at (10, 0, 0) keeps the local (1, 2, 3)
  // and is not shifted to make up for the holder.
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
  // The busy coin was taken before these were made and stays outside the queue, so trimming acts
  // on four waiting coins: TrimTo(1) destroys three and keeps the front one.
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
  // Filing moves the coin: the first pool forgets it, and both its owner pointer and its pool
  // number change to the second. A coin left in both pools could be handed out twice.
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
  // The kind is tested before the element leaves the queue. Were the Spark taken off first, a
  // refused request would lose it.
  EXPECT_EQ(pool.PoolFirst<Coin>(), nullptr) << "the next one is a Spark";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "are not of the type asked for"));
  EXPECT_EQ(pool.AvailableElementsCount(), 1) << "and it stays where it was";
  EXPECT_NE(pool.PoolFirst<pooltest::Spark>(), nullptr);
}

TEST_F(GenericPoolTest, APoolThatGoesFirstLetsGoOfItsElements) {
  auto pool = std::make_unique<GenericPool>(coinTemplate);
  Coin* taken = pool->Take<Coin>();
  pool->InitializeObjects(2, false);
  // The pool dies while its elements live on. It has to clear their owner pointers, since an
  // element freed later would otherwise reach into deleted memory.
  pool.reset();
  EXPECT_EQ(taken->OwningPool(), nullptr);
  scene.Destroy(taken->sceneObject());
  testing_support::RunFrames(1);  // freeing an element of a gone pool touches nothing
}

TEST_F(GenericPoolTest, ElementsThatGoFirstLeaveThePool) {
  GenericPool pool(coinTemplate, holder);
  Coin* taken = pool.Take<Coin>();
  pool.InitializeObjects(3, false);
  // The middle one of three, so the gap opens inside the queue and not at its front. Of four
  // elements, destroying this one and the taken one leaves two.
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

// Takes, give-backs (once and twice), removals from anywhere and re-filings
// in a long seeded mix, checked step by step against a plain queue: the
// available ring wraps and grows many times over, with its head anywhere.
TEST_F(GenericPoolTest, TheAvailableQueueMatchesAPlainQueueThroughWrapsGrowthAndRemovals) {
  GenericPool pool(coinTemplate, holder);
  pool.InitializeObjects(3, false);
  const std::vector<Coin*> made = Available(pool);
  // The model starts with the pool's own order and from then on follows plain rules: take from the
  // front, give back at the back, remove from any place.
  std::deque<Coin*> model(made.begin(), made.end());
  std::vector<Coin*> inUse, loose;
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t n) {
    // Unsigned arithmetic wraps, which serves as the generator's modulus. The low bits of such a
    // generator repeat in short cycles, so the shift drops eight of them before the remainder is
    // taken.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  engine::LogCapture log;
  for (int step = 0; step < 2000; ++step) {
    // Of the ten values, four take, four give back, one forgets and one files again. When the list
    // an operation needs is empty, nothing happens in that step, but the comparisons below still
    // run.
    const std::uint32_t op = next(10);
    if (op < 4) {  // take; a new copy only when none waits
      Coin* expected = model.empty() ? nullptr : model.front();
      Coin* got = pool.Take<Coin>();
      ASSERT_NE(got, nullptr) << "step " << step;
      if (expected != nullptr) {
        ASSERT_EQ(got, expected) << "step " << step << ": oldest given back comes out first";
        model.pop_front();
      }
      ASSERT_TRUE(got->IsCommissioned());
      inUse.push_back(got);
    } else if (op < 8 && !inUse.empty()) {  // give back, sometimes twice
      const std::size_t i = next(static_cast<std::uint32_t>(inUse.size()));
      Coin* c = inUse[i];
      inUse.erase(inUse.begin() + static_cast<std::ptrdiff_t>(i));
      ASSERT_TRUE(pool.ReturnToPool(*c));
      // The model gets the coin once whether or not this runs, so a pool that queued it twice
      // would fail the comparison at the end of the step.
      if (op == 7) {
        ASSERT_TRUE(pool.ReturnToPool(*c)) << "step " << step << ": a second give-back is harmless";
      }
      ASSERT_FALSE(c->IsCommissioned());
      model.push_back(c);
    } else if (op == 8 && !model.empty()) {  // forget one that waits, from anywhere in line
      const std::size_t i = next(static_cast<std::uint32_t>(model.size()));
      Coin* c = model[i];
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
      pool.RemoveFromPool(*c);
      ASSERT_FALSE(pool.Holds(*c));
      loose.push_back(c);
    } else if (op == 9 && !loose.empty()) {  // file a loose one again: it joins at the back
      Coin* c = loose.back();
      loose.pop_back();
      pool.AddAvailable(*c);
      model.push_back(c);
    }
    // Comparing the whole queue in each step points at the first step that goes wrong, instead of
    // at a symptom many steps later.
    ASSERT_EQ(Available(pool), std::vector<Coin*>(model.begin(), model.end())) << "step " << step;
    ASSERT_EQ(pool.InUseElementsCount(), static_cast<int>(inUse.size())) << "step " << step;
    for (Coin* c : inUse) ASSERT_TRUE(pool.IsInUse(*c)) << "step " << step;
  }
  EXPECT_GT(pool.GetTotalObjectCount(), 8) << "the ring had to grow";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(GenericPoolTest, IsCommissionedIsTheElementsOwnAndLeavesItsPlaceInThePoolAlone) {
  GenericPool pool(coinTemplate);
  Coin* coin = pool.Take<Coin>();
  coin->SetIsCommissioned(false);
  // Whether an element is in use is the pool's own record, while the flag belongs to the element.
  // Clearing the flag alone must not make the coin available, or it could be handed out while
  // someone still holds it.
  EXPECT_TRUE(pool.IsInUse(*coin)) << "still handed out";
  coin->SetIsCommissioned(true);
  EXPECT_TRUE(pool.IsInUse(*coin));
  EXPECT_TRUE(pool.ReturnToPool(*coin));
  EXPECT_FALSE(coin->IsCommissioned());
  EXPECT_FALSE(pool.IsInUse(*coin));
  EXPECT_EQ(pool.AvailableElementsCount(), 1);

  pool.RemoveFromPool(*coin);
  coin->SetIsCommissioned(true);
  EXPECT_TRUE(coin->IsCommissioned()) << "an element of no pool keeps its flag";
  EXPECT_EQ(coin->OwningPool(), nullptr);
  // AddToPool files the coin as handed out, unlike AddAvailable, which would put it in the waiting
  // queue.
  pool.AddToPool(*coin);
  EXPECT_TRUE(coin->IsCommissioned()) << "filed as in use with its flag as it was";
  EXPECT_TRUE(pool.IsInUse(*coin));
  EXPECT_TRUE(pool.ReturnToPool(*coin));
  EXPECT_EQ(pool.PoolFirst<Coin>(), coin);
  EXPECT_FALSE(coin->IsCommissioned()) << "PoolFirst hands it out uncommissioned";
}

TEST_F(GenericPoolTest, ElementsOfADerivedKindTakenAsTheirBaseRunTheirOwnCommission) {
  engine::SceneObject* loudTemplate = pooltest::Template<pooltest::LoudCoin>("Loud Coin");
  GenericPool pool(loudTemplate);
  // A new copy, then one given back before and after its kind is known.
  for (int round = 0; round < 3; ++round) {
    Coin* coin = pool.Take<Coin>();
    ASSERT_NE(coin, nullptr);
    // Valid because the pool's template carries a LoudCoin, and so do the copies made from it.
    auto* loud = static_cast<pooltest::LoudCoin*>(coin);
    EXPECT_EQ(loud->loudCommissions, 1) << "round " << round;
    EXPECT_EQ(coin->commissions, 1) << "round " << round;
    pool.ReturnToPool(*coin);
    // Both counters are cleared after the give-back, because the next round gets the same copy and
    // again expects exactly one call.
    loud->loudCommissions = 0;
    coin->commissions = 0;
  }
  auto* exact = pool.Take<pooltest::LoudCoin>();
  EXPECT_EQ(exact->loudCommissions, 1) << "and when asked for as exactly its kind";
}
