#pragma once
// The subscriber list behind a subject: a walk-safe dense list of callbacks
// (engine/container/WalkSafeList.h), walked on every raise.
//
// What that makes of raising, re-entrant and without allocating:
// - While any delivery of this list runs, no subscriber moves: new ones wait
//   to join, removed ones are only marked dead; the list settles when the
//   outermost delivery returns.
// - A subscriber added during a delivery is not called by that delivery, but
//   is called by a nested raise that begins after it subscribed; one removed
//   during a delivery is skipped from that moment on, by every delivery
//   running.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/container/WalkSafeList.h"
#include "engine/reactive/InlineCallback.h"
#include "engine/reactive/Subscription.h"

namespace engine {

template <class... Args>
class SubjectCore final : public SubscriptionTarget {
 public:
  using Callback = InlineCallback<Args...>;

  // Appends a subscriber after every existing one; returns its id. During a
  // delivery this may allocate (subscribing is not delivery).
  std::uint64_t Add(Callback callback) {
    const std::uint64_t id = nextId_++;
    slots_.Add(Slot{id, std::move(callback)});
    return id;
  }

  // The callback may be the one running now: the list keeps its storage
  // until the outermost delivery ends.
  void Remove(std::uint64_t id) override { slots_.RemoveByKey(id, [](const Slot& s) { return s.id; }); }

  // Calls every live subscriber in subscription order, synchronously: those
  // subscribed when this raise began, nested subscriptions of an outer
  // delivery included. A listener that throws leaves the list consistent;
  // the exception propagates.
  void Raise(Args... args) {
    ++raises_;
    slots_.ForEach([&](const Slot& s) { s.callback(args...); });
  }

  // Raises begun so far, and whether one is being delivered now.
  std::uint64_t Raises() const { return raises_; }
  bool Delivering() const { return slots_.Walking(); }

  // Live subscribers, including those waiting to join after a delivery.
  std::size_t Count() const { return slots_.Count(); }

 private:
  struct Slot {
    std::uint64_t id;   // increasing in list order, so Remove can bisect
    Callback callback;  // the listener
  };

  WalkSafeList<Slot> slots_;   // subscribers in subscription order
  std::uint64_t nextId_ = 1;   // ids of the next subscription
  std::uint64_t raises_ = 0;   // raises begun, nested ones included
};

}  // namespace engine
