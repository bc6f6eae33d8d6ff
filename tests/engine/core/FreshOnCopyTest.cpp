// Run-time members whose copy is a fresh default.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FreshOnCopy.h"
#include "engine/reactive/Subject.h"

using engine::FreshOnCopy;

namespace {

// An owner as the components are written: authored fields beside run-time
// ones, and a defaulted copy constructor.
struct Owner {
  float speed = 2.0f;
  std::string name = "seat";
  FreshOnCopy<engine::Subject<int>> changed;
  FreshOnCopy<std::int32_t, -1> shown;
  FreshOnCopy<double, 2> timer;
  FreshOnCopy<bool> running;
  FreshOnCopy<const int*> target;
  FreshOnCopy<std::vector<int>> scratch;
};

// Mistakes that must not compile: starting from another value than the
// fresh one, and assigning one run to another.
static_assert(!std::is_constructible_v<FreshOnCopy<int>, int>);
static_assert(!std::is_copy_assignable_v<FreshOnCopy<int>>);
static_assert(!std::is_copy_assignable_v<Owner>);
static_assert(std::is_copy_constructible_v<Owner>);
static_assert(engine::kIsFreshOnCopy<FreshOnCopy<int, 3>> && !engine::kIsFreshOnCopy<int>);

}  // namespace

TEST(FreshOnCopy, ACopyKeepsTheAuthoredFieldsAndStartsEveryRunTimeOneFresh) {
  const int pointed = 7;
  Owner original;
  original.speed = 4.0f;
  original.name = "table";
  engine::Subscription heard = original.changed.Subscribe([](int) {});
  original.shown = 3;
  original.timer += 1.0;
  original.running = true;
  original.target = &pointed;
  original.scratch.push_back(1);

  const Owner copy = original;  // NOLINT(performance-unnecessary-copy-initialization)

  EXPECT_EQ(copy.speed, 4.0f);
  EXPECT_EQ(copy.name, "table");
  EXPECT_EQ(copy.changed.SubscriberCount(), 0u);
  EXPECT_EQ(copy.shown, -1);
  EXPECT_EQ(copy.timer, 2.0);
  EXPECT_FALSE(copy.running);
  EXPECT_EQ(copy.target.Value(), nullptr);
  EXPECT_TRUE(copy.scratch.empty());
  for (bool fresh : {copy.shown.IsFresh(), copy.timer.IsFresh(), copy.running.IsFresh(), copy.target.IsFresh(),
                     copy.scratch.IsFresh()})
    EXPECT_TRUE(fresh);
  // The original keeps its run.
  EXPECT_EQ(original.changed.SubscriberCount(), 1u);
  EXPECT_EQ(original.shown, 3);
  EXPECT_EQ(original.timer, 3.0);
  EXPECT_FALSE(original.shown.IsFresh());
}

TEST(FreshOnCopy, AMoveCarriesTheValueAndAValueCanBeAssigned) {
  FreshOnCopy<std::vector<int>> from;
  from.assign({1, 2, 3});
  const FreshOnCopy<std::vector<int>> moved(std::move(from));
  EXPECT_EQ(moved.Value(), (std::vector<int>{1, 2, 3}));

  FreshOnCopy<std::int32_t, -1> a;
  FreshOnCopy<std::int32_t, -1> b;
  b = 9;
  a = b.Value();  // the spelled-out way to copy a run
  EXPECT_EQ(a, b);
  ++a;
  a -= 2;
  EXPECT_EQ(a.Value(), 8);
  EXPECT_NE(a, b);
}

TEST(FreshOnCopy, APointerIsReachedThroughItsTargetAndAClassThroughItsOwnMembers) {
  struct Spot {
    int value = 0;
  };
  Spot spot{5};
  FreshOnCopy<Spot*> p;
  p = &spot;
  p->value = 6;
  EXPECT_EQ((*p).value, 6);
  EXPECT_EQ(static_cast<Spot*>(p), &spot);

  FreshOnCopy<std::string> text;
  text += "abc";  // std::string's own operator
  EXPECT_EQ(text.size(), 3u);
  const std::string& plain = text;
  EXPECT_EQ(plain, "abc");
}
