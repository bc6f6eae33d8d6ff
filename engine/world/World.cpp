#include "engine/world/World.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {

World::World() : scene_(nullptr) {
  slots_.reserve(64);
  made_.reserve(64);
  // The scene's constructor touches nothing of the world, but its objects'
  // hooks will: make it current while building nothing else.
  MakeScene();
}

World::~World() {
  // Hooks that run while the scene goes (OnDisable, OnDestroy, destructors
  // that unregister themselves) must find this world, whichever is current.
  Scope current(*this);
  DestroyScene();
  // A routine's locals may point into any part (a flag in a scheduler's
  // state, say) and their destructors run when the frame goes: frames go
  // while every part is still there. From here on no part is made.
  partsGoing_ = true;
  for (std::size_t i = made_.size(); i-- > 0;) {
    const Slot& slot = slots_[made_[i]];
    if (slot.release != nullptr) slot.release(slot.object);
  }
  // Later parts may refer to earlier ones while they go, never the reverse.
  while (!made_.empty()) {
    const std::size_t index = made_.back();
    made_.pop_back();
    Slot slot = slots_[index];
    slots_[index] = Slot{};
    if (index < kHotSlots) hot_[index] = nullptr;
    slot.destroy(slot.object);
  }
}

World* World::MakeCurrent(World* world) {
  World* previous = t_current;
  t_current = world;
  return previous;
}

std::size_t World::NextSlotIndex() {
  static std::atomic<std::size_t> next{1};  // 0 is hot_'s empty slot
  return next.fetch_add(1, std::memory_order_relaxed);
}

void* World::Make(std::size_t index, void* (*create)(), void (*destroy)(void*), void (*release)(void*),
                  const std::type_info& type) {
  if (index >= slots_.size()) slots_.resize(index + 1);
  if (slots_[index].object != nullptr) return slots_[index].object;
  if (partsGoing_) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::fprintf(stderr, "[error] World::Get<%s>() while the world's parts are going: it was never made, and a new one "
                         "would outlive the world it was made for\n",
                 status == 0 && readable != nullptr ? readable : type.name());
    std::free(readable);
    std::abort();
  }
  // Made before it is listed: a part whose constructor asks for another part
  // is listed after that one, so it goes first.
  void* object = create();
  if (slots_[index].object != nullptr) {  // the constructor asked for itself: keep the first
    destroy(object);
    return slots_[index].object;
  }
  slots_[index] = Slot{object, destroy, release};
  if (index < kHotSlots) hot_[index] = object;
  made_.push_back(index);
  return object;
}

void World::NoCurrentWorld() {
  std::fputs("[error] No world is current on this thread: make an engine::World and an engine::World::Scope first\n",
             stderr);
  std::abort();
}

}  // namespace engine
