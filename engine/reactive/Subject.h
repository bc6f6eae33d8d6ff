#pragma once
// Reactive subjects: multicast streams with synchronous delivery.
//
//   engine::Subject<int> changed;
//   _ltt.Add(changed.Subscribe([this](int v) { Show(v); }));
//   changed.OnNext(5);   // Show(5) has run when OnNext returns
//
// Promises:
// - OnNext calls every current subscriber, in subscription order, on the
//   caller's stack, and returns after the last one returned. Nothing is queued.
// - A subscriber that raises (this or another subject) has that delivery run
//   to completion before the outer delivery goes on.
// - Subscribing during a delivery is safe. The new subscriber is called by
//   every raise that begins after it subscribed, a nested raise inside that
//   very delivery included; a delivery already running when it subscribed
//   does not call it.
// - Disposing during a delivery is safe, the running subscriber's own
//   included (its captures live until the outermost delivery ends); the
//   disposed subscriber is not called after its disposal, not even later in
//   the same delivery or in one it is nested in.
// - Raising with no subscribers does nothing; delivery allocates nothing.
// - A subject is never completed; destroying it while handles are alive is
//   safe (they keep the subscriber list alive until released).
// - A default-constructed subject is constant-initialised, so static subjects
//   can be used from any translation unit's start-up code.

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/reactive/SubjectCore.h"
#include "engine/reactive/Subscription.h"

namespace engine {

template <class... Args>
class BasicSubject {
 public:
  using Core = SubjectCore<Args...>;

  constexpr BasicSubject() noexcept = default;
  BasicSubject(const BasicSubject&) = delete;
  BasicSubject& operator=(const BasicSubject&) = delete;

  // Adds `callback` after every current subscriber. The subscription lasts
  // until the returned handle is disposed or destroyed.
  template <class F>
  [[nodiscard]] Subscription Subscribe(F&& callback) {
    if (!core_) core_ = std::make_shared<Core>();
    std::uint64_t id = core_->Add(typename Core::Callback(std::forward<F>(callback)));
    return Subscription(core_, id);
  }

  // Number of live subscriptions.
  std::size_t SubscriberCount() const { return core_ ? core_->Count() : 0; }

  // Raises begun since the first subscription (nested ones count); with
  // Delivering, a listener of another stream can tell whether the raise
  // running now is one it has already heard.
  std::uint64_t RaiseCount() const { return core_ ? core_->Raises() : 0; }
  // A raise of this subject is being delivered (this call is inside one).
  bool Delivering() const { return core_ && core_->Delivering(); }

 protected:
  void Raise(Args... args) {
    if (core_) core_->Raise(std::forward<Args>(args)...);
  }

 private:
  std::shared_ptr<Core> core_;  // created by the first Subscribe
};

// A stream whose events carry one value of type T, passed by const reference.
template <class T>
class Subject : public BasicSubject<const T&> {
 public:
  constexpr Subject() noexcept = default;
  // Delivers `value` to every current subscriber (see the promises above).
  void OnNext(const T& value) { this->Raise(value); }
};

// A stream whose events carry no data.
template <>
class Subject<void> : public BasicSubject<> {
 public:
  constexpr Subject() noexcept = default;
  // Delivers the signal to every current subscriber (see the promises above).
  void OnNext() { this->Raise(); }
};

}  // namespace engine
