#pragma once
// Marks the object the listener follows: when enabled, it becomes the audio
// sync's target (if there is a sync).

#include "engine/core/Component.h"

namespace Audio {

class AudioSyncTarget : public engine::Component {
  ENGINE_COMPONENT(AudioSyncTarget)
 protected:
  void OnEnable() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};

}  // namespace Audio
