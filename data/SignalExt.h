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
#include "engine/world/WorldSubject.h"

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

  // The same for a stream of the current world (the hub's).
  template <class Tag>
  static void Fire(const engine::WorldSubject<void, Tag>& stream) {
    stream.Get().OnNext();
  }
  template <class T, class Tag, class U>
  static void Fire(const engine::WorldSubject<T, Tag>& stream, U&& data) {
    Fire(stream.Get(), std::forward<U>(data));
  }
};

}  // namespace SignalsFramework

using SignalsFramework::SignalExt;
