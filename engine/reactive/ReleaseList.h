#pragma once
// The destroy-time release list a component owns (its member `_ltt`): every
// subscription handed to it ends exactly when the list is destroyed with its
// owner, never earlier, unless the owner calls ReleaseAll.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace engine {

class ReleaseList {
 public:
  ReleaseList() = default;
  // A copy starts empty: a cloned component subscribes for itself in its own
  // creation hook and must never share (or double-release) the original's.
  ReleaseList(const ReleaseList&) noexcept {}
  // Assigning keeps this list's own subscriptions, for the same reason.
  ReleaseList& operator=(const ReleaseList&) noexcept { return *this; }
  ReleaseList(ReleaseList&&) noexcept = default;
  ReleaseList& operator=(ReleaseList&& other) noexcept {
    if (this != &other) {
      ReleaseAll();
      subscriptions_ = std::move(other.subscriptions_);
    }
    return *this;
  }
  // Releases everything still held.
  ~ReleaseList() { ReleaseAll(); }

  // Takes over `subscription`; it ends with this list.
  void Add(Subscription&& subscription);

  // Subscribes `callback` to `subject` and keeps the handle here.
  template <class SubjectT, class F>
  void Subscribe(SubjectT& subject, F&& callback) {
    Add(subject.Subscribe(std::forward<F>(callback)));
  }

  // Ends every held subscription at once, in the order they were added; the
  // list can be used again afterwards.
  void ReleaseAll() noexcept;

  // Subscriptions held and still active.
  std::size_t Count() const;

 private:
  std::vector<Subscription> subscriptions_;  // in the order they were added
};

}  // namespace engine
