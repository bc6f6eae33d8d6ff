#pragma once
// The price badge of an unlock button, on the screen-space layer: the price,
// over a background that tells whether the player can pay it. Pooled by
// UnlockBadgeRoot: handed out inactive (its user shows it), hidden when given
// back.

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "pooling/IGenericPoolElement.h"

namespace Indicators {

class UnlockBadge : public Pooling::IGenericPoolElement {
  ENGINE_COMPONENT(UnlockBadge)
 public:
  engine::Handle<engine::UIText> text;    // the price
  engine::Handle<engine::UIImage> image;  // the background
  std::string active;                     // sprite when affordable
  std::string inactive;                   // sprite when not

  void Set(const std::string& value);
  // Affordable look (true) or unaffordable look (false).
  void Set(bool value);
  // Screen point of `worldPoint`, upright.
  void Set(const glm::vec3& worldPoint);
  // Screen point of `worldPoint`, turned about the screen axis by
  // (100 - yaw) degrees, yaw being the heading of `rotation` in [0, 360).
  void Set(const glm::vec3& worldPoint, const glm::quat& rotation);

  // The heading of a rotation about the vertical axis, degrees in [0, 360).
  static float YawDegrees(const glm::quat& rotation);

  // Nothing: the place manager shows the badge when it has placed it.
  void Commission() override {}
  // If handed out: hidden, back into its pool.
  void Decommission() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Pooling::IGenericPoolElement::VisitFields(v);
    v("text", text);
    v("image", image);
    v("active", active);
    v("inactive", inactive);
  }
};

}  // namespace Indicators
