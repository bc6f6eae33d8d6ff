/*
 * Keeps a row of pooled segments at the requested length, lays them out as equal slices and fills
 * them from the front. SetSegmentCount has to run first, since FillFirst only touches segments the
 * row already holds.
 */
#include "flow/progress/ProgressBarMultiSegmentUI.h"

#include <algorithm>

#include "engine/ui/UIRect.h"
#include "pooling/PoolingExt.h"

namespace UI {
namespace {

// Clears the target as well as the shown amount, since either may hold a value from the segment's
// earlier use.
void Empty(ProgressBarSegment& segment) {
  if (ProgressBar::ProgressBarUI* bar = segment.Bar()) {
    bar->_fillToValue = 0.0f;
    if (bar->_progressBar) bar->_progressBar->fillAmount = 0.0f;
  }
}

}  // namespace

void ProgressBarMultiSegmentUI::SetSegmentCount(int segmentCount) {
  const std::size_t n = static_cast<std::size_t>(std::max(segmentCount, 0));
  // Segments destroyed under the row (a level change never does) are dropped.
  std::erase_if(_segments, [](const engine::Handle<ProgressBarSegment>& s) { return !s; });
  while (_segments.size() < n) {
    auto* segment = Pooling::PoolingExt::Pool<ProgressBarSegment>(_segmentTemplate.Get());
    if (segment == nullptr) break;  // the pool has said why
    Empty(*segment);
    segment->AttachTo(_content.Get());
    _segments.emplace_back(segment);
  }
  for (std::size_t i = 0; i < std::min(n, _segments.size()); ++i) Empty(*_segments[i]);
  while (_segments.size() > n) {
    // The pointer is read before the pop drops the handle; the segment leaves the row before the
    // pool can hand it out again.
    ProgressBarSegment* last = _segments.back().Get();
    _segments.pop_back();
    last->Decommission();
  }
  Layout();
}

void ProgressBarMultiSegmentUI::FillFirst(int segmentCount, bool fillInstant, bool fillInstantZero) {
  // A negative count becomes 0, and one beyond the row's length fills every segment.
  const std::size_t filled = static_cast<std::size_t>(std::max(segmentCount, 0));
  for (std::size_t i = 0; i < _segments.size(); ++i) {
    if (!_segments[i]) continue;
    if (i < filled) {
      _segments[i]->SetValue(1.0f, fillInstant);
    } else {
      _segments[i]->SetValue(0.0f, fillInstantZero);
    }
  }
}

void ProgressBarMultiSegmentUI::Layout() {
  // Uses the segments actually held, so a row the pool left short still spans the width. Of 4
  // segments, index 1 runs from 0.25 to 0.5.
  const float count = static_cast<float>(_segments.size());
  for (std::size_t i = 0; i < _segments.size(); ++i) {
    auto* rect = _segments[i]->sceneObject()->GetComponent<engine::UIRect>();
    if (rect == nullptr) continue;
    rect->anchorMin = {static_cast<float>(i) / count, 0.0f};
    rect->anchorMax = {static_cast<float>(i + 1) / count, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 0.0f};
    // With the centred pivot, a spacing of 12 takes 6 off each side of a slice.
    rect->sizeDelta = {-_spacing, 0.0f};
  }
}

}  // namespace UI
