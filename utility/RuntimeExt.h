#pragma once
// How logs name things: a component or an authored data asset is its type
// name (without namespaces), ":: (", its name and ") ", so a message that
// follows reads "AutoPooler:: (Pools)  Internal object error thrown: ...".

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {
class Component;
}

namespace Utility {

class RuntimeExt {
 public:
  RuntimeExt() = delete;

  // The unqualified name of a type ("AutoPooler" for Pooling::AutoPooler);
  // template arguments are kept as written.
  static std::string TypeName(const std::type_info& type);
  // "Type:: (object name) " for a component.
  static std::string ComponentName(const engine::Component& component);
  // "Type:: (asset name) " for a data asset of dynamic type `type`.
  static std::string DataAssetName(const std::type_info& type, std::string_view assetName);
};

}  // namespace Utility
