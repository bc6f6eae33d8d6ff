#pragma once
// How a probability table names its item type and an item in its log texts:
// the type without its namespaces ("int", "Flavour", "string"), an item by
// its stream form when it has one, an enumerator by its number, anything
// else by its type's name.

#include <concepts>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Utility::Probability {

namespace detail {
// The demangled name of `type` with the namespaces in front of it removed.
std::string ShortTypeName(const std::type_info& type);
// "ProbabilityTable {type}:: Ignoring item {item} because it has zero chance" as a warning.
void WarnIgnored(std::string_view typeName, std::string_view itemText);
// "ProbabilityTable {type}:: Table is empty" as an error.
void ErrorEmpty(std::string_view typeName);
}  // namespace detail

template <class T>
std::string TypeNameOf() {
  if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else {
    return detail::ShortTypeName(typeid(T));
  }
}

template <class T>
std::string TextOf(const T& item) {
  if constexpr (requires(std::ostream& out) { out << item; }) {
    std::ostringstream out;
    out << item;
    return out.str();
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(item)));
  } else {
    return TypeNameOf<T>();
  }
}

}  // namespace Utility::Probability
