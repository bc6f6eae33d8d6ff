#pragma once
// Widgets that look the same frame after frame, drawn once into an atlas and
// then shown as one textured square each. On a CPU rasterizer a widget's
// layers (shadow, body, lip, label, ImGui's smoothing fringe) cost it every
// pixel several times over, every frame; a cached widget costs each pixel
// once. A widget is known by what it draws: its triangles, colours and clip
// rectangles relative to its whole-pixel corner, so one that moves by whole
// pixels keeps its entry and one that animates (a patience ring, a fading
// label) simply misses and is drawn as it is. It is cached the second frame
// in a row it is seen the same, so a one-off look costs no atlas room.
//
// The atlas holds each widget as drawn over transparent black (colour
// premultiplied by its coverage) and is laid over the frame with
// premultiplied blending, which gives the widget's layers drawn one by one
// (the "over" operator is associative), to a level of rounding. A full
// atlas is emptied and filled again. Needs the GL context current for its
// whole life, and the ImGui context for its use.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <imgui.h>

#include "app/render/ShaderProgram.h"

namespace App {

class WidgetCache {
 public:
  static constexpr int kAtlasSize = 2048;

  WidgetCache() = default;
  WidgetCache(const WidgetCache&) = delete;
  WidgetCache& operator=(const WidgetCache&) = delete;
  ~WidgetCache();

  // Starts a frame: what was seen in the last one may be cached in this one.
  void BeginFrame();
  // Puts one widget, drawn alone into `widget`, into `list`: one square
  // from the atlas when it is cached (or is being cached now), else its own
  // commands as they are.
  void Emit(const ImDrawList& widget, ImDrawList* list);
  // Ends `list`'s widgets; then draws the widgets cached this frame into the
  // atlas. Before the frame's draw data is rendered, with the window's
  // framebuffer bound (it is bound again afterwards).
  void EndFrame(ImDrawList* list);

  // Widgets shown from the atlas in the last frame.
  int Hits() const { return hits_; }

 private:
  struct Slot {
    int x = 0, y = 0, width = 0, height = 0;  // atlas pixels, top-left origin
  };
  struct Capture {
    Slot slot;
    ImVec2 origin;  // the widget's whole-pixel corner on the screen
    std::vector<ImDrawCmd> commands;
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
  };
  static std::uint64_t Fingerprint(const ImDrawList& widget, ImVec2 origin);
  bool Allocate(int width, int height, Slot& slot);
  void Clear();
  void Append(const ImDrawList& widget, ImDrawList* list);
  void ShowCached(const Slot& slot, ImVec2 origin, ImDrawList* list);
  void CloseRun(ImDrawList* list);
  void Queue(const ImDrawList& widget, ImVec2 origin, const Slot& slot);
  void DrawCaptures();
  void UseAtlasProgram() const;
  static void ShowFromAtlas(const ImDrawList*, const ImDrawCmd* cmd);

  GLuint framebuffer_ = 0, texture_ = 0;
  ShaderProgram atlasProgram_;  // the squares' own: a read of the atlas, nothing more
  GLint uProjection_ = -1;
  std::unordered_map<std::uint64_t, Slot> cached_;
  std::vector<std::uint64_t> seen_, seenBefore_;  // fingerprints of this frame and the last
  std::vector<Capture> captures_;                 // to draw into the atlas this frame
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool inRun_ = false;  // the list is showing atlas squares
  bool clearPending_ = false;  // full: emptied when the next frame begins
  int hits_ = 0, hitsThisFrame_ = 0;
  ImDrawList* scratch_ = nullptr;  // the atlas's own draw list
};

}  // namespace App
