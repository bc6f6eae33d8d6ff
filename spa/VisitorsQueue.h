#pragma once
// Source and sink of visitors. Seats ask it for a visitor whenever they are
// free; visitors that walked out wait, deactivated, in a first-in-first-out
// recycle queue until asked for again. Only an empty queue clones a new one.
// The queue created or restarted last is the one all static operations use.


#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/world/InstanceSlot.h"
#include "engine/core/RingQueue.h"
#include "engine/core/SceneObject.h"

namespace Spa {

class BasicVisitor;

class VisitorsQueue : public engine::Component {
  ENGINE_COMPONENT(VisitorsQueue)
 public:
  engine::Handle<BasicVisitor> visitorTemplate;  // deactivated when the queue is created
  engine::Handle<engine::SceneObject> spawnPoint;
  engine::Handle<engine::SceneObject> exit;

  static VisitorsQueue* Instance() { return _instance.Get(); }
  // The oldest recycled visitor (still inactive), or a new inactive clone of
  // the template at the spawn point under the current queue; nullptr when
  // there is no current queue.
  static BasicVisitor* RequestVisitor();
  // Deactivates the visitor and appends it to the recycle queue.
  static void Enqueue(BasicVisitor* visitor);
  static engine::SceneObject* SpawnPoint();
  static engine::SceneObject* GetExitPosition();
  static std::size_t RecycledCount() { return disposedVisitors().size(); }

  // Becomes current again and destroys every recycled visitor; visitors out
  // in the spa are not touched. Called when a level (re)starts.
  void ReStart();

 protected:
  void OnCreate() override;

 private:
  static constexpr engine::InstanceSlot<VisitorsQueue> _instance{};
  // Visitors waiting to be reused, oldest first; one queue per world.
  static engine::RingQueue<engine::Handle<BasicVisitor>>& disposedVisitors();
};

}  // namespace Spa
