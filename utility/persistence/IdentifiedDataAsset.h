#pragma once
// An authored data asset with an id, listed in the data-asset directory
// (AllDataAssetLookup). Authored data lives for the process.

#include <cstdint>
#include <string>
#include <utility>

#include "utility/lookups/IIdentified.h"

namespace Persistence::Data {

class IdentifiedDataAsset : public Utility::Lookups::IIdentified {
 public:
  std::string name;  // the asset's name, in logs

  IdentifiedDataAsset() = default;
  IdentifiedDataAsset(std::string assetName, std::string id) : name(std::move(assetName)), _id(std::move(id)) {}

  const std::string& Id() const override { return _id; }
  std::int32_t ResourceId() const override { return _resourceId; }
  void SetResourceId(std::int32_t resourceId) override { _resourceId = resourceId; }

 protected:
  std::string _id;  // authored; unique among the directory's items

 private:
  std::int32_t _resourceId = -1;
};

}  // namespace Persistence::Data
