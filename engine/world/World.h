#pragma once
// The world: everything one running game holds — the scene, the clocks, the
// dispatcher's routines, the tap queue, the registries walked every frame, the
// log captures, the random source, the application's state, and every game
// subsystem's state (hub streams, the player record, single-instance slots,
// caches). Nothing of a game lives in a process-wide static, so tests start
// from a fresh world each and several games run side by side, one per thread.
//
// Each thread has at most one current world. The static access points the
// game is written against (`engine::Scene::Current()`, `Time::time()`, the
// hub streams, `PlayerProfile` properties, `Instance()` slots) read the
// calling thread's current world. A world is cheap to create: its parts are
// made on first use.
//
//   engine::World world;               // a fresh game
//   engine::World::Scope current(world);  // current on this thread until the scope ends
//
// Promises:
// - `Get<T>()` makes the world's one T on first use (T must be default
//   constructible) and returns the same object until the world goes. Once
//   the world has begun to go, a part that was never made is a programming
//   error (logged with the type's name, then abort), not a fresh part that
//   would outlive what it was made for.
// - Destroying a world first destroys its scene (every OnDisable and
//   OnDestroy hook runs, with the world current), then lets every part that
//   holds running code release it (below), then destroys its parts in the
//   reverse order of their creation.
// - A part that holds running code (routine frames, whose locals may point
//   into any other part) declares `void ReleaseBeforeParts();`. The world
//   calls it, newest part first, while every part still exists; the part is
//   destroyed later in the usual order.
// - A world is used by one thread at a time; two worlds share nothing.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The calling thread's current world. A programming error (logged, then
  // abort) when there is none: every program and test makes one first.
  static World& Current() {
    World* w = t_current;
    if (w == nullptr) [[unlikely]] NoCurrentWorld();
    return *w;
  }
  // The current world, or nullptr: for code that may run after its world is
  // gone (destructors of objects that outlive it).
  static World* TryCurrent() { return t_current; }

  // Makes `world` (nullptr: none) current on this thread; returns the one
  // that was current before.
  static World* MakeCurrent(World* world);

  // Current on this thread from construction to destruction, then the
  // previous world is current again.
  class Scope {
   public:
    explicit Scope(World& world) : previous_(MakeCurrent(&world)) {}
    ~Scope() { MakeCurrent(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* previous_;
  };

  // This world's scene.
  Scene& GetScene() { return *scene_; }

  // This world's one T, made on first use.
  template <class T>
  T& Get() {
    // One load and one test when the part is there: every frame asks.
    if (void* p = hot_[SlotOf<T>::hot.load(std::memory_order_relaxed)]) [[likely]] return *static_cast<T*>(p);
    return *static_cast<T*>(Make(SlotIndex<T>(), [] { return static_cast<void*>(new T()); },
                                 [](void* p) { delete static_cast<T*>(p); }, ReleaseOf<T>(), typeid(T)));
  }

  // The current world's T if there is a current world and it made its T,
  // else nullptr: for destructors that may run after their world is gone.
  template <class T>
  static T* FindInCurrent() {
    World* w = t_current;
    return w != nullptr ? w->Find<T>() : nullptr;
  }

  // This world's T if it was made, else nullptr (nothing is made).
  template <class T>
  T* Find() {
    if (const std::size_t hot = SlotOf<T>::hot.load(std::memory_order_relaxed); hot != 0) [[likely]]
      return static_cast<T*>(hot_[hot]);
    const std::size_t index = SlotOf<T>::index.load(std::memory_order_relaxed);
    return index < slots_.size() ? static_cast<T*>(slots_[index].object) : nullptr;
  }

 private:
  struct Slot {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*release)(void*) = nullptr;  // ReleaseBeforeParts, for parts that have it
  };

  template <class T>
  static constexpr void (*ReleaseOf())(void*) {
    if constexpr (requires(T& part) { part.ReleaseBeforeParts(); }) {
      return [](void* p) { static_cast<T*>(p)->ReleaseBeforeParts(); };
    } else {
      return nullptr;
    }
  }

  // Slot numbers are handed out once per type for the whole program, on the
  // type's first use in any world; they index every world's slot table and
  // hold no state of any world. Constant-initialised to "none yet", so the
  // fast path reads them without an initialisation guard.
  //
  // The first kHotSlots numbers also index `hot_`, a copy of the parts'
  // pointers kept in the world itself, so a hit needs no bound check: a
  // type's `hot` is its number while that is below kHotSlots, else 0, and
  // hot_[0] is never set (no type is numbered 0). Types numbered later are
  // found the long way, through Make.
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  static constexpr std::size_t kHotSlots = 256;
  template <class T>
  struct SlotOf {
    static inline constinit std::atomic<std::size_t> index{kNoSlot};
    static inline constinit std::atomic<std::size_t> hot{0};
  };
  static std::size_t NextSlotIndex();
  template <class T>
  static std::size_t SlotIndex() {
    std::size_t index = SlotOf<T>::index.load(std::memory_order_acquire);
    if (index == kNoSlot) {
      std::size_t fresh = NextSlotIndex();
      // Another thread may have numbered the type first: then its number holds.
      if (SlotOf<T>::index.compare_exchange_strong(index, fresh, std::memory_order_acq_rel)) index = fresh;
    }
    // Whichever thread numbered it, every thread stores the same.
    if (index < kHotSlots) SlotOf<T>::hot.store(index, std::memory_order_relaxed);
    return index;
  }

  void* Make(std::size_t index, void* (*create)(), void (*destroy)(void*), void (*release)(void*),
             const std::type_info& type);
  [[noreturn]] static void NoCurrentWorld();
  // Defined with the scene (engine/core/Scene.cpp): the world holds the
  // scene but sits below it.
  void MakeScene();
  void DestroyScene();

  // Constant-initialised, so other files read it directly, without a
  // thread-local initialisation call.
  static inline constinit thread_local World* t_current = nullptr;

  Scene* scene_;                  // owned; destroyed first
  std::vector<Slot> slots_;       // indexed by SlotIndex<T>()
  std::vector<std::size_t> made_; // slot indexes in creation order
  bool partsGoing_ = false;       // the parts are being released and destroyed
  void* hot_[kHotSlots] = {};     // slots_[i].object for i < kHotSlots; hot_[0] stays null
};

}  // namespace engine
