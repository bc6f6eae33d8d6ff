#include "indicators/BigIconBadge.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

void BigIconBadge::Set(IconsInfo::EPreference preference) {
  if (!image) return;
  const IconsInfo* info = icons ? icons->Find(preference) : nullptr;
  if (info != nullptr) {
    image->sprite = info->BigIcon;
  } else {
    image->sprite.clear();
  }
  if (image->sprite.empty()) image->sceneObject()->SetActive(false);
}

void BigIconBadge::Set(const glm::vec3& worldPoint) {
  engine::Camera* camera = engine::Camera::main();
  auto* rect = sceneObject()->GetComponent<engine::UIRect>();
  if (camera == nullptr || rect == nullptr) return;
  glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
  rect->SetScreenPosition(glm::vec2(screen.x, screen.y));
}
