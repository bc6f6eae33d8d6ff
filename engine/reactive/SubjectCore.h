#pragma once
// The subscriber list behind a subject: a dense vector of callbacks walked by
// index on every raise.
//
// Rules that make raising re-entrant without allocating:
// - While any delivery of this list runs, `slots_` is never reallocated or
//   compacted: new subscribers wait in `pending_`, each in a box of its own
//   that never moves, and removed ones (in either list) are only marked dead.
//   Both lists are settled when the outermost delivery returns.
// - Every raise takes the lengths of both lists when it begins and calls the
//   live subscribers within them. So a subscriber added during a delivery is
//   not called by that delivery, but is called by a nested raise that begins
//   after it subscribed; a subscriber removed during a delivery is skipped
//   from that moment on, by every delivery running.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reactive/InlineCallback.h"
#include "engine/reactive/Subscription.h"

namespace engine {

template <class... Args>
class SubjectCore final : public SubscriptionTarget {
 public:
  using Callback = InlineCallback<Args...>;

  // Appends a subscriber after every existing one; returns its id. During a
  // delivery this allocates its box (subscribing is not delivery).
  std::uint64_t Add(Callback callback) {
    std::uint64_t id = nextId_++;
    if (depth_ > 0) {
      pending_.push_back(std::make_unique<Slot>(Slot{id, true, std::move(callback)}));
    } else {
      slots_.push_back(Slot{id, true, std::move(callback)});
    }
    return id;
  }

  void Remove(std::uint64_t id) override {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), id,
                               [](const Slot& s, std::uint64_t key) { return s.id < key; });
    if (it != slots_.end() && it->id == id) {
      if (depth_ > 0) {
        // The callback may be the one running now: keep its storage until the
        // outermost delivery ends.
        it->alive = false;
        dirty_ = true;
      } else {
        slots_.erase(it);
      }
      return;
    }
    // Only a delivery leaves anything here, and it may be running this very
    // callback: mark it, never erase it.
    for (const std::unique_ptr<Slot>& joining : pending_) {
      if (joining->id == id) {
        joining->alive = false;
        dirty_ = true;
        return;
      }
    }
  }

  // Calls every live subscriber in subscription order, synchronously: those
  // subscribed when this raise began, nested subscriptions of an outer
  // delivery included. A listener that throws leaves the list consistent;
  // the exception propagates.
  void Raise(Args... args) {
    ++raises_;
    DepthGuard guard(*this);
    // Only a nested raise can find subscribers waiting (the outermost
    // delivery settles them when it ends), so the common raise keeps to the
    // one list.
    if (depth_ > 1) [[unlikely]] {
      RaiseNested(args...);
      return;
    }
    // Safe to hold: slots_ cannot reallocate while a delivery runs.
    const Slot* slots = slots_.data();
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (slots[i].alive) slots[i].callback(args...);
    }
  }

  // Raises begun so far, and whether one is being delivered now.
  std::uint64_t Raises() const { return raises_; }
  bool Delivering() const { return depth_ > 0; }

  // Live subscribers, including those waiting to join after a delivery.
  std::size_t Count() const {
    auto live = [](const Slot& s) { return s.alive; };
    std::size_t n = static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), live));
    for (const std::unique_ptr<Slot>& s : pending_) n += live(*s) ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    std::uint64_t id;   // increasing in list order, so Remove can bisect
    bool alive;         // false once removed during a delivery
    Callback callback;  // the listener
  };

  struct DepthGuard {
    explicit DepthGuard(SubjectCore& c) : core(c) { ++core.depth_; }
    ~DepthGuard() {
      if (--core.depth_ == 0 && (core.dirty_ || !core.pending_.empty())) core.Settle();
    }
    SubjectCore& core;
  };

  // A raise inside a delivery: the subscribers of both lists as they are
  // now. The waiting ones by index: pending_ may grow (moving its boxes'
  // pointers, never the boxes) while a callback runs.
  [[gnu::noinline]] void RaiseNested(Args... args) {
    const std::size_t count = slots_.size();
    const std::size_t joining = pending_.size();
    const Slot* slots = slots_.data();
    for (std::size_t i = 0; i < count; ++i) {
      if (slots[i].alive) slots[i].callback(args...);
    }
    for (std::size_t i = 0; i < joining; ++i) {
      const Slot& s = *pending_[i];
      if (s.alive) s.callback(args...);
    }
  }

  [[gnu::noinline]] void Settle() {
    // Counts as a delivery while it runs: destroying a dead listener's
    // captures may dispose or subscribe (or raise), and must find both lists
    // whole, so those callables are destroyed before anything is compacted.
    ++depth_;
    while (dirty_ || !pending_.empty()) {
      if (dirty_) {
        dirty_ = false;
        for (Slot& s : slots_) {
          if (!s.alive) s.callback.Reset();
        }
        for (std::size_t i = 0; i < pending_.size(); ++i) {  // a destructor may subscribe
          if (!pending_[i]->alive) pending_[i]->callback.Reset();
        }
        if (dirty_) continue;  // those destructors disposed more
        // Only empty callbacks are destroyed here: nothing can call back.
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.alive; }),
                     slots_.end());
      }
      // Moving a callable cannot reach the list; the boxes left behind hold
      // moved-from or dead (already emptied) callbacks.
      for (const std::unique_ptr<Slot>& s : pending_) {
        if (s->alive) slots_.push_back(std::move(*s));
      }
      pending_.clear();
    }
    --depth_;
  }

  std::vector<Slot> slots_;                   // subscribers in subscription order
  std::vector<std::unique_ptr<Slot>> pending_;  // subscribed during a delivery, join after it
  std::uint64_t nextId_ = 1;                  // ids of the next subscription
  int depth_ = 0;                             // deliveries running (nested raises count)
  std::uint64_t raises_ = 0;                  // raises begun, nested ones included
  bool dirty_ = false;                        // dead slots wait in either list
};

}  // namespace engine
