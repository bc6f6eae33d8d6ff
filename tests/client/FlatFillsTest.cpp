// The screen layer's rounded shapes and circles: the same pixels as ImGui's
// own fills, none of them covered twice (a translucent shape would blend
// twice there), and in fewer triangle-and-block pairs, which is what the
// software rasterizer pays for.
#include "app/ui/FlatFills.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 512;

// An ImGui frame with the fills of a multisampled screen (no smoothing fringe).
class ImGuiFrame {
 public:
  ImGuiFrame() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {static_cast<float>(kSize), static_cast<float>(kSize)};
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::GetStyle().AntiAliasedFill = false;
    ImGui::NewFrame();
  }
  ~ImGuiFrame() {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  ImGuiFrame(const ImGuiFrame&) = delete;
  ImGuiFrame& operator=(const ImGuiFrame&) = delete;
};

struct Coverage {
  std::vector<int> count = std::vector<int>(kSize * kSize, 0);  // triangles over each pixel centre
  long blockPairs = 0;  // (triangle, 4x4 block) pairs with a covered pixel
};

// The edge function of p->q at (x, y), worked out from the same endpoint in
// both directions, so two triangles sharing the edge get exact opposites.
double Edge(ImVec2 p, ImVec2 q, double x, double y) {
  const bool flip = q.x < p.x || (q.x == p.x && q.y < p.y);
  const ImVec2 a = flip ? q : p;
  const ImVec2 b = flip ? p : q;
  const double e = (static_cast<double>(b.x) - a.x) * (y - a.y) - (static_cast<double>(b.y) - a.y) * (x - a.x);
  return flip ? -e : e;
}

// A centre exactly on an edge belongs to the one of its two triangles that
// runs the edge this way round, as a rasterizer's fill rule has it.
bool OwnsCentresOn(ImVec2 p, ImVec2 q) { return q.y > p.y || (q.y == p.y && q.x > p.x); }

// Which pixel centres the triangles of `list` cover, and how often.
Coverage Rasterize(const ImDrawList& list) {
  Coverage out;
  const auto& vtx = list.VtxBuffer;
  const auto& idx = list.IdxBuffer;
  std::vector<char> blocks(static_cast<std::size_t>(kSize / 4 * kSize / 4));
  for (int t = 0; t + 2 < idx.Size; t += 3) {
    ImVec2 a = vtx[idx[t]].pos;
    ImVec2 b = vtx[idx[t + 1]].pos;
    ImVec2 c = vtx[idx[t + 2]].pos;
    const double area = Edge(a, b, c.x, c.y);
    if (area == 0.0) continue;
    if (area < 0.0) std::swap(b, c);
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    std::fill(blocks.begin(), blocks.end(), 0);
    const auto inside = [](ImVec2 p, ImVec2 q, double x, double y) {
      const double e = Edge(p, q, x, y);
      return e > 0.0 || (e == 0.0 && OwnsCentresOn(p, q));
    };
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        if (!inside(a, b, px, py) || !inside(b, c, px, py) || !inside(c, a, px, py)) continue;
        ++out.count[y * kSize + x];
        char& block = blocks[(y / 4) * (kSize / 4) + x / 4];
        if (block == 0) {
          block = 1;
          ++out.blockPairs;
        }
      }
    }
  }
  return out;
}

struct Case {
  std::string name;
  std::function<void(ImDrawList*)> ours;
  std::function<void(ImDrawList*)> imgui;
  bool rounded;  // fewer block pairs expected
};

TEST(FlatFills, CoverImGuisPixelsOnceInFewerBlockPairs) {
  const ImU32 col = IM_COL32(200, 120, 60, 128);
  const std::vector<Case> cases = {
      {"pill 300x60, rounding clamped to the half height",
       [&](ImDrawList* l) { App::FlatFills::RoundedRect(l, {40.0f, 50.0f}, {340.0f, 110.0f}, col, 30.0f); },
       [&](ImDrawList* l) { l->AddRectFilled({40.0f, 50.0f}, {340.0f, 110.0f}, col, 30.0f); }, true},
      {"card 320x150, rounding 18, off the pixel grid",
       [&](ImDrawList* l) { App::FlatFills::RoundedRect(l, {20.3f, 200.6f}, {340.3f, 350.6f}, col, 18.0f); },
       [&](ImDrawList* l) { l->AddRectFilled({20.3f, 200.6f}, {340.3f, 350.6f}, col, 18.0f); }, true},
      {"tall bar 20x280, rounding past its half width",
       [&](ImDrawList* l) { App::FlatFills::RoundedRect(l, {420.0f, 40.0f}, {440.0f, 320.0f}, col, 60.0f); },
       [&](ImDrawList* l) { l->AddRectFilled({420.0f, 40.0f}, {440.0f, 320.0f}, col, 60.0f); }, true},
      {"plain rectangle below half a pixel of rounding",
       [&](ImDrawList* l) { App::FlatFills::RoundedRect(l, {100.0f, 400.0f}, {300.0f, 480.0f}, col, 0.4f); },
       [&](ImDrawList* l) { l->AddRectFilled({100.0f, 400.0f}, {300.0f, 480.0f}, col, 0.0f); }, false},
      {"circle of radius 90",
       [&](ImDrawList* l) { App::FlatFills::Circle(l, {400.0f, 420.0f}, 90.0f, col); },
       [&](ImDrawList* l) { l->AddCircleFilled({400.0f, 420.0f}, 90.0f, col, 0); }, true},
      {"circle of radius 6",
       [&](ImDrawList* l) { App::FlatFills::Circle(l, {60.0f, 460.0f}, 6.0f, col); },
       [&](ImDrawList* l) { l->AddCircleFilled({60.0f, 460.0f}, 6.0f, col, 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImGuiFrame frame;
    ImDrawList* ours = ImGui::GetForegroundDrawList();
    ImDrawList* theirs = ImGui::GetBackgroundDrawList();
    ASSERT_EQ(ours->Flags & ImDrawListFlags_AntiAliasedFill, 0);
    c.ours(ours);
    c.imgui(theirs);
    const Coverage mine = Rasterize(*ours);
    const Coverage reference = Rasterize(*theirs);
    int area = 0;
    int differing = 0;
    int twice = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
      area += reference.count[i] > 0 ? 1 : 0;
      differing += (mine.count[i] > 0) != (reference.count[i] > 0) ? 1 : 0;
      twice += mine.count[i] > 1 ? 1 : 0;
    }
    ASSERT_GT(area, 50);
    EXPECT_EQ(twice, 0);
    // The same rim points, up to rounding.
    EXPECT_LE(differing, std::max(2, area / 1000)) << "of " << area << " pixels";
    if (c.rounded) {
      EXPECT_LT(mine.blockPairs * 10, reference.blockPairs * 9)
          << mine.blockPairs << " block pairs against ImGui's " << reference.blockPairs;
    }
  }
}

TEST(FlatFills, InvisibleOrTinyShapesAddNothing) {
  ImGuiFrame frame;
  ImDrawList* list = ImGui::GetForegroundDrawList();
  const int before = list->VtxBuffer.Size;
  App::FlatFills::RoundedRect(list, {10.0f, 10.0f}, {100.0f, 40.0f}, IM_COL32(255, 255, 255, 0), 8.0f);
  App::FlatFills::Circle(list, {50.0f, 50.0f}, 20.0f, IM_COL32(255, 255, 255, 0));
  App::FlatFills::Circle(list, {50.0f, 50.0f}, 0.3f, IM_COL32(255, 255, 255, 255));
  EXPECT_EQ(list->VtxBuffer.Size, before);
}

}  // namespace
