#pragma once
// A stream whose events carry two values, for the pairs the one-value hub
// streams cannot carry without a record of their own:
//
//   SignalsFramework::Subject<std::string, int> scored;
//   _ltt.Add(scored.Subscribe([this](const auto& e) { Show(e.X1, e.X2); }));
//   scored.Fire("Seat 1", 40);
//
// Delivery is engine::Subject's: at once, on the caller's stack, to every
// current subscriber in subscription order, nested when a subscriber raises.
// The stream never ends: there is nothing to complete and no error to send.
//
// A namesake of engine::Subject<T> (the one-value stream it is built on): the
// namespace tells them apart, and the second type parameter says which it is.

#include <utility>

#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"
#include "utility/Data.h"

namespace SignalsFramework {

template <class T, class T1>
class Subject {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  // Delivers { X1 = data, X2 = data2 } to every current subscriber; with
  // none, nothing happens.
  void Fire(T data, T1 data2) { _sequence.OnNext(Data<T, T1>{std::move(data), std::move(data2)}); }

  // `observer` is called with each record (const Data<T, T1>&) from now
  // until the returned handle is disposed or destroyed.
  template <class F>
  [[nodiscard]] engine::Subscription Subscribe(F&& observer) {
    return _sequence.Subscribe(std::forward<F>(observer));
  }

  std::size_t SubscriberCount() const { return _sequence.SubscriberCount(); }

 private:
  engine::Subject<Data<T, T1>> _sequence;  // made with the object, never replaced
};

}  // namespace SignalsFramework
