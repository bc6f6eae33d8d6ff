#pragma once
// The raise vocabulary for hub streams: SignalExt::Fire(stream) and
// SignalExt::Fire(stream, data). Both only forward to the stream's own
// OnNext, which delivers at once; nothing is queued.
//
// Declared in SignalsFramework and brought into the global namespace, so game
// code in any namespace writes SignalExt::Fire(...).

#include <utility>

#include "engine/reactive/Subject.h"
#include "engine/reactive/WorldSubject.h"

namespace SignalsFramework {

struct SignalExt {
  // Raises a stream without payload.
  static void Fire(engine::Subject<void>& stream) { stream.OnNext(); }

  // Raises `stream` with a copy of `data`, implicitly converted to the
  // stream's payload type; every listener sees that same copy. The copy is
  // what makes it safe to raise with a reference to live state (the
  // profile's own balance): a listener that changes the state cannot change
  // what later listeners of the same raise see.
  template <class T, class U>
  static void Fire(engine::Subject<T>& stream, U&& data) {
    const T value = std::forward<U>(data);
    stream.OnNext(value);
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
