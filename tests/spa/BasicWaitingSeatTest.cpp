// A waiting seat calls visitors from the queue, and never loses one it could
// not place.
#include <gtest/gtest.h>

#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/VisitorsQueue.h"
#include "support/SpaWorld.h"

using namespace Spa;

TEST(BasicWaitingSeat, WithoutASpawnPointItLeavesTheRecycledVisitorQueuedForLater) {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  world.RunFrame();  // the level is shown in the first frame
  auto* first = world.Get<BasicWaitingSeat>("Seat 1");
  world.RunUntil([&] { return static_cast<bool>(first->visitor); }, 5.0f);
  ASSERT_TRUE(first->visitor) << "the free seat is busy, so only Seat 2 calls below";
  VisitorsQueue* queue = VisitorsQueue::Instance();
  ASSERT_NE(queue, nullptr);
  engine::SceneObject* spawn = queue->spawnPoint.Get();
  ASSERT_NE(spawn, nullptr);

  // A visitor waits to be reused while the level has lost its spawn point.
  BasicVisitor* waiting = VisitorsQueue::RequestVisitor();
  ASSERT_NE(waiting, nullptr);
  VisitorsQueue::Enqueue(waiting);
  queue->spawnPoint = nullptr;
  auto* seat = world.Get<BasicWaitingSeat>("Seat 2");
  seat->Show();  // starts calling at once
  world.RunSeconds(1.0f);
  EXPECT_FALSE(seat->visitor);
  EXPECT_EQ(VisitorsQueue::RecycledCount(), 1u) << "the seat took the visitor off the queue and dropped it";

  // With the spawn point back, that very visitor comes to the seat.
  queue->spawnPoint = spawn;
  world.RunUntil([&] { return static_cast<bool>(seat->visitor); }, 10.0f);
  EXPECT_EQ(seat->visitor.Get(), waiting);
  EXPECT_EQ(VisitorsQueue::RecycledCount(), 0u);
}
