#pragma once
// A small lock-free free list of reusable instances of T: a fast slot tried
// first and a fixed array of further slots, holding at most `size` idle
// instances together. Allocate hands out an idle instance or a new one from
// the factory; Free gives one back.
//
// Promises:
// - Allocate and Free are safe from several threads at once: every slot is
//   filled and emptied by an atomic compare-and-swap, so an instance is never
//   handed to two callers and never lost.
// - The pool owns its idle instances (deleted with the pool); a caller owns
//   what it was handed until it frees it. An instance freed into a full pool
//   is deleted there and then, not leaked.
// - A size below 1 counts as 1 (just the fast slot).
// - The pool does not track what it handed out: freeing an instance twice, or
//   one of another pool, is the caller's fault (the pooled collections guard
//   against the first themselves).
//
// The factory must make its instances with `new`.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

namespace Utility {

template <class T>
class ObjectPool {
 public:
  using Factory = std::function<T*()>;

  struct Element {
    std::atomic<T*> Value{nullptr};
  };

  // Size: twice the number of processors.
  explicit ObjectPool(Factory factory) : ObjectPool(std::move(factory), DefaultSize()) {}
  ObjectPool(Factory factory, int size) : _factory(std::move(factory)) { MakeSlots(size); }
  // The factory is called with this pool (for instances that know their pool).
  ObjectPool(std::function<T*(ObjectPool&)> factory, int size)
      : _factory([this, f = std::move(factory)] { return f(*this); }) {
    MakeSlots(size);
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool() {
    delete _firstItem.exchange(nullptr);
    for (std::size_t i = 0; i < _itemCount; ++i) delete _items[i].Value.exchange(nullptr);
  }

  // An idle instance (the fast slot first), or a new one.
  T* Allocate() {
    T* inst = _firstItem.load(std::memory_order_relaxed);
    if (inst == nullptr || !_firstItem.compare_exchange_strong(inst, nullptr)) inst = AllocateSlow();
    return inst;
  }

  // Gives `obj` back: into the fast slot if it is empty, else into the
  // first empty slot; deleted when every slot is full. nullptr is ignored.
  void Free(T* obj) {
    if (obj == nullptr) return;
    Validate(obj);
    ForgetTrackedObject(obj);
    T* empty = nullptr;
    if (_firstItem.load(std::memory_order_relaxed) == nullptr && _firstItem.compare_exchange_strong(empty, obj)) return;
    FreeSlow(obj);
  }

  T* CreateInstance() { return _factory(); }

  // Checking hooks; nothing is checked here.
  void ForgetTrackedObject(T* /*old*/, T* /*replacement*/ = nullptr) {}
  void Validate(T* /*obj*/) {}

  // How many idle instances the pool can hold.
  int Size() const { return static_cast<int>(_itemCount + 1); }
  // Idle instances held now (a snapshot; for tests and diagnostics).
  int IdleCount() const {
    int n = _firstItem.load() != nullptr ? 1 : 0;
    for (std::size_t i = 0; i < _itemCount; ++i) n += _items[i].Value.load() != nullptr ? 1 : 0;
    return n;
  }

 private:
  static int DefaultSize() { return 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

  void MakeSlots(int size) {
    _itemCount = static_cast<std::size_t>(std::max(size, 1) - 1);
    if (_itemCount > 0) _items = std::make_unique<Element[]>(_itemCount);
  }

  T* AllocateSlow() {
    for (std::size_t i = 0; i < _itemCount; ++i) {
      T* inst = _items[i].Value.load(std::memory_order_relaxed);
      if (inst != nullptr && _items[i].Value.compare_exchange_strong(inst, nullptr)) return inst;
    }
    return CreateInstance();
  }

  void FreeSlow(T* obj) {
    for (std::size_t i = 0; i < _itemCount; ++i) {
      T* empty = nullptr;
      if (_items[i].Value.load(std::memory_order_relaxed) == nullptr &&
          _items[i].Value.compare_exchange_strong(empty, obj))
        return;
    }
    delete obj;  // every slot is full
  }

  std::atomic<T*> _firstItem{nullptr};  // the fast slot
  std::unique_ptr<Element[]> _items;    // the other size - 1 slots
  std::size_t _itemCount = 0;
  Factory _factory;
};

}  // namespace Utility
