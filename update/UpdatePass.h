#pragma once
// One pass of a scheduler: its registry and the two pending buffers, the
// pass procedure that applies the buffers and walks the registry, and the
// logging of a failing callback. Shared by UpdateSystem and TickUpdateSystem.

#include <cstddef>
#include <string_view>

#include "update/IAnyUpdatable.h"
#include "update/UpdateSet.h"

namespace UpdateSys {

// Writes the error entry for the exception being handled right now:
// `tag` + its message + " Stack: " + what is known of where it came from.
// Call only from inside a catch block. `object` names the log's context when
// it is a scene object's component.
void LogPassFailure(std::string_view tag, const IAnyUpdatable* object);

// The pass procedure: removals, then insertions (so an object in both buffers
// ends up registered), then `call(slot)` for every registered item, `slot`
// being the registry's entry for it (see UpdateSet::ForEach). A call that
// throws is logged once and the item goes to `removeBuffer`, so it is
// dropped at the start of the next run; the others are still called. The
// registry changes only in the first two steps (registration during the walk
// touches the buffers), except that an object destroyed during the walk is
// forgotten at once and skipped.
template <class T, class Call>
void RunPassProcedure(UpdateSet<T>& registry, UpdateSet<T>& removeBuffer, UpdateSet<T>& insertBuffer,
                      std::string_view tag, Call&& call) {
  // The buffers are read by slot, not walked: nothing here calls out, so
  // nothing can change them meanwhile.
  if (!removeBuffer.Empty()) {
    for (std::size_t i = 0, n = removeBuffer.Slots(); i < n; ++i) registry.Remove(removeBuffer.At(i));
    removeBuffer.Clear();
  }
  if (!insertBuffer.Empty()) {
    for (std::size_t i = 0, n = insertBuffer.Slots(); i < n; ++i) registry.Add(insertBuffer.At(i));
    insertBuffer.Clear();
  }
  // Nothing is added while walking; a removal (an object destroyed now) only
  // turns its slot null. `call` is handed the slot too, so that it can tell
  // whether its object was destroyed by its own callback without reading it.
  registry.ForEach([&](T* const& slot) {
    T* item = slot;
    try {
      call(slot);
    } catch (...) {
      // Destroyed inside its own callback: nothing left to name or drop.
      const bool alive = slot == item;
      LogPassFailure(tag, alive ? item : nullptr);
      if (alive) removeBuffer.Add(item);
    }
  });
}

template <class T>
struct UpdatePass {
  UpdateSet<T> registry{SetRole::Registry};    // walked by the pass
  UpdateSet<T> insertBuffer{SetRole::Insert};  // pending registrations
  UpdateSet<T> removeBuffer{SetRole::Remove};  // pending removals

  // The last of a Start and a Stop before the next run wins.
  void Start(T* item) {
    insertBuffer.Add(item);
    removeBuffer.Remove(item);
  }
  void Stop(T* item) {
    removeBuffer.Add(item);
    insertBuffer.Remove(item);
  }
  // Drops every trace of `item` at once; for its destructor.
  void Forget(T* item) {
    registry.Remove(item);
    insertBuffer.Remove(item);
    removeBuffer.Remove(item);
  }

  template <class Call>
  void Run(std::string_view tag, Call&& call) {
    RunPassProcedure(registry, removeBuffer, insertBuffer, tag, static_cast<Call&&>(call));
  }
};

}  // namespace UpdateSys
