#pragma once
// The main-thread dispatcher: never-ending routines resumed once per frame
// phase, once per fixed step or once per late phase.
//
// A micro routine is a coroutine that does one cycle of work per resume and
// then yields with `co_await engine::NextPhase{}`. It does not run when it is
// handed over: its first cycle runs at the next occurrence of its phase, and
// from then on exactly once per occurrence, in the order the routines were
// started. A routine that returns (falls off its end) is dropped.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <vector>

namespace engine {

enum class DispatchPhase { Frame, FixedStep, Late };

// Awaitable that ends the current cycle of a micro routine.
struct NextPhase {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

class MicroRoutine {
 public:
  struct promise_type {
    MicroRoutine get_return_object() {
      return MicroRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };

  MicroRoutine(MicroRoutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  MicroRoutine& operator=(MicroRoutine&&) = delete;
  ~MicroRoutine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the caller (the dispatcher owns it from then).
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit MicroRoutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

class Dispatcher {
 public:
  // Takes ownership of `routine`; it is first resumed at the next run of
  // `phase`. Safe to call from inside a running routine: the new one joins
  // from the next run of its phase on.
  static void Start(DispatchPhase phase, MicroRoutine routine);

  // Called by the runtime's frame, once per occurrence of the phase.
  static void Run(DispatchPhase phase);

  // Number of live routines of a phase (for tests and diagnostics).
  static std::size_t Count(DispatchPhase phase);

  // Destroys every routine; for tests that want a clean process state.
  static void Clear();
};

}  // namespace engine
