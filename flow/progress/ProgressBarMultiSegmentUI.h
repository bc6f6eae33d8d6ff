#pragma once
// A row of segments taken from the generic pool: as many as a level has
// stages, filled one by one. The row keeps its segments between levels and
// only takes or gives back the difference.
//
// The row lays its segments out itself: equal slices of `_content`'s width,
// `_spacing` reference pixels apart, in list order.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "flow/progress/ProgressBarSegment.h"

namespace UI {

class ProgressBarMultiSegmentUI : public engine::Component {
  ENGINE_COMPONENT(ProgressBarMultiSegmentUI)
 public:
  ProgressBarMultiSegmentUI() = default;

  engine::Handle<engine::SceneObject> _content;
  engine::Handle<engine::SceneObject> _segmentTemplate;
  float _spacing = 12.0f;

  void SetSegmentCount(int segmentCount);
  void FillFirst(int segmentCount, bool fillInstant, bool fillInstantZero);
  const std::vector<engine::Handle<ProgressBarSegment>>& Segments() const { return _segments; }

 private:
  void Layout();
  engine::FreshOnCopy<std::vector<engine::Handle<ProgressBarSegment>>> _segments;  // a copy takes segments of its own

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_content", _content);
    v("_segmentTemplate", _segmentTemplate);
    v("_spacing", _spacing);
    v("_segments", _segments);
  }
};

}  // namespace UI
