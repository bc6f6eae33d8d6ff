// Delivery promises of subjects: order, nesting, re-entrancy, safe
// subscribe/dispose during delivery.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/reactive/Subject.h"

using engine::Subject;
using engine::Subscription;

TEST(Subject, DeliversToEverySubscriberInSubscriptionOrderBeforeReturning) {
  Subject<int> stream;
  std::vector<std::string> calls;
  Subscription a = stream.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  // A listener may take the value by copy or by const reference; both kinds share one list and one
  // order.
  Subscription b = stream.Subscribe([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
  Subscription c = stream.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
  stream.OnNext(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "c7"}));
}

TEST(Subject, NestedRaisesCompleteBeforeTheOuterDeliveryGoesOn) {
  Subject<void> outer;
  Subject<int> inner;
  std::vector<std::string> calls;
  // The listener refers to `inner`, which gets its subscribers only below; they need to be there
  // when the raise happens, not when this listener is made.
  Subscription o1 = outer.Subscribe([&] {
    calls.push_back("o1");
    inner.OnNext(1);
  });
  Subscription o2 = outer.Subscribe([&] { calls.push_back("o2"); });
  Subscription i1 = inner.Subscribe([&](int) { calls.push_back("i1"); });
  Subscription i2 = inner.Subscribe([&](int) { calls.push_back("i2"); });
  outer.OnNext();
  EXPECT_EQ(calls, (std::vector<std::string>{"o1", "i1", "i2", "o2"}));
}

TEST(Subject, ReRaisingTheSameSubjectInsideItsDeliveryNestsCompletely) {
  Subject<int> stream;
  std::vector<std::string> calls;
  Subscription a = stream.Subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    // Raising only on 1 ends the recursion. Raise 2 runs through both listeners before raise 1
    // goes on to b, so b hears 2 before 1.
    if (v == 1) stream.OnNext(2);
  });
  Subscription b = stream.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  stream.OnNext(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

// What a listener of another stream reads to tell whether the raise being
// delivered is one it has heard already.
TEST(Subject, ItCountsItsRaisesNestedOnesTooAndSaysWhileOneIsDelivered) {
  Subject<int> stream;
  EXPECT_EQ(stream.RaiseCount(), 0u);
  std::vector<std::pair<std::uint64_t, bool>> seen;  // in the listener: count, delivering
  Subscription a = stream.Subscribe([&](int v) {
    // Read before the nested raise, so the first entry shows that a raise is counted before its
    // listeners run. The raises of 1, 2 and 3 give counts 1, 2 and 3, with 2 nested inside 1.
    seen.emplace_back(stream.RaiseCount(), stream.Delivering());
    if (v == 1) stream.OnNext(2);
  });
  stream.OnNext(1);
  stream.OnNext(3);
  EXPECT_EQ(seen, (std::vector<std::pair<std::uint64_t, bool>>{{1, true}, {2, true}, {3, true}}));
  EXPECT_EQ(stream.RaiseCount(), 3u);
  EXPECT_FALSE(stream.Delivering()) << "every delivery has ended";
}

TEST(Subject, SubscriberAddedDuringDeliveryJoinsFromTheNextRaise) {
  Subject<void> stream;
  std::vector<std::string> calls;
  // Declared outside the callback, because a handle local to it would end the new subscription on
  // return.
  Subscription late;
  Subscription first = stream.Subscribe([&] {
    calls.push_back("first");
    // A handle that was never assigned is inactive, so the first raise subscribes and the second
    // does not subscribe again.
    if (!late.IsActive()) late = stream.Subscribe([&] { calls.push_back("late"); });
  });
  stream.OnNext();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_EQ(stream.SubscriberCount(), 2u);
  stream.OnNext();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Subject, SubscriberAddedDuringDeliveryIsCalledByANestedRaiseButNotByTheOuterOne) {
  Subject<int> stream;
  std::vector<std::string> calls;
  Subscription late;
  Subscription a = stream.Subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    if (v != 1) return;
    // Added during raise 1 and before raise 2. Raise 2 therefore reaches it, after b as it
    // subscribed later, while raise 1 goes on to b and stops there.
    late = stream.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    stream.OnNext(2);
  });
  Subscription b = stream.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  stream.OnNext(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "late2", "b1"}));
  calls.clear();
  stream.OnNext(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "late3"}));
}

TEST(Subject, ASubscriberIsCalledOnlyByRaisesThatBeganAfterItAtAnyDepth) {
  // Raise 1 raises 2; 2 subscribes `late` and raises 3. Only 3 began after.
  Subject<int> stream;
  std::vector<std::string> calls;
  Subscription late;
  Subscription a = stream.Subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    // Raise 1 gets no further than this until raise 2 has returned, and raise 2 in turn waits for
    // raise 3. The calls unwind from the inside: a3, b3, late3, then b2, then b1, with `late`
    // skipped by both outer raises.
    if (v == 1) stream.OnNext(2);
    if (v != 2) return;
    late = stream.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    stream.OnNext(3);
  });
  Subscription b = stream.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  stream.OnNext(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "a3", "b3", "late3", "b2", "b1"}));
  EXPECT_EQ(stream.SubscriberCount(), 3u);
}

TEST(Subject, DisposingDuringANestedRaiseIsSafeForTheRunningAndTheWaitingSubscribers) {
  Subject<int> stream;
  std::vector<std::string> calls;
  Subscription late, later;
  // Watches the captured string without owning it, so it tells when the listener's captures are
  // destroyed.
  std::weak_ptr<std::string> watch;
  Subscription a = stream.Subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    if (v != 1) return;
    auto tag = std::make_shared<std::string>("late");  // held by late's capture alone
    watch = tag;
    late = stream.Subscribe([&, tag](int w) {
      // The callback object must outlive its own disposal, as the line that reads the tag comes
      // afterwards. Raise 2 thus gives a2, b2 and late2, and `later` is not called.
      late.Dispose();   // itself, while it runs
      later.Dispose();  // and one subscribed after it, before its turn
      calls.push_back(*tag + std::to_string(w));  // its captures are still there
    });
    later = stream.Subscribe([&](int w) { calls.push_back("later" + std::to_string(w)); });
    stream.OnNext(2);
    // Raise 1 is still running here, yet the count has already dropped: disposal counts at once,
    // even if the captures are released later.
    EXPECT_EQ(stream.SubscriberCount(), 2u) << "only a and b are left";
  });
  Subscription b = stream.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  stream.OnNext(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "late2", "b1"}));
  EXPECT_TRUE(watch.expired()) << "the disposed listener's captures go once the delivery ends";
  calls.clear();
  stream.OnNext(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

TEST(Subject, AListenerWhoseCapturesDisposeAnotherWhenTheyGoIsSettledSafely) {
  Subject<void> stream;
  std::vector<std::string> calls;
  // Owned by the second listener's capture alone: when that capture is
  // destroyed, after the delivery that disposed its listener, it disposes
  // the first subscription from inside the settling.
  auto held = std::make_shared<Subscription>();
  *held = stream.Subscribe([&] { calls.push_back("held"); });
  Subscription self;
  // Moving leaves `held` empty, so this capture is the sole owner of the first subscription.
  // Destroying the capture ends that subscription too, which changes the subscriber list a second
  // time while it is being tidied.
  self = stream.Subscribe([&, owner = std::move(held)] {
    calls.push_back("self");
    self.Dispose();
  });
  stream.OnNext();
  // Both are gone after one raise: `self` by its own call, the other through the destroyed
  // capture.
  EXPECT_EQ(stream.SubscriberCount(), 0u);
  stream.OnNext();
  EXPECT_EQ(calls, (std::vector<std::string>{"held", "self"}));
}

TEST(Subject, SubscriberDisposedDuringDeliveryIsNotCalledAfterItsDisposal) {
  Subject<void> stream;
  std::vector<std::string> calls;
  // Declared before the first callback, which has to name the handles of listeners that subscribe
  // after it.
  Subscription self, victim, last;
  self = stream.Subscribe([&] {
    calls.push_back("self");
    self.Dispose();    // disposing the running callback
    victim.Dispose();  // and one later in this delivery
  });
  victim = stream.Subscribe([&] { calls.push_back("victim"); });
  last = stream.Subscribe([&] { calls.push_back("last"); });
  stream.OnNext();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
  stream.OnNext();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "last", "last"}));
  EXPECT_EQ(stream.SubscriberCount(), 1u);
}

TEST(Subject, HandleEndsTheSubscriptionWhenDisposedDestroyedOrReassigned) {
  Subject<int> stream;
  int calls = 0;
  Subscription disposed = stream.Subscribe([&](int) { ++calls; });
  disposed.Dispose();
  disposed.Dispose();  // twice is harmless
  { Subscription scoped = stream.Subscribe([&](int) { ++calls; }); }
  Subscription reassigned = stream.Subscribe([&](int) { calls += 100; });
  // Assigning over a live handle ends its old subscription, so the listener that adds 100 is not
  // called.
  reassigned = stream.Subscribe([&](int) { calls += 10; });
  Subscription moved = std::move(reassigned);
  // Moving hands the subscription over, and the old handle becomes inactive without ending it. Of
  // the listeners made here only the one adding 10 is left, hence the total of 10.
  EXPECT_FALSE(reassigned.IsActive());
  stream.OnNext(0);
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(stream.SubscriberCount(), 1u);
}

TEST(Subject, RaisingWithNoSubscribersDoesNothingAndSubscribersMayLeaveAndReturn) {
  Subject<int> never;
  never.OnNext(1);
  EXPECT_EQ(never.SubscriberCount(), 0u);
  Subject<void> emptied;
  int calls = 0;
  { Subscription s = emptied.Subscribe([&] { ++calls; }); }
  emptied.OnNext();
  EXPECT_EQ(calls, 0);
  // A subject whose last listener has left takes new ones as before.
  Subscription back = emptied.Subscribe([&] { ++calls; });
  emptied.OnNext();
  EXPECT_EQ(calls, 1);
}

TEST(Subject, CallbacksOfEverySizeSurviveTheListGrowing) {
  // Small trivially copyable, small with a non-trivial member, and too large
  // to be stored inline: each must keep its captured state through moves.
  Subject<int> stream;
  std::vector<Subscription> subs;
  std::vector<std::string> seen;
  // 60 subscriptions make the list grow several times while it already holds callbacks of all
  // three kinds.
  for (int i = 0; i < 60; ++i) {
    if (i % 3 == 0) {
      subs.push_back(stream.Subscribe([&seen, i](int v) { seen.push_back(std::to_string(i + v)); }));
    } else if (i % 3 == 1) {
      auto tag = std::make_shared<std::string>(std::to_string(i));
      subs.push_back(stream.Subscribe([&seen, tag](int v) { seen.push_back(std::to_string(std::stoi(*tag) + v)); }));
    } else {
      std::array<int, 32> big{};
      // The index sits in the last element, so a callback that was copied only in part would give
      // a wrong number.
      big[31] = i;
      subs.push_back(stream.Subscribe([&seen, big](int v) { seen.push_back(std::to_string(big[31] + v)); }));
    }
  }
  stream.OnNext(1000);
  ASSERT_EQ(seen.size(), 60u);
  // Checks order and captured state together: listener 5, one of the large ones, must have written
  // "1005" at position 5.
  for (int i = 0; i < 60; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], std::to_string(1000 + i));
}

TEST(Subject, DisposingReleasesTheCapturedStateAndSoDoesTheLastHandleAfterTheSubject) {
  auto token = std::make_shared<int>(5);
  std::weak_ptr<int> watch = token;
  Subscription outliving;
  {
    Subject<int> stream;
    Subscription s = stream.Subscribe([token](int) {});
    outliving = stream.Subscribe([token](int) {});
    // From here the two captures are the only owners. Disposing `s` gives up one of them, so the
    // string of owners ends with `outliving`.
    token.reset();
    s.Dispose();
    EXPECT_FALSE(watch.expired());  // still held by `outliving`
  }
  outliving.Dispose();  // the subject is gone; the handle must still be safe
  EXPECT_TRUE(watch.expired());
}

TEST(Subject, ListenerThatThrowsLeavesTheSubjectUsable) {
  Subject<void> stream;
  std::vector<std::string> calls;
  Subscription thrower = stream.Subscribe([&] {
    calls.push_back("throw");
    throw std::runtime_error("listener failed");
  });
  // The exception passes through OnNext to whoever raised, and the delivery has to be closed on
  // the way out.
  EXPECT_THROW(stream.OnNext(), std::runtime_error);
  // Removed so that the next raise does not throw again before it reaches the new listener.
  thrower.Dispose();
  // Were the subject still "delivering", this would wait forever in pending.
  Subscription fresh = stream.Subscribe([&] { calls.push_back("fresh"); });
  stream.OnNext();
  EXPECT_EQ(calls, (std::vector<std::string>{"throw", "fresh"}));
}

TEST(Subject, FunctionPointersCanSubscribe) {
  // Static because a plain function pointer carries no captures, so the listener needs a place to
  // write that it can reach without them.
  static int received = 0;
  struct Listener {
    // The two values add different amounts, so 11 shows that true and false each arrived once and
    // unchanged.
    static void OnValue(bool v) { received += v ? 1 : 10; }
  };
  Subject<bool> stream;
  Subscription s = stream.Subscribe(&Listener::OnValue);
  stream.OnNext(true);
  stream.OnNext(false);
  EXPECT_EQ(received, 11);
}
