#pragma once
// Makes a panel larger as the player's text size grows, so that its words can
// be shown larger where they would otherwise have to shrink back. Every
// rectangle under the panel (the panel's own included) has its authored
// width and horizontal offset grown by `_widthShare` of the text's growth
// (PlayerSettings::TextGrowth), as far as the panel
// (its own width, or `_contentWidth` for a full-screen one) stays within
// `_maxWidth`; heights and vertical offsets grow by `_heightShare` of it, except for the rectangles in
// `_heightsLeftAlone` (one whose height an animation owns).
//
// The authored values are read once, when the panel is created; rectangles
// added under it later are left as they are.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIRect.h"

namespace Content {

class GrowWithTextSize : public engine::Component {
  ENGINE_COMPONENT(GrowWithTextSize)
 public:
  float _maxWidth = 1040.0f;   // authored; the widest the panel may become, canvas units
  float _contentWidth = 0.0f;  // authored; the panel's width when its own rectangle stretches with its parent
  float _widthShare = 1.0f;    // authored; 1: widths grow as the text does
  float _heightShare = 0.0f;   // authored; 0: heights as authored
  std::vector<engine::Handle<engine::UIRect>> _heightsLeftAlone;  // authored

  // The factors the panel's widths and heights are scaled by now.
  float WidthFactor() const { return _widthFactor; }
  float HeightFactor() const { return _heightFactor; }

 protected:
  // Reads the authored sizes, applies the current text size and follows it.
  void OnCreate() override;

 private:
  struct Authored {
    engine::Handle<engine::UIRect> rect;
    glm::vec2 size;
    glm::vec2 position;
    bool keepsHeight;
    bool operator==(const Authored&) const = default;
  };
  void Apply();

  // Read from the panel when it is created: a copy reads its own panel's.
  engine::FreshOnCopy<std::vector<Authored>> _authored;
  engine::FreshOnCopy<float> _panelWidth;  // the authored width, as read
  engine::FreshOnCopy<float, 1> _widthFactor;
  engine::FreshOnCopy<float, 1> _heightFactor;
  engine::ReleaseList _subscriptions;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_maxWidth", _maxWidth);
    v("_contentWidth", _contentWidth);
    v("_widthShare", _widthShare);
    v("_heightShare", _heightShare);
    v("_heightsLeftAlone", _heightsLeftAlone);
    v("_authored", _authored);
    v("_panelWidth", _panelWidth);
    v("_widthFactor", _widthFactor);
    v("_heightFactor", _heightFactor);
    v("_subscriptions", _subscriptions);
  }
};

}  // namespace Content
