#pragma once
// A dense list of live items with removal by a slot the item keeps: the
// per-frame walks (drawing, hit tests, stepping agents) go over a plain
// array. A component keeps its place in a RegistrySlot, which a copy (a
// clone) does not inherit.
//
// Nothing may add or remove while the list is being walked; the callers walk
// it only where no hook can run (drawing, ray casts before any tap handler,
// agent steps that only move objects).
//
// Adding and removing allocate nothing once the list has held as many items.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// What a removal does to the order of the items left.
enum class RegistryOrder : std::uint8_t {
  // The last item moves into the freed place: constant time, and the order
  // is still the same for the same history of adds and removes.
  Any,
  // The later items shift down: the list stays in the order the items were
  // added, at linear cost; for short lists whose order means something
  // (the main camera is the last one enabled).
  Added,
};

struct RegistrySlot {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
  std::size_t index = kNone;  // place in the registry's list
};

template <class T, RegistryOrder Order = RegistryOrder::Any>
class DenseRegistry {
 public:
  // Appends `item` after every listed one; adding an item already listed
  // here does nothing. A slot left pointing into a registry that is gone (a
  // world that ended before its components) is simply listed anew.
  void Add(T* item, RegistrySlot& slot) {
    if (Holds(slot)) return;
    slot.index = items_.size();
    items_.push_back(item);
    slots_.push_back(&slot);
  }

  // Removes the item holding `slot`; a slot this registry does not hold is
  // left alone.
  void Remove(RegistrySlot& slot) {
    if (!Holds(slot)) return;
    const std::size_t i = slot.index;
    if constexpr (Order == RegistryOrder::Any) {
      items_[i] = items_.back();
      slots_[i] = slots_.back();
      slots_[i]->index = i;
      items_.pop_back();
      slots_.pop_back();
    } else {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
      for (std::size_t j = i; j < slots_.size(); ++j) slots_[j]->index = j;
    }
    slot.index = RegistrySlot::kNone;
  }

  // True if this registry lists the item holding `slot`.
  bool Holds(const RegistrySlot& slot) const { return slot.index < slots_.size() && slots_[slot.index] == &slot; }

  // The listed items, in the order the rule above leaves them. Valid until
  // the next Add or Remove.
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<RegistrySlot*> slots_;  // slots_[i] belongs to items_[i]
};

}  // namespace engine
