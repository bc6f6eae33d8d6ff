#pragma once
// A move-only callable of signature void(Args...) that keeps small callables
// (function pointers, lambdas capturing up to four pointers) inside itself,
// so storing one in a subscriber list allocates nothing and calling it is one
// indirect call. Larger callables are moved to the heap once, at construction.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class... Args>
class InlineCallback {
 public:
  static constexpr std::size_t kInlineSize = 4 * sizeof(void*);

  InlineCallback() noexcept = default;

  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, InlineCallback>>>
  InlineCallback(F&& f) {  // NOLINT: implicit on purpose, like std::function
    static_assert(std::is_invocable_v<D&, Args...>, "callback cannot be called with the stream's payload");
    if constexpr (FitsInline<D>()) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
      invoke_ = [](void* self, Args... args) { (*static_cast<D*>(self))(std::forward<Args>(args)...); };
      if constexpr (!std::is_trivially_copyable_v<D>) manage_ = &ManageInline<D>;
    } else {
      D* heap = new D(std::forward<F>(f));
      std::memcpy(buffer_, &heap, sizeof heap);
      invoke_ = [](void* self, Args... args) { (**static_cast<D**>(self))(std::forward<Args>(args)...); };
      manage_ = &ManageHeap<D>;
    }
  }

  InlineCallback(InlineCallback&& other) noexcept { MoveFrom(other); }
  InlineCallback& operator=(InlineCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineCallback(const InlineCallback&) = delete;
  InlineCallback& operator=(const InlineCallback&) = delete;
  ~InlineCallback() { Reset(); }

  explicit operator bool() const noexcept { return invoke_ != nullptr; }

  // Calls the stored callable; calling an empty callback is a programmer's
  // mistake and is not checked here (the subject never stores empty ones).
  void operator()(Args... args) const { invoke_(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...); }

  void Reset() noexcept {
    if (manage_ != nullptr) manage_(Op::Destroy, buffer_, nullptr);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

 private:
  enum class Op { MoveTo, Destroy };
  using Invoker = void (*)(void*, Args...);
  using Manager = void (*)(Op, void* self, void* target);

  template <class D>
  static constexpr bool FitsInline() {
    return sizeof(D) <= kInlineSize && alignof(D) <= alignof(std::max_align_t) &&
           std::is_nothrow_move_constructible_v<D>;
  }

  template <class D>
  static void ManageInline(Op op, void* self, void* target) {
    D* d = static_cast<D*>(self);
    if (op == Op::MoveTo) ::new (target) D(std::move(*d));
    d->~D();
  }

  template <class D>
  static void ManageHeap(Op op, void* self, void* target) {
    if (op == Op::MoveTo) {
      std::memcpy(target, self, sizeof(D*));  // ownership of the heap object moves
    } else {
      D* heap;
      std::memcpy(&heap, self, sizeof heap);
      delete heap;
    }
  }

  void MoveFrom(InlineCallback& other) noexcept {
    invoke_ = other.invoke_;
    manage_ = other.manage_;
    if (manage_ != nullptr) {
      manage_(Op::MoveTo, other.buffer_, buffer_);
    } else if (invoke_ != nullptr) {
      std::memcpy(buffer_, other.buffer_, kInlineSize);  // trivially copyable callable
    }
    other.invoke_ = nullptr;
    other.manage_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buffer_[kInlineSize]{};  // the callable or a pointer to it; zeroed so whole-buffer copies never read garbage
  Invoker invoke_ = nullptr;                                        // null when empty
  Manager manage_ = nullptr;                                        // null for trivially copyable callables
};

}  // namespace engine
