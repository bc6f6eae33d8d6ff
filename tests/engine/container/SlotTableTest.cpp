// The slot table's handles: live ones find their record, ended and foreign
// ones find nothing even once the slot holds another record, records stay
// put, and what a record held goes when it is released.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/container/SlotTable.h"

namespace {

using engine::SlotHandle;
using engine::SlotTable;

TEST(SlotTable, AHandleFindsItsRecordOnlyWhileTheRecordLives) {
  SlotTable<std::string> table;
  const SlotHandle a = table.Acquire();
  *table.Get(a) = "a";
  const SlotHandle b = table.Acquire();
  *table.Get(b) = "b";
  const std::string* whereB = table.Get(b);

  EXPECT_TRUE(table.Release(a));
  EXPECT_FALSE(table.Release(a));  // stale: changes nothing
  const SlotHandle c = table.Acquire();  // reuses a's slot
  EXPECT_EQ(c.index, a.index);
  EXPECT_NE(c.generation, a.generation);
  EXPECT_EQ(*table.Get(c), "");  // fresh, not what a left

  for (int i = 0; i < 100; ++i) table.Acquire();
  EXPECT_EQ(table.Get(b), whereB);  // records never move
  EXPECT_EQ(*table.Get(b), "b");

  const SlotHandle stale[] = {a, SlotHandle{}, SlotHandle{999, 1}, SlotHandle{b.index, b.generation + 1}};
  for (const SlotHandle& h : stale) {
    EXPECT_EQ(table.Get(h), nullptr) << h.index << "/" << h.generation;
    EXPECT_FALSE(table.Release(h));
  }
  EXPECT_EQ(table.Live(), 102u);
}

// A record whose end releases another record of the same table.
struct Chain {
  SlotTable<Chain>* table = nullptr;
  SlotHandle next;
  std::shared_ptr<int> held;
  Chain() = default;
  Chain(Chain&& o) noexcept : table(o.table), next(o.next), held(std::move(o.held)) { o.table = nullptr; }
  Chain& operator=(Chain&& o) noexcept {
    table = o.table;
    next = o.next;
    held = std::move(o.held);
    o.table = nullptr;
    return *this;
  }
  ~Chain() {
    if (table != nullptr) table->Release(next);
  }
};

TEST(SlotTable, WhatARecordHeldGoesWhenItIsReleasedAndMayUseTheTable) {
  SlotTable<Chain> table;
  auto held = std::make_shared<int>(7);
  const SlotHandle second = table.Acquire();
  table.Get(second)->held = held;
  const SlotHandle first = table.Acquire();
  table.Get(first)->table = &table;
  table.Get(first)->next = second;

  EXPECT_TRUE(table.Release(first));
  EXPECT_EQ(held.use_count(), 1);  // the second went with the first
  EXPECT_EQ(table.Get(second), nullptr);
  EXPECT_EQ(table.Live(), 0u);
}

TEST(SlotTable, AnOwnResetKeepsTheStorageAndRunsOnceTheHandlesReadAsEmpty) {
  SlotTable<std::vector<int>> table;
  const SlotHandle a = table.Acquire();
  table.Get(a)->assign(64, 1);
  const std::size_t capacity = table.Get(a)->capacity();
  EXPECT_EQ(table.HandleAt(a.index), a);
  EXPECT_EQ(&table.At(a.index), table.Get(a));
  EXPECT_EQ(table.LiveAt(a.index), table.Get(a));

  SlotHandle madeDuringReset;
  bool sawEmptyHandle = false;
  EXPECT_TRUE(table.Release(a, [&](std::vector<int>& v) {
    sawEmptyHandle = table.Get(a) == nullptr && !table.IsLive(a.index) && table.LiveAt(a.index) == nullptr &&
                     table.HandleAt(a.index) == SlotHandle{};
    madeDuringReset = table.Acquire();  // must not be handed the slot being emptied
    v.clear();
  }));
  EXPECT_TRUE(sawEmptyHandle);
  EXPECT_NE(madeDuringReset.index, a.index);
  EXPECT_FALSE(table.Release(a, [](std::vector<int>&) { ADD_FAILURE() << "a stale handle reached reset"; }));

  const SlotHandle reused = table.Acquire();
  ASSERT_EQ(reused.index, a.index);
  EXPECT_TRUE(table.Get(reused)->empty());
  EXPECT_EQ(table.Get(reused)->capacity(), capacity) << "the storage went with the reset";
  EXPECT_EQ(table.Live(), 2u);
  EXPECT_EQ(table.Slots(), 2u);
}

}  // namespace
