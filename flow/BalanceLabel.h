#pragma once
// A plain label with the player's balance at the top of the screen; follows
// every balance change. (The animated HUD counter replaces it later.)

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIText.h"

namespace Flow {

class BalanceLabel : public engine::Component {
  ENGINE_COMPONENT(BalanceLabel)
 public:
  engine::Handle<engine::UIText> text;
  void Show(std::int64_t balance);

 protected:
  void OnCreate() override;

 private:
  engine::ReleaseList _ltt;
};

}  // namespace Flow
