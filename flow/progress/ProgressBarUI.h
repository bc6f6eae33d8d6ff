#pragma once
// One animated fill: ProgressChanged sets the target and either writes it at
// once or lets the frame pass move the image's fill towards it at
// `_fillSpeed` per second. Registered for the frame pass only while it has
// somewhere to go and is enabled; a change made while it is hidden animates
// once it is shown again.

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"
#include "update/IUpdatable.h"

namespace UI::ProgressBar {

class ProgressBarUI : public UpdateSys::IUpdatable, public engine::Component {
  ENGINE_COMPONENT(ProgressBarUI)
 public:
  ProgressBarUI() = default;

  float _fillSpeed = 1.0f;
  engine::Handle<engine::UIImage> _progressBar;
  engine::FreshOnCopy<float> _fillToValue;  // where the running fill goes

  void ProgressChanged(float percentage, bool isInstant);
  void OnSystemUpdate(float deltaTime) override;
  bool Animating() const { return _inFramePass; }
  float Fill() const { return _progressBar ? _progressBar->fillAmount : 0.0f; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Animate();
  void Stop();
  engine::FreshOnCopy<bool> _inFramePass;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    UpdateSys::IUpdatable::VisitFields(v);
    v("_fillSpeed", _fillSpeed);
    v("_progressBar", _progressBar);
    v("_fillToValue", _fillToValue);
    v("_inFramePass", _inFramePass);
  }
};

}  // namespace UI::ProgressBar
