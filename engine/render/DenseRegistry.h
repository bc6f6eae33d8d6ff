#pragma once
// A dense list of live components with constant-time removal: the per-frame
// walks (drawing, hit tests) go over a plain array. A component keeps its
// place in a RegistrySlot, which a copy (a clone) does not inherit.
//
// Nothing may add or remove while the list is being walked; the callers walk
// it only where no hook can run (drawing, ray casts before any tap handler).

#include <cstddef>
#include <vector>

namespace engine {

struct RegistrySlot {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
  std::size_t index = kNone;
};

template <class T>
class DenseRegistry {
 public:
  // Adds `item` once; adding an item already listed does nothing.
  void Add(T* item, RegistrySlot& slot) {
    if (slot.index != RegistrySlot::kNone) return;
    slot.index = items_.size();
    items_.push_back(item);
    slots_.push_back(&slot);
  }

  // Removes the item holding `slot` by moving the last item into its place.
  void Remove(RegistrySlot& slot) {
    const std::size_t i = slot.index;
    if (i == RegistrySlot::kNone || i >= items_.size() || slots_[i] != &slot) return;
    items_[i] = items_.back();
    slots_[i] = slots_.back();
    slots_[i]->index = i;
    items_.pop_back();
    slots_.pop_back();
    slot.index = RegistrySlot::kNone;
  }

  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<RegistrySlot*> slots_;
};

}  // namespace engine
