/*
 * Owns a framebuffer with a colour texture and a depth renderbuffer, and blits both into another
 * framebuffer. BeginDrawing has to come before CopyTo: it makes the buffers on the first real
 * size, since size_ starts at zero, and gives them new storage when the size changes.
 */
#include "app/render/StillLayer.h"

#include "app/render/EdgeSmoothing.h"

namespace App {

StillLayer::~StillLayer() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) glDeleteTextures(1, &color_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
}

void StillLayer::Resize(glm::ivec2 size) {
  if (framebuffer_ == 0) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  size_ = size;
  // The formats of EdgeSmoothing's picture, so the copy needs no conversion.
  // A texture, so the edge smoothing can read the still picture alone.
  glBindTexture(GL_TEXTURE_2D, color_);
  EdgeSmoothing::AllocatePicture(size.x, size.y, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void StillLayer::BeginDrawing(glm::ivec2 size) {
  if (size != size_) Resize(size);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // glClear obeys the depth mask: with writes left off by an earlier draw, the old depths would
  // stay.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void StillLayer::CopyTo(GLuint framebuffer) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // The scissor box would clip the blit. The test stays off afterwards, so a caller that needs it
  // must enable it again.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // GL accepts a depth blit only with GL_NEAREST.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace App
