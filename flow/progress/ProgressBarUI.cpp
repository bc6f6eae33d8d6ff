#include "flow/progress/ProgressBarUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "update/UpdateSystemExt.h"

namespace UI::ProgressBar {
namespace {

// The runtime's approximate float equality.
bool Approximately(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

void ProgressBarUI::ProgressChanged(float percentage, bool isInstant) {
  _fillToValue = percentage;
  if (isInstant) {
    // A running animation has reached its target and leaves on its next frame.
    if (_progressBar) _progressBar->fillAmount = percentage;
    return;
  }
  // A hidden bar keeps the target and animates to it once shown (OnEnable):
  // the frame pass holds only live components.
  if (isActiveAndEnabled()) Animate();
}

void ProgressBarUI::OnSystemUpdate(float deltaTime) {
  engine::UIImage* image = _progressBar.Get();
  if (image == nullptr) {
    Stop();
    return;
  }
  const float current = image->fillAmount;
  const float step = _fillSpeed * deltaTime;
  const float gap = _fillToValue - current;
  const float next = std::abs(gap) <= step ? _fillToValue : current + (gap > 0.0f ? step : -step);
  image->fillAmount = next;
  if (Approximately(_fillToValue, next)) Stop();
}

void ProgressBarUI::OnEnable() {
  // A change that came while it was hidden (or cut an animation short)
  // plays now, rather than leave a stale fill on screen.
  if (_progressBar && !Approximately(_fillToValue, _progressBar->fillAmount)) Animate();
}

void ProgressBarUI::OnDisable() { Stop(); }

void ProgressBarUI::Animate() {
  if (_inFramePass) return;
  _inFramePass = true;
  UpdateSys::UpdateSystemExt::StartUpdate(this);
}

void ProgressBarUI::Stop() {
  if (!_inFramePass) return;
  _inFramePass = false;
  UpdateSys::UpdateSystemExt::StopUpdate(this);
}

}  // namespace UI::ProgressBar
