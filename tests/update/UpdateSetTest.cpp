#include "update/UpdateSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

namespace {

using UpdateSys::SetRole;
using UpdateSys::SetSlots;
using UpdateSys::UpdateSet;

// What the sets hold: the slots are all an item needs to be in them.
struct Item {
  SetSlots updateSetSlots_;
};

std::vector<Item*> Walked(UpdateSet<Item>& set) {
  std::vector<Item*> out;
  set.ForEach([&](Item* p) { out.push_back(p); });
  return out;
}

// The order the scheduler has always walked in: appended at the end, and a
// removal outside a walk moves the last item into the freed place.
struct SwapRemoveModel {
  std::vector<Item*> items;
  bool Add(Item* p) {
    if (std::find(items.begin(), items.end(), p) != items.end()) return false;
    items.push_back(p);
    return true;
  }
  bool Remove(Item* p) {
    auto it = std::find(items.begin(), items.end(), p);
    if (it == items.end()) return false;
    *it = items.back();
    items.pop_back();
    return true;
  }
};

TEST(UpdateSet, KeepsTheSwapRemovalOrderUnderRandomChurnInThreeSetsAtOnce) {
  // One item in the three sets of a pass at once, each with its own slot in
  // it: a slot written by the wrong set, or not moved with its item, shows up
  // as a lost item, a duplicate or an item out of its order.
  std::vector<Item> storage(3000);
  UpdateSet<Item> registry(SetRole::Registry), insert(SetRole::Insert), remove(SetRole::Remove);
  std::array<UpdateSet<Item>*, 3> sets{&registry, &insert, &remove};
  std::array<SwapRemoveModel, 3> models;
  std::mt19937 rng(7);
  for (int step = 0; step < 60000; ++step) {
    const std::size_t which = rng() % 3;
    Item* item = &storage[rng() % storage.size()];
    const int op = static_cast<int>(rng() % 10);
    if (op < 6) {
      ASSERT_EQ(sets[which]->Add(item), models[which].Add(item)) << "step " << step;
    } else if (op < 9) {
      ASSERT_EQ(sets[which]->Remove(item), models[which].Remove(item)) << "step " << step;
    } else if (step % 97 == 0) {
      // A cleared set leaves its old slots in the items; none may be believed.
      sets[which]->Clear();
      models[which].items.clear();
    }
    ASSERT_EQ(sets[which]->Size(), models[which].items.size()) << "step " << step;
  }
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(Walked(*sets[s]), models[s].items) << "set " << s;
    for (Item& i : storage) {
      const bool there = std::find(models[s].items.begin(), models[s].items.end(), &i) != models[s].items.end();
      ASSERT_EQ(sets[s]->Contains(&i), there) << "set " << s;
    }
  }
}

TEST(UpdateSet, RemovalsDuringAWalkNeitherSkipNorRepeatTheOthersAndKeepTheOrder) {
  std::array<Item, 8> storage{};
  UpdateSet<Item> set(SetRole::Registry);
  for (Item& v : storage) set.Add(&v);
  // Walk and, at the third item, remove one already visited and one not yet
  // visited; every item still present when reached is visited once.
  std::vector<Item*> visited;
  set.ForEach([&](Item* item) {
    visited.push_back(item);
    if (visited.size() == 3) {
      EXPECT_TRUE(set.Remove(visited[0]));
      EXPECT_TRUE(set.Remove(set.At(set.Slots() - 1)));  // the last, not yet reached
      EXPECT_FALSE(set.Contains(visited[0])) << "gone at once, not when the walk ends";
    }
  });
  EXPECT_EQ(visited, (std::vector<Item*>{&storage[0], &storage[1], &storage[2], &storage[3], &storage[4],
                                         &storage[5], &storage[6]}));
  // The gaps close in order, and each item's slot follows it: removing one
  // takes out that item and no neighbour.
  std::vector<Item*> left{&storage[1], &storage[2], &storage[3], &storage[4], &storage[5], &storage[6]};
  ASSERT_EQ(Walked(set), left);
  EXPECT_EQ(set.Slots(), 6u);
  std::mt19937 rng(3);
  SwapRemoveModel model{left};
  while (!model.items.empty()) {
    Item* gone = model.items[rng() % model.items.size()];
    EXPECT_TRUE(set.Remove(gone));
    model.Remove(gone);
    ASSERT_EQ(Walked(set), model.items);
  }
  EXPECT_TRUE(set.Empty());
}

TEST(UpdateSet, ASlotLeftByASetThatIsGoneIsNotBelieved) {
  // An object can outlive its world's scheduler and be registered in the
  // next one: the slot it kept names a place that now holds someone else.
  Item kept, other;
  {
    auto old = std::make_unique<UpdateSet<Item>>(SetRole::Registry);
    old->Add(&kept);
  }
  UpdateSet<Item> fresh(SetRole::Registry);
  fresh.Add(&other);  // at the slot `kept` still names
  EXPECT_FALSE(fresh.Contains(&kept));
  EXPECT_FALSE(fresh.Remove(&kept));
  EXPECT_TRUE(fresh.Add(&kept));
  EXPECT_TRUE(fresh.Remove(&other));
  EXPECT_EQ(Walked(fresh), std::vector<Item*>{&kept});
  EXPECT_TRUE(fresh.Contains(&kept)) << "moved into the freed slot, and its slot moved with it";
}

TEST(UpdateSet, NullIsNeverAdded) {
  UpdateSet<Item> set(SetRole::Insert);
  EXPECT_FALSE(set.Add(nullptr));
  EXPECT_FALSE(set.Remove(nullptr));
  EXPECT_FALSE(set.Contains(nullptr));
  EXPECT_TRUE(set.Empty());
}

}  // namespace
