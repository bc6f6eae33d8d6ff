/*
 * Supplies the type names and log messages of the probability tables, kept out of the templates so
 * that they need neither the demangler nor the log header.
 */
#include "utility/ProbabilityText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/log/Log.h"

namespace Utility::Probability::detail {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it is released with free; if it fails, the
  // raw name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  const std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // The last "::" outside template arguments ends the namespaces.
  int depth = 0;
  std::size_t start = 0;
  // Separators inside template arguments are skipped, so a::Box<b::Item> becomes Box<b::Item>.
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
  }
  return name.substr(start);
}

void WarnIgnored(std::string_view typeName, std::string_view itemText) {
  engine::Log::Warning("ProbabilityTable " + std::string(typeName) + ":: Ignoring item " + std::string(itemText) +
                       " because it has zero chance");
}

void ErrorEmpty(std::string_view typeName) {
  engine::Log::Error("ProbabilityTable " + std::string(typeName) + ":: Table is empty");
}

}  // namespace Utility::Probability::detail
