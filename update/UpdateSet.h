#pragma once
// The set behind every scheduler registry and buffer: the engine's walk-safe
// list of pointers for the per-frame walk, and in each object the slot it
// sits at in each of its pass's three sets (SetSlots), so adding, removing
// and finding touch that one entry and nothing else: no index to probe, and
// nothing allocated once the list has held as many items.
//
// Iteration order is the list's order and promises nothing: a removal outside
// a walk moves the last item into the freed slot.
// Adding while the set is walked is a programming error.
// Removing while the set is walked (inside ForEach) only marks the item, so
// the walk neither skips nor repeats one; the list drops it when the
// outermost walk ends. Main thread only. The set never owns what it points at.
//
// An object is in at most one set of each role at a time (one world's
// scheduler holds it): a slot is believed only when the set's entry there is
// the object itself, so a slot left from a set that is gone (a world that
// ended before the object) or that has been cleared reads as "not here".
// Put into a second set of the same role, an object is lost to the first.
// T reaches its slots as `item->updateSetSlots_` (each update interface
// holds one, fresh on copy: a copy is in no set).

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "engine/container/WalkSafeList.h"
#include "update/SetSlots.h"

namespace UpdateSys {

template <class T>
class UpdateSet {
 public:
  explicit UpdateSet(SetRole role) : role_(static_cast<std::size_t>(role)) {}
  UpdateSet(const UpdateSet&) = delete;
  UpdateSet& operator=(const UpdateSet&) = delete;

  // Add and Remove are inlined into the pass's loops and the start and stop
  // calls: the call would cost more than what they do.

  // Adds `item` once; a null item or one already present changes nothing.
  // Returns true when it was added.
  [[gnu::always_inline]] bool Add(T* item) {
    assert(!items_.Walking() && "UpdateSet grown while walked");
    if (item == nullptr) return false;
    std::uint32_t& slot = SlotOf(item);
    if (Holds(item, slot)) return false;
    slot = static_cast<std::uint32_t>(items_.Slots());
    items_.Add(item);
    return true;
  }

  // Removes `item`; one not present changes nothing. Returns true when removed.
  [[gnu::always_inline]] bool Remove(T* item) {
    if (item == nullptr) return false;
    std::uint32_t& slot = SlotOf(item);
    if (!Holds(item, slot)) return false;
    const std::uint32_t at = slot;
    slot = SetSlots::kNone;
    if (items_.Walking()) {
      items_.KillAt(at);  // dropped when the walk ends
      if (holes_++ == 0 || at < firstHole_) firstHole_ = at;
      return true;
    }
    if (items_.SwapRemoveAt(at) != at) SlotOf(items_.At(at)) = at;
    return true;
  }

  bool Contains(T* item) const { return item != nullptr && Holds(item, SlotOf(item)); }

  // Empties the set and keeps its capacity. Not while walked. The slots the
  // items keep are left as they are: none of them can match any more.
  void Clear() {
    assert(!items_.Walking() && "UpdateSet cleared while walked");
    items_.Clear();
    holes_ = 0;
  }

  // Number of items in the set (removed ones not counted).
  std::size_t Size() const { return items_.Slots() - holes_; }
  bool Empty() const { return Size() == 0; }

  // Calls f(slot) for every item, where `slot` is a reference to where the
  // item sits: it reads null from the moment the item is removed, which tells
  // a caller whether the item it just called is still there (without reading
  // the item, which may be gone). f may remove items, not add them. Nests.
  template <class F>
  void ForEach(F&& f) {
    struct Reindex {
      UpdateSet& set;
      ~Reindex() {
        if (!set.items_.Walking() && set.holes_ > 0) set.ReindexAfterWalk();
      }
    } reindex{*this};
    items_.ForEach([&f](T*& slot) { f(static_cast<T* const&>(slot)); });
  }

  // Slots of the list (removed items read null until the walk that saw them
  // removed ends) and the item in one; for tests and diagnostics.
  std::size_t Slots() const { return items_.Slots(); }
  T* At(std::size_t i) const { return items_.At(i); }

 private:
  std::uint32_t& SlotOf(T* item) const { return item->updateSetSlots_.at[role_]; }
  bool Holds(T* item, std::uint32_t slot) const { return slot < items_.Slots() && items_.At(slot) == item; }

  // The walk that saw removals has ended and the list has closed the gaps
  // in order: every item from the first gap on sits lower now.
  void ReindexAfterWalk() {
    for (std::size_t i = firstHole_; i < items_.Slots(); ++i) SlotOf(items_.At(i)) = static_cast<std::uint32_t>(i);
    holes_ = 0;
  }

  engine::WalkSafeList<T*> items_;  // dense, in no promised order
  std::size_t role_;                // index into SetSlots::at
  std::size_t holes_ = 0;           // items removed during the walk running now
  std::size_t firstHole_ = 0;       // the lowest slot among them
};

}  // namespace UpdateSys
