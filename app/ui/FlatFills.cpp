#include "app/ui/FlatFills.h"

#include <algorithm>
#include <cmath>

namespace App::FlatFills {
namespace {

constexpr float kPi = 3.14159265358979f;

bool ImGuiSmooths(const ImDrawList* list) { return (list->Flags & ImDrawListFlags_AntiAliasedFill) != 0; }

}  // namespace

void RoundedRect(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 color, float rounding) {
  if ((color & IM_COL32_A_MASK) == 0) return;
  // ImGui's own limit, so the outline is the one AddRectFilled draws.
  const float r =
      std::min({rounding, std::fabs(max.x - min.x) * 0.5f - 1.0f, std::fabs(max.y - min.y) * 0.5f - 1.0f});
  if (r < 0.5f || ImGuiSmooths(list)) {
    list->AddRectFilled(min, max, color, r < 0.5f ? 0.0f : r);
    return;
  }
  const int steps = std::max(2, (list->_CalcCircleAutoSegmentCount(r) + 3) / 4);
  // The corners' centres, clockwise on screen from the top left, and the
  // angle each corner's arc starts at (y grows downwards).
  const ImVec2 centres[4] = {{min.x + r, min.y + r}, {max.x - r, min.y + r}, {max.x - r, max.y - r},
                             {min.x + r, max.y - r}};
  const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
  const int rim = steps + 1;
  list->PrimReserve(3 * 6 + 4 * steps * 3, 4 + 4 * rim);
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  const auto base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
  for (const ImVec2& c : centres) list->PrimWriteVtx(c, uv, color);
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= steps; ++i) {
      const float a = starts[corner] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(steps);
      list->PrimWriteVtx({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)}, uv, color);
    }
  }
  auto centre = [&](int corner) { return static_cast<ImDrawIdx>(base + corner); };
  auto arc = [&](int corner, int i) { return static_cast<ImDrawIdx>(base + 4 + corner * rim + i); };
  auto quad = [&](ImDrawIdx a, ImDrawIdx b, ImDrawIdx c, ImDrawIdx d) {
    for (const ImDrawIdx index : {a, b, c, a, c, d}) list->PrimWriteIdx(index);
  };
  // The top band between the top corners, the middle band across the whole
  // width between the side arcs' ends, the bottom band between the bottom corners.
  quad(arc(0, steps), arc(1, 0), centre(1), centre(0));
  quad(arc(3, steps), arc(0, 0), arc(1, steps), arc(2, 0));
  quad(centre(3), centre(2), arc(2, steps), arc(3, 0));
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i < steps; ++i) {
      list->PrimWriteIdx(centre(corner));
      list->PrimWriteIdx(arc(corner, i));
      list->PrimWriteIdx(arc(corner, i + 1));
    }
  }
}

void Circle(ImDrawList* list, ImVec2 centre, float radius, ImU32 color) {
  if ((color & IM_COL32_A_MASK) == 0 || radius < 0.5f) return;
  if (ImGuiSmooths(list)) {
    list->AddCircleFilled(centre, radius, color, 0);
    return;
  }
  const int segments = std::max(3, list->_CalcCircleAutoSegmentCount(radius));
  list->PrimReserve(segments * 3, segments + 1);
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  const auto base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
  list->PrimWriteVtx(centre, uv, color);
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    list->PrimWriteVtx({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, uv, color);
  }
  for (int i = 0; i < segments; ++i) {
    list->PrimWriteIdx(base);
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + (i + 1) % segments));
  }
}

}  // namespace App::FlatFills
