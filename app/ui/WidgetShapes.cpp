/*
 * Draws named widget sprites as vector shapes straight into an ImGui draw list. Draw matches the
 * sprite name and hands the box, given by its top-left and bottom-right corners, to one shape
 * function, which derives its measures from the box, so the shapes scale with it. Later calls
 * paint over earlier ones, so shadows and lips come first and strokes or crosses last. Nothing is
 * kept between calls: the same name, box and tint give the same geometry.
 */
#include "app/ui/WidgetShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "app/ui/FlatFills.h"
#include "app/ui/SpriteShapes.h"

namespace App::WidgetShapes {
namespace {

constexpr float kPi = 3.14159265358979f;

using SpriteShapes::ToColor;

ImU32 Col(const glm::vec4& base, const glm::vec4& tint) { return ToColor(base * tint); }

ImVec2 Centre(ImVec2 min, ImVec2 max) { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }

// A rounded card: shadow, body and a thin warm rim.
void Panel(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& tint) {
  // The smallest limit wins: a 200 by 60 panel gets min(36, 20, 30) = 20, a drop of 6, and a
  // shadow moved 2.4 right and 6 down, which therefore reaches outside the box.
  const float r = std::min({36.0f, (max.x - min.x) * 0.1f, (max.y - min.y) * 0.5f});
  const float drop = std::max(2.0f, r * 0.3f);
  FlatFills::RoundedRect(l, {min.x + drop * 0.4f, min.y + drop}, {max.x + drop * 0.4f, max.y + drop},
                         Col({0.35f, 0.22f, 0.12f, 0.30f}, {1, 1, 1, tint.a}), r);
  FlatFills::RoundedRect(l, min, max, ToColor(tint), r);
  // When half the height sets the radius, the ends are full half circles and the rim is left out:
  // a 400 by 40 strip has r = 20, and 40 > 40 fails.
  if (max.y - min.y > 2.0f * r) {
    l->AddRect(min, max, Col({0.80f, 0.62f, 0.45f, 1.0f}, {1, 1, 1, tint.a}), r, 0, std::max(1.0f, r * 0.08f));
  }
}

// A pill button with a darker lip below its face.
void Pill(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& face, const glm::vec4& tint) {
  const float h = max.y - min.y;
  const float r = std::min(h * 0.5f, (max.x - min.x) * 0.5f);
  // The dark shape starts one lip lower and the face ends one lip higher, so together they fill
  // the box exactly. At a height of 50 the lip is 4, and that much dark shows below the face.
  const float lip = std::max(1.0f, h * 0.08f);
  const glm::vec4 dark(glm::vec3(face) * 0.70f, face.a);
  // Brightening can pass 1, so it is capped: a channel of 0.96 gives 0.96 * 1.06 + 0.04 = 1.0576,
  // held at 1.
  const glm::vec4 light(glm::min(glm::vec3(face) * 1.06f + 0.04f, glm::vec3(1.0f)), face.a);
  FlatFills::RoundedRect(l, {min.x, min.y + lip}, {max.x, max.y}, Col(dark, tint), r);
  FlatFills::RoundedRect(l, min, {max.x, max.y - lip}, Col(face, tint), r);
  // A soft highlight on the upper half reads as a raised, pressable face.
  FlatFills::RoundedRect(l, {min.x + r * 0.5f, min.y + h * 0.1f}, {max.x - r * 0.5f, min.y + h * 0.30f},
                         Col(light, tint), h * 0.14f);
}

void Gear(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& tint) {
  const ImVec2 c = Centre(min, max);
  const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  FlatFills::Circle(l, {c.x, c.y + r * 0.06f}, r * 0.96f, Col({0.45f, 0.30f, 0.18f, 0.35f}, tint));
  FlatFills::Circle(l, c, r * 0.96f, Col({1.0f, 0.96f, 0.88f, 1.0f}, tint));
  l->AddCircle(c, r * 0.96f, Col({0.80f, 0.60f, 0.42f, 1.0f}, tint), 0, r * 0.06f);
  const ImU32 ink = Col({0.45f, 0.33f, 0.24f, 1.0f}, tint);
  // Eight teeth, 45 degrees apart, each a bar from 0.40 r to 0.66 r and 0.22 r wide. (ca, sa)
  // points along the tooth and (-sa, ca) across it. The corners run clockwise on the screen, as
  // ImGui's smoothing fringe expects of filled shapes.
  for (int i = 0; i < 8; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    const float w = r * 0.11f;
    const ImVec2 p0{c.x + ca * r * 0.40f - sa * w, c.y + sa * r * 0.40f + ca * w};
    const ImVec2 p1{c.x + ca * r * 0.40f + sa * w, c.y + sa * r * 0.40f - ca * w};
    const ImVec2 p2{c.x + ca * r * 0.66f + sa * w, c.y + sa * r * 0.66f - ca * w};
    const ImVec2 p3{c.x + ca * r * 0.66f - sa * w, c.y + sa * r * 0.66f + ca * w};
    l->AddQuadFilled(p0, p1, p2, p3, ink);
  }
  // The hub's 0.46 r covers the inner tooth corners, which lie about 0.415 r out, so teeth and hub
  // join. The hole is no cut-out but a disc in the face colour, and must come last.
  FlatFills::Circle(l, c, r * 0.46f, ink);
  FlatFills::Circle(l, c, r * 0.20f, Col({1.0f, 0.96f, 0.88f, 1.0f}, tint));
}

void Close(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& tint) {
  const ImVec2 c = Centre(min, max);
  const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  // The lower disc's offset and radius add up to 0.08 + 0.92 = 1.0 r, so it just touches the
  // bottom of a square box.
  FlatFills::Circle(l, {c.x, c.y + r * 0.08f}, r * 0.92f, Col({0.55f, 0.25f, 0.18f, 1.0f}, tint));
  FlatFills::Circle(l, c, r * 0.92f, Col({0.90f, 0.45f, 0.35f, 1.0f}, tint));
  const float k = r * 0.38f;
  const ImU32 white = Col({1, 1, 1, 1}, tint);
  l->AddLine({c.x - k, c.y - k}, {c.x + k, c.y + k}, white, r * 0.2f);
  l->AddLine({c.x - k, c.y + k}, {c.x + k, c.y - k}, white, r * 0.2f);
}

// A speaker with two sound waves.
void Speaker(ImDrawList* l, ImVec2 c, float r, ImU32 col) {
  FlatFills::RoundedRect(l, {c.x - r * 0.80f, c.y - r * 0.28f}, {c.x - r * 0.40f, c.y + r * 0.28f}, col, r * 0.05f);
  // The cone is a four-cornered shape split into two triangles along one diagonal. It starts at
  // -0.45 r, inside the box that ends at -0.40 r, so no gap shows between them.
  l->AddTriangleFilled({c.x - r * 0.45f, c.y - r * 0.28f}, {c.x + r * 0.05f, c.y - r * 0.70f},
                       {c.x + r * 0.05f, c.y + r * 0.70f}, col);
  l->AddTriangleFilled({c.x - r * 0.45f, c.y - r * 0.28f}, {c.x + r * 0.05f, c.y + r * 0.70f},
                       {c.x - r * 0.45f, c.y + r * 0.28f}, col);
  for (int i = 1; i <= 2; ++i) {
    // The waves have radii of 0.58 r and 0.86 r and open about 46 degrees either side of straight
    // right. PathStroke empties the path, so the second arc isn't joined to the first.
    l->PathArcTo({c.x + r * 0.05f, c.y}, r * (0.30f + 0.28f * static_cast<float>(i)), -0.8f, 0.8f, 12);
    l->PathStroke(col, 0, r * 0.12f);
  }
}

// A phone between two buzz marks.
void Phone(ImDrawList* l, ImVec2 c, float r, ImU32 col) {
  l->AddRect({c.x - r * 0.32f, c.y - r * 0.70f}, {c.x + r * 0.32f, c.y + r * 0.70f}, col, r * 0.12f, 0, r * 0.14f);
  FlatFills::Circle(l, {c.x, c.y + r * 0.48f}, r * 0.07f, col);
  // The side's sign both places the zigzag and turns its bend outwards, so the two marks mirror
  // each other.
  for (float side : {-1.0f, 1.0f}) {
    const float x = c.x + side * r * 0.62f;
    l->AddLine({x, c.y - r * 0.40f}, {x + side * r * 0.12f, c.y - r * 0.13f}, col, r * 0.11f);
    l->AddLine({x + side * r * 0.12f, c.y - r * 0.13f}, {x, c.y + r * 0.13f}, col, r * 0.11f);
    l->AddLine({x, c.y + r * 0.13f}, {x + side * r * 0.12f, c.y + r * 0.40f}, col, r * 0.11f);
  }
}

// The red stroke over a switch's icon when it is off.
void CrossOut(ImDrawList* l, ImVec2 c, float r, const glm::vec4& tint) {
  // Takes only the tint's alpha, so the stroke stays red whatever colour the icon has. Callers
  // draw it after the icon.
  l->AddLine({c.x - r * 0.85f, c.y - r * 0.85f}, {c.x + r * 0.85f, c.y + r * 0.85f},
             Col({0.85f, 0.30f, 0.25f, 1.0f}, {1, 1, 1, tint.a}), r * 0.18f);
}

void Icon(ImDrawList* l, bool speaker, bool crossed, ImVec2 min, ImVec2 max, const glm::vec4& tint) {
  const ImVec2 c = Centre(min, max);
  const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  const ImU32 col = ToColor(tint);
  if (speaker) {
    Speaker(l, c, r, col);
  } else {
    Phone(l, c, r, col);
  }
  if (crossed) CrossOut(l, c, r, tint);
}

// A clock face with two hands: more time for the visitors.
void Clock(ImDrawList* l, bool crossed, ImVec2 min, ImVec2 max, const glm::vec4& tint) {
  const ImVec2 c = Centre(min, max);
  const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  const ImU32 col = ToColor(tint);
  l->AddCircle(c, r * 0.70f, col, 24, r * 0.13f);
  l->AddLine(c, {c.x, c.y - r * 0.45f}, col, r * 0.12f);
  l->AddLine(c, {c.x + r * 0.32f, c.y + r * 0.10f}, col, r * 0.12f);
  if (crossed) CrossOut(l, c, r, tint);
}

// A ball with three trailing speed lines: motion on the screen.
void Motion(ImDrawList* l, bool crossed, ImVec2 min, ImVec2 max, const glm::vec4& tint) {
  const ImVec2 c = Centre(min, max);
  const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  const ImU32 col = ToColor(tint);
  l->AddCircleFilled({c.x + r * 0.30f, c.y}, r * 0.36f, col, 20);
  for (int i = -1; i <= 1; ++i) {
    const float y = c.y + static_cast<float>(i) * r * 0.30f;
    // The middle line starts further left than its neighbours. All three stop at -0.14 r, just
    // short of the ball's left edge at 0.30 - 0.36 = -0.06 r.
    const float from = c.x - r * (i == 0 ? 0.80f : 0.62f);
    l->AddLine({from, y}, {c.x - r * 0.14f, y}, col, r * 0.11f);
  }
  if (crossed) CrossOut(l, c, r, tint);
}

void Star(ImDrawList* l, ImVec2 min, ImVec2 max, bool lit, const glm::vec4& tint) {
  const ImVec2 c = Centre(min, max);
  const float r = std::min(max.x - min.x, max.y - min.y) * 0.48f;
  ImVec2 outer[10];
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is up because y grows downwards, and steps 36 degrees. Even
    // indices are the points, odd ones the notches at 0.45 r.
    const float a = -0.5f * kPi + kPi * static_cast<float>(i) / 5.0f;
    const float rr = (i % 2 == 0) ? r : r * 0.45f;
    outer[i] = {c.x + rr * std::cos(a), c.y + rr * std::sin(a)};
  }
  const glm::vec4 body = lit ? glm::vec4(1.0f, 0.78f, 0.20f, 1.0f) : glm::vec4(0.86f, 0.82f, 0.76f, 1.0f);
  const glm::vec4 rim = lit ? glm::vec4(0.85f, 0.52f, 0.10f, 1.0f) : glm::vec4(0.66f, 0.60f, 0.54f, 1.0f);
  // A star is concave: five triangles from the centre to each point, then
  // the inner pentagon.
  for (int i = 0; i < 10; i += 2) {
    // Each point takes two triangles from the centre, one to the notch on either side, so the ten
    // together fill the star, middle included. For i = 0 the index wraps to 9; i + 1 never passes
    // 9 and needs no wrap.
    l->AddTriangleFilled(c, outer[(i + 9) % 10], outer[i], Col(body, tint));
    l->AddTriangleFilled(c, outer[i], outer[i + 1], Col(body, tint));
  }
  l->AddPolyline(outer, 10, Col(rim, tint), ImDrawFlags_Closed, std::max(1.5f, r * 0.08f));
}

}  // namespace

// Names must match exactly. An unknown one adds nothing to the list and returns false, so the
// caller can tell that the sprite isn't one of these shapes.
bool Draw(ImDrawList* list, std::string_view sprite, ImVec2 min, ImVec2 max, const glm::vec4& tint) {
  if (sprite == "panel_round") {
    Panel(list, min, max, tint);
  } else if (sprite == "button_on") {
    Pill(list, min, max, {0.36f, 0.70f, 0.52f, 1.0f}, tint);
  } else if (sprite == "button_off") {
    Pill(list, min, max, {0.58f, 0.55f, 0.52f, 1.0f}, tint);
  } else if (sprite == "button_plain") {
    Pill(list, min, max, {0.96f, 0.90f, 0.80f, 1.0f}, tint);
  } else if (sprite == "button_gold") {
    Pill(list, min, max, {0.95f, 0.62f, 0.25f, 1.0f}, tint);
  } else if (sprite == "button_gear") {
    Gear(list, min, max, tint);
  } else if (sprite == "button_close") {
    Close(list, min, max, tint);
  } else if (sprite == "icon_sound" || sprite == "icon_sound_off") {
    Icon(list, true, sprite == "icon_sound_off", min, max, tint);
  } else if (sprite == "icon_vibration" || sprite == "icon_vibration_off") {
    Icon(list, false, sprite == "icon_vibration_off", min, max, tint);
  } else if (sprite == "icon_time" || sprite == "icon_time_off") {
    Clock(list, sprite == "icon_time_off", min, max, tint);
  } else if (sprite == "icon_motion" || sprite == "icon_motion_off") {
    Motion(list, sprite == "icon_motion_off", min, max, tint);
  } else if (sprite == "star_on" || sprite == "star_off") {
    Star(list, min, max, sprite == "star_on", tint);
  } else {
    return false;
  }
  return true;
}

}  // namespace App::WidgetShapes
