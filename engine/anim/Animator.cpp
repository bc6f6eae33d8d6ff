/*
 * Stores named parameters and the last played state as plain values, and changes them only when
 * called: nothing here advances time. The setters go through FindOrAdd and may create an entry,
 * while the readers never do. Triggers and plays also keep running counts, so a repeat is visible
 * even when the value itself has not changed.
 */
#include "engine/anim/Animator.h"

namespace engine {

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

// An existing entry takes the new type but keeps its value and trigger count. The reference holds
// only until the next parameter is added, since the vector may then move.
Animator::Parameter& Animator::FindOrAdd(std::string_view name, ParameterType type) {
  for (Parameter& p : parameters_) {
    if (p.name == name) {
      p.type = type;
      return p;
    }
  }
  Parameter& added = parameters_.emplace_back();
  added.name.assign(name);
  added.type = type;
  return added;
}

void Animator::SetBool(std::string_view name, bool value) {
  FindOrAdd(name, ParameterType::Bool).value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  // The type is not checked: a float of 0.5 reads as true.
  return p != nullptr && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) { FindOrAdd(name, ParameterType::Float).value = value; }

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p != nullptr ? p->value : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  Parameter& p = FindOrAdd(name, ParameterType::Trigger);
  p.value = 1.0f;
  ++p.triggerCount;
}

// Lowers the value but leaves the trigger count, and does not create an unknown name.
void Animator::ResetTrigger(std::string_view name) {
  for (Parameter& p : parameters_)
    if (p.name == name) p.value = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name);
  return p != nullptr && p->type == ParameterType::Trigger && p->value != 0.0f;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  for (Parameter& p : parameters_) {
    if (p.name != name) continue;
    // A bool or float of this name answers false and keeps its value.
    const bool was = p.type == ParameterType::Trigger && p.value != 0.0f;
    if (p.type == ParameterType::Trigger) p.value = 0.0f;
    return was;
  }
  return false;
}

int Animator::TriggerCount(std::string_view name) const {
  const Parameter* p = Find(name);
  return p != nullptr ? p->triggerCount : 0;
}

void Animator::Play(std::string_view state) {
  currentState_.assign(state);  // reuses the string's capacity once warm
  ++playCount_;
}

bool Animator::HasParameter(std::string_view name, ParameterType* type) const {
  const Parameter* p = Find(name);
  if (p != nullptr && type != nullptr) *type = p->type;
  return p != nullptr;
}

}  // namespace engine
