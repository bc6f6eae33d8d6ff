#pragma once
// Subscription handles: ending a subscription by destroying its handle, so a
// listener can never be called after its owner let go of the handle.

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// Whatever a subscription can be released from (a subject's subscriber list,
// a pending delayed subscription).
class SubscriptionTarget {
 public:
  virtual ~SubscriptionTarget() = default;
  // Ends subscription `id`; unknown or already ended ids are ignored.
  virtual void Remove(std::uint64_t id) = 0;
};

// Move-only RAII handle of one subscription. It shares ownership of its
// subject's subscriber list, so releasing it is safe in any destruction order
// (process-wide statics included).
class Subscription {
 public:
  Subscription() noexcept = default;
  Subscription(std::shared_ptr<SubscriptionTarget> target, std::uint64_t id) noexcept
      : target_(std::move(target)), id_(id) {}
  Subscription(Subscription&& other) noexcept : target_(std::move(other.target_)), id_(other.id_) {}
  // Releases the subscription this handle held before taking over `other`'s.
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Dispose();
      target_ = std::move(other.target_);
      id_ = other.id_;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  // Ends the subscription at once: the callback is not called again, not even
  // by a delivery that is running right now. Disposing twice does nothing.
  void Dispose() noexcept {
    if (auto target = std::move(target_)) target->Remove(id_);
    target_.reset();
  }

  // True until Dispose (or destruction, or being moved from).
  bool IsActive() const noexcept { return target_ != nullptr; }

 private:
  std::shared_ptr<SubscriptionTarget> target_;  // null once disposed
  std::uint64_t id_ = 0;                        // the subscription within its target
};

}  // namespace engine
