#pragma once
// The set behind every scheduler registry and buffer: a dense array of
// pointers for the per-frame walk plus an open-addressing index from pointer
// to slot, so adding, removing and finding are constant time. Once its
// capacity is reached it allocates nothing more; clearing keeps the capacity.
//
// Iteration order is the array's order and promises nothing.
// Adding while the set is walked is a programming error (the array could move).
// Removing while the set is walked (between BeginWalk and EndWalk) leaves a
// null hole in the array so that the walk neither skips nor repeats an item;
// the holes are closed at EndWalk. Walkers skip null entries.
// Main thread only. The set never owns what it points at.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace UpdateSys {

template <class T>
class UpdateSet {
 public:
  // Adds `item` once; a null item or one already present changes nothing.
  // Returns true when it was added.
  bool Add(T* item) {
    assert(walkDepth_ == 0 && "UpdateSet grown while walked");
    if (item == nullptr || Find(item) != kMissing) return false;
    if ((count_ + 1) * 2 > table_.size()) Grow();
    InsertIndex(item, static_cast<std::uint32_t>(items_.size()));
    items_.push_back(item);
    ++count_;
    return true;
  }

  // Removes `item`; one not present changes nothing. Returns true when removed.
  bool Remove(const T* item) {
    if (item == nullptr) return false;
    const std::size_t pos = Find(item);
    if (pos == kMissing) return false;
    const std::uint32_t slot = table_[pos].slot;
    EraseIndexAt(pos);
    --count_;
    if (walkDepth_ > 0) {
      items_[slot] = nullptr;  // closed at EndWalk
      ++holes_;
      return true;
    }
    T* last = items_.back();
    items_.pop_back();
    if (slot < items_.size()) {
      items_[slot] = last;
      table_[Find(last)].slot = slot;
    }
    return true;
  }

  bool Contains(const T* item) const { return item != nullptr && Find(item) != kMissing; }

  // Empties the set and keeps its capacity. Not while walked.
  void Clear() {
    assert(walkDepth_ == 0 && "UpdateSet cleared while walked");
    if (count_ * 8 < table_.size()) {
      for (T* item : items_)
        if (item != nullptr) EraseIndexAt(Find(item));
    } else {
      for (Entry& e : table_) e = Entry{};
    }
    items_.clear();
    count_ = 0;
    holes_ = 0;
  }

  // Number of items in the set (holes not counted).
  std::size_t Size() const { return count_; }
  bool Empty() const { return count_ == 0; }

  // The dense array; may hold null holes while walked.
  std::span<T* const> Items() const { return {items_.data(), items_.size()}; }

  // Brackets a walk in which removals may happen (see above). Nests.
  void BeginWalk() { ++walkDepth_; }
  void EndWalk() {
    assert(walkDepth_ > 0);
    if (--walkDepth_ == 0 && holes_ > 0) CloseHoles();
  }

 private:
  struct Entry {
    const T* key = nullptr;   // null marks an empty bucket
    std::uint32_t slot = 0;   // index into items_
  };
  static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

  std::size_t Home(const T* item) const {
    // Fibonacci hashing of the address; the low bits are alignment zeros.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item));
    return static_cast<std::size_t>(((bits >> 3) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  std::size_t Find(const T* item) const {
    if (table_.empty()) return kMissing;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t pos = Home(item);; pos = (pos + 1) & mask) {
      if (table_[pos].key == item) return pos;
      if (table_[pos].key == nullptr) return kMissing;
    }
  }

  void InsertIndex(const T* item, std::uint32_t slot) {
    const std::size_t mask = table_.size() - 1;
    std::size_t pos = Home(item);
    while (table_[pos].key != nullptr) pos = (pos + 1) & mask;
    table_[pos] = Entry{item, slot};
  }

  // Linear-probing deletion by backward shift: no tombstones, so lookups stay
  // short however often objects come and go.
  void EraseIndexAt(std::size_t hole) {
    const std::size_t mask = table_.size() - 1;
    std::size_t next = (hole + 1) & mask;
    while (table_[next].key != nullptr) {
      const std::size_t home = Home(table_[next].key);
      // Move the entry back when its home does not lie cyclically in (hole, next].
      const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
      if (!stays) {
        table_[hole] = table_[next];
        hole = next;
      }
      next = (next + 1) & mask;
    }
    table_[hole] = Entry{};
  }

  void Grow() {
    const std::size_t size = table_.empty() ? 16 : table_.size() * 2;
    table_.assign(size, Entry{});
    shift_ = 64;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i] != nullptr) InsertIndex(items_[i], static_cast<std::uint32_t>(i));
  }

  void CloseHoles() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      T* item = items_[i];
      if (item == nullptr) continue;
      if (out != i) {
        items_[out] = item;
        table_[Find(item)].slot = static_cast<std::uint32_t>(out);
      }
      ++out;
    }
    items_.resize(out);
    holes_ = 0;
  }

  std::vector<T*> items_;      // dense, in no promised order
  std::vector<Entry> table_;   // power-of-two size, at most half full
  unsigned shift_ = 64;        // 64 - log2(table size)
  std::size_t count_ = 0;      // items present
  std::size_t holes_ = 0;      // null entries left by removals during a walk
  int walkDepth_ = 0;          // open BeginWalk calls
};

}  // namespace UpdateSys
