#pragma once
// A stream that reads like a static member but lives in the current world:
//
//   struct Hub { static constexpr engine::WorldSubject<void, struct LevelCompleteStream> LevelComplete{}; };
//   _ltt.Add(Hub::LevelComplete.Subscribe([this] { OnLevelComplete(); }));
//   Hub::LevelComplete.OnNext();
//
// Each world has its own subject per (T, Tag), made on first use, so games
// in two worlds never hear each other. The promises are engine::Subject's.

#include <cstddef>
#include <utility>

#include "engine/reactive/Subject.h"
#include "engine/world/World.h"

namespace engine {

template <class T, class Tag>
class WorldSubject {
 public:
  constexpr WorldSubject() noexcept = default;

  // The current world's subject.
  Subject<T>& Get() const { return World::Current().Get<Holder>().subject; }

  template <class F>
  [[nodiscard]] Subscription Subscribe(F&& callback) const {
    return Get().Subscribe(std::forward<F>(callback));
  }

  template <class... A>
  void OnNext(A&&... value) const {
    Get().OnNext(std::forward<A>(value)...);
  }

  std::size_t SubscriberCount() const { return Get().SubscriberCount(); }

 private:
  struct Holder {
    Subject<T> subject;
  };
};

}  // namespace engine
