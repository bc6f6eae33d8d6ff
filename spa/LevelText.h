#pragma once
// Shows "Level N" for the level counter (zero-based counter + 1).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIText.h"

namespace Spa {

class LevelText : public engine::Component {
  ENGINE_COMPONENT(LevelText)
 public:
  engine::Handle<engine::UIText> text;
  void OnValueChanged(std::int32_t value);

 protected:
  void OnStart() override;

 private:
  engine::ReleaseList _ltt;  // the level manager's stream, released with the label
};

}  // namespace Spa
