#include "app/render/EdgeSmoothing.h"

#include <cmath>

#include <glm/common.hpp>

namespace App {
namespace {

constexpr const char* kVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The pixel and its four neighbours, read unfiltered (the cheapest read on
// a CPU rasterizer). Where they differ enough to be an edge, the pixel is
// blended with the two neighbours across the edge, the more the further it
// stands out from them: a stair step of the edge becomes a ramp.
constexpr const char* kFragment = R"(
uniform sampler2D uPicture;
uniform ivec2 uLast;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 c = texelFetch(uPicture, p, 0).rgb;
  vec3 n = texelFetch(uPicture, ivec2(p.x, min(p.y + 1, uLast.y)), 0).rgb;
  vec3 s = texelFetch(uPicture, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
  vec3 e = texelFetch(uPicture, ivec2(min(p.x + 1, uLast.x), p.y), 0).rgb;
  vec3 w = texelFetch(uPicture, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
  float lc = Luma(c), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
  float lo = min(lc, min(min(ln, ls), min(le, lw)));
  float hi = max(lc, max(max(ln, ls), max(le, lw)));
  float range = hi - lo;
  if (range < max(0.04, hi * 0.15)) {
    fragColor = vec4(c, 1.0);
    return;
  }
  bool horizontal = abs(ln + ls - 2.0 * lc) >= abs(le + lw - 2.0 * lc);
  vec3 across = horizontal ? n + s : e + w;
  float stand = abs(0.5 * (horizontal ? ln + ls : le + lw) - lc) / range;
  fragColor = vec4(mix(c, 0.5 * across, 0.5 * clamp(stand, 0.0, 1.0)), 1.0);
}
)";

// Rectangles given in the picture's pixels.
constexpr const char* kRectVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform vec2 uTarget;
void main() { gl_Position = vec4(aPosition / uTarget * 2.0 - 1.0, 0.0, 1.0); }
)";

// The whole target as one rectangle of two triangles, the picture's
// coordinates interpolated across it: a CPU rasterizer recognises such a
// plain (or scaled) copy and runs it without a shader.
constexpr const char* kCopyVertex = R"(
const vec2 kCorners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                 vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
out vec2 vUv;
void main() {
  vec2 p = kCorners[gl_VertexID];
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The picture stretched over the window, filtered: each window pixel the
// mean of the picture's nearest four, weighted. Nothing but the read, so
// the rasterizer's copy shortcut takes it.
constexpr const char* kScaleUpFragment = R"(
uniform sampler2D uPicture;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace

void EdgeSmoothing::AllocatePicture(GLsizei width, GLsizei height, GLint filter) {
#ifdef __EMSCRIPTEN__
  const bool desktop = false;
#else
  const bool desktop = epoxy_is_desktop_gl();
#endif
  if (desktop) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

glm::vec2 EdgeSmoothing::PictureSize(glm::vec2 drawable) {
  const float pixels = drawable.x * drawable.y;
  if (pixels <= kPixelBudget) return drawable;
  const float scale = std::sqrt(kPixelBudget / pixels);
  return glm::max(glm::floor(drawable * scale), glm::vec2(1.0f));
}

EdgeSmoothing::~EdgeSmoothing() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) glDeleteTextures(1, &color_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (stillFramebuffer_ != 0) glDeleteFramebuffers(1, &stillFramebuffer_);
  if (stillSmoothed_ != 0) glDeleteTextures(1, &stillSmoothed_);
  if (rectsVao_ != 0) glDeleteVertexArrays(1, &rectsVao_);
  if (rectsVbo_ != 0) glDeleteBuffers(1, &rectsVbo_);
}

bool EdgeSmoothing::Create(std::string& error) {
  if (!smooth_.Build(kVertex, kFragment, error) || !scaleUp_.Build(kCopyVertex, kScaleUpFragment, error)) return false;
  if (!smoothRects_.Build(kRectVertex, kFragment, error)) return false;
  uLast_ = smooth_.Uniform("uLast");
  uRectsLast_ = smoothRects_.Uniform("uLast");
  uRectsTarget_ = smoothRects_.Uniform("uTarget");
  for (const ShaderProgram* program : {&smooth_, &scaleUp_, &smoothRects_}) {
    glUseProgram(program->id());
    glUniform1i(program->Uniform("uPicture"), 0);
  }
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glGenFramebuffers(1, &stillFramebuffer_);
  glGenTextures(1, &stillSmoothed_);
  glGenVertexArrays(1, &rectsVao_);
  glGenBuffers(1, &rectsVbo_);
  glBindVertexArray(rectsVao_);
  glBindBuffer(GL_ARRAY_BUFFER, rectsVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void EdgeSmoothing::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, color_);
  // The smoothing pass reads whole pixels; scaling up filters.
  AllocatePicture(width, height, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindTexture(GL_TEXTURE_2D, stillSmoothed_);
  AllocatePicture(width, height, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stillSmoothed_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  stillValid_ = false;
}

void EdgeSmoothing::Begin(glm::vec2 drawable) {
  drawable_ = glm::max(drawable, glm::vec2(1.0f));
  const glm::vec2 picture = PictureSize(drawable_);
  const int width = static_cast<int>(picture.x);
  const int height = static_cast<int>(picture.y);
  if (width != width_ || height != height_) Resize(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// A pass over a whole target: nothing of the scene's state may clip,
// blend or test what it writes.
void EdgeSmoothing::BeginWholePass(GLuint framebuffer, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
}

void EdgeSmoothing::Finish() {
  BeginWholePass(0, static_cast<int>(drawable_.x), static_cast<int>(drawable_.y));
  const bool scaled = static_cast<float>(width_) != drawable_.x || static_cast<float>(height_) != drawable_.y;
  if (scaled) {
    glUseProgram(scaleUp_.id());
  } else {
    glUseProgram(smooth_.id());
    glUniform2i(uLast_, width_ - 1, height_ - 1);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, scaled ? 6 : 3);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void EdgeSmoothing::FinishOver(GLuint stillColor, bool stillChanged, const ChangedArea& changed) {
  const bool scaled = static_cast<float>(width_) != drawable_.x || static_cast<float>(height_) != drawable_.y;
  if (scaled) {
    Finish();
    return;
  }
  if (stillChanged || !stillValid_) SmoothStill(stillColor);
  // Past this share the rectangles cost more than smoothing every pixel.
  constexpr float kMostOfIt = 0.6f;
  if (changed.Everything() || changed.Share() > kMostOfIt) {
    Finish();
    return;
  }
  // Drawn, not blitted: the driver's blit to a window goes through a
  // shader of its own, where a drawn rectangle copy is a memory copy.
  BeginWholePass(0, width_, height_);
  glUseProgram(scaleUp_.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, stillSmoothed_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  SmoothRects(changed);
}

void EdgeSmoothing::SmoothStill(GLuint stillColor) {
  BeginWholePass(stillFramebuffer_, width_, height_);
  glUseProgram(smooth_.id());
  glUniform2i(uLast_, width_ - 1, height_ - 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, stillColor);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindTexture(GL_TEXTURE_2D, 0);
  stillValid_ = true;
}

void EdgeSmoothing::SmoothRects(const ChangedArea& changed) {
  rectCorners_.clear();
  changed.Disjoint(disjoint_);
  for (const glm::ivec4& r : disjoint_) {
    const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const float x1 = static_cast<float>(r.z), y1 = static_cast<float>(r.w);
    rectCorners_.insert(rectCorners_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  if (rectCorners_.empty()) return;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(smoothRects_.id());
  glUniform2i(uRectsLast_, width_ - 1, height_ - 1);
  glUniform2f(uRectsTarget_, static_cast<float>(width_), static_cast<float>(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(rectsVao_);
  glBindBuffer(GL_ARRAY_BUFFER, rectsVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rectCorners_.size() * sizeof(float)), rectCorners_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(rectCorners_.size() / 2));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace App
