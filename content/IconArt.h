#pragma once
// What each treatment icon sprite pictures, for a front end that draws the
// icons as shapes (the game ships no image files): its shape, its colour and
// whether it is a table's big badge or a visitor's small icon. Every icon
// differs by shape as well as by colour, so players who cannot tell the
// colours apart still can. The sprite names are Palette's SmallIcon/BigIcon.

#include <string_view>

#include <glm/vec4.hpp>

namespace Content {

struct IconArt {
  enum class Shape { Dot, Drop, Footprint, Head, Hexagon, Crown };

  Shape shape = Shape::Dot;  // Dot: no preference, a plain small dot
  glm::vec4 color{1.0f};     // the preference's colour, as on its tables
  bool big = false;          // the badge over a table

  // The art of an "icon_small_<Name>" / "icon_big_<Name>" sprite; false (and
  // `out` untouched) for any other name.
  static bool Of(std::string_view sprite, IconArt& out);
};

}  // namespace Content
