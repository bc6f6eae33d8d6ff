#pragma once
// The in-world unlock button: stands where the next place will appear, shows
// a ghost of it (one look per treatment preference) and reacts to taps while
// the balance allows the purchase.

#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ITapHandler.h"
#include "data/IconsInfo.h"

namespace Indicators {

class Ghost3DButton : public engine::Component, public engine::ITapHandler {
  ENGINE_COMPONENT(Ghost3DButton)
 public:
  struct VisualisationSetting {
    Treatment::IconsInfo::EPreference Preference = Treatment::IconsInfo::EPreference::None;
    engine::Handle<engine::SceneObject> visual;      // ghost model, may be empty
    engine::Handle<engine::SceneObject> badgePlace;  // price badge anchor, may be empty
    bool rotate = false;                             // badge turns with the anchor's heading
    bool operator==(const VisualisationSetting&) const = default;
  };

  engine::Handle<engine::SceneObject> badgePlace;  // anchor of the current look
  Treatment::IconsInfo::EPreference preference = Treatment::IconsInfo::EPreference::None;
  std::function<void()> OnUnlockButton;            // what a tap does
  bool interactable = false;                       // set by the owner from the balance
  std::vector<VisualisationSetting> visualisationSettings;

  // Shows the last look for `preference` (logs and falls back to None when
  // there is none).
  void SetPreference(Treatment::IconsInfo::EPreference value);
  Treatment::IconsInfo::EPreference GetPreference() const { return preference; }
  // The FIRST look for the current preference, or nullptr.
  const VisualisationSetting* GetSetting() const;
  // The anchor of the first look for the current preference.
  engine::SceneObject* BadgePlace() const;
  // World position, then world rotation.
  void Set(const glm::vec3& position, const glm::quat& rotation);
  void SetAction(std::function<void()> onUnlockButton) { OnUnlockButton = std::move(onUnlockButton); }
  void SetInteractable(bool value) { interactable = value; }
  // Invokes the callback once, when interactable and a callback is stored.
  void OnTap() override;
  // The look currently shown, or nullptr.
  const VisualisationSetting* CurrentLook() const;

 protected:
  // Starts with the look for None.
  void OnCreate() override { SetPreference(Treatment::IconsInfo::EPreference::None); }

 private:
  int setting = -1;  // index of the current look in visualisationSettings

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("badgePlace", badgePlace);
    v("preference", preference);
    v("OnUnlockButton", OnUnlockButton);
    v("interactable", interactable);
    v("visualisationSettings", visualisationSettings);
    v("setting", setting);
  }
};

}  // namespace Indicators
