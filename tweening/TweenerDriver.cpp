#include "tweening/TweenerDriver.h"

#include <algorithm>
#include <cassert>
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
  scalers_.ForEach([](const Scaling& s) { s.owner->link_ = ABTweener::DriverLink(ABTweener::Lane::Scaler); });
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
    static_cast<ABScaler&>(tweener)._idleLeg = scalers_.At(i).leg;  // the leg goes on living with its scaler
    if (scalers_.Walking()) {
      // Only marked, so every other leg stays where the walk expects it.
      scalers_.KillAt(i);
      firstGone_ = std::min(firstGone_, i);
    } else {
      scalers_.SwapRemoveAt(i);
      if (i < scalers_.Slots()) scalers_.At(i).owner->link_.index = static_cast<std::uint32_t>(i);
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
  return &scalers_.At(link.index).leg;
}

void TweenerDriver::Join(ABTweener& tweener) {
  ABTweener::DriverLink& link = tweener.link_;
  link.state = ABTweener::DriverLink::State::Active;
  if (link.lane == ABTweener::Lane::Scaler) {
    auto& scaler = static_cast<ABScaler&>(tweener);
    // Joining waits for no walk of the lane, so the scaler goes in at the end.
    link.index = static_cast<std::uint32_t>(scalers_.Slots());
    scalers_.Add(Scaling{scaler._idleLeg, &scaler});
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
  // By place, not as a walk: it runs inside the lane's walk, from a scaler's
  // update, and skips those that left.
  for (std::size_t i = 0; i < scalers_.Slots(); ++i) {
    Scaling& s = scalers_.At(i);
    ScalerLeg& leg = s.leg;
    if (s.owner != nullptr && s.owner->_legTarget.GetObject() != leg.target) {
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

void TweenerDriver::Special(Scaling& s, float delta, float timer) {
  ABScaler* owner = s.owner;
  try {
    owner->Continue(delta, timer);
  } catch (...) {
    Dropped(*owner);
  }
  CheckDestroyed();
}

void TweenerDriver::Arrive(Scaling& s) {
  ABScaler* owner = s.owner;
  try {
    owner->Arrive(*s.leg.target);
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
  // pass) and one that leaves is only marked, so no leg moves under the walk.
  // The body is forced inline: called through the list it ran slower.
  const float deltas[2] = {schedulerDelta, runtimeDelta};
  scalers_.ForEach([&](Scaling& s) __attribute__((always_inline)) {
    ScalerLeg& leg = s.leg;
    const float delta = deltas[leg.runtimeClock];
    bool arrived;
    switch (leg.walk) {
      case ScalerLeg::Walk::Towards:
        arrived = Step(leg, delta);  // past its delay: a MoveTowards step reads no clock
        break;
      case ScalerLeg::Walk::Lerp: {
        const float timer = leg.delayTimer - delta;
        leg.delayTimer = timer;
        if (timer > 0.0f) return;
        arrived = Ease(leg, TweenType::Lerp, timer);
        break;
      }
      case ScalerLeg::Walk::InOutBack: {
        const float timer = leg.delayTimer - delta;
        leg.delayTimer = timer;
        if (timer > 0.0f) return;
        arrived = Ease(leg, TweenType::InOutBack, timer);
        break;
      }
      case ScalerLeg::Walk::TowardsAfterDelay: {
        const float timer = leg.delayTimer - delta;
        leg.delayTimer = timer;
        if (timer > 0.0f) return;
        leg.walk = ScalerLeg::Walk::Towards;  // from now on without the timer
        arrived = Step(leg, delta);
        break;
      }
      default: {
        const float timer = leg.delayTimer - delta;
        leg.delayTimer = timer;
        if (timer <= 0.0f) Special(s, delta, timer);
        return;
      }
    }
    if (arrived) [[unlikely]] Arrive(s);
  });
  // The walk has closed up the places of those that left during it.
  if (firstGone_ != kNoneGone) [[unlikely]] {
    Renumber(firstGone_);
    firstGone_ = kNoneGone;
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

void TweenerDriver::Renumber(std::size_t from) {
  for (std::size_t i = from; i < scalers_.Slots(); ++i)
    scalers_.At(i).owner->link_.index = static_cast<std::uint32_t>(i);
}

void TweenerDriver::OnSystemUpdate(float deltaTime) {
  ApplyPending(UpdateSys::UpdateSystem::FramePassCount());
  // Outside its walk the lane holds no one who left, so its slots are its members.
  if (scalers_.Slots() != 0 || !called_.Empty()) {
    // Both deltas once per pass: each leg picks the one it runs on.
    const float runtimeDelta = engine::Time::deltaTime();
    CheckDestroyed();
    WalkScalers(deltaTime, runtimeDelta);
    WalkCalled(deltaTime);
  }
  if (scalers_.Slots() == 0 && called_.Empty() && pending_.empty()) {
    UpdateSys::UpdateSystem::StopUpdate(this);
    registered_ = false;
  }
}

}  // namespace Tweening
