#pragma once
// A subscription that begins later: SubscribeDelayed hands back a handle at
// once, but the callback joins the subject only after `frames` frames have
// begun (during the frame phase of the frame-th next frame, run by the
// dispatcher). Raises before that are not seen.
//
// Disposing the handle before then cancels the subscription; disposing it
// afterwards ends it like any other. `frames` <= 0 subscribes at once.
// The subject must outlive the delay (hub streams and application notices
// live for the process).

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/reactive/Subscription.h"

namespace engine {

// The pending half of a delayed subscription, kept alive by its handle and by
// the dispatcher routine that waits the frames.
class DelayedSubscriptionTarget : public SubscriptionTarget {
 public:
  void Remove(std::uint64_t) override {
    cancelled_ = true;
    inner_.Dispose();
  }
  // Called by the waiting routine once the delay has passed.
  void Attach() {
    if (!cancelled_) inner_ = SubscribeNow();
  }
  bool IsAttached() const { return inner_.IsActive(); }

 protected:
  virtual Subscription SubscribeNow() = 0;

 private:
  bool cancelled_ = false;  // the handle was released before the delay passed
  Subscription inner_;      // the real subscription, once attached
};

// Starts the dispatcher routine that attaches `target` after `frames` frames.
void StartDelayedSubscription(std::shared_ptr<DelayedSubscriptionTarget> target, int frames);

template <class SubjectT, class F>
class DelayedSubscriptionOf final : public DelayedSubscriptionTarget {
 public:
  DelayedSubscriptionOf(SubjectT& subject, F callback) : subject_(&subject), callback_(std::move(callback)) {}

 protected:
  Subscription SubscribeNow() override { return subject_->Subscribe(std::move(callback_)); }

 private:
  SubjectT* subject_;  // not owned; outlives the delay
  F callback_;         // moved into the subject when attached
};

// See the top of this file.
template <class SubjectT, class F>
[[nodiscard]] Subscription SubscribeDelayed(SubjectT& subject, int frames, F&& callback) {
  if (frames <= 0) return subject.Subscribe(std::forward<F>(callback));
  auto target = std::make_shared<DelayedSubscriptionOf<SubjectT, std::decay_t<F>>>(subject, std::forward<F>(callback));
  StartDelayedSubscription(target, frames);
  return Subscription(std::move(target), 0);
}

}  // namespace engine
