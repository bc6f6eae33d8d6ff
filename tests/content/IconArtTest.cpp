// The front end draws each icon sprite from its art, so every sprite name the
// content hands out must read back as the right shape, colour and size, and
// nothing else may pass for an icon.
#include <gtest/gtest.h>

#include <string>

#include "content/IconArt.h"
#include "content/Palette.h"

using namespace Treatment;

using Content::IconArt;
using Content::Palette;
using Pref = IconsInfo::EPreference;
using Shape = IconArt::Shape;

TEST(IconArt, EveryPreferencesIconsReadBackAsItsShapeAndColour) {
  struct Case {
    Pref preference;
    Shape shape;
  };
  for (const Case& c : {Case{Pref::None, Shape::Dot}, Case{Pref::Aromaterapy, Shape::Drop},
                        Case{Pref::Feet_Massage, Shape::Footprint}, Case{Pref::Head_Massage, Shape::Head},
                        Case{Pref::Honey_Massage, Shape::Hexagon}, Case{Pref::Vip, Shape::Crown}}) {
    SCOPED_TRACE(ToString(c.preference));
    IconArt small;
    ASSERT_TRUE(IconArt::Of(Palette::SmallIcon(c.preference), small));
    EXPECT_EQ(small.shape, c.shape);
    EXPECT_EQ(small.color, Palette::PreferenceColor(c.preference)) << "the colour of its tables";
    EXPECT_FALSE(small.big);

    const std::string bigName = Palette::BigIcon(c.preference);
    if (c.preference == Pref::None) {
      EXPECT_EQ(bigName, "") << "a plain table floats no badge";
      continue;
    }
    IconArt big;
    ASSERT_TRUE(IconArt::Of(bigName, big));
    EXPECT_EQ(big.shape, c.shape);
    EXPECT_TRUE(big.big);
  }
}

TEST(IconArt, OtherSpritesAreNoIcons) {
  for (const char* name : {"", "timer_ring", "badge_active", "icon_small_", "icon_small_Honey", "icon_big_vip",
                           "Icon_small_Vip", "icon_medium_Vip", "icon_small_Vip "}) {
    SCOPED_TRACE(name);
    IconArt art;
    art.shape = Shape::Crown;
    EXPECT_FALSE(IconArt::Of(name, art));
    EXPECT_EQ(art.shape, Shape::Crown) << "left untouched";
  }
}
