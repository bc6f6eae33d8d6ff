#pragma once
// Animation state of one object: named bool, float and trigger parameters and
// the state last played. Game code writes it; the renderer reads it to pose
// the object (and consumes the triggers it has acted on).
//
// Parameters live in a flat vector found by name: setting a parameter that
// already exists allocates nothing. A parameter is created the first time it
// is set; reading one that was never set answers false / 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  ENGINE_COMPONENT(Animator)

 public:
  enum class ParameterType : std::uint8_t { Bool, Float, Trigger };

  Animator() = default;
  // A copy takes the parameters and the current state as they are now.
  Animator(const Animator& other) = default;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // Raises the trigger until the renderer consumes it or ResetTrigger clears
  // it; every call counts once in TriggerCount, even if already raised.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // True if the trigger was raised, and lowers it: the renderer calls this
  // when it starts the transition the trigger asks for.
  bool ConsumeTrigger(std::string_view name);
  // How many times SetTrigger was called for `name` since creation.
  int TriggerCount(std::string_view name) const;

  // Switches to `state` at once. Playing the state already current restarts
  // it: PlayCount tells the renderer that a new play began.
  void Play(std::string_view state);
  std::string_view CurrentState() const { return currentState_; }
  int PlayCount() const { return playCount_; }

  // The type a parameter was last set as; false if it was never set.
  bool HasParameter(std::string_view name, ParameterType* type = nullptr) const;

 private:
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float value = 0.0f;    // bools and triggers store 0 or 1
    int triggerCount = 0;  // SetTrigger calls
    bool operator==(const Parameter&) const = default;
  };

  const Parameter* Find(std::string_view name) const;
  Parameter& FindOrAdd(std::string_view name, ParameterType type);

  std::vector<Parameter> parameters_;
  std::string currentState_;
  int playCount_ = 0;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("parameters_", parameters_);
    v("currentState_", currentState_);
    v("playCount_", playCount_);
  }
};

}  // namespace engine
