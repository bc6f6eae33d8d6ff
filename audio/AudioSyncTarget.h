#pragma once
// Marks the object the listener follows: when enabled, it becomes the audio
// sync's target (if there is a sync).

#include "engine/core/Component.h"

namespace Audio {

class AudioSyncTarget : public engine::Component {
  ENGINE_COMPONENT(AudioSyncTarget)
 protected:
  void OnEnable() override;
};

}  // namespace Audio
