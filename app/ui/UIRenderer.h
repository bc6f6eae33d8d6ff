#pragma once
// The screen-space layer drawn with ImGui draw lists: every widget the UI
// layer shows (UILayer::ForEachDrawn), in its order, with FreeType-rasterised
// DejaVu text, vector sprites, radial fills, group alpha and z rotation; then
// the hover tooltip and the start-up splash on top. Owns the ImGui context;
// needs the GL context current for its whole life.

#include <string>
#include <unordered_set>

#include <imgui.h>

#include "app/render/CanvasViewport.h"
#include "app/render/DrawCounts.h"
#include "app/ui/WidgetCache.h"


namespace engine {
struct UIDrawItem;
}

namespace App {

class DebugConsole;

// The pointer as ImGui's windows need it (the debug console).
struct PointerState {
  float x = -1.0f;  // drawable pixels, top-left origin; negative while outside
  float y = -1.0f;
  bool down = false;  // the left button is held, or was pressed since the last frame
};

class UIRenderer {
 public:
  static constexpr int kFontSizeCount = 4;

  UIRenderer() = default;
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;
  // Shuts ImGui's GL objects and context down.
  ~UIRenderer();

  // Creates the ImGui context and rasterises the fonts; a missing font file
  // is a warning (ImGui's own font is used), never a failure.
  bool Create(std::string& error);

  // Draws the layer for this frame. `tooltip` (may be empty) is shown next to
  // the pointer; `splashAlpha` > 0 covers the spa with the title card at that
  // opacity; `console` (may be null) is drawn above everything when open.
  void Draw(const CanvasViewport& viewport, float dt, const std::string& tooltip, const PointerState& pointer,
            float splashAlpha, DebugConsole* console);

  // What the last Draw submitted: one draw per ImGui command.
  const DrawCounts& counts() const { return counts_; }

  // Whether widgets that keep their look are shown from WidgetCache (on a
  // CPU rasterizer); off by default.
  void UseWidgetCache(bool on) { useCache_ = on; }
  // Widgets the last Draw showed from the cache.
  int cachedWidgets() const { return useCache_ ? cache_.Hits() : 0; }

 private:
  void DrawItem(ImDrawList* list, const CanvasViewport& viewport, const engine::UIDrawItem& item);
  // Every shown widget drawn alone, then handed to the cache for `list`.
  void DrawThroughCache(ImDrawList* list, const CanvasViewport& viewport);
  // A text, a button or a panel that does not lie wholly inside the screen's
  // safe area is a layout to fix: said once per widget.
  void CheckSafeArea(const engine::UIDrawItem& item, bool isButton);
  // `sink`: drawable pixels the text is moved down (a pressed button's label).
  void DrawText(ImDrawList* list, const CanvasViewport& viewport, const engine::UIDrawItem& item, float sink);
  void DrawTooltip(ImDrawList* list, const CanvasViewport& viewport, const std::string& text, float x, float y);
  void DrawSplash(ImDrawList* list, const CanvasViewport& viewport, float alpha);
  // The keys' and pads' focus ring around the focused stop, when shown.
  void DrawFocusRing(ImDrawList* list, const CanvasViewport& viewport);
  // (Re)builds the atlas for the current language: Latin, its letters and the
  // language names; outside an ImGui frame only.
  void BuildFonts();
  // The rasterised size nearest above `pixels` (or the largest).
  ImFont* FontFor(float pixels, bool bold) const;

  bool created_ = false;
  ImFont* bold_[kFontSizeCount] = {};  // ascending sizes
  ImFont* regular_ = nullptr;
  std::unordered_set<std::string> reportedCuts_;  // texts already reported as cut
  std::unordered_set<std::string> reportedOutside_;  // widgets already reported outside the safe area
  std::string atlasLanguage_;      // the language the atlas was built for
  ImVector<ImWchar> glyphRanges_;  // Latin plus the current language's letters; the atlas reads it while built
  DrawCounts counts_;
  bool useCache_ = false;
  WidgetCache cache_;
  ImDrawList* widget_ = nullptr;  // one widget at a time, on its way to the cache
};

}  // namespace App
