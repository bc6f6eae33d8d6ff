#pragma once
// What the pointer rests on, in words: a visitor's wish or a table's
// treatment, for the small tooltip next to the pointer.

#include <string>

#include <glm/vec2.hpp>

#include "treatment/IconsInfo.h"

namespace engine {
class SceneObject;
}

namespace App::HoverTooltip {

// The words for a visitor's wish ("Head massage", "VIP guest", "No preference").
std::string VisitorWords(IconsInfo::EPreference preference);
// The words for a table ("Honey massage", ..., "Plain table").
std::string TableWords(IconsInfo::EPreference preference);

// The tooltip for the object under the canvas point (bottom-left origin);
// empty over anything that is neither a visitor nor a table.
std::string At(const glm::vec2& canvasPoint);

}  // namespace App::HoverTooltip
