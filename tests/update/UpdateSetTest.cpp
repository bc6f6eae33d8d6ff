#include "update/UpdateSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

namespace {

using UpdateSys::UpdateSet;

std::vector<int*> LiveItems(const UpdateSet<int>& set) {
  std::vector<int*> out;
  for (int* p : set.Items())
    if (p != nullptr) out.push_back(p);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(UpdateSet, MatchesAnOrderedSetUnderRandomChurn) {
  // Many objects coming and going is what stresses the probing and the
  // backward-shift deletion; a lost or duplicated entry shows up here.
  std::vector<int> storage(3000);
  std::set<int*> reference;
  UpdateSet<int> set;
  std::mt19937 rng(7);
  for (int step = 0; step < 60000; ++step) {
    int* item = &storage[rng() % storage.size()];
    const int op = static_cast<int>(rng() % 10);
    if (op < 6) {
      EXPECT_EQ(set.Add(item), reference.insert(item).second);
    } else if (op < 9) {
      EXPECT_EQ(set.Remove(item), reference.erase(item) == 1);
    } else if (step % 997 == 0) {
      set.Clear();
      reference.clear();
    }
    ASSERT_EQ(set.Size(), reference.size()) << "step " << step;
  }
  EXPECT_EQ(LiveItems(set), std::vector<int*>(reference.begin(), reference.end()));
  for (int& value : storage) EXPECT_EQ(set.Contains(&value), reference.count(&value) == 1);
}

TEST(UpdateSet, RemovalsDuringAWalkNeitherSkipNorRepeatTheOthers) {
  std::array<int, 8> storage{};
  UpdateSet<int> set;
  for (int& v : storage) set.Add(&v);
  // Walk and, at each visited item, remove one item already visited and one
  // not yet visited; every item still present when reached is visited once.
  std::vector<int*> visited;
  set.BeginWalk();
  for (std::size_t i = 0; i < set.Items().size(); ++i) {
    int* item = set.Items()[i];
    if (item == nullptr) continue;
    visited.push_back(item);
    if (visited.size() == 3) {
      set.Remove(visited[0]);
      set.Remove(set.Items()[set.Items().size() - 1]);  // the last, not yet reached
    }
  }
  set.EndWalk();
  EXPECT_EQ(visited.size(), 7u);
  std::sort(visited.begin(), visited.end());
  EXPECT_EQ(std::adjacent_find(visited.begin(), visited.end()), visited.end()) << "an item was visited twice";
  // After the walk the holes are closed and the index still finds everyone.
  EXPECT_EQ(set.Size(), 6u);
  EXPECT_EQ(set.Items().size(), 6u);
  for (int* p : set.Items()) {
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(set.Remove(p));
  }
  EXPECT_TRUE(set.Empty());
}

TEST(UpdateSet, NullIsNeverAdded) {
  UpdateSet<int> set;
  EXPECT_FALSE(set.Add(nullptr));
  EXPECT_FALSE(set.Remove(nullptr));
  EXPECT_TRUE(set.Empty());
}

}  // namespace
