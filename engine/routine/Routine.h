#pragma once
// Resumable routines: C++20 coroutines owned by a component.
//
//   engine::Routine Walk(...) {
//     co_await engine::WaitSeconds(2.0f);       // game time
//     co_await engine::NextFrame();             // the next frame's routine step
//     co_await engine::EndOfFrame();            // after the late phase and render
//     co_await engine::NextFixedStep();         // after the next fixed step's routines
//     co_await engine::WaitUntil([&] { return ready; });  // tested once per frame
//     co_await OtherRoutine();                  // nested: resumes when it ends
//   }
//
// Promises:
// - A started routine runs at once up to its first wait.
// - Frame waits (seconds, next frame, until) are tested in the routine step
//   of the frame phase, never in the frame in which the wait began; so a wait
//   of 0 seconds lasts until the next frame.
// - A seconds wait resumes in the first frame whose game time is at least the
//   start time plus the seconds (within 1e-5 s, so that frame deltas which do
//   not add up exactly still land on the intended frame).
// - End-of-frame waits resume at the end of the frame, after the late phase and
//   rendering; one begun during the end-of-frame step waits for the next one.
// - Fixed-step waits resume in the next fixed step, after the dispatcher's
//   fixed-step routines; one begun during a fixed step waits for the next one,
//   and a frame without a fixed step resumes none.
// - A nested routine starts at once; its caller resumes right after it ends,
//   in the same step.
// - Stopping ends the routine and every nested routine it waits on. A routine
//   that stops itself is ended at its next wait.
// - Coroutine frames come from a pooled allocator: once warm, starting and
//   running routines allocates nothing.

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace engine {

class Component;
class Object;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;           // the top-level routine this frame runs in
    std::coroutine_handle<> continuation;    // caller of a nested routine

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it nested (see above).
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Refers to a started top-level routine; stays valid (reading as not running)
// after the routine ended and its state was reused.
namespace detail {
bool CloningNow();  // true inside Scene::Clone
}

class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineState* state, std::uint32_t generation) : state_(state), generation_(generation) {}
  // A cloned component does not inherit the routines of its original.
  RoutineHandle(const RoutineHandle& other)
      : state_(detail::CloningNow() ? nullptr : other.state_), generation_(other.generation_) {}
  RoutineHandle& operator=(const RoutineHandle& other) = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  RoutineState* State() const { return IsRunning() ? state_ : nullptr; }

 private:
  RoutineState* state_ = nullptr;
  std::uint32_t generation_ = 0;
};

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, Until, FixedStep };

// Bookkeeping of one top-level routine; pooled by the scheduler.
// The scheduler's view of the frame, read by every wait as it begins; kept
// equal to the runtime's frame counter whenever a routine can run.
struct RoutineFrameClock {
  std::int64_t frame = 0;          // Time::frameCount() of the running step
  std::uint64_t eofSerial = 0;     // end-of-frame steps run so far
  std::uint64_t fixedSerial = 0;   // fixed steps run so far
};

struct RoutineState {
  Routine::Handle root;                  // the top-level coroutine frame (owned)
  std::coroutine_handle<> current;       // innermost suspended frame: what to resume
  Component* owner = nullptr;
  const Object* logContext = nullptr;    // the owner, as the log names it
  WaitKind wait = WaitKind::None;
  double waitUntilTime = 0.0;            // Seconds
  std::int64_t waitFrame = 0;            // frame in which the wait began
  std::uint64_t waitEofSerial = 0;       // EndOfFrame: end-of-frame steps seen when it began
  std::uint64_t waitFixedSerial = 0;     // FixedStep: fixed steps seen when it began
  bool (*predicate)(void*) = nullptr;    // Until
  void* predicateContext = nullptr;
  std::uint32_t generation = 1;
  bool running = false;                  // inside resume()
  bool finished = false;
  bool stopRequested = false;
  bool inUse = false;
  const RoutineFrameClock* clock = nullptr;  // its scheduler's, set when it starts
};

namespace detail {
// Records the wait of the routine whose frame is `h`; used by the awaiters.
void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind);
RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h);
double GameTimeNow();
}  // namespace detail

struct WaitSeconds {
  explicit constexpr WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    detail::StateOf(h).waitUntilTime = detail::GameTimeNow() + static_cast<double>(seconds);
    detail::BeginWait(h, WaitKind::Seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    detail::BeginWait(h, WaitKind::NextFrame);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    detail::BeginWait(h, WaitKind::EndOfFrame);
  }
  void await_resume() const noexcept {}
};

struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    detail::BeginWait(h, WaitKind::FixedStep);
  }
  void await_resume() const noexcept {}
};

// The predicate lives in the awaiter, which lives in the coroutine frame while
// the routine waits: no allocation however large the capture.
template <class Predicate>
struct WaitUntilAwaiter {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineState& s = detail::StateOf(h);
    s.predicate = [](void* p) -> bool { return (*static_cast<Predicate*>(p))(); };
    s.predicateContext = &predicate;
    detail::BeginWait(h, WaitKind::Until);
  }
  void await_resume() const noexcept {}
};

template <class Predicate>
WaitUntilAwaiter<Predicate> WaitUntil(Predicate predicate) {
  return WaitUntilAwaiter<Predicate>{static_cast<Predicate&&>(predicate)};
}

}  // namespace engine
