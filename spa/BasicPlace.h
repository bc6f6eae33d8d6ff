#pragma once
// A spot in the spa that one visitor can occupy: a waiting seat or a massage
// table. A place is unlocked exactly when its own object is active.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ITapHandler.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Spa {

class BasicVisitor;

class BasicPlace : public engine::Component, public engine::ITapHandler {
 public:
  engine::MaterialRef original;   // normal material of the chosen model
  engine::MaterialRef outlined;   // highlight material, used while selected
  std::int32_t Price = 0;         // unlock price; negative counts as 0
  // Occupant or the visitor on its way; empty = free. Fresh in a clone, as
  // the visitor's own `place` is: a cloned place is free.
  engine::FreshOnCopy<engine::Handle<BasicVisitor>> visitor;
  std::vector<engine::Handle<engine::SceneObject>> baseVisualisationList;       // alternative models
  std::vector<engine::Handle<engine::SceneObject>> secondaryVisualisationList;  // alternative decorations
  engine::Handle<engine::SceneObject> destinationPoint;  // standing point in front of the place
  engine::Handle<engine::SceneObject> lookDirection;     // what a visitor faces when it takes the place
  engine::Handle<engine::MeshRenderer> modelRenderer;    // renderer of the chosen model (run time)

  // The looks of one alternative model, so that the highlight of a place
  // with several models swaps between the chosen model's own materials.
  struct ModelLook {
    engine::MaterialRef original;
    engine::MaterialRef outlined;
    bool operator==(const ModelLook&) const = default;
  };
  // Per entry of baseVisualisationList; an entry without one (or a shorter
  // list) keeps `original` and `outlined` as authored.
  std::vector<ModelLook> modelLooks;

  // Set(none), then Visualize().
  virtual void StartRoutines();
  // Picks the models at random (see RandomSelectModel); `original` and
  // `outlined` become the chosen model's look where modelLooks has one.
  virtual void Visualize();
  // Stores the occupant (or none).
  virtual void Set(BasicVisitor* newVisitor);
  virtual engine::SceneObject* GetDestination() const { return destinationPoint.Get(); }
  engine::SceneObject* GetLookDirection() const { return lookDirection.Get(); }

  // Logs, the first time only for this place, that a visitor found no path
  // to it on the walkable surface and walks straight instead.
  void ReportNoPath();

  // Highlight on (outlined) or off (original); nothing while no model is known.
  void Select(bool value);
  void Deselect() { Select(false); }
  // Unlock / lock: activate / deactivate the place's object.
  void Show();
  void Hide();
  void Clear() { Set(nullptr); }
  bool IsFree() const;
  // The price as the managers use it: never below 0.
  std::int64_t EffectivePrice() const { return Price < 0 ? 0 : Price; }

  // Two or more entries: one drawn at random is activated, the others
  // deactivated; one entry: activation untouched; returns the chosen entry's
  // mesh renderer (none for an empty list).
  static engine::MeshRenderer* RandomSelectModel(const std::vector<engine::Handle<engine::SceneObject>>& list);
  // The same, also telling which entry was chosen (0 for a single entry;
  // untouched for an empty list).
  static engine::MeshRenderer* RandomSelectModel(const std::vector<engine::Handle<engine::SceneObject>>& list,
                                                 std::size_t& chosen);

 protected:
  // Hides the standing point and the look-at point.
  void OnCreate() override;

 private:
  // A clone of a place starts unreported, like a new place.
  engine::FreshOnCopy<bool> noPathReported_;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("original", original);
    v("outlined", outlined);
    v("Price", Price);
    v("visitor", visitor);
    v("baseVisualisationList", baseVisualisationList);
    v("secondaryVisualisationList", secondaryVisualisationList);
    v("destinationPoint", destinationPoint);
    v("lookDirection", lookDirection);
    v("modelRenderer", modelRenderer);
    v("modelLooks", modelLooks);
    v("noPathReported_", noPathReported_);
  }
};

}  // namespace Spa
