#pragma once
// The large preference badge floating over a massage table. Pooled by
// TopIconsRoot: handed out active, hidden when given back.

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"
#include "indicators/IconDataAsset.h"
#include "pooling/IGenericPoolElement.h"

namespace Indicators {

class BigIconBadge : public Pooling::IGenericPoolElement {
  ENGINE_COMPONENT(BigIconBadge)
 public:
  engine::Handle<engine::UIImage> image;  // the big icon (on a child object)
  IconDataAssetRef icons;                 // sprite source

  // Shows the big icon of the first record for `preference`: the image's
  // object is active exactly when there is a sprite to show.
  void Set(Treatment::IconsInfo::EPreference preference);
  // Places the badge at the main camera's screen point of `worldPoint`.
  void Set(const glm::vec3& worldPoint);

  // Shows the badge (an icon hidden for want of a sprite stays hidden until
  // the next Set(preference)).
  void Commission() override;
  // If handed out: back into its pool, hidden.
  void Decommission() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Pooling::IGenericPoolElement::VisitFields(v);
    v("image", image);
    v("icons", icons);
  }
};

}  // namespace Indicators
