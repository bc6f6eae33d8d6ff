#pragma once
// The pictures of the settings panel and the rate-us prompt, drawn as vector
// shapes: rounded panels with a soft shadow, pill buttons with a darker lip
// (a pressed face is drawn smaller by the game, so the lip shows the press),
// the gear, the close cross, sound and vibration icons (crossed out for their
// off state) and the stars.

#include <string_view>

#include <imgui.h>

#include <glm/vec4.hpp>

namespace App::WidgetShapes {

// Draws `sprite` into [min, max] (top-left origin) tinted by `tint`; false
// when the name is not one of these pictures.
bool Draw(ImDrawList* list, std::string_view sprite, ImVec2 min, ImVec2 max, const glm::vec4& tint);

}  // namespace App::WidgetShapes
