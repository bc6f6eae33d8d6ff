#include "app/ui/FlatFills.h"

#include <algorithm>
#include <cmath>

namespace App::FlatFills {
namespace {

constexpr float kPi = 3.14159265358979f;

bool ImGuiSmooths(const ImDrawList* list) { return (list->Flags & ImDrawListFlags_AntiAliasedFill) != 0; }

// ImGui samples its automatic arcs from a table of 48 angles round the
// circle, every `step`th of them (never more than a quarter apart): the same
// angles make the same outline.
constexpr int kArcSamples = 48;

int ArcStep(const ImDrawList* list, float radius) {
  return std::clamp(kArcSamples / std::max(1, list->_CalcCircleAutoSegmentCount(radius)), 1, kArcSamples / 4);
}

// Writes the rim points of samples [first, last] at `step`, the last one
// included even off the step; as ImGui does, a step that does not divide the
// range is shortened the first time so the two odd ones come out alike.
void WriteArc(ImDrawList* list, ImVec2 centre, float radius, int first, int last, int step, ImVec2 uv,
              ImU32 color) {
  const int over = (last - first) % step;
  int next = over > 0 ? step - (step - over) / 2 : step;
  for (int i = first;; i = std::min(i + next, last), next = step) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kArcSamples);
    list->PrimWriteVtx({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius}, uv, color);
    if (i == last) return;
  }
}

// How many points WriteArc writes.
int ArcPoints(int first, int last, int step) {
  const int range = last - first;
  return range / step + 1 + (range % step > 0 ? 1 : 0);
}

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
  const int step = ArcStep(list, r);
  constexpr int kQuarter = kArcSamples / 4;
  const int rim = ArcPoints(0, kQuarter, step);
  const int steps = rim - 1;
  // The corners' centres, clockwise on screen from the top left, and the
  // sample each corner's arc starts at (y grows downwards).
  const ImVec2 centres[4] = {{min.x + r, min.y + r}, {max.x - r, min.y + r}, {max.x - r, max.y - r},
                             {min.x + r, max.y - r}};
  const int starts[4] = {2 * kQuarter, 3 * kQuarter, 0, kQuarter};
  list->PrimReserve(3 * 6 + 4 * steps * 3, 4 + 4 * rim);
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  const auto base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
  for (const ImVec2& c : centres) list->PrimWriteVtx(c, uv, color);
  for (int corner = 0; corner < 4; ++corner) {
    WriteArc(list, centres[corner], r, starts[corner], starts[corner] + kQuarter, step, uv, color);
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
  // Every automatic step divides the whole round; its last sample is the
  // first again, so it is left out. The rim ends on a whole step, so it has
  // exactly the points reserved whatever the step.
  const int step = ArcStep(list, radius);
  const int segments = kArcSamples / step;
  list->PrimReserve(segments * 3, segments + 1);
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  const auto base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
  list->PrimWriteVtx(centre, uv, color);
  WriteArc(list, centre, radius, 0, (segments - 1) * step, step, uv, color);
  for (int i = 0; i < segments; ++i) {
    list->PrimWriteIdx(base);
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + (i + 1) % segments));
  }
}

}  // namespace App::FlatFills
