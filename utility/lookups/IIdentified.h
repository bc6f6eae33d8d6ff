#pragma once
// An item that carries a string id (authored, unique in its list) and a
// resource id (its index in the list that registered it, -1 before).

#include <cstdint>
#include <string>

namespace Utility::Lookups {

class IIdentified {
 public:
  virtual ~IIdentified() = default;
  virtual const std::string& Id() const = 0;
  virtual std::int32_t ResourceId() const = 0;
  virtual void SetResourceId(std::int32_t resourceId) = 0;
};

}  // namespace Utility::Lookups
