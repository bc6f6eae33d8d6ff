#pragma once
// One pooled segment of a segmented bar: carries its own fill, shows itself
// when handed out and goes home when given back.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "flow/progress/ProgressBarUI.h"
#include "pooling/IGenericPoolElement.h"

namespace UI {

class ProgressBarSegment : public Pooling::IGenericPoolElement {
  ENGINE_COMPONENT(ProgressBarSegment)
 public:
  ProgressBarSegment() = default;
  ProgressBarSegment(const ProgressBarSegment& other) = default;

  engine::Handle<ProgressBar::ProgressBarUI> _progressBar;
  engine::Handle<engine::SceneObject> _sceneObject;

  bool IsAvailable() const override { return false; }
  void Commission() override;
  void Decommission() override;

  void SetValue(float fillAmount, bool isInstant);
  // Last under `parent`, at its origin, unturned and unscaled.
  void AttachTo(engine::SceneObject* parent);
  ProgressBar::ProgressBarUI* Bar() const { return _progressBar.Get(); }

 protected:
  void OnDestroy() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Pooling::IGenericPoolElement::VisitFields(v);
    v("_progressBar", _progressBar);
    v("_sceneObject", _sceneObject);
  }
};

}  // namespace UI
