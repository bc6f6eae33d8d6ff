#include "engine/routine/RoutineScheduler.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <exception>
#include <new>
#include <string>

#include "engine/container/WalkSafeList.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"

namespace engine {
namespace {

// Size-bucketed free lists for coroutine frames. Frames of one routine
// function always have the same size, so a warm game reuses them forever.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kBuckets = 64;  // frames up to 4 KiB are pooled

  void* Allocate(std::size_t size) {
    std::size_t bucket = (size + kGranule - 1) / kGranule;
    if (bucket < kBuckets && free_[bucket] != nullptr) {
      Node* n = free_[bucket];
      free_[bucket] = n->next;
      return n;
    }
    std::size_t rounded = bucket < kBuckets ? bucket * kGranule : size;
    void* p = std::malloc(rounded < sizeof(Node) ? sizeof(Node) : rounded);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }

  void Free(void* p, std::size_t size) noexcept {
    std::size_t bucket = (size + kGranule - 1) / kGranule;
    if (bucket >= kBuckets) {
      std::free(p);
      return;
    }
    Node* n = static_cast<Node*>(p);
    n->next = free_[bucket];
    free_[bucket] = n;
  }

 private:
  struct Node {
    Node* next;
  };
  std::array<Node*, kBuckets> free_{};

 public:
  FramePool() = default;
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;
  ~FramePool() {
    for (Node*& head : free_) {
      while (head != nullptr) {
        Node* next = head->next;
        std::free(head);
        head = next;
      }
    }
  }
};

// A memory cache, not game state: each thread keeps its own free lists, so
// worlds on different threads never share one. Frames are freed on the
// thread that runs their world, which is the one that made them.
FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

struct SchedulerData {
  std::deque<RoutineState> storage;      // stable addresses
  std::vector<RoutineState*> freeStates;
  WalkSafeList<RoutineState*> active;    // compacted after each step
  bool needsCompact = false;
  RoutineFrameClock clock;                // what waits read as they begin

  SchedulerData() = default;
  SchedulerData(const SchedulerData&) = delete;
  SchedulerData& operator=(const SchedulerData&) = delete;
  // Routines still held when the world goes (their owners went with the
  // scene, but a stopped routine waits for the next compaction) are freed
  // before the world's other parts, which their locals may point into.
  void ReleaseBeforeParts() {
    for (RoutineState& s : storage) {
      if (s.root && !s.running) {
        Routine::Handle root = s.root;
        s.root = {};
        s.current = {};
        root.destroy();
      }
    }
  }
  ~SchedulerData() { ReleaseBeforeParts(); }
};

SchedulerData& Data() { return World::Current().Get<SchedulerData>(); }

RoutineState* AcquireState() {
  SchedulerData& d = Data();
  RoutineState* s;
  if (!d.freeStates.empty()) {
    s = d.freeStates.back();
    d.freeStates.pop_back();
  } else {
    s = &d.storage.emplace_back();
  }
  std::uint32_t generation = s->generation;
  *s = RoutineState{};
  s->generation = generation;
  s->inUse = true;
  s->clock = &d.clock;
  return s;
}

// Destroys the frames and returns the state to the pool. Not for a state that
// is running right now.
void ReleaseState(RoutineState* s) {
  Routine::Handle root = s->root;
  s->root = {};
  s->current = {};
  s->finished = true;
  s->inUse = false;
  ++s->generation;
  Data().freeStates.push_back(s);
  if (root) root.destroy();
}

void ResumeState(RoutineState* s) {
  s->wait = WaitKind::None;
  s->running = true;
  s->current.resume();
  s->running = false;
  if (s->finished || s->stopRequested) {
    s->finished = true;
    Data().needsCompact = true;
  }
}

void Compact(SchedulerData& d) {
  if (!d.needsCompact) return;
  d.needsCompact = false;
  // Releasing runs the frames' destructors, which may start routines: the
  // list takes them in after the finished ones are gone.
  d.active.RemoveIf([](RoutineState* s) {
    if (!s->finished) return false;
    ReleaseState(s);
    return true;
  });
}

bool FrameWaitDue(const RoutineState& s, std::int64_t frame, double now) {
  if (s.finished || s.stopRequested || s.waitFrame >= frame) return false;
  switch (s.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return now + 1e-5 >= s.waitUntilTime;
    case WaitKind::Until:
      return s.predicate(s.predicateContext);
    default:
      return false;
  }
}

}  // namespace

// --- Routine -------------------------------------------------------------

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept { Pool().Free(p, size); }

void Routine::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("Routine failed and was stopped: " + what, state != nullptr ? state->logContext : nullptr);
  if (state != nullptr) state->stopRequested = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A stopped (or failed) routine does not hand control back to its caller.
  if (p.continuation && !(p.state != nullptr && p.state->stopRequested)) {
    if (p.state != nullptr) p.state->current = p.continuation;
    return p.continuation;
  }
  if (p.state != nullptr) p.state->finished = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  promise_type& child = handle_.promise();
  child.state = caller.promise().state;
  child.continuation = caller;
  if (child.state != nullptr) child.state->current = handle_;
  return handle_;
}

bool RoutineHandle::IsRunning() const {
  return state_ != nullptr && state_->inUse && state_->generation == generation_ && !state_->finished &&
         !state_->stopRequested;
}

namespace detail {

RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().state; }

void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind) {
  RoutineState& s = *h.promise().state;
  s.current = h;
  s.wait = kind;
  // Through the scheduler's clock: no lookup of the world on every wait.
  s.waitFrame = s.clock->frame;
  s.waitEofSerial = s.clock->eofSerial;
  s.waitFixedSerial = s.clock->fixedSerial;
}

double GameTimeNow() { return Time::time(); }

}  // namespace detail

// --- Scheduler -----------------------------------------------------------

RoutineHandle RoutineScheduler::Start(Component* owner, const Object* logContext, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  RoutineState* s = AcquireState();
  s->root = root;
  s->current = root;
  s->owner = owner;
  s->logContext = logContext;
  root.promise().state = s;
  RoutineHandle handle(s, s->generation);
  Data().clock.frame = Time::frameCount();  // it may start before this frame's resumes
  // Listed before it first runs, so that it can be stopped (by itself too)
  // during that run.
  Data().active.Add(s);
  ResumeState(s);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  RoutineState* s = handle.State();
  if (s == nullptr) return;
  s->stopRequested = true;
  Data().needsCompact = true;
  if (!s->running) {
    // Release the frames now so their locals die with the stop, not later.
    s->finished = true;
    Routine::Handle root = s->root;
    s->root = {};
    s->current = {};
    if (root) root.destroy();
  }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  SchedulerData& d = Data();
  // A stop runs the frames' destructors at once, and they may start more
  // routines of the same owner: those are stopped too, in another round.
  for (std::uint64_t before = 0; before != d.active.Adds();) {
    before = d.active.Adds();
    d.active.ForEach([&](RoutineState* s) {
      if (s->owner == owner && !s->finished) Stop(RoutineHandle(s, s->generation));
    });
  }
}

void RoutineScheduler::ResumeFrameWaits() {
  SchedulerData& d = Data();
  const std::int64_t frame = Time::frameCount();
  const double now = Time::time();
  d.clock.frame = frame;
  // Routines started during this walk were already run up to their first
  // wait; they join the list after it and wait for the next frame anyway.
  d.active.ForEach([&](RoutineState* s) {
    if (FrameWaitDue(*s, frame, now)) ResumeState(s);
  });
  Compact(d);
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
  SchedulerData& d = Data();
  const std::uint64_t serial = ++d.clock.eofSerial;
  d.clock.frame = Time::frameCount();
  d.active.ForEach([&](RoutineState* s) {
    if (s->finished || s->stopRequested || s->wait != WaitKind::EndOfFrame) return;
    if (s->waitEofSerial >= serial) return;
    ResumeState(s);
  });
  Compact(d);
}

void RoutineScheduler::ResumeFixedStepWaits() {
  SchedulerData& d = Data();
  const std::uint64_t serial = ++d.clock.fixedSerial;
  d.clock.frame = Time::frameCount();
  d.active.ForEach([&](RoutineState* s) {
    if (s->finished || s->stopRequested || s->wait != WaitKind::FixedStep) return;
    if (s->waitFixedSerial >= serial) return;
    ResumeState(s);
  });
  Compact(d);
}

std::size_t RoutineScheduler::RunningCount() {
  return Data().active.CountIf([](const RoutineState* s) { return !s->finished && !s->stopRequested; });
}

std::size_t RoutineScheduler::RunningCountOf(const Component* owner) {
  return Data().active.CountIf(
      [owner](const RoutineState* s) { return s->owner == owner && !s->finished && !s->stopRequested; });
}

}  // namespace engine
