#pragma once
// The game's shared materials and icon sprites, made once and referenced by
// every level (authored data lives for the process).

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "indicators/IconDataAsset.h"
#include "data/IconsInfo.h"

namespace Content {

class Palette {
 public:
  // The material of a named look ("wood", "teal", "floor", ...); unknown
  // names get a neutral colour derived from the name, so a typo still draws.
  static engine::MaterialRef Get(std::string_view name);
  // The highlight twin of a named look (see OutlinedOf).
  static engine::MaterialRef Outlined(std::string_view name);
  // The highlight twin of any material: warmer, glowing and outlined, so a
  // chosen seat or table stands out even half hidden behind its visitor.
  static engine::MaterialRef OutlinedOf(const engine::Material& material);
  // Translucent look of the unlock buttons' ghosts.
  static engine::MaterialRef Ghost(Treatment::IconsInfo::EPreference preference);
  // The colour that stands for a treatment preference.
  static glm::vec4 PreferenceColor(Treatment::IconsInfo::EPreference preference);
  // Sprite names of the icons of a preference: "icon_small_<Name>", "icon_big_<Name>".
  static std::string SmallIcon(Treatment::IconsInfo::EPreference preference);
  static std::string BigIcon(Treatment::IconsInfo::EPreference preference);
  // One record per preference.
  static Indicators::IconDataAssetRef Icons();
};

}  // namespace Content
