#include "engine/reactive/ReleaseList.h"

#include <algorithm>

namespace engine {

void ReleaseList::Add(Subscription&& subscription) {
  if (subscription.IsActive()) subscriptions_.push_back(std::move(subscription));
}

void ReleaseList::ReleaseAll() noexcept {
  // Taken out first, so releasing never walks a vector that is being changed.
  std::vector<Subscription> held = std::move(subscriptions_);
  subscriptions_.clear();
  for (Subscription& s : held) s.Dispose();
}

std::size_t ReleaseList::Count() const {
  return static_cast<std::size_t>(std::count_if(subscriptions_.begin(), subscriptions_.end(),
                                                [](const Subscription& s) { return s.IsActive(); }));
}

}  // namespace engine
