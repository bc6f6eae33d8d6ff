// A delayed subscription joins after the given number of frames.
#include <gtest/gtest.h>

#include "engine/reactive/DelayedSubscription.h"
#include "engine/reactive/Subject.h"
#include "engine/runtime/Dispatcher.h"
#include "support/Frames.h"

using engine::Subject;
using engine::Subscription;
using testing_support::RunFrames;

namespace {
class DelayedSubscriptionTest : public ::testing::Test {
 protected:
  // The dispatcher is shared, so work still waiting in it is dropped before it can run in another
  // test's frames.
  void TearDown() override { engine::Dispatcher::Clear(); }
};
}  // namespace

TEST_F(DelayedSubscriptionTest, CallbackSeesOnlyRaisesAfterTheDelayHasPassed) {
  Subject<int> stream;
  std::vector<int> seen;
  // The raise of 0 comes before any frame and the raise of 1 after one frame, so both are missed.
  // The second frame completes the delay and 2 is the first value seen.
  Subscription s = engine::SubscribeDelayed(stream, 2, [&](int v) { seen.push_back(v); });
  stream.OnNext(0);
  RunFrames(1);
  stream.OnNext(1);
  RunFrames(1);
  stream.OnNext(2);
  EXPECT_EQ(seen, std::vector<int>{2});
  s.Dispose();
  stream.OnNext(3);
  EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(DelayedSubscriptionTest, DisposingBeforeTheDelayCancelsIt) {
  Subject<void> stream;
  int calls = 0;
  {
    Subscription s = engine::SubscribeDelayed(stream, 1, [&] { ++calls; });
  }
  // The handle was destroyed before the first frame, so these frames must not subscribe after all;
  // the count of 0 below confirms it.
  RunFrames(3);
  stream.OnNext();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

TEST_F(DelayedSubscriptionTest, ZeroFramesSubscribesAtOnce) {
  Subject<void> stream;
  int calls = 0;
  // No frame runs in this test, so the subscription has to be made inside the call.
  Subscription s = engine::SubscribeDelayed(stream, 0, [&] { ++calls; });
  stream.OnNext();
  EXPECT_EQ(calls, 1);
}
