#pragma once
// Shows "Level N" for the level counter (zero-based counter + 1), in the
// current language.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIText.h"

namespace Spa {

class LevelText : public engine::Component {
  ENGINE_COMPONENT(LevelText)
 public:
  engine::Handle<engine::UIText> text;
  void OnValueChanged(std::int32_t value);

 protected:
  // Follows the level manager and a language switch (released with the label).
  void OnStart() override;

 private:
  engine::ReleaseList _ltt;  // the level manager's stream and the language's, released with the label

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("text", text);
    v("_ltt", _ltt);
  }
};

}  // namespace Spa
