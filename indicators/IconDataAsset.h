#pragma once
// The authored list of preference icons: one record per preference, shared by
// every indicator (authored data lives for the process and is never owned by
// a scene object).

#include <memory>
#include <string>
#include <vector>

#include "treatment/IconsInfo.h"

class IconDataAsset {
 public:
  std::vector<IconsInfo> list;  // a new asset starts empty

  // The first record for `preference`, or nullptr.
  const IconsInfo* Find(IconsInfo::EPreference preference) const {
    for (const IconsInfo& info : list)
      if (info.Preference == preference) return &info;
    return nullptr;
  }
};

using IconDataAssetRef = std::shared_ptr<const IconDataAsset>;
