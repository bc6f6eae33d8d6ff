#include "engine/reactive/DelayedSubscription.h"

#include "engine/runtime/Dispatcher.h"

namespace engine {
namespace {

// First resumed in the frame phase of the next frame, so `frames` resumes
// mean `frames` frames have begun.
MicroRoutine WaitThenAttach(std::shared_ptr<DelayedSubscriptionTarget> target, int frames) {
  for (int i = 1; i < frames; ++i) co_await NextPhase{};
  target->Attach();
}

}  // namespace

void StartDelayedSubscription(std::shared_ptr<DelayedSubscriptionTarget> target, int frames) {
  Dispatcher::Start(DispatchPhase::Frame, WaitThenAttach(std::move(target), frames));
}

}  // namespace engine
