/*
 * Splits a sprite name into a size prefix and a preference name, then fills the shape and colour
 * from the matching preference. Of does the matching and asks ShapeOf for the shape.
 */
#include "content/IconArt.h"

#include "content/Palette.h"
#include "data/IconsInfo.h"

using namespace Treatment;

namespace Content {
namespace {

using Pref = IconsInfo::EPreference;

// None leaves the switch and shares the final Dot with values that have no case.
IconArt::Shape ShapeOf(Pref preference) {
  switch (preference) {
    case Pref::Aromaterapy: return IconArt::Shape::Drop;
    case Pref::Feet_Massage: return IconArt::Shape::Footprint;
    case Pref::Head_Massage: return IconArt::Shape::Head;
    case Pref::Honey_Massage: return IconArt::Shape::Hexagon;
    case Pref::Vip: return IconArt::Shape::Crown;
    case Pref::None: break;
  }
  return IconArt::Shape::Dot;
}

}  // namespace

bool IconArt::Of(std::string_view sprite, IconArt& out) {
  constexpr std::string_view kSmall = "icon_small_";
  constexpr std::string_view kBig = "icon_big_";
  bool big = false;
  std::string_view name;
  if (sprite.starts_with(kSmall)) {
    name = sprite.substr(kSmall.size());
  } else if (sprite.starts_with(kBig)) {
    big = true;
    name = sprite.substr(kBig.size());
  } else {
    return false;
  }
  // Only preferences listed here can match, so one with a case in ShapeOf alone is still refused.
  for (Pref p : {Pref::None, Pref::Aromaterapy, Pref::Feet_Massage, Pref::Head_Massage, Pref::Honey_Massage,
                 Pref::Vip}) {
    if (name == ToString(p)) {
      out.shape = ShapeOf(p);
      out.color = Palette::PreferenceColor(p);
      out.big = big;
      return true;
    }
  }
  return false;
}

}  // namespace Content
