#include "tweening/TweenerDriver.h"

#include <cassert>
#include <limits>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"
#include "tweening/ABScaler.h"
#include "tweening/TweenExt.h"
#include "update/UpdatePass.h"
#include "update/UpdateSystem.h"

namespace Tweening {
namespace {

constexpr std::string_view kUpdateTag = "[Update] Unhandled ex:: ";
constexpr float kHoleTimer = std::numeric_limits<float>::infinity();  // a hole never ends its delay

// One MoveTowards step of a leg; true on arrival.
[[gnu::always_inline]] inline bool Step(ScalerLeg& leg, float delta) {
  engine::SceneObject* target = leg.target;
  const glm::vec3 scale = TweenExt::ClampToPositive(
      TweenExt::DoOperation(TweenType::MoveTowards, target->localScale, leg.dest, delta * leg.rate));
  target->localScale = scale;
  const glm::vec3 d = scale - leg.dest;
  // The leg's tolerance is never below 0, so this is also "or exactly there".
  return d.x * d.x + d.y * d.y + d.z * d.z <= leg.sqrTolerance;
}

// A timed leg at the time `timer` says (below 0: seconds moved); true on arrival.
[[gnu::always_inline]] inline bool Ease(ScalerLeg& leg, TweenType type, float timer) {
  const float progress = -timer * leg.rate;
  leg.target->localScale = TweenExt::ClampToPositive(TweenExt::DoOperation(type, leg.start, leg.dest, progress));
  return progress >= 1.0f;
}

}  // namespace

TweenerDriver& TweenerDriver::Current() {
  engine::World& world = engine::World::Current();
  if (TweenerDriver* driver = world.Find<TweenerDriver>()) [[likely]] return *driver;
  // The scheduler's state first, so that it is still there when the driver
  // goes with its world and leaves the frame pass.
  UpdateSys::UpdateSystem::FramePassCount();
  return world.Get<TweenerDriver>();
}

TweenerDriver::~TweenerDriver() {
  // Tweeners that outlive their world must not reach back into it.
  for (const Pending& p : pending_) p.tweener->link_ = ABTweener::DriverLink(p.tweener->link_.lane);
  for (ABScaler* owner : owners_)
    if (owner != nullptr) owner->link_ = ABTweener::DriverLink(ABTweener::Lane::Scaler);
  called_.ForEach([](const Called& c) { c.tweener->link_ = ABTweener::DriverLink(ABTweener::Lane::Called); });
}

void TweenerDriver::EnsureRegistered() {
  if (registered_) return;
  UpdateSys::UpdateSystem::StartUpdate(this);
  registered_ = true;
}

void TweenerDriver::Enlist(ABTweener& tweener) {
  ABTweener::DriverLink& link = tweener.link_;
  if (link.state != ABTweener::DriverLink::State::None) return;
  link.driver = this;
  link.state = ABTweener::DriverLink::State::Pending;
  link.index = static_cast<std::uint32_t>(pending_.size());
  pending_.push_back(Pending{&tweener, UpdateSys::UpdateSystem::FramePassCount()});
  EnsureRegistered();
}

void TweenerDriver::Dismiss(ABTweener& tweener) {
  ABTweener::DriverLink& link = tweener.link_;
  using State = ABTweener::DriverLink::State;
  if (link.state == State::None || link.driver != this) return;
  const std::size_t i = link.index;
  if (link.state == State::Pending) {
    pending_[i] = pending_.back();
    pending_.pop_back();
    if (i < pending_.size()) pending_[i].tweener->link_.index = static_cast<std::uint32_t>(i);
  } else if (link.lane == ABTweener::Lane::Scaler) {
    ScalerLeg& leg = scalers_[i];
    auto& scaler = static_cast<ABScaler&>(tweener);
    scaler._idleLeg = leg;  // the leg goes on living with its scaler
    if (walking_) {
      // Holes keep every other leg where the walk expects it.
      owners_[i] = nullptr;
      leg.target = nullptr;
      leg.delayTimer = kHoleTimer;
      leg.walk = ScalerLeg::Walk::Special;
      ++holes_;
    } else {
      leg = scalers_.back();
      scalers_.pop_back();
      owners_[i] = owners_.back();
      owners_.pop_back();
      if (i < owners_.size()) owners_[i]->link_.index = static_cast<std::uint32_t>(i);
    }
  } else {
    // During the lane's walk the member is only marked: the walk skips it
    // from now on, and it goes when the walk ends.
    called_.RemoveByKey(link.ticket, [](const Called& c) { return c.ticket; });
  }
  link = ABTweener::DriverLink(link.lane);
}

ScalerLeg* TweenerDriver::ActiveLeg(const ABTweener& scaler) {
  const ABTweener::DriverLink& link = scaler.link_;
  if (link.state != ABTweener::DriverLink::State::Active || link.lane != ABTweener::Lane::Scaler) return nullptr;
  return &scalers_[link.index];
}

void TweenerDriver::Join(ABTweener& tweener) {
  ABTweener::DriverLink& link = tweener.link_;
  link.state = ABTweener::DriverLink::State::Active;
  if (link.lane == ABTweener::Lane::Scaler) {
    auto& scaler = static_cast<ABScaler&>(tweener);
    link.index = static_cast<std::uint32_t>(scalers_.size());
    scalers_.push_back(scaler._idleLeg);
    owners_.push_back(&scaler);
  } else {
    link.ticket = nextTicket_++;
    called_.Add(Called{link.ticket, &tweener});
  }
}

void TweenerDriver::ApplyPending(std::uint64_t pass) {
  // Those enlisted during this pass (before the driver's turn in it) wait
  // for the next, as they would have in the scheduler's buffers.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    const Pending p = pending_[k];
    if (p.pass >= pass) {
      p.tweener->link_.index = static_cast<std::uint32_t>(kept);
      pending_[kept++] = p;
    } else {
      Join(*p.tweener);
    }
  }
  pending_.resize(kept);
}

void TweenerDriver::VouchForTargets() {
  seenDestroyCount_ = engine::Scene::Current().DestroyCount();
  for (std::size_t i = 0; i < scalers_.size(); ++i) {
    ScalerLeg& leg = scalers_[i];
    if (owners_[i] != nullptr && owners_[i]->_legTarget.GetObject() != leg.target) {
      leg.target = nullptr;
      leg.walk = ScalerLeg::Walk::Special;  // its update fails in the scaler's own hands
    }
  }
}

void TweenerDriver::CheckDestroyed() {
  if (engine::Scene::Current().DestroyCount() != seenDestroyCount_) [[unlikely]] VouchForTargets();
}

void TweenerDriver::Dropped(ABTweener& tweener) {
  // Called from inside a catch block. A tweener is a component, whose memory
  // the scene keeps to the end of the frame even when it was destroyed in
  // its own update, so it can always be named.
  UpdateSys::LogPassFailure(kUpdateTag, &tweener);
  Dismiss(tweener);  // nothing when it left the pass already
}

void TweenerDriver::Special(std::size_t i, float delta, float timer) {
  ABScaler* owner = owners_[i];
  if (owner == nullptr) return;  // a hole
  try {
    owner->Continue(delta, timer);
  } catch (...) {
    Dropped(*owner);
  }
  CheckDestroyed();
}

void TweenerDriver::Arrive(std::size_t i) {
  ABScaler* owner = owners_[i];
  try {
    owner->Arrive(*scalers_[i].target);
  } catch (...) {
    Dropped(*owner);
  }
  CheckDestroyed();
}

// The inline part of a scaler's update: the common legs (Lerp, InOutBack,
// MoveTowards without a loop) eased and written right here; everything else
// goes to the scaler itself.
void TweenerDriver::WalkScalers(float schedulerDelta, float runtimeDelta) {
  // Nothing joins the lane while it is walked (enlisting waits for the next
  // pass) and leaving only leaves a hole, so the array stays where it is.
  ScalerLeg* const legs = scalers_.data();
  const std::size_t count = scalers_.size();
  const float deltas[2] = {schedulerDelta, runtimeDelta};
  for (std::size_t i = 0; i < count; ++i) {
    ScalerLeg& leg = legs[i];
    const float delta = deltas[leg.runtimeClock];
    bool arrived;
    switch (leg.walk) {
      case ScalerLeg::Walk::Towards:
        arrived = Step(leg, delta);  // past its delay: a MoveTowards step reads no clock
        break;
      case ScalerLeg::Walk::Lerp: {
        const float timer = leg.delayTimer - delta;
        leg.delayTimer = timer;
        if (timer > 0.0f) continue;
        arrived = Ease(leg, TweenType::Lerp, timer);
        break;
      }
      case ScalerLeg::Walk::InOutBack: {
        const float timer = leg.delayTimer - delta;
        leg.delayTimer = timer;
        if (timer > 0.0f) continue;
        arrived = Ease(leg, TweenType::InOutBack, timer);
        break;
      }
      case ScalerLeg::Walk::TowardsAfterDelay: {
        const float timer = leg.delayTimer - delta;
        leg.delayTimer = timer;
        if (timer > 0.0f) continue;
        leg.walk = ScalerLeg::Walk::Towards;  // from now on without the timer
        arrived = Step(leg, delta);
        break;
      }
      default: {
        const float timer = leg.delayTimer - delta;
        leg.delayTimer = timer;
        if (timer <= 0.0f) Special(i, delta, timer);
        continue;
      }
    }
    if (arrived) [[unlikely]] Arrive(i);
  }
}

void TweenerDriver::WalkCalled(float schedulerDelta) {
  // Nothing joins during the walk (enlisting waits for the next pass); a
  // member that leaves is skipped from then on.
  called_.ForEach([&](const Called& c) {
    try {
      c.tweener->OnSystemUpdate(schedulerDelta);
    } catch (...) {
      Dropped(*c.tweener);
    }
  });
}

void TweenerDriver::CloseHoles() {
  if (holes_ == 0) return;
  for (std::size_t i = 0; i < owners_.size();) {
    if (owners_[i] != nullptr) {
      ++i;
      continue;
    }
    scalers_[i] = scalers_.back();
    scalers_.pop_back();
    owners_[i] = owners_.back();
    owners_.pop_back();
    if (i < owners_.size() && owners_[i] != nullptr) owners_[i]->link_.index = static_cast<std::uint32_t>(i);
  }
  holes_ = 0;
}

void TweenerDriver::OnSystemUpdate(float deltaTime) {
  ApplyPending(UpdateSys::UpdateSystem::FramePassCount());
  if (!scalers_.empty() || !called_.Empty()) {
    // Both deltas once per pass: each leg picks the one it runs on.
    const float runtimeDelta = engine::Time::deltaTime();
    walking_ = true;
    CheckDestroyed();
    WalkScalers(deltaTime, runtimeDelta);
    WalkCalled(deltaTime);
    walking_ = false;
    CloseHoles();
  }
  if (scalers_.empty() && called_.Empty() && pending_.empty()) {
    UpdateSys::UpdateSystem::StopUpdate(this);
    registered_ = false;
  }
}

}  // namespace Tweening
