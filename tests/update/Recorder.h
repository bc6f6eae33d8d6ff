/*
 * The four callbacks all end in one function that indexes arrays by pass, and Start and Stop
 * translate the same index into the scheduler's calls. A test can thus loop over the passes
 * instead of being written four times. A recorder does not register itself: it gets calls only
 * once it has been started.
 */
#pragma once
// A test object taking part in the four passes of UpdateSystem: it counts its
// calls per pass, keeps the last delta, and can run a hook or throw per pass.
#include <array>
#include <functional>
#include <stdexcept>

#include "update/UpdateSystem.h"

namespace update_test {

// The values index the arrays below and the table of names, so their order must match. kPassCount
// stays last because it gives the arrays their size.
enum Pass { kFrame, kSecond, kFixed, kLate, kPassCount };

inline const char* PassName(Pass p) {
  static const char* names[] = {"frame", "second", "fixed", "late"};
  return names[p];
}

struct Recorder : UpdateSys::IUpdatable,
                  UpdateSys::ISecondUpdatable,
                  UpdateSys::IFixedUpdatable,
                  UpdateSys::ILateUpdatable {
  std::array<int, kPassCount> calls{};
  // A delta of 0 is a valid result at time scale 0, so -1 marks a pass that has not been called
  // yet.
  std::array<float, kPassCount> lastDelta{-1.0f, -1.0f, -1.0f, -1.0f};
  std::array<std::function<void()>, kPassCount> hook;
  std::array<bool, kPassCount> throws{};

  void OnSystemUpdate(float dt) override { Record(kFrame, dt); }
  void OnSystemSecondUpdate(float dt) override { Record(kSecond, dt); }
  void OnSystemFixedUpdate(float dt) override { Record(kFixed, dt); }
  void OnSystemLateUpdate(float dt) override { Record(kLate, dt); }

 private:
  // The call is counted before the hook runs, so a hook can ask whether this is the first call.
  // The throw comes last, which lets one call do both. Since throws is read after the hook, a hook
  // must not destroy its own recorder.
  void Record(Pass p, float dt) {
    ++calls[p];
    lastDelta[p] = dt;
    if (hook[p]) hook[p]();
    if (throws[p]) throw std::runtime_error(std::string("boom in ") + PassName(p));
  }
};

inline void Start(Pass p, Recorder& r) {
  using UpdateSys::UpdateSystem;
  switch (p) {
    case kFrame: UpdateSystem::StartUpdate(&r); break;
    case kSecond: UpdateSystem::StartSecondUpdate(&r); break;
    case kFixed: UpdateSystem::StartFixedUpdate(&r); break;
    default: UpdateSystem::StartLateUpdate(&r); break;
  }
}

inline void Stop(Pass p, Recorder& r) {
  using UpdateSys::UpdateSystem;
  switch (p) {
    case kFrame: UpdateSystem::StopUpdate(&r); break;
    case kSecond: UpdateSystem::StopSecondUpdate(&r); break;
    case kFixed: UpdateSystem::StopFixedUpdate(&r); break;
    default: UpdateSystem::StopLateUpdate(&r); break;
  }
}

inline void StartAll(Recorder& r) {
  for (int p = 0; p < kPassCount; ++p) Start(static_cast<Pass>(p), r);
}

}  // namespace update_test
