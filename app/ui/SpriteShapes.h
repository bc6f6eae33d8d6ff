#pragma once
// The game's pictures, drawn as vector shapes into an ImGui draw list (the
// game ships no image files). Every treatment icon differs by shape as well
// as by colour, so players who cannot tell the colours apart still can:
// aromatherapy a drop, feet a footprint, head a head in profile, honey a
// hexagon, VIP a crown, no preference a small plain dot.

#include <string_view>

#include <imgui.h>

#include <glm/vec4.hpp>

#include "treatment/IconsInfo.h"

namespace App::SpriteShapes {

// Draws `sprite` filling the box [min, max] (top-left origin) tinted by
// `tint` (alpha included). Unknown names and the empty name draw a plain
// rectangle of the tint. `fill` (0..1) is the share of a radial fill from the
// top, clockwise, used when `radial` is set.
void Draw(ImDrawList* list, std::string_view sprite, ImVec2 min, ImVec2 max, const glm::vec4& tint, bool radial,
          float fill);

// The preference an "icon_small_<Name>" / "icon_big_<Name>" sprite stands
// for; false for any other name.
bool ParseIcon(std::string_view sprite, IconsInfo::EPreference& preference, bool& big);

// The preference's symbol alone, centred at `centre`, about 2 * `radius` across.
void Symbol(ImDrawList* list, IconsInfo::EPreference preference, ImVec2 centre, float radius, ImU32 color);

ImU32 ToColor(const glm::vec4& rgba);

}  // namespace App::SpriteShapes
