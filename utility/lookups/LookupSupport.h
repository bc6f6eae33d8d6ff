#pragma once
// What the lookups share: string keys found without making a string, the
// text an item shows in logs, and whether the miss diagnostics are built in.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "utility/RuntimeExt.h"

// Builds without NDEBUG (debug builds) report lookups that miss; release
// builds return none silently and contain no calls to the checks.
#ifndef SPA_LOOKUP_DIAGNOSTICS
#ifdef NDEBUG
#define SPA_LOOKUP_DIAGNOSTICS 0
#else
#define SPA_LOOKUP_DIAGNOSTICS 1
#endif
#endif

namespace Utility::Lookups::detail {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// An item's text form in logs: its name if it has one (scene objects,
// components, named assets), else its type's name.
template <class T>
std::string TextOf(const T& item) {
  if constexpr (std::is_base_of_v<engine::Object, T>) {
    return std::string(item.GetName());
  } else if constexpr (requires { std::string(item.name); }) {
    return std::string(item.name);
  } else {
    return RuntimeExt::TypeName(typeid(item));
  }
}

}  // namespace Utility::Lookups::detail
