#pragma once
// The game's pictures, drawn as vector shapes into an ImGui draw list (the
// game ships no image files). The treatment icons are drawn as the content
// describes them (Content::IconArt): a drop, a footprint, a head in profile,
// a hexagon, a crown, or a small plain dot.

#include <string_view>

#include <imgui.h>

#include <glm/vec4.hpp>

#include "content/IconArt.h"

namespace App::SpriteShapes {

// How a button's picture is drawn: standing on its lip, pressed onto it, or
// greyed while it cannot be pressed.
enum class ButtonLook { Up, Pressed, Disabled };

// How far a pressed button of `height` drawable pixels sinks.
float PressDepth(float height);

// Draws `sprite` filling the box [min, max] (top-left origin) tinted by
// `tint` (alpha included). Unknown names and the empty name draw a plain
// rectangle of the tint. `fill` (0..1) is the share of a radial fill from the
// top, clockwise, used when `radial` is set. "button" is a rounded, lipped
// button drawn as `look` says; "panel" a rounded card with a soft shadow;
// "bar_track" and "bar_fill" the two halves of a progress bar, "coin" a gold
// coin.
void Draw(ImDrawList* list, std::string_view sprite, ImVec2 min, ImVec2 max, const glm::vec4& tint, bool radial,
          float fill, ButtonLook look = ButtonLook::Up);

// An icon's shape alone, centred at `centre`, about 2 * `radius` across.
void Symbol(ImDrawList* list, Content::IconArt::Shape shape, ImVec2 centre, float radius, ImU32 color);

ImU32 ToColor(const glm::vec4& rgba);

}  // namespace App::SpriteShapes
