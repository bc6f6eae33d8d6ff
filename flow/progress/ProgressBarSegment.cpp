#include "flow/progress/ProgressBarSegment.h"

#include "pooling/PoolingExt.h"

namespace UI {

void ProgressBarSegment::Commission() {
  if (_sceneObject) _sceneObject->SetActive(true);
}

void ProgressBarSegment::Decommission() {
  if (_sceneObject) _sceneObject->SetActive(false);
  Pooling::PoolingExt::ReturnToPool(*this);
}

void ProgressBarSegment::OnDestroy() { Pooling::PoolingExt::RemoveFromPool(*this); }

void ProgressBarSegment::SetValue(float fillAmount, bool isInstant) {
  if (_progressBar) _progressBar->ProgressChanged(fillAmount, isInstant);
}

void ProgressBarSegment::AttachTo(engine::SceneObject* parent) {
  engine::SceneObject* self = sceneObject();
  // Last among its siblings, whether it comes from elsewhere or was already
  // there (the pool keeps given-back segments in place): drawn and laid out last.
  self->SetParent(parent);
  self->SetAsLastSibling();
  self->localPosition = glm::vec3(0.0f);
  self->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  self->localScale = glm::vec3(1.0f);
}

}  // namespace UI
