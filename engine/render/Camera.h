#pragma once
// A perspective camera looking along its object's +z, with y up.
//
// Handedness, for the renderer: the world is left-handed (x right, y up,
// z forward, as SceneObject::LookAt assumes). ViewMatrix() maps the world
// into an eye space with the same axes seen from the camera (x to the right
// of the view, y up, z forward), and ProjectionMatrix() is a left-handed
// perspective into OpenGL clip space (NDC z from -1 at nearClip to +1 at
// farClip, NDC x right, y up). Neither mirrors, so a triangle keeps the
// winding the viewer sees it with: meshes wound clockwise when seen from the
// outside (the left-handed habit) need glFrontFace(GL_CW) for back-face culling.
//
// Screen points are pixels of the camera's screen from the BOTTOM-LEFT. The
// front end gives the camera and the UI layer the same screen size, so that
// the screen point of a world position is also a UI position (UIRect).

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/DenseRegistry.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)

 public:
  static constexpr int kReferenceWidth = 1080;   // portrait reference
  static constexpr int kReferenceHeight = 1920;

  Camera() = default;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;      // world units in front of the camera
  float farClip = 1000.0f;

  // The camera enabled most recently among those enabled and active; null
  // when there is none.
  static Camera* main();

  // The size in pixels of the screen this camera renders to. Sizes below one
  // pixel are refused (the old size stays) so the aspect never divides by 0.
  void SetScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  // World to eye space (rotation and position of the object; its scale is
  // ignored). Kept until the object's world transform changes: every point
  // shown on screen in a frame asks for it.
  glm::mat4 ViewMatrix() const;
  // Eye space to OpenGL clip space for this lens and screen.
  glm::mat4 ProjectionMatrix() const;

  // x, y: pixels from the bottom-left of the screen; z: distance in front of
  // the camera along its forward axis (negative behind it, where x and y are
  // mirrored and mean nothing).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The ray from the near plane through a screen point (bottom-left pixels);
  // WorldToScreenPoint of any point on it gives that screen point back.
  Ray ScreenPointToRay(const glm::vec2& screenPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int width_ = kReferenceWidth;
  int height_ = kReferenceHeight;
  RegistrySlot slot_;  // place among the enabled cameras
  // ViewMatrix() as last worked out, for this object at this world stamp.
  mutable FreshOnCopy<const SceneObject*> viewOf_;
  mutable FreshOnCopy<std::uint64_t> viewStamp_;
  mutable FreshOnCopy<glm::mat4, 1> view_;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("width_", width_);
    v("height_", height_);
    v("slot_", slot_);
    v("viewOf_", viewOf_);
    v("viewStamp_", viewStamp_);
    v("view_", view_);
  }
};

}  // namespace engine
