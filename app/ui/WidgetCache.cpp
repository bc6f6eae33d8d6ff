#include "app/ui/WidgetCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <backends/imgui_impl_opengl3.h>

#include "app/render/EdgeSmoothing.h"

namespace App {
namespace {

constexpr int kLargestSide = 1024;  // larger widgets (veils, screens) are drawn as they are
constexpr int kShelfStep = 8;       // shelf heights are rounded up to this

// The squares' vertices are ImGui's, at the places its program reads them.
constexpr const char* kAtlasVertex = R"(
layout(location = 0) in vec2 Position;
layout(location = 1) in vec2 UV;
uniform mat4 ProjMtx;
out vec2 vUv;
void main() {
  vUv = UV;
  gl_Position = ProjMtx * vec4(Position, 0.0, 1.0);
}
)";

// The squares are white and hold premultiplied colour: the atlas read alone
// gives the colour, and a CPU rasterizer lays such a program's rectangles as
// blended memory copies, where ImGui's own program is shaded per pixel.
constexpr const char* kAtlasFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uAtlas, vUv); }
)";

// Into the atlas the colour is blended as ImGui does it, and the coverage
// adds up as "over" does, so the square can be laid over anything later.
void CaptureBlend(const ImDrawList*, const ImDrawCmd*) {
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
  }
  void Add(float f) { Add(&f, sizeof f); }
};

ImVec4 Intersect(ImVec4 a, ImVec4 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// The whole-pixel box round what the widget draws: its corner and its far corner.
bool Bounds(const ImDrawList& widget, ImVec2& origin, ImVec2& end) {
  if (widget.VtxBuffer.Size == 0) return false;
  ImVec2 lo = widget.VtxBuffer[0].pos, hi = lo;
  for (const ImDrawVert& v : widget.VtxBuffer) {
    lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
    hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
  }
  origin = {std::floor(lo.x), std::floor(lo.y)};
  end = {std::ceil(hi.x) + 1.0f, std::ceil(hi.y) + 1.0f};
  return true;
}

// One command's triangles into `out`, moved by `shift` and clipped to `clip`
// (in `out`'s pixels), each with vertices of its own.
void CopyCommand(const ImDrawCmd& cmd, const ImDrawVert* vertices, const ImDrawIdx* indices, ImVec2 shift,
                 ImVec4 clip, ImDrawList* out) {
  if (cmd.ElemCount == 0 || clip.z <= clip.x || clip.w <= clip.y) return;
  out->PushClipRect({clip.x, clip.y}, {clip.z, clip.w});
  out->PushTextureID(cmd.TextureId);
  const int count = static_cast<int>(cmd.ElemCount);
  out->PrimReserve(count, count);
  for (unsigned i = 0; i < cmd.ElemCount; ++i) {
    const ImDrawVert& v = vertices[indices[cmd.IdxOffset + i] + cmd.VtxOffset];
    out->PrimVtx({v.pos.x + shift.x, v.pos.y + shift.y}, v.uv, v.col);
  }
  out->PopTextureID();
  out->PopClipRect();
}

}  // namespace

WidgetCache::~WidgetCache() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (scratch_ != nullptr) IM_DELETE(scratch_);
}

void WidgetCache::ShowFromAtlas(const ImDrawList*, const ImDrawCmd* cmd) {
  static_cast<const WidgetCache*>(cmd->UserCallbackData)->UseAtlasProgram();
}

void WidgetCache::UseAtlasProgram() const {
  // The atlas's squares hold premultiplied colour.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (atlasProgram_.id() == 0) return;
  // ImGui's program is the one in use: its vertex places and projection are
  // taken over, or, should its places differ, it stays.
  GLint imgui = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &imgui);
  const auto program = static_cast<GLuint>(imgui);
  const GLint projection = glGetUniformLocation(program, "ProjMtx");
  if (glGetAttribLocation(program, "Position") != 0 || glGetAttribLocation(program, "UV") != 1 || projection < 0) {
    return;
  }
  GLfloat matrix[16];
  glGetUniformfv(program, projection, matrix);
  glUseProgram(atlasProgram_.id());
  glUniformMatrix4fv(uProjection_, 1, GL_FALSE, matrix);
}

void WidgetCache::BeginFrame() {
  if (clearPending_) Clear();
  seenBefore_.swap(seen_);
  seen_.clear();
  hits_ = hitsThisFrame_;
  hitsThisFrame_ = 0;
}

std::uint64_t WidgetCache::Fingerprint(const ImDrawList& widget, ImVec2 origin) {
  Hash h;
  for (const ImDrawVert& v : widget.VtxBuffer) {
    h.Add(v.pos.x - origin.x);
    h.Add(v.pos.y - origin.y);
    h.Add(v.uv.x);
    h.Add(v.uv.y);
    h.Add(&v.col, sizeof v.col);
  }
  h.Add(widget.IdxBuffer.Data, static_cast<std::size_t>(widget.IdxBuffer.Size) * sizeof(ImDrawIdx));
  ImVec2 ignored, end;
  Bounds(widget, ignored, end);
  const ImVec4 box{origin.x, origin.y, end.x, end.y};
  for (const ImDrawCmd& cmd : widget.CmdBuffer) {
    // Only the part of a clip rectangle that cuts the widget matters.
    const ImVec4 clip = Intersect(cmd.ClipRect, box);
    for (float f : {clip.x - origin.x, clip.y - origin.y, clip.z - origin.x, clip.w - origin.y}) h.Add(f);
    h.Add(&cmd.TextureId, sizeof cmd.TextureId);
    h.Add(&cmd.ElemCount, sizeof cmd.ElemCount);
    h.Add(&cmd.IdxOffset, sizeof cmd.IdxOffset);
    h.Add(&cmd.VtxOffset, sizeof cmd.VtxOffset);
  }
  return h.value;
}

void WidgetCache::Emit(const ImDrawList& widget, ImDrawList* list) {
  ImVec2 origin, end;
  const bool drawsAny = Bounds(widget, origin, end);
  const int width = static_cast<int>(end.x - origin.x), height = static_cast<int>(end.y - origin.y);
  bool plain = true;  // no callbacks: it can be drawn anywhere
  for (const ImDrawCmd& cmd : widget.CmdBuffer) plain &= cmd.UserCallback == nullptr;
  if (!drawsAny || !plain || width > kLargestSide || height > kLargestSide) {
    Append(widget, list);
    return;
  }
  const std::uint64_t print = Fingerprint(widget, origin);
  seen_.push_back(print);
  if (const auto found = cached_.find(print); found != cached_.end()) {
    ShowCached(found->second, origin, list);
    return;
  }
  Slot slot;
  const bool again = std::find(seenBefore_.begin(), seenBefore_.end(), print) != seenBefore_.end();
  if (!again || !Allocate(width, height, slot)) {
    Append(widget, list);
    return;
  }
  cached_.emplace(print, slot);
  Queue(widget, origin, slot);
  ShowCached(slot, origin, list);
}

bool WidgetCache::Allocate(int width, int height, Slot& slot) {
  if (texture_ == 0) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Squares are laid on whole pixels: nothing to filter.
    EdgeSmoothing::AllocatePicture(kAtlasSize, kAtlasSize, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Without its own program the squares take ImGui's, which gives the same.
    std::string error;
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    if (atlasProgram_.Build(kAtlasVertex, kAtlasFragment, error)) {
      uProjection_ = atlasProgram_.Uniform("ProjMtx");
      glUseProgram(atlasProgram_.id());
      glUniform1i(atlasProgram_.Uniform("uAtlas"), 0);
      glUseProgram(static_cast<GLuint>(current));
    }
    Clear();
  }
  const int rounded = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  if (shelfX_ + width > kAtlasSize || rounded > shelfHeight_) {
    // A new shelf below the last one.
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = rounded;
  }
  if (shelfY_ + shelfHeight_ > kAtlasSize) {
    // Full: this frame's squares are still to be shown, so the room is
    // only made free for the next frame.
    clearPending_ = true;
    return false;
  }
  slot = {shelfX_, shelfY_, width, height};
  shelfX_ += width;
  return true;
}

void WidgetCache::Clear() {
  clearPending_ = false;
  cached_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WidgetCache::Append(const ImDrawList& widget, ImDrawList* list) {
  CloseRun(list);
  for (const ImDrawCmd& cmd : widget.CmdBuffer) {
    if (cmd.UserCallback != nullptr) {
      list->AddCallback(cmd.UserCallback, cmd.UserCallbackData);
      continue;
    }
    CopyCommand(cmd, widget.VtxBuffer.Data, widget.IdxBuffer.Data, {0.0f, 0.0f}, cmd.ClipRect, list);
  }
}

void WidgetCache::ShowCached(const Slot& slot, ImVec2 origin, ImDrawList* list) {
  if (!inRun_) {
    list->AddCallback(ShowFromAtlas, this);
    list->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture_)));
    inRun_ = true;
  }
  // The atlas is drawn with ImGui's top-left origin: its rows run upwards in the texture.
  constexpr float kTexel = 1.0f / static_cast<float>(kAtlasSize);
  const ImVec2 uvTopLeft{static_cast<float>(slot.x) * kTexel, 1.0f - static_cast<float>(slot.y) * kTexel};
  const ImVec2 uvBottomRight{static_cast<float>(slot.x + slot.width) * kTexel,
                             1.0f - static_cast<float>(slot.y + slot.height) * kTexel};
  list->PrimReserve(6, 4);
  list->PrimRectUV(origin, {origin.x + static_cast<float>(slot.width), origin.y + static_cast<float>(slot.height)},
                   uvTopLeft, uvBottomRight, IM_COL32_WHITE);
  ++hitsThisFrame_;
}

void WidgetCache::CloseRun(ImDrawList* list) {
  if (!inRun_) return;
  list->PopTextureID();
  list->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
  inRun_ = false;
}

void WidgetCache::Queue(const ImDrawList& widget, ImVec2 origin, const Slot& slot) {
  Capture capture;
  capture.slot = slot;
  capture.origin = origin;
  capture.commands.assign(widget.CmdBuffer.begin(), widget.CmdBuffer.end());
  capture.vertices.assign(widget.VtxBuffer.begin(), widget.VtxBuffer.end());
  capture.indices.assign(widget.IdxBuffer.begin(), widget.IdxBuffer.end());
  captures_.push_back(std::move(capture));
}

void WidgetCache::EndFrame(ImDrawList* list) {
  CloseRun(list);
  if (!captures_.empty()) DrawCaptures();
  captures_.clear();
}

void WidgetCache::DrawCaptures() {
  if (scratch_ == nullptr) scratch_ = IM_NEW(ImDrawList)(ImGui::GetDrawListSharedData());
  ImDrawList& atlas = *scratch_;
  atlas._ResetForNewFrame();
  const auto side = static_cast<float>(kAtlasSize);
  atlas.PushClipRect({0.0f, 0.0f}, {side, side});
  atlas.PushTextureID(ImGui::GetIO().Fonts->TexID);
  atlas.AddCallback(CaptureBlend, nullptr);
  for (const Capture& c : captures_) {
    const ImVec2 shift{static_cast<float>(c.slot.x) - c.origin.x, static_cast<float>(c.slot.y) - c.origin.y};
    const ImVec4 room{static_cast<float>(c.slot.x), static_cast<float>(c.slot.y),
                      static_cast<float>(c.slot.x + c.slot.width), static_cast<float>(c.slot.y + c.slot.height)};
    for (const ImDrawCmd& cmd : c.commands) {
      const ImVec4 moved{cmd.ClipRect.x + shift.x, cmd.ClipRect.y + shift.y, cmd.ClipRect.z + shift.x,
                         cmd.ClipRect.w + shift.y};
      CopyCommand(cmd, c.vertices.data(), c.indices.data(), shift, Intersect(moved, room), &atlas);
    }
  }
  ImDrawList* lists[] = {&atlas};
  ImDrawData data;
  data.Valid = true;
  data.CmdLists = lists;
  data.CmdListsCount = 1;
  data.TotalVtxCount = atlas.VtxBuffer.Size;
  data.TotalIdxCount = atlas.IdxBuffer.Size;
  data.DisplayPos = {0.0f, 0.0f};
  data.DisplaySize = {side, side};
  data.FramebufferScale = {1.0f, 1.0f};
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  ImGui_ImplOpenGL3_RenderDrawData(&data);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace App
