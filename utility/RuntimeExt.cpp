/*
 * Builds log labels from run-time type information: TypeName makes a readable short type name, and
 * the two label methods join it to an object or asset name.
 */
#include "utility/RuntimeExt.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Component.h"

namespace Utility {

std::string RuntimeExt::TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter; on failure the
  // raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // Drop the namespaces of the outer name only: "Pooling::AutoPooler" ->
  // "AutoPooler", "Utility::Lookups::SceneComponentLookup<Spot>" ->
  // "SceneComponentLookup<Spot>".
  const std::size_t bracket = name.find('<');
  // Searching backwards from the bracket skips any "::" inside template arguments:
  // "Lookups::Bag<Pooling::Item>" is cut at 7 and gives "Bag<Pooling::Item>".
  const std::size_t cut = name.rfind("::", bracket == std::string::npos ? std::string::npos : bracket);
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

std::string RuntimeExt::ComponentName(const engine::Component& component) {
  return TypeName(typeid(component)) + ":: (" + std::string(component.GetName()) + ") ";
}

std::string RuntimeExt::DataAssetName(const std::type_info& type, std::string_view assetName) {
  return TypeName(type) + ":: (" + std::string(assetName) + ") ";
}

}  // namespace Utility
