/*
 * Turns a sprite name, a box and a tint into layered shapes on an ImGui draw list. Draw is the way
 * in: it tries its own names first, then WidgetShapes, then the treatment icons, and ends with a
 * pie or a plain rectangle. The small pictures are laid out in units of a radius about a centre,
 * the larger ones in shares of their box, so both scale with the widget. Nothing is kept between
 * calls, but order matters within one: each shape paints over those before it, so shadows and
 * edges go in ahead of faces.
 */
#include "app/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "app/ui/FlatFills.h"
#include "app/ui/WidgetShapes.h"

namespace App::SpriteShapes {
namespace {

constexpr float kPi = 3.14159265358979f;
using Shape = Content::IconArt::Shape;

// Maps a point in units of the radius to pixels. Screen y grows downwards, so a negative y is
// above the centre: with centre (100, 100) and r = 50, (0, -0.82) lands at (100, 59).
ImVec2 At(ImVec2 c, float r, float x, float y) { return {c.x + x * r, c.y + y * r}; }

// The 24 points stop one step short of a full turn because the polygon closes itself. Growing
// angles run clockwise on screen, the winding ImGui's smoothing fringe relies on.
void Ellipse(ImDrawList* list, ImVec2 c, float rx, float ry, ImU32 color) {
  ImVec2 points[24];
  for (int i = 0; i < 24; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 24.0f;
    points[i] = {c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
  }
  list->AddConvexPolyFilled(points, 24, color);
}

void Drop(ImDrawList* l, ImVec2 c, float r, ImU32 col) {
  FlatFills::Circle(l, At(c, r, 0.0f, 0.22f), 0.52f * r, col);
  // The triangle's base corners must stay within the circle or the sides would show a step. At y =
  // 0.02 the circle is about 0.48 wide on either side of the axis, just more than the 0.47 used
  // here.
  l->AddTriangleFilled(At(c, r, 0.0f, -0.82f), At(c, r, 0.47f, 0.02f), At(c, r, -0.47f, 0.02f), col);
}

void Footprint(ImDrawList* l, ImVec2 c, float r, ImU32 col) {
  Ellipse(l, At(c, r, 0.05f, 0.28f), 0.34f * r, 0.52f * r, col);
  // Each row is a toe's x, y and radius, in units of r.
  const float toes[5][3] = {{-0.30f, -0.42f, 0.14f}, {-0.12f, -0.55f, 0.12f}, {0.05f, -0.60f, 0.11f},
                            {0.21f, -0.56f, 0.10f},  {0.35f, -0.45f, 0.09f}};
  for (const auto& t : toes) FlatFills::Circle(l, At(c, r, t[0], t[1]), t[2] * r, col);
}

void HeadProfile(ImDrawList* l, ImVec2 c, float r, ImU32 col) {
  FlatFills::Circle(l, At(c, r, -0.08f, -0.18f), 0.48f * r, col);
  l->AddTriangleFilled(At(c, r, 0.32f, -0.20f), At(c, r, 0.62f, 0.02f), At(c, r, 0.30f, 0.12f), col);
  FlatFills::RoundedRect(l, At(c, r, -0.34f, 0.15f), At(c, r, 0.14f, 0.72f), col, 0.08f * r);
}

void Hexagon(ImDrawList* l, ImVec2 c, float r, ImU32 col) {
  ImVec2 points[6];
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees and stepping by 60 puts corners at 90 and 270 degrees, so the hexagon
    // stands on a point and has upright sides.
    const float a = kPi / 6.0f + kPi / 3.0f * static_cast<float>(i);
    points[i] = At(c, r, 0.72f * std::cos(a), 0.72f * std::sin(a));
  }
  l->AddConvexPolyFilled(points, 6, col);
}

void Crown(ImDrawList* l, ImVec2 c, float r, ImU32 col) {
  FlatFills::RoundedRect(l, At(c, r, -0.68f, 0.02f), At(c, r, 0.68f, 0.48f), col, 0.06f * r);
  // The three spikes reach down to 0.06 while the band starts at 0.02; the overlap keeps a seam
  // from opening between them.
  l->AddTriangleFilled(At(c, r, -0.68f, 0.06f), At(c, r, -0.62f, -0.48f), At(c, r, -0.20f, 0.06f), col);
  l->AddTriangleFilled(At(c, r, -0.30f, 0.06f), At(c, r, 0.0f, -0.62f), At(c, r, 0.30f, 0.06f), col);
  l->AddTriangleFilled(At(c, r, 0.20f, 0.06f), At(c, r, 0.62f, -0.48f), At(c, r, 0.68f, 0.06f), col);
  FlatFills::Circle(l, At(c, r, -0.62f, -0.52f), 0.09f * r, col);
  FlatFills::Circle(l, At(c, r, 0.0f, -0.68f), 0.10f * r, col);
  FlatFills::Circle(l, At(c, r, 0.62f, -0.52f), 0.09f * r, col);
}

// Multiplies channel by channel: a white tint leaves the base as it is, and the tint's alpha fades
// it.
glm::vec4 Tinted(const glm::vec4& base, const glm::vec4& tint) { return base * tint; }

void Pill(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& color, const glm::vec4& tint) {
  const float h = max.y - min.y;
  // The darker copy is shifted down by this much and so reaches below max.y: 3 pixels for a pill
  // 50 high.
  const float lip = std::max(1.0f, h * 0.06f);
  const glm::vec4 dark(glm::vec3(color) * 0.72f, color.a);
  FlatFills::RoundedRect(l, {min.x, min.y + lip}, {max.x, max.y + lip}, ToColor(Tinted(dark, tint)), h * 0.5f);
  FlatFills::RoundedRect(l, min, max, ToColor(Tinted(color, tint)), h * 0.5f);
}

// Takes only an alpha, so a widget's tint can fade the coin but not recolour it.
void Coin(ImDrawList* l, ImVec2 c, float r, float alpha) {
  FlatFills::Circle(l, c, r, ToColor({0.80f, 0.58f, 0.16f, alpha}));
  FlatFills::Circle(l, c, r * 0.80f, ToColor({0.98f, 0.80f, 0.30f, alpha}));
  FlatFills::RoundedRect(l, {c.x - r * 0.12f, c.y - r * 0.45f}, {c.x + r * 0.12f, c.y + r * 0.45f},
                         ToColor({0.85f, 0.62f, 0.18f, alpha}), r * 0.1f);
}

// `coinAt` is the x of the coin's centre. Draw passes min.x for "money_panel", which leaves half
// the coin hanging over the left edge. For "coin_panel" it passes 0.55 of the height further in:
// on a panel 100 high the coin of radius 34 begins 21 pixels from the edge.
void Panel(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& tint, float coinAt) {
  const float h = max.y - min.y;
  FlatFills::RoundedRect(l, {min.x, min.y + h * 0.05f}, {max.x, max.y + h * 0.05f},
                         ToColor({0.45f, 0.30f, 0.18f, 0.25f * tint.a}), h * 0.3f);
  FlatFills::RoundedRect(l, min, max, ToColor(tint), h * 0.3f);
  Coin(l, {coinAt, (min.y + max.y) * 0.5f}, h * 0.34f, tint.a);
}

// A rounded button standing on a darker lip; pressed, it sits on the lip.
void ButtonShape(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& tint, ButtonLook look) {
  const float h = max.y - min.y;
  const float lip = PressDepth(h);
  const float round = h * 0.32f;
  glm::vec4 face = tint;
  if (look == ButtonLook::Disabled) {
    const float grey = (face.r + face.g + face.b) / 3.0f;
    // Moves the colour 70% of the way to its own average, then darkens it by a tenth. A tint of
    // (0.4, 0.8, 0.3) averages 0.5 and becomes about (0.42, 0.53, 0.40). The edge, face and
    // highlight below are all derived from this result.
    face = glm::vec4(glm::mix(glm::vec3(face), glm::vec3(grey), 0.7f) * 0.9f, face.a * 0.8f);
  }
  const glm::vec4 edge(glm::vec3(face) * 0.68f, face.a);
  FlatFills::RoundedRect(l, {min.x + 2.0f, min.y + lip * 1.6f}, {max.x + 2.0f, max.y + lip * 1.6f},
                         ToColor({0.30f, 0.20f, 0.12f, 0.22f * face.a}), round);
  FlatFills::RoundedRect(l, {min.x, min.y + lip}, {max.x, max.y + lip}, ToColor(edge), round);
  // The edge above is offset by the same `lip`, so a pressed face covers it exactly while the
  // shadow stays where it was.
  const float sink = look == ButtonLook::Pressed ? lip : 0.0f;
  const glm::vec4 top = look == ButtonLook::Pressed ? glm::vec4(glm::vec3(face) * 0.88f, face.a) : face;
  FlatFills::RoundedRect(l, {min.x, min.y + sink}, {max.x, max.y + sink}, ToColor(top), round);
  // A soft highlight along the upper half.
  FlatFills::RoundedRect(l, {min.x + h * 0.12f, min.y + sink + h * 0.08f},
                         {max.x - h * 0.12f, min.y + sink + h * 0.42f},
                         ToColor({1.0f, 1.0f, 1.0f, 0.16f * face.a}), round * 0.7f);
}

void Card(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& tint) {
  // A card of 200 by 100 gets a radius of 100 * 0.08 + 6 = 14 pixels.
  const float r = std::min(max.x - min.x, max.y - min.y) * 0.08f + 6.0f;
  const float drop = std::max(2.0f, (max.y - min.y) * 0.012f);
  FlatFills::RoundedRect(l, {min.x, min.y + drop}, {max.x, max.y + drop},
                         ToColor({0.40f, 0.26f, 0.16f, 0.22f * tint.a}), r);
  FlatFills::RoundedRect(l, min, max, ToColor(tint), r);
  l->AddRect(min, max, ToColor({0.80f, 0.66f, 0.50f, 0.55f * tint.a}), r, 0, std::max(1.0f, drop * 0.6f));
}

void Pie(ImDrawList* l, ImVec2 c, float r, float fill, ImU32 col) {
  if (fill <= 0.0f) return;
  const float start = -0.5f * kPi;
  // The centre goes in first because ImGui fans the fill out from the first point. That lets a
  // sector of more than half a turn, which is not convex, fill correctly.
  l->PathLineTo(c);
  // A quarter fill runs from -90 to 0 degrees in 12 segments; the minimum of 8 keeps thin slices
  // round.
  l->PathArcTo(c, r, start, start + 2.0f * kPi * fill, std::max(8, static_cast<int>(48 * fill)));
  l->PathFillConvex(col);
}

void Ring(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& tint, float fill) {
  const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
  const float size = std::min(max.x - min.x, max.y - min.y);
  const float thick = size * 0.13f;
  // A stroke spreads half its thickness to either side of its radius, so this keeps the outer edge
  // on the box: size 100 gives a thickness of 13, a radius of 43.5 and an outer edge at 50.
  const float r = size * 0.5f - thick * 0.5f;
  FlatFills::Circle(l, c, r, ToColor({1.0f, 0.98f, 0.93f, 0.92f * tint.a}));
  l->AddCircle(c, r, ToColor({0.30f, 0.25f, 0.20f, 0.18f * tint.a}), 0, thick);
  if (fill > 0.0f) {
    const float start = -0.5f * kPi;  // the top; growing angles turn clockwise on screen
    l->PathArcTo(c, r, start, start + 2.0f * kPi * fill, std::max(6, static_cast<int>(48 * fill)));
    l->PathStroke(ToColor(tint), 0, thick);
  }
}

void Icon(ImDrawList* l, const Content::IconArt& art, ImVec2 min, ImVec2 max, const glm::vec4& tint) {
  const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
  const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  // The icon's own alpha is dropped here; transparency comes from the tint and the constants
  // below.
  const glm::vec4 deep(glm::vec3(art.color) * 0.8f, 1.0f);
  const bool big = art.big;
  if (art.shape == Shape::Dot) {
    if (big) return;  // a plain table floats no badge
    FlatFills::Circle(l, c, r * 0.30f, ToColor(Tinted({0.55f, 0.50f, 0.45f, 0.9f}, tint)));
    return;
  }
  // A big badge is a coloured disc with a pale symbol, a small one a pale disc with a coloured rim
  // and symbol. Half the rim's stroke lies outside 0.92 r, reaching 0.96 r or 0.97 r, so both stay
  // within the box.
  if (big) {
    FlatFills::Circle(l, {c.x, c.y + r * 0.06f}, r * 0.92f, ToColor(Tinted({0.35f, 0.25f, 0.15f, 0.25f}, tint)));
    FlatFills::Circle(l, c, r * 0.92f, ToColor(Tinted(deep, tint)));
    l->AddCircle(c, r * 0.92f, ToColor(Tinted({1.0f, 1.0f, 1.0f, 0.9f}, tint)), 0, r * 0.08f);
    Symbol(l, art.shape, c, r * 0.62f, ToColor(Tinted({1.0f, 0.99f, 0.95f, 1.0f}, tint)));
  } else {
    FlatFills::Circle(l, c, r * 0.92f, ToColor(Tinted({1.0f, 0.98f, 0.93f, 0.95f}, tint)));
    l->AddCircle(c, r * 0.92f, ToColor(Tinted(deep, tint)), 0, r * 0.10f);
    Symbol(l, art.shape, c, r * 0.62f, ToColor(Tinted(deep, tint)));
  }
}


// The tutorial's pointing hand: the index finger up, its tip at the top of
// the box, a third of the way across (where the widget's pivot is put). A
// deep violet outline keeps it readable over any part of the warm spa.
// `outlineColour`: the tutorial's hand is violet, the idle hint's teal, so a
// suggestion never reads as the lesson coming back.
void Hand(ImDrawList* l, ImVec2 min, ImVec2 max, const glm::vec4& tint, const glm::vec4& outlineColour) {
  const float w = max.x - min.x;
  const float h = max.y - min.y;
  struct Piece {
    float x0, y0, x1, y1;
  };
  static constexpr Piece kPieces[] = {
      {0.26f, 0.00f, 0.46f, 0.60f},  // index finger
      {0.22f, 0.44f, 0.88f, 0.97f},  // palm
      {0.44f, 0.38f, 0.62f, 0.62f},  // middle finger
      {0.59f, 0.42f, 0.75f, 0.64f},  // ring finger
      {0.72f, 0.47f, 0.88f, 0.66f},  // little finger
  };
  // The outline is added outside the pieces. The index finger starts at the very top of the box,
  // so its outline rises above min.y: by 3 pixels for a hand 60 wide.
  const float outline = std::max(1.5f, w * 0.05f);
  // Rounding by half the shorter side gives each piece fully round ends, whatever `grow` adds.
  auto box = [&](const Piece& p, float grow, ImU32 color) {
    const ImVec2 a{min.x + p.x0 * w - grow, min.y + p.y0 * h - grow};
    const ImVec2 b{min.x + p.x1 * w + grow, min.y + p.y1 * h + grow};
    FlatFills::RoundedRect(l, a, b, color, std::min(b.x - a.x, b.y - a.y) * 0.5f);
  };
  const ImU32 ink = ToColor(Tinted(outlineColour, tint));
  const ImU32 skin = ToColor(Tinted({1.0f, 0.96f, 0.90f, 1.0f}, tint));
  const ImVec2 thumb{min.x + 0.20f * w, min.y + 0.66f * h};
  // All the ink goes down before any skin. Finishing the pieces one by one would leave outlines
  // running across the palm where the fingers overlap it.
  for (const Piece& p : kPieces) box(p, outline, ink);
  FlatFills::Circle(l, thumb, 0.13f * w + outline, ink);
  for (const Piece& p : kPieces) box(p, 0.0f, skin);
  FlatFills::Circle(l, thumb, 0.13f * w, skin);
}

}  // namespace

// Sets both the sink of the button face here and that of the labels in UIRenderer, so a change
// moves both.
float PressDepth(float height) { return std::max(2.0f, height * 0.08f); }

ImU32 ToColor(const glm::vec4& rgba) {
  // Clamping must come before packing, as a channel above 1 would spill into its neighbour's bits.
  // The added 0.5 rounds to nearest: 0.5 becomes 128.
  const glm::vec4 c = glm::clamp(rgba, glm::vec4(0.0f), glm::vec4(1.0f));
  return IM_COL32(static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                  static_cast<int>(c.b * 255.0f + 0.5f), static_cast<int>(c.a * 255.0f + 0.5f));
}

void Symbol(ImDrawList* list, Shape shape, ImVec2 centre, float radius, ImU32 color) {
  switch (shape) {
    case Shape::Drop: Drop(list, centre, radius, color); break;
    case Shape::Footprint: Footprint(list, centre, radius, color); break;
    case Shape::Head: HeadProfile(list, centre, radius, color); break;
    case Shape::Hexagon: Hexagon(list, centre, radius, color); break;
    case Shape::Crown: Crown(list, centre, radius, color); break;
    case Shape::Dot: FlatFills::Circle(list, centre, radius * 0.45f, color); break;
  }
}

void Draw(ImDrawList* list, std::string_view sprite, ImVec2 min, ImVec2 max, const glm::vec4& tint, bool radial,
          float fill, ButtonLook look) {
  const float w = max.x - min.x;
  const float h = max.y - min.y;
  // A box without area or a fully transparent tint adds no vertices, and the shapes below can
  // count on a positive width and height.
  if (w <= 0.0f || h <= 0.0f || tint.a <= 0.0f) return;
  // Handed to IconArt::Of further down the chain and read only if that test succeeds.
  Content::IconArt art;
  if (sprite == "button") {
    ButtonShape(list, min, max, tint, look);
  } else if (sprite == "panel") {
    Card(list, min, max, tint);
  } else if (sprite == "bar_track" || sprite == "bar_fill") {
    // `fill` is not used for bars: UIRenderer clips a horizontal fill around the full shape, so a
    // partly filled bar keeps its round left end and is cut straight on the right.
    FlatFills::RoundedRect(list, min, max, ToColor(tint), h * 0.5f);
  } else if (sprite == "timer_ring") {
    // Without `radial` the ring is drawn complete, whatever `fill` says.
    Ring(list, min, max, tint, radial ? fill : 1.0f);
  } else if (sprite == "badge_active") {
    Pill(list, min, max, {0.33f, 0.72f, 0.40f, 1.0f}, tint);
  } else if (sprite == "badge_inactive") {
    Pill(list, min, max, {0.60f, 0.59f, 0.57f, 1.0f}, tint);
  } else if (sprite == "money_panel") {
    Panel(list, min, max, tint, min.x);
  } else if (sprite == "tutorial_hand") {
    Hand(list, min, max, tint, {0.36f, 0.20f, 0.55f, 1.0f});
  } else if (sprite == "hint_hand") {
    Hand(list, min, max, tint, {0.13f, 0.47f, 0.45f, 1.0f});
  } else if (sprite == "coin_panel") {
    Panel(list, min, max, tint, min.x + h * 0.55f);
  } else if (sprite == "coin") {
    Coin(list, {min.x + w * 0.5f, min.y + h * 0.5f}, std::min(w, h) * 0.5f, tint.a);
  } else if (WidgetShapes::Draw(list, sprite, min, max, tint)) {
    // a settings or rate-us picture
  } else if (Content::IconArt::Of(sprite, art)) {
    Icon(list, art, min, max, tint);
  } else if (radial && fill < 1.0f) {
    Pie(list, {min.x + w * 0.5f, min.y + h * 0.5f}, std::min(w, h) * 0.5f, fill, ToColor(tint));
  } else {
    // The empty name gets square corners. Any other name left over is rounded by a fifth of the
    // shorter side, 8 pixels for a box of 100 by 40.
    FlatFills::RoundedRect(list, min, max, ToColor(tint), sprite.empty() ? 0.0f : std::min(w, h) * 0.2f);
  }
}

}  // namespace App::SpriteShapes
