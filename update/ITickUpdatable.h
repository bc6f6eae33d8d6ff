#pragma once
// Implemented by objects that want the TickUpdateSystem's call at their own
// period instead of every frame. The object stores its countdown; the tick
// pass reads and writes it.

#include "engine/core/FreshOnCopy.h"
#include "update/IAnyUpdatable.h"
#include "update/SetSlots.h"

namespace UpdateSys {

class ITickUpdatable : public virtual IAnyUpdatable {
 public:
  // Forgets the object in the tick sets at once (see IUpdatable).
  ~ITickUpdatable() override;
  // Seconds until the next tick; read and written by the tick pass only.
  virtual float TimeBeforeTickUpdate() const = 0;
  virtual void SetTimeBeforeTickUpdate(float seconds) = 0;
  // The tick period in seconds; read after each tick to start the next countdown.
  virtual float UpdateTickRate() const = 0;
  // Called in the frame phase when the countdown has run out, with the
  // current frame's unscaled delta (not the time since the last tick).
  virtual void OnSystemTickUpdate(float dt) = 0;

 protected:
  ITickUpdatable() = default;
  ITickUpdatable(const ITickUpdatable&) = default;
  // Assigned, an object keeps its own place in the sets.
  ITickUpdatable& operator=(const ITickUpdatable&) { return *this; }

 public:
  // For the field lists of the components that implement it.
  template <class V>
  void VisitFields(V& v) const {
    v("tickSetSlots_", updateSetSlots_);
  }

 private:
  template <class>
  friend class UpdateSet;
  engine::FreshOnCopy<SetSlots> updateSetSlots_;  // where the tick pass's sets hold it
};

}  // namespace UpdateSys
