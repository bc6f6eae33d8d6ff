#pragma once
// Filled rounded rectangles and circles for the screen layer, cut into
// compact triangles. ImGui fans a convex shape from its first rim point, so a
// pill or a card becomes a spray of long slivers; the software rasterizer
// shades every 4x4 block a triangle touches, and slivers touch many blocks
// for few pixels. These fill the same outline (ImGui's radius limit and
// segment counts) from the inside: three bands and a fan about each corner's
// centre, or a fan about the circle's centre. Where ImGui smooths its own
// edges (no multisampling) the drawing is left to ImGui, whose smoothing
// fringe follows its own outline.

#include <imgui.h>

namespace App::FlatFills {

// As ImDrawList::AddRectFilled(min, max, color, rounding) with every corner
// rounded (a plain rectangle below half a pixel of rounding).
void RoundedRect(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 color, float rounding);

// As ImDrawList::AddCircleFilled(centre, radius, color) with its automatic
// segment count.
void Circle(ImDrawList* list, ImVec2 centre, float radius, ImU32 color);

}  // namespace App::FlatFills
