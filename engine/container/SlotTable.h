#pragma once
// Records handed out by handle: a table of slots that reuses freed ones and
// counts each slot's generation up as it is freed, so a handle kept past its
// record's end reads as empty instead of reaching the record now in its slot.
//
// Contract:
// - Acquire makes a fresh, value-initialised T in a free slot (the most
//   recently freed first, else a new one) and returns its handle.
// - Get returns the record a handle names while it lives; nullptr for a
//   released record, a default handle, or one from beyond the table.
// - Release ends a record: its value is reset to T{} at once (what it held
//   goes now, not when the slot is reused) and every handle to it reads as
//   empty. Releasing with a stale handle changes nothing.
// - Release(h, reset) ends it the same way but lets reset(value) empty the
//   record in place instead, for an owner that keeps a record's storage (a
//   vector's capacity) from one use of the slot to the next. reset runs once
//   the handles read as empty and before the slot can be handed out again,
//   so it may acquire and release records of the table.
// - By slot index, for an owner that keeps indices of its records: IsLive,
//   HandleAt (the live record's handle, else a default one), and, for an
//   index within Slots(), LiveAt (the live record, else nullptr) and At (the
//   record in the slot, live or not).
// - A record never moves: its address is good from Acquire to Release.
// - Generations start at 1 and skip 0 when they wrap, so a default handle
//   never matches; a handle kept across 2^32 - 1 reuses of its slot would.
// - Freed slots are kept for reuse; the table never shrinks.
// - One thread at a time, like the world that holds it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

struct SlotHandle {
  static constexpr std::uint32_t kNone = 0xffffffffu;
  std::uint32_t index = kNone;
  std::uint32_t generation = 0;

  friend bool operator==(const SlotHandle&, const SlotHandle&) = default;
};

template <class T>
class SlotTable {
 public:
  SlotTable() = default;
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;

  SlotHandle Acquire() {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.inUse = true;
    ++live_;
    return SlotHandle{index, slot.generation};
  }

  T* Get(SlotHandle h) {
    Slot* slot = Find(h);
    return slot != nullptr ? &slot->value : nullptr;
  }
  const T* Get(SlotHandle h) const { return const_cast<SlotTable*>(this)->Get(h); }

  bool Release(SlotHandle h) {
    Slot* slot = Find(h);
    if (slot == nullptr) return false;
    T ended = std::move(slot->value);
    slot->value = T{};
    slot->inUse = false;
    if (++slot->generation == 0) slot->generation = 1;
    --live_;
    free_.push_back(h.index);
    return true;  // `ended` goes now, with the table whole: its destructor may use it
  }

  template <class Reset>
  bool Release(SlotHandle h, Reset&& reset) {
    Slot* slot = Find(h);
    if (slot == nullptr) return false;
    slot->inUse = false;
    if (++slot->generation == 0) slot->generation = 1;
    --live_;
    reset(slot->value);
    free_.push_back(h.index);
    return true;
  }

  bool IsLive(std::uint32_t index) const { return index < slots_.size() && slots_[index].inUse; }
  SlotHandle HandleAt(std::uint32_t index) const {
    return IsLive(index) ? SlotHandle{index, slots_[index].generation} : SlotHandle{};
  }
  T* LiveAt(std::uint32_t index) {
    Slot& slot = slots_[index];
    return slot.inUse ? &slot.value : nullptr;
  }
  const T* LiveAt(std::uint32_t index) const { return const_cast<SlotTable*>(this)->LiveAt(index); }
  T& At(std::uint32_t index) { return slots_[index].value; }
  const T& At(std::uint32_t index) const { return slots_[index].value; }

  std::size_t Live() const { return live_; }
  std::size_t Slots() const { return slots_.size(); }

 private:
  struct Slot {
    T value{};
    std::uint32_t generation = 1;
    bool inUse = false;
  };

  Slot* Find(SlotHandle h) {
    if (h.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[h.index];
    return slot.inUse && slot.generation == h.generation ? &slot : nullptr;
  }

  std::deque<Slot> slots_;  // a deque never moves what it holds
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace engine
