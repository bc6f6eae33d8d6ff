#pragma once
// The point sounds are heard from. The one enabled last is the world's
// listener (Audio::Listener); its object's world position and rotation reach
// the platform once a frame.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  ENGINE_COMPONENT(AudioListener)
 protected:
  void OnEnable() override;
};

}  // namespace engine
