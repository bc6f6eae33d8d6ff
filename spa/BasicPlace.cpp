/*
 * Gives a place its basic life: the marker objects are hidden at creation, and StartRoutines
 * clears the visitor and picks the models. One base model is drawn at random and its renderer
 * kept, so that Select can swap its material later. A place is free while no visitor is stored.
 */
#include "spa/BasicPlace.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "spa/BasicVisitor.h"

namespace Spa {

void BasicPlace::OnCreate() {
  if (destinationPoint) destinationPoint->SetActive(false);
  if (lookDirection) lookDirection->SetActive(false);
}

void BasicPlace::StartRoutines() {
  Set(nullptr);
  Visualize();
}

void BasicPlace::Visualize() {
  std::size_t chosen = baseVisualisationList.size();
  modelRenderer = RandomSelectModel(baseVisualisationList, chosen);
  // Looks pair with base models by index. With three models and two looks, drawing index 2 keeps
  // the materials already set, as does an unset material in a look.
  if (chosen < modelLooks.size()) {
    const ModelLook& look = modelLooks[chosen];
    if (look.original) original = look.original;
    if (look.outlined) outlined = look.outlined;
  }
  RandomSelectModel(secondaryVisualisationList);
}

void BasicPlace::Set(BasicVisitor* newVisitor) { visitor = newVisitor; }

void BasicPlace::Select(bool value) {
  if (!modelRenderer) return;
  modelRenderer->SetMaterial(value ? outlined : original);
}

bool BasicPlace::IsFree() const { return !visitor; }

// Sets the very flag that BasePlaceManager reads as unlocked, so showing a place also unlocks it.
void BasicPlace::Show() { sceneObject()->SetActive(true); }

void BasicPlace::Hide() { sceneObject()->SetActive(false); }

engine::MeshRenderer* BasicPlace::RandomSelectModel(const std::vector<engine::Handle<engine::SceneObject>>& list) {
  std::size_t chosen = 0;
  return RandomSelectModel(list, chosen);
}

engine::MeshRenderer* BasicPlace::RandomSelectModel(const std::vector<engine::Handle<engine::SceneObject>>& list,
                                                    std::size_t& chosen) {
  if (list.empty()) return nullptr;
  // A lone model is returned without a draw and keeps its active state as it was.
  if (list.size() == 1) {
    chosen = 0;
    return list[0] ? list[0]->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
  }
  int index = engine::Random::Range(0, static_cast<int>(list.size()));
  chosen = static_cast<std::size_t>(index);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->SetActive(static_cast<int>(i) == index);
  return list[index] ? list[index]->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
}

void BasicPlace::ReportNoPath() {
  if (noPathReported_) return;
  noPathReported_ = true;
  engine::Log::Warning("No walkable path to " + sceneObject()->name() + "; visitors walk there in a straight line", this);
}

}  // namespace Spa
