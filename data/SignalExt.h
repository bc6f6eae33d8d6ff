#pragma once
// The raise vocabulary for hub streams: SignalExt::Fire(stream) and
// SignalExt::Fire(stream, data). Both only forward to the stream's own
// OnNext, which delivers at once; nothing is queued.
//
// Declared in SignalsFramework and brought into the global namespace, so game
// code in any namespace writes SignalExt::Fire(...).

#include <type_traits>
#include <utility>

#include "engine/reactive/Subject.h"

namespace SignalsFramework {

struct SignalExt {
  // Raises a stream without payload.
  static void Fire(engine::Subject<void>& stream) { stream.OnNext(); }

  // Raises `stream` with `data`, implicitly converted to the stream's payload
  // type; every listener sees the same value.
  template <class T, class U>
  static void Fire(engine::Subject<T>& stream, U&& data) {
    if constexpr (std::is_same_v<std::decay_t<U>, T>) {
      stream.OnNext(data);
    } else {
      const T value = std::forward<U>(data);
      stream.OnNext(value);
    }
  }
};

}  // namespace SignalsFramework

using SignalsFramework::SignalExt;
