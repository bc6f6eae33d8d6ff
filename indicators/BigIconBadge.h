#pragma once
// The large preference badge floating over a massage table. Pooled by
// TopIconsRoot.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"
#include "indicators/IconDataAsset.h"

namespace Indicators {

class BigIconBadge : public engine::Component {
  ENGINE_COMPONENT(BigIconBadge)
 public:
  engine::Handle<engine::UIImage> image;  // the big icon (on a child object)
  IconDataAssetRef icons;                 // sprite source

  // Shows the big icon of the first record for `preference`; with no sprite
  // the image's object is deactivated (and never re-activated here).
  void Set(Treatment::IconsInfo::EPreference preference);
  // Places the badge at the main camera's screen point of `worldPoint`.
  void Set(const glm::vec3& worldPoint);
};

}  // namespace Indicators
