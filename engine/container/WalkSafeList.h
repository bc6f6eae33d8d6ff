#pragma once
// A dense list that may be changed by the code its own walk calls: listeners
// that add or remove listeners, routines that start or stop routines.
//
// Contract:
// - Entries keep the order they were added in.
// - While any walk runs (ForEach, RemoveIf, nested ones too) no entry moves:
//   Add puts the new entry at the end of a waiting list whose entries never
//   move either, and removing only marks an entry dead. When the outermost
//   walk ends, dead entries are dropped and waiting ones join at the end, in
//   order.
// - A walk calls the live entries there when it began: one added during it
//   is not called by it, but is called by a nested walk that begins after
//   the add; one removed during it is skipped from that moment on, by every
//   walk running.
// - The values dropped when a walk ends are destroyed while the list still
//   counts as walked, so a destructor may add to or remove from the list.
// - Add appends in place outside a walk (the vector's growth is all it
//   allocates); during one, the waiting list allocates a block now and then
//   and keeps its first block when emptied. Values with a destructor are
//   held in a vector of their own until they can go, which keeps its storage.
// - How an entry reads as dead is the list's Mark. By default a pointer is
//   its own mark (nullptr: dead) and any other value carries a flag beside
//   it. A value that can say it is dead itself (a member that no live value
//   holds, an index no live value takes) gets a Mark with
//   `static bool Alive(const T&)` and `static void Kill(T&)`: then an entry
//   is the bare value, and a walk reads no more memory than a plain array
//   of them. With such a mark Add ignores a value that already reads as
//   dead (a list of pointers takes no null ones in), and At shows an entry
//   killed but not yet dropped as Kill left it.
// - Owners that keep their own index of where each entry sits (a slot per
//   entry) use the indexed calls: At, KillAt and, outside a walk, SwapRemoveAt,
//   which trades the order for a removal that moves one entry instead of all
//   that follow. A list that uses SwapRemoveAt promises no order.
// - One thread at a time, like the world that holds it.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The default marks: a pointer's own (nullptr), else a flag beside the value.
struct FlagMark {};
template <class T>
struct NullMark {
  static bool Alive(const T& value) { return value != nullptr; }
  static void Kill(T& value) { value = nullptr; }
};
template <class T>
using DefaultMark = std::conditional_t<std::is_pointer_v<T>, NullMark<T>, FlagMark>;

template <class T, class Mark = DefaultMark<T>>
class WalkSafeList {
 public:
  WalkSafeList() = default;
  WalkSafeList(const WalkSafeList&) = delete;
  WalkSafeList& operator=(const WalkSafeList&) = delete;

  void Add(T value) {
    if constexpr (kOwnMark) {
      if (!Mark::Alive(value)) return;  // it would read as a dead entry
    }
    ++adds_;
    if (depth_ > 0) {
      waiting_.push_back(MakeEntry(std::move(value)));
      joining_ = true;
    } else {
      entries_.push_back(MakeEntry(std::move(value)));
    }
  }

  // Calls f(value) for every live entry, as the contract says; f may change
  // the list. Exceptions from f propagate and leave the list whole.
  template <class F>
  void ForEach(F&& f) {
    Walk walk(*this);
    // Only a nested walk can find entries waiting (the outermost one lets
    // them join when it ends), so the common walk keeps to the one list.
    if (depth_ > 1) [[unlikely]] {
      WalkNested(f);
      return;
    }
    Entry* entries = entries_.data();  // safe to hold: nothing moves during a walk
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Alive(entries[i])) f(entries[i].value);
    }
  }

  // As ForEach, and then the entries added while it runs, in the order
  // added, those they add included: for a step in which what starts during
  // the step also takes part in it.
  template <class F>
  void ForEachWithJoiners(F&& f) {
    Walk walk(*this);
    Entry* entries = entries_.data();
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Alive(entries[i])) f(entries[i].value);
    }
    for (std::size_t i = 0; i < waiting_.size(); ++i) {  // a deque: what f adds moves nothing
      if (Alive(waiting_[i])) f(waiting_[i].value);
    }
  }

  // Marks dead every live entry for which pred(value) holds, waiting ones
  // included; they go when the outermost walk ends (now, when none runs).
  // pred may change the list. Returns how many it marked.
  template <class Pred>
  std::size_t RemoveIf(Pred&& pred) {
    Walk walk(*this);
    std::size_t removed = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (Alive(entries_[i]) && pred(entries_[i].value)) {
        Kill(entries_[i]);
        ++removed;
      }
    }
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
      if (Alive(waiting_[i]) && pred(waiting_[i].value)) {
        Kill(waiting_[i]);
        ++removed;
      }
    }
    dirty_ = dirty_ || removed > 0;
    return removed;
  }

  // RemoveIf for a pred that neither changes nor walks the list: outside
  // every walk the entries go at once, in one pass that keeps their order
  // (a sweep that runs every frame pays one pass, not a mark and a settle).
  // During a walk, or for values with a destructor, it is RemoveIf.
  template <class Pred>
  std::size_t DropIf(Pred&& pred) {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      return RemoveIf(pred);
    } else {
      if (depth_ > 0) return RemoveIf(pred);
      ++depth_;  // an Add from pred would wait rather than move the entries
      std::size_t out = 0;
      const std::size_t count = entries_.size();
      for (std::size_t i = 0; i < count; ++i) {
        if (!Alive(entries_[i]) || pred(entries_[i].value)) continue;
        if (out != i) entries_[out] = entries_[i];
        ++out;
      }
      const std::size_t removed = count - out;
      entries_.resize(out);
      --depth_;
      assert(!joining_ && "WalkSafeList::DropIf: pred added to the list");
      if (joining_ || dirty_) Settle();
      return removed;
    }
  }

  // Removes the live entry whose key(value) is `k`, for lists whose keys
  // increase in the order entries are added (ids handed out by the owner):
  // found by bisection outside the waiting list. Returns whether there was one.
  template <class Key, class KeyOf>
  bool RemoveByKey(const Key& k, KeyOf&& key) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), k,
                               [&](const Entry& e, const Key& wanted) { return key(e.value) < wanted; });
    Entry* found = it != entries_.end() && key(it->value) == k ? &*it : nullptr;
    for (std::size_t i = 0; found == nullptr && i < waiting_.size(); ++i)
      if (key(waiting_[i].value) == k) found = &waiting_[i];
    if (found == nullptr || !Alive(*found)) return false;
    Walk walk(*this);  // it may be the entry running now: it goes when the walks end
    Kill(*found);
    dirty_ = true;
    return true;
  }

  // Entries outside the waiting list, dead ones included: the range of At.
  std::size_t Slots() const { return entries_.size(); }
  // The value at slot i (for a dead entry of a list with its own mark, as
  // Kill left it). An owner may change a live value in place, but not its mark.
  const T& At(std::size_t i) const { return entries_[i].value; }
  T& At(std::size_t i) { return entries_[i].value; }

  // Marks slot i dead; it goes when the outermost walk ends (now, when none
  // runs, which moves every entry after it one place down).
  void KillAt(std::size_t i) {
    if (!Alive(entries_[i])) return;
    Walk walk(*this);
    Kill(entries_[i]);
    dirty_ = true;
  }

  // Outside a walk, with nothing waiting: removes slot i by moving the last
  // entry into it. Returns the slot the moved entry left (Slots() after the
  // call), equal to i when slot i was the last.
  std::size_t SwapRemoveAt(std::size_t i) {
    assert(depth_ == 0 && waiting_.empty() && "WalkSafeList::SwapRemoveAt during a walk");
    const std::size_t last = entries_.size() - 1;
    if constexpr (std::is_trivially_destructible_v<T>) {
      entries_[i] = entries_[last];
      entries_.pop_back();
    } else {
      // Destroyed only once the list is whole again: its destructor may use it.
      [[maybe_unused]] T gone = std::move(entries_[i].value);
      if (i != last) entries_[i] = std::move(entries_[last]);
      entries_.pop_back();
    }
    return last;
  }

  void Clear() {
    if constexpr (std::is_trivially_destructible_v<T>) {
      if (depth_ == 0) {  // nothing to mark, nothing waits, no destructor to run
        entries_.clear();
        dirty_ = false;
        return;
      }
    }
    RemoveIf([](const T&) { return true; });
  }

  // Live entries for which pred(value) holds, waiting ones included.
  template <class Pred>
  std::size_t CountIf(Pred&& pred) const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += Alive(e) && pred(e.value) ? 1 : 0;
    for (const Entry& e : waiting_) n += Alive(e) && pred(e.value) ? 1 : 0;
    return n;
  }
  std::size_t Count() const {
    return CountIf([](const T&) { return true; });
  }
  // No live entry; at once when nothing dead waits to be dropped.
  bool Empty() const { return (entries_.empty() && waiting_.empty()) || Count() == 0; }

  // Adds so far, for a walk that must know whether it let anything in.
  std::uint64_t Adds() const { return adds_; }

  bool Walking() const { return depth_ > 0; }

 private:
  // With a mark of its own a dead entry is told by its value, so the list
  // walks as tightly as a plain vector. Others carry a flag.
  static constexpr bool kOwnMark = !std::is_same_v<Mark, FlagMark>;
  struct Flagged {
    T value;
    bool alive;
  };
  struct Bare {
    T value;
  };
  using Entry = std::conditional_t<kOwnMark, Bare, Flagged>;

  static Entry MakeEntry(T&& value) {
    if constexpr (kOwnMark) {
      return Entry{std::move(value)};
    } else {
      return Entry{std::move(value), true};
    }
  }
  static bool Alive(const Entry& e) {
    if constexpr (kOwnMark) {
      return Mark::Alive(e.value);
    } else {
      return e.alive;
    }
  }
  static void Kill(Entry& e) {
    if constexpr (kOwnMark) {
      Mark::Kill(e.value);
    } else {
      e.alive = false;
    }
  }

  // A walk inside a walk: both lists as they are now. The waiting entries by
  // index, as the deque may grow while f runs.
  template <class F>
  [[gnu::noinline]] void WalkNested(F& f) {
    Entry* entries = entries_.data();
    const std::size_t count = entries_.size();
    const std::size_t waiting = waiting_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Alive(entries[i])) f(entries[i].value);
    }
    for (std::size_t i = 0; i < waiting; ++i) {
      if (Alive(waiting_[i])) f(waiting_[i].value);
    }
  }

  struct Walk {
    explicit Walk(WalkSafeList& l) : list(l) { ++list.depth_; }
    ~Walk() {
      --list.depth_;
      // The outermost walk with something to settle, as one branch: every
      // routine step and every raise ends here.
      if ((list.depth_ | static_cast<int>(!(list.dirty_ | list.joining_))) == 0) [[unlikely]] list.Settle();
    }
    WalkSafeList& list;
  };

  [[gnu::noinline]] void Settle() {
    ++depth_;  // the values dropped below may reach back into the list
    while (dirty_ || !waiting_.empty()) {
      if (dirty_) {
        dirty_ = false;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
          if (!Alive(entries_[i])) {
            if constexpr (!std::is_trivially_destructible_v<T>) dropped_.push_back(std::move(entries_[i].value));
          } else {
            if (out != i) entries_[out] = std::move(entries_[i]);
            ++out;
          }
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(out), entries_.end());
      }
      for (Entry& e : waiting_) {
        if (Alive(e)) {
          entries_.push_back(std::move(e));
        } else if constexpr (!std::is_trivially_destructible_v<T>) {
          dropped_.push_back(std::move(e.value));
        }
      }
      waiting_.clear();
      joining_ = false;
      dropped_.clear();  // may add (to waiting_) or remove (dirty_): go round again
    }
    --depth_;
  }

  std::vector<Entry> entries_;
  std::deque<Entry> waiting_;  // added during a walk; a deque never moves what it holds
  std::vector<T> dropped_;     // dead values held until they can go; keeps its storage
  std::uint64_t adds_ = 0;
  int depth_ = 0;              // walks running
  bool dirty_ = false;         // dead entries wait in either list
  bool joining_ = false;       // waiting_ holds entries (one flag to test as a walk ends)
};

}  // namespace engine
