// The lock-free pool of plain objects and the pooled collections built on it.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "pooling/ObjectPool.h"
#include "pooling/collections/PooledDictionary.h"
#include "pooling/collections/PooledHashSet.h"

using Utility::ObjectPool;
using Utility::Collections::PooledDictionary;
using Utility::Collections::PooledHashSet;

namespace {

// Counts how many exist, so a dropped instance that leaked would show.
struct Counted {
  // Shared by all instances and atomic, because the threaded test creates and deletes them
  // concurrently.
  static inline std::atomic<int> alive{0};
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

// The factory counts what it makes while Counted tracks what still exists. A test's pool is a
// local, so it is gone before TearDown checks that nothing is left alive.
struct ObjectPoolTest : ::testing::Test {
  std::atomic<int> made{0};  // the factory may run on several threads
  // Captures the fixture, so a pool using this factory must not outlive the test.
  ObjectPool<Counted>::Factory factory = [this] {
    ++made;
    return new Counted();
  };
  void SetUp() override { Counted::alive = 0; }
  void TearDown() override { EXPECT_EQ(Counted::alive, 0) << "every instance was deleted in the end"; }
};

}  // namespace

TEST_F(ObjectPoolTest, AnEmptyPoolCallsTheFactoryAndAFreedInstanceComesBack) {
  ObjectPool<Counted> pool(factory, 4);
  Counted* a = pool.Allocate();
  EXPECT_EQ(made, 1);
  pool.Free(a);
  EXPECT_EQ(pool.Allocate(), a) << "the very same instance";
  EXPECT_EQ(made, 1);
  // An instance that has been taken belongs to the taker, and the pool deletes only idle ones.
  // Without this, TearDown would find one still alive.
  delete a;
}

TEST_F(ObjectPoolTest, HoldsAtMostItsSizeAndDeletesWhatAFullPoolIsGiven) {
  // Sizes below 1 still hold one instance: with 0, two are freed and one is kept. With size 4, six
  // are freed, four stay and two are deleted.
  struct Case {
    int size, freed, kept;
  } cases[] = {{1, 2, 1}, {4, 6, 4}, {0, 2, 1}, {-5, 3, 1}, {128, 129, 128}};
  for (const Case& c : cases) {
    {
      ObjectPool<Counted> pool(factory, c.size);
      std::vector<Counted*> out;
      // All are taken before the first is freed, so the factory makes as many different instances
      // as the row needs.
      for (int i = 0; i < c.freed; ++i) out.push_back(pool.Allocate());
      for (Counted* o : out) pool.Free(o);
      EXPECT_EQ(pool.IdleCount(), c.kept) << "size " << c.size;
      EXPECT_EQ(Counted::alive, c.kept) << "size " << c.size << ": the dropped ones are deleted, not leaked";
      EXPECT_EQ(pool.Allocate(), out.front()) << "size " << c.size << ": the first one freed is kept";
      // The check above took this one out again, so the test has to delete it; the pool deletes
      // the rest at the closing brace.
      delete out.front();
    }
    EXPECT_EQ(Counted::alive, 0) << "size " << c.size << ": the pool deletes its idle instances";
  }
}

TEST_F(ObjectPoolTest, DefaultSizeIsTwiceTheProcessors) {
  ObjectPool<Counted> pool(factory);
  // hardware_concurrency may return 0 when the number is unknown; it then counts as 1, giving a
  // size of 2.
  EXPECT_EQ(pool.Size(), 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

TEST_F(ObjectPoolTest, TakersOnSeveralThreadsNeverShareAnInstance) {
  ObjectPool<Counted> pool(factory, 8);
  // Fills the pool to its size of 8 with instances the test knows, so each can have its own holder
  // counter.
  std::vector<Counted*> seeded;
  for (int i = 0; i < 8; ++i) seeded.push_back(new Counted());
  for (Counted* s : seeded) pool.Free(s);
  made = 0;

  constexpr int kThreads = 4, kRounds = 20000;
  std::atomic<int> clashes{0};
  std::vector<std::atomic<int>> holders(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int r = 0; r < kRounds; ++r) {
        Counted* c = pool.Allocate();
        // fetch_add returns the earlier count, so anything but 0 means another thread holds the
        // same instance at this moment.
        for (std::size_t i = 0; i < seeded.size(); ++i)
          if (seeded[i] == c && holders[i].fetch_add(1) != 0) ++clashes;
        // The hold must end before Free: once the instance is back in the pool, another thread may
        // take it and would see a count that is not yet 0.
        for (std::size_t i = 0; i < seeded.size(); ++i)
          if (seeded[i] == c) holders[i].fetch_sub(1);
        pool.Free(c);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(clashes, 0);
  EXPECT_LE(pool.IdleCount(), 8);
  // Anything the threads made beyond the pool's size was deleted when freed.
  EXPECT_EQ(Counted::alive, pool.IdleCount());
}

TEST(PooledHashSet, ADisposedSetComesBackEmptyFromTheNextTake) {
  auto* set = PooledHashSet<int>::GetInstance();
  set->insert({1, 2, 3});
  set->Dispose();
  auto* again = PooledHashSet<int>::GetInstance();
  EXPECT_EQ(again, set);
  EXPECT_TRUE(again->empty());
  again->Free();
}

TEST(PooledHashSet, AScopedTakeIsGivenBackWhenItGoes) {
  PooledHashSet<int>* seen = nullptr;
  {
    auto scoped = PooledHashSet<int>::GetScoped();
    scoped->insert(7);
    // Kept only to compare addresses; the set goes back to the pool when scoped ends.
    seen = scoped.get();
  }
  EXPECT_EQ(PooledHashSet<int>::PoolInstance().IdleCount(), 1);
  auto* next = PooledHashSet<int>::GetInstance();
  EXPECT_EQ(next, seen);
  EXPECT_EQ(next->count(7), 0u);
  next->Free();
}

TEST(PooledHashSet, GivingASetBackTwiceIsALoggedNoOpAndTwoTakersGetTwoSets) {
  auto* set = PooledHashSet<int>::GetInstance();
  set->Free();
  engine::LogCapture log;
  set->Free();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PooledHashSet:: Given back while already in its pool"));
  EXPECT_EQ(PooledHashSet<int>::PoolInstance().IdleCount(), 1) << "in one slot only";
  // Had the second Free filled another slot, both of these takes would return the same set.
  auto* first = PooledHashSet<int>::GetInstance();
  auto* second = PooledHashSet<int>::GetInstance();
  EXPECT_NE(first, second);
  first->Free();
  second->Free();
}

TEST(PooledHashSet, TheSharedPoolKeepsAHundredAndTwentyEightAndIsPerWorld) {
  std::vector<PooledHashSet<int>*> sets;
  // All 129 are held at once, so no set can be reused and the pool really is offered one more than
  // it keeps.
  for (int i = 0; i < PooledHashSet<int>::BasePoolSize + 1; ++i) sets.push_back(PooledHashSet<int>::GetInstance());
  for (auto* s : sets) s->Free();  // the 129th is deleted by the full pool
  EXPECT_EQ(PooledHashSet<int>::PoolInstance().IdleCount(), 128);

  engine::World other;
  // Makes the other world current until the end of the test. Declared after it, so the scope ends
  // before that world is destroyed.
  engine::World::Scope current(other);
  EXPECT_EQ(PooledHashSet<int>::PoolInstance().IdleCount(), 0) << "another world, another pool";
}

TEST(PooledHashSet, UsesTheComparerItsPoolWasMadeWith) {
  // Hash and equality both divide by 10, as they must: values that compare equal need equal
  // hashes.
  struct ByTens {
    std::size_t operator()(int v) const { return std::hash<int>{}(v / 10); }
  };
  struct SameTen {
    bool operator()(int a, int b) const { return a / 10 == b / 10; }
  };
  auto pool = PooledHashSet<int, ByTens, SameTen>::CreatePool();
  auto* set = pool->Allocate();
  set->insert({11, 12, 25});
  // 11 and 12 both divide to 1 and count as the same value, while 25 divides to 2, so two entries
  // remain.
  EXPECT_EQ(set->size(), 2u);
  // The set returns to the pool it was allocated from, as that pool's idle count shows.
  set->Free();
  EXPECT_EQ(pool->IdleCount(), 1);
}

TEST(PooledDictionary, ComesBackEmptyAndIsGivenBackOnce) {
  auto* map = PooledDictionary<int, int>::GetInstance();
  (*map)[3] = 9;
  map->Dispose();
  engine::LogCapture log;
  map->Dispose();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PooledDictionary:: Given back while already in its pool"));
  // The second Dispose must not have harmed the waiting map: it comes out once, empty, and goes
  // back when the scope ends.
  auto scoped = PooledDictionary<int, int>::GetScoped();
  EXPECT_EQ(scoped.get(), map);
  EXPECT_TRUE(scoped->empty());
}
