// The walk-safe list under the changes its walks make to it: adds and
// removals from inside a walk, nested walks, entries that must not move while
// they run, destructors that reach back into the list, and a throwing walk.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/container/WalkSafeList.h"

namespace {

using engine::WalkSafeList;

std::vector<int> Values(WalkSafeList<int>& list) {
  std::vector<int> out;
  list.ForEach([&](int v) { out.push_back(v); });
  return out;
}

TEST(WalkSafeList, AWalkCallsWhatWasThereWhenItBeganAndChangesLandWhenTheOutermostEnds) {
  WalkSafeList<int> list;
  for (int v : {1, 2, 3, 4}) list.Add(v);
  std::vector<std::string> seen;
  list.ForEach([&](int v) {
    seen.push_back("outer " + std::to_string(v));
    if (v == 1) {
      list.Add(5);                                  // not for this walk
      list.RemoveIf([](int x) { return x == 3; });  // skipped from now on
      list.ForEach([&](int inner) { seen.push_back("inner " + std::to_string(inner)); });
      list.Add(6);  // after the nested walk began: not for it either
    }
    EXPECT_TRUE(list.Walking());
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "inner 4", "inner 5", "outer 2",
                                            "outer 4"}));
  EXPECT_FALSE(list.Walking());
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 4, 5, 6}));
  EXPECT_EQ(list.Count(), 5u);
  EXPECT_EQ(list.CountIf([](int v) { return v > 3; }), 3u);
}

TEST(WalkSafeList, ClearingDuringAWalkSkipsTheRestAndKeepsWhatIsAddedAfter) {
  WalkSafeList<int> list;
  for (int v : {1, 2, 3}) list.Add(v);
  std::vector<int> seen;
  list.ForEach([&](int v) {
    seen.push_back(v);
    list.Add(10 + v);
    if (v == 2) {
      list.Clear();  // 11 and 12, waiting, go too
      list.Add(99);
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(Values(list), (std::vector<int>{99}));
}

TEST(WalkSafeList, TheRunningEntryDoesNotMoveHoweverMuchItsWalkAdds) {
  WalkSafeList<std::function<void()>> list;
  const std::string* running = nullptr;
  auto text = std::make_shared<std::string>("still here");
  list.Add([&, text] {
    running = text.get();
    for (int i = 0; i < 1000; ++i) list.Add([] {});
    // Reads its own capture after the adds: a moved callable would have
    // lost it.
    EXPECT_EQ(*text, "still here");
  });
  std::vector<std::function<void()>*> addresses;
  list.ForEach([&](std::function<void()>& f) {
    addresses.push_back(&f);
    f();
    EXPECT_EQ(addresses.front(), &f);
  });
  EXPECT_EQ(addresses.size(), 1u);
  EXPECT_NE(running, nullptr);
  EXPECT_EQ(list.Count(), 1001u);
}

// A value whose destructor adds to the list it was in, once.
struct Rejoins {
  WalkSafeList<Rejoins>* list;
  int* destroyed;
  bool armed;
  Rejoins(WalkSafeList<Rejoins>* l, int* d, bool a) : list(l), destroyed(d), armed(a) {}
  Rejoins(Rejoins&& o) noexcept : list(o.list), destroyed(o.destroyed), armed(o.armed) { o.armed = false; }
  Rejoins& operator=(Rejoins&& o) noexcept {
    list = o.list;
    destroyed = o.destroyed;
    armed = o.armed;
    o.armed = false;
    return *this;
  }
  ~Rejoins() {
    if (!armed) return;
    ++*destroyed;
    list->Add(Rejoins(list, destroyed, false));
    list->Clear();  // ...and removes everything, itself included
    list->Add(Rejoins(list, destroyed, false));
  }
};

TEST(WalkSafeList, DroppedValuesMayReachBackIntoTheList) {
  WalkSafeList<Rejoins> list;
  int destroyed = 0;
  list.Add(Rejoins(&list, &destroyed, true));
  list.Add(Rejoins(&list, &destroyed, true));
  list.Clear();
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(list.Walking());
  EXPECT_EQ(list.Count(), 1u);  // the last add of the last destructor
}

TEST(WalkSafeList, AWalkThatThrowsLeavesTheListWhole) {
  WalkSafeList<int> list;
  for (int v : {1, 2, 3}) list.Add(v);
  EXPECT_THROW(list.ForEach([&](int v) {
    list.Add(v * 10);
    if (v == 2) {
      list.RemoveIf([](int x) { return x == 1; });
      throw std::runtime_error("listener failed");
    }
  }),
               std::runtime_error);
  EXPECT_FALSE(list.Walking());
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 10, 20}));
}

}  // namespace

namespace {

// Pointers mark their dead entries with nullptr instead of a flag: the same
// promises hold, and a null pointer is never taken in.
TEST(WalkSafeList, AListOfPointersKeepsTheSamePromises) {
  int a = 1, b = 2, c = 3, d = 4;
  WalkSafeList<int*> list;
  list.Add(&a);
  list.Add(nullptr);
  list.Add(&b);
  list.Add(&c);
  std::vector<int> seen;
  list.ForEach([&](int* p) {
    seen.push_back(*p);
    if (p == &a) {
      list.RemoveIf([&](int* q) { return q == &b; });
      list.Add(&d);
      list.ForEach([&](int* q) { seen.push_back(10 * *q); });
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 30, 40, 3}));
  std::vector<int> after;
  list.ForEach([&](int* p) { after.push_back(*p); });
  EXPECT_EQ(after, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(list.Adds(), 4u);
}

TEST(WalkSafeList, EmptyCountsOnlyLiveEntriesAlsoWhileDeadOnesWait) {
  WalkSafeList<int*> list;
  int a = 1;
  EXPECT_TRUE(list.Empty());
  list.Add(&a);
  EXPECT_FALSE(list.Empty());
  list.ForEach([&](int* v) {
    list.RemoveIf([&](int* w) { return w == v; });
    EXPECT_TRUE(list.Empty()) << "the dead entry still waits in the list";
    list.Add(&a);
    EXPECT_FALSE(list.Empty()) << "a waiting entry is live";
    list.RemoveIf([](int*) { return true; });
  });
  EXPECT_TRUE(list.Empty());
}

}  // namespace

namespace {

// The indexed calls an owner with its own slot index relies on: a swap
// removal moves exactly the last entry into the freed slot and says where it
// came from; a slot killed during a walk is skipped at once and closed after.
// ForEachWithJoiners also calls what joins during it, after the others and
// in the order added; a removal during it still skips the entry.
TEST(WalkSafeList, AWalkWithJoinersCallsWhatItsOwnCallsAdd) {
  WalkSafeList<int> list;
  for (int v : {1, 2, 3}) list.Add(v);
  std::vector<int> seen;
  list.ForEachWithJoiners([&](int v) {
    seen.push_back(v);
    if (v == 1) list.Add(10);
    if (v == 10) list.Add(20);  // a joiner's own joiner
    if (v == 2) list.RemoveIf([](int w) { return w == 3; });
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 10, 20}));
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 10, 20}));
}

// DropIf is one pass outside a walk and RemoveIf inside one: either way the
// rest keep their order, and inside a walk the entry running now stays put.
TEST(WalkSafeList, DropIfKeepsTheOrderAndInsideAWalkOnlyMarks) {
  WalkSafeList<int> list;
  for (int v = 1; v <= 8; ++v) list.Add(v);
  EXPECT_EQ(list.DropIf([](int v) { return v % 3 == 0; }), 2u);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 4, 5, 7, 8}));
  EXPECT_EQ(list.Slots(), 6u);  // gone at once, not waiting for a walk's end

  std::vector<int> seen;
  list.ForEach([&](int v) {
    seen.push_back(v);
    if (v == 2) {
      EXPECT_EQ(list.DropIf([](int w) { return w == 2 || w == 5; }), 2u);
      EXPECT_EQ(list.Slots(), 6u);  // marked: nothing moves under the walk
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 7, 8}));
  EXPECT_EQ(Values(list), (std::vector<int>{1, 4, 7, 8}));
}

TEST(WalkSafeList, IndexedRemovalsMoveOnlyWhatTheyReport) {
  struct Case {
    std::size_t slot;
    std::vector<int> after;
    std::size_t movedFrom;
  };
  for (const Case& c : {Case{0, {4, 2, 3}, 3}, Case{1, {1, 4, 3}, 3}, Case{3, {1, 2, 3}, 3}}) {
    WalkSafeList<int> list;
    for (int v : {1, 2, 3, 4}) list.Add(v);
    EXPECT_EQ(list.SwapRemoveAt(c.slot), c.movedFrom) << "slot " << c.slot;
    EXPECT_EQ(Values(list), c.after) << "slot " << c.slot;
    EXPECT_EQ(list.Slots(), 3u);
  }
  // Values with a destructor take the other way through; the removed one is
  // gone and the moved one intact.
  auto shared = std::make_shared<int>(7);
  WalkSafeList<std::shared_ptr<int>> owners;
  for (int k = 0; k < 3; ++k) owners.Add(shared);
  owners.Add(std::make_shared<int>(8));
  EXPECT_EQ(owners.SwapRemoveAt(0), 3u);
  EXPECT_EQ(shared.use_count(), 3) << "the removed value is destroyed";
  EXPECT_EQ(*owners.At(0), 8);
  EXPECT_EQ(owners.Slots(), 3u);

  int a = 1, b = 2, c = 3;
  WalkSafeList<int*> list;
  for (int* p : {&a, &b, &c}) list.Add(p);
  std::vector<int> seen;
  list.ForEach([&](int* p) {
    seen.push_back(*p);
    if (p == &a) {
      list.KillAt(1);
      EXPECT_EQ(list.At(1), nullptr) << "a killed slot reads null during the walk";
      EXPECT_EQ(list.Slots(), 3u) << "nothing moves during a walk";
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  ASSERT_EQ(list.Slots(), 2u);
  EXPECT_EQ(list.At(0), &a);
  EXPECT_EQ(list.At(1), &c);
  list.KillAt(0);  // outside a walk: closed at once
  ASSERT_EQ(list.Slots(), 1u);
  EXPECT_EQ(list.At(0), &c);
}

}  // namespace

namespace {

// A value that is its own mark (here an id, dead at -1): the list keeps the
// same promises as with a flag, takes no dead value in, and lays its entries
// out as a plain array of the value.
struct Tagged {
  int id;
  int payload;
};
struct TaggedMark {
  static bool Alive(const Tagged& t) { return t.id != -1; }
  static void Kill(Tagged& t) { t.id = -1; }
};
using TaggedList = WalkSafeList<Tagged, TaggedMark>;

std::vector<int> Ids(TaggedList& list) {
  std::vector<int> out;
  list.ForEach([&](const Tagged& t) { out.push_back(t.id); });
  return out;
}

TEST(WalkSafeList, AValueThatIsItsOwnMarkKeepsTheSamePromisesAndTakesNoFlag) {
  TaggedList list;
  for (int id : {1, 2, -1, 3, 4}) list.Add(Tagged{id, 10 * id});
  EXPECT_EQ(list.Adds(), 4u) << "a value that reads as dead is not taken in";
  ASSERT_EQ(list.Slots(), 4u);
  EXPECT_EQ(reinterpret_cast<const char*>(&list.At(1)) - reinterpret_cast<const char*>(&list.At(0)),
            static_cast<std::ptrdiff_t>(sizeof(Tagged)))
      << "an entry is the bare value";

  std::vector<std::string> seen;
  list.ForEach([&](Tagged& t) {
    seen.push_back("outer " + std::to_string(t.id));
    if (t.id == 1) {
      list.KillAt(1);                                                  // 2: skipped from now on
      list.Add(Tagged{5, 50});                                         // not for this walk
      list.RemoveIf([](const Tagged& u) { return u.payload == 40; });  // 4
      list.ForEach([&](const Tagged& u) { seen.push_back("inner " + std::to_string(u.id)); });
      EXPECT_EQ(list.At(1).id, -1) << "a killed slot shows the mark during the walk";
      EXPECT_EQ(list.Slots(), 4u) << "nothing moves during a walk";
      EXPECT_EQ(list.Count(), 3u);
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"outer 1", "inner 1", "inner 3", "inner 5", "outer 3"}));
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(list.At(2).payload, 50);

  EXPECT_EQ(list.DropIf([](const Tagged& t) { return t.id == 3; }), 1u);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 5}));
  list.SwapRemoveAt(0);
  EXPECT_EQ(Ids(list), (std::vector<int>{5}));
  list.Clear();
  EXPECT_TRUE(list.Empty());
}

}  // namespace
