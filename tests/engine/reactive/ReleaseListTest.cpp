// The release list: subscriptions end with it, and copies start empty.
#include <gtest/gtest.h>

#include "engine/reactive/ReleaseList.h"
#include "engine/reactive/Subject.h"

using engine::ReleaseList;
using engine::Subject;

TEST(ReleaseList, SubscriptionsEndWhenTheListIsDestroyed) {
  Subject<int> stream;
  int calls = 0;
  {
    ReleaseList ltt;
    // A list takes over a finished handle or subscribes by itself. Either way it owns the
    // subscription, so both end at the closing brace.
    ltt.Add(stream.Subscribe([&](int) { ++calls; }));
    ltt.Subscribe(stream, [&](int) { ++calls; });
    EXPECT_EQ(ltt.Count(), 2u);
    stream.OnNext(1);
  }
  stream.OnNext(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

TEST(ReleaseList, ReleaseAllEndsEverythingAndTheListCanBeUsedAgain) {
  Subject<void> stream;
  int calls = 0;
  ReleaseList ltt;
  ltt.Subscribe(stream, [&] { ++calls; });
  ltt.ReleaseAll();
  stream.OnNext();
  EXPECT_EQ(calls, 0);
  // Adds 10 instead of 1, so the total shows which listener ran: 11 would mean the released one
  // was still there.
  ltt.Subscribe(stream, [&] { calls += 10; });
  stream.OnNext();
  EXPECT_EQ(calls, 10);
}

TEST(ReleaseList, ACopyStartsEmptyAndNeverReleasesTheOriginalsSubscriptions) {
  Subject<void> stream;
  int calls = 0;
  ReleaseList original;
  original.Subscribe(stream, [&] { ++calls; });
  {
    ReleaseList copy(original);
    EXPECT_EQ(copy.Count(), 0u);
    ReleaseList assigned;
    assigned.Subscribe(stream, [&] { calls += 100; });
    assigned = original;  // keeps its own, takes none
    EXPECT_EQ(assigned.Count(), 1u);
  }
  // Both other lists are gone by now. `assigned` took its listener of 100 with it, so only the
  // original's adds its 1.
  stream.OnNext();
  EXPECT_EQ(calls, 1);  // the original's subscription survived the copies
}

TEST(ReleaseList, ListenerMayReleaseItsOwnListDuringDelivery) {
  Subject<void> stream;
  int calls = 0;
  ReleaseList ltt;
  ltt.Subscribe(stream, [&] {
    ++calls;
    // Ends both subscriptions while the first is running. The second still waits in the same
    // delivery and must be skipped, or the total would reach 11.
    ltt.ReleaseAll();
  });
  ltt.Subscribe(stream, [&] { calls += 10; });
  stream.OnNext();
  stream.OnNext();
  EXPECT_EQ(calls, 1);
}
