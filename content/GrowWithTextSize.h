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
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIRect.h"

namespace Content {

class GrowWithTextSize : public engine::Component {
  ENGINE_COMPONENT(GrowWithTextSize)
 public:
  GrowWithTextSize() = default;
  // A copy reads its own panel's rectangles when it is created.
  GrowWithTextSize(const GrowWithTextSize& other)
      : engine::Component(other),
        _maxWidth(other._maxWidth),
        _contentWidth(other._contentWidth),
        _widthShare(other._widthShare),
        _heightShare(other._heightShare),
        _heightsLeftAlone(other._heightsLeftAlone) {}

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
  };
  void Apply();

  std::vector<Authored> _authored;
  float _panelWidth = 0.0f;  // authored
  float _widthFactor = 1.0f;
  float _heightFactor = 1.0f;
  engine::ReleaseList _subscriptions;
};

}  // namespace Content
