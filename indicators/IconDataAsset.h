#pragma once
// The authored list of preference icons: one record per preference, shared by
// every indicator (authored data lives for the process and is never owned by
// a scene object).

#include <memory>
#include <string>
#include <vector>

#include "data/IconsInfo.h"

namespace Indicators {

class IconDataAsset {
 public:
  std::vector<Treatment::IconsInfo> list;  // a new asset starts empty

  // The first record for `preference`, or nullptr.
  const Treatment::IconsInfo* Find(Treatment::IconsInfo::EPreference preference) const {
    for (const Treatment::IconsInfo& info : list)
      if (info.Preference == preference) return &info;
    return nullptr;
  }
};

using IconDataAssetRef = std::shared_ptr<const IconDataAsset>;

}  // namespace Indicators
