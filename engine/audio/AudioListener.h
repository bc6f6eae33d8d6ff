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

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
  }
};

}  // namespace engine
