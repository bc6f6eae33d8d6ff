#pragma once
// The subscriber list behind a subject: a dense vector of callbacks walked by
// index on every raise.
//
// Rules that make raising re-entrant without allocating:
// - While any delivery of this list runs, the vector is never reallocated or
//   compacted: new subscribers wait in `pending_` and removed ones are only
//   marked dead. Both are settled when the outermost delivery returns.
// - So a subscriber added during a delivery is not called by it (nor by a
//   nested raise of the same subject inside it); a subscriber removed during a
//   delivery is skipped from that moment on.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/reactive/InlineCallback.h"
#include "engine/reactive/Subscription.h"

namespace engine {

template <class... Args>
class SubjectCore final : public SubscriptionTarget {
 public:
  using Callback = InlineCallback<Args...>;

  // Appends a subscriber after every existing one; returns its id.
  std::uint64_t Add(Callback callback) {
    std::uint64_t id = nextId_++;
    (depth_ > 0 ? pending_ : slots_).push_back(Slot{id, true, std::move(callback)});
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
    auto pit = std::find_if(pending_.begin(), pending_.end(), [id](const Slot& s) { return s.id == id; });
    if (pit != pending_.end()) pending_.erase(pit);
  }

  // Calls every live subscriber in subscription order, synchronously. A
  // listener that throws leaves the list consistent; the exception propagates.
  void Raise(Args... args) {
    DepthGuard guard(*this);
    // Safe to hold: the vector cannot reallocate while a delivery runs.
    const Slot* slots = slots_.data();
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (slots[i].alive) slots[i].callback(args...);
    }
  }

  // Live subscribers, including those waiting to join after a delivery.
  std::size_t Count() const {
    std::size_t live = static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.alive; }));
    return live + pending_.size();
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

  [[gnu::noinline]] void Settle() {
    if (dirty_) {
      slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.alive; }),
                   slots_.end());
      dirty_ = false;
    }
    if (!pending_.empty()) {
      // Moved out first: a callable's move constructor cannot reach the list,
      // but keep the invariant that pending_ is empty while slots_ grows.
      std::vector<Slot> joining = std::move(pending_);
      pending_.clear();
      for (Slot& s : joining) slots_.push_back(std::move(s));
    }
  }

  std::vector<Slot> slots_;    // subscribers in subscription order
  std::vector<Slot> pending_;  // subscribed during a delivery, join after it
  std::uint64_t nextId_ = 1;   // ids of the next subscription
  int depth_ = 0;              // deliveries running (nested raises count)
  bool dirty_ = false;         // dead slots wait in slots_
};

}  // namespace engine
