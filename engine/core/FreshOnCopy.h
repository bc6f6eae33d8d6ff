#pragma once
// A member that belongs to one object's run, not to what it was authored
// with: subjects, registrations, caches, timers, flags of a running routine,
// pointers into the scene. Wrapping those lets the owner keep a defaulted
// copy constructor, so a clone copies every authored field (a field added
// later included) and starts every run-time one afresh.
//
//   engine::FreshOnCopy<engine::Subject<int>> changed;  // a clone gets no listeners
//   engine::FreshOnCopy<bool> _launching;               // a clone is not launching
//   engine::FreshOnCopy<std::int32_t, -1> _shown;       // fresh value -1, not 0
//   engine::FreshOnCopy<float, 1> _pitch;               // 1.0f (see below)
//
// Contract:
// - The fresh value is T(Fresh...): T() when no value is given. A default
//   constructed wrapper and every copy hold it; there is deliberately no way
//   to start from another value (`FreshOnCopy<int> x = 5;` does not compile),
//   so the value a clone starts from is always the one the owner starts from.
//   Spell fresh values as integers or enumerators: clang 14, which builds the
//   sanitizer and fuzz runs, takes no floating-point template arguments.
// - A copy of the wrapper is fresh wherever it is made: `auto x = _shown;`
//   is a fresh -1, not the value; take the value with `auto x = *_shown;`
//   (a pointer: `_target.Value()`) or name its type.
// - Assigning a T sets the value. Assigning one wrapper to another does not
//   compile (see below), and so neither does the owner's copy assignment.
// - A move carries the value: a moved object is the same object somewhere
//   else (a vector growing), not a clone. T's move rules apply.
// - Access: a class type (not final) is the base of the wrapper, so its
//   members are used as they are (`changed.Subscribe(...)`) and it converts
//   to T&; any other T converts to T& and is reached by `*` and `->` (for a
//   pointer, its target), and arithmetic T has the compound assignments, ++
//   and --. Value() is the value for every T.
// - Two wrappers compare by value (when T does); IsFresh() tells a value
//   still equal to the fresh one.

#include <concepts>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

template <class T>
inline constexpr bool kCounts = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Holds the value: as the base for a class type, so its own members (and
// operators) are used unchanged; as a member otherwise, reached through the
// conversion to T&, `*` and `->`.
template <class T, bool AsBase = std::is_class_v<T> && !std::is_final_v<T>>
class FreshStore : public T {
 protected:
  template <class... A>
  explicit FreshStore(A&&... a) : T(std::forward<A>(a)...) {}
  T& Ref() { return *this; }
  const T& Ref() const { return *this; }
};

template <class T>
class FreshStore<T, false> {
 public:
  operator T&() { return value_; }
  operator const T&() const { return value_; }
  decltype(auto) operator*() {
    if constexpr (std::is_pointer_v<T>) return *value_;
    else return (value_);
  }
  decltype(auto) operator*() const {
    if constexpr (std::is_pointer_v<T>) return *value_;
    else return (value_);
  }
  auto operator->() {
    if constexpr (std::is_pointer_v<T>) return value_;
    else return &value_;
  }
  auto operator->() const {
    if constexpr (std::is_pointer_v<T>) return value_;
    else return &value_;
  }

  // Arithmetic run-time values (counters, timers, flags) change in place.
  template <class U>
  FreshStore& operator+=(const U& u) requires std::is_arithmetic_v<T> { value_ += u; return *this; }
  template <class U>
  FreshStore& operator-=(const U& u) requires std::is_arithmetic_v<T> { value_ -= u; return *this; }
  template <class U>
  FreshStore& operator|=(const U& u) requires std::is_integral_v<T> { value_ |= u; return *this; }
  template <class U>
  FreshStore& operator&=(const U& u) requires std::is_integral_v<T> { value_ &= u; return *this; }
  FreshStore& operator++() requires kCounts<T> { ++value_; return *this; }
  T operator++(int) requires kCounts<T> { return value_++; }
  FreshStore& operator--() requires kCounts<T> { --value_; return *this; }
  T operator--(int) requires kCounts<T> { return value_--; }

 protected:
  template <class... A>
  explicit FreshStore(A&&... a) : value_(std::forward<A>(a)...) {}
  T& Ref() { return value_; }
  const T& Ref() const { return value_; }

 private:
  T value_;
};

}  // namespace detail

template <class T, auto... Fresh>
class FreshOnCopy : public detail::FreshStore<T> {
  using Store = detail::FreshStore<T>;

 public:
  FreshOnCopy() : Store(Fresh...) {}
  FreshOnCopy(const FreshOnCopy&) : Store(Fresh...) {}
  // `a = b` between two wrappers could mean "copy the value" or "keep the
  // run" (what a clone does); neither is safe to guess, so it is refused:
  // write `a = b.Value()`.
  FreshOnCopy& operator=(const FreshOnCopy&) = delete;
  FreshOnCopy(FreshOnCopy&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
    requires std::move_constructible<T>
      : Store(std::move(other.Value())) {}
  FreshOnCopy& operator=(FreshOnCopy&& other) noexcept(std::is_nothrow_move_assignable_v<T>)
    requires std::is_move_assignable_v<T>
  {
    Value() = std::move(other.Value());
    return *this;
  }
  ~FreshOnCopy() = default;

  template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, FreshOnCopy> && std::is_assignable_v<T&, U &&>)
  FreshOnCopy& operator=(U&& value) {
    Value() = std::forward<U>(value);
    return *this;
  }

  T& Value() { return this->Ref(); }
  const T& Value() const { return this->Ref(); }

  // The value equals the one a copy would start from.
  bool IsFresh() const
    requires std::equality_comparable<T>
  {
    return Value() == T(Fresh...);
  }
  friend bool operator==(const FreshOnCopy& a, const FreshOnCopy& b)
    requires std::equality_comparable<T>
  {
    return a.Value() == b.Value();
  }
};

// Whether a member type is run-time only, so field lists can tell the two
// kinds of member apart.
template <class T>
inline constexpr bool kIsFreshOnCopy = false;
template <class T, auto... Fresh>
inline constexpr bool kIsFreshOnCopy<FreshOnCopy<T, Fresh...>> = true;

}  // namespace engine
