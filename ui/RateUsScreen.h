#pragma once
// The rate-us prompt: one to five stars, a rate button and a cancel button.
// Opens on Hub::ShowRateUs: a request from the settings opens it at once; an
// automatic one (on the way back to the lobby) only when the show rules
// allow, and closing or skipping it then requests the lobby transition,
// exactly once, at the start of the fade out. Rating or cancelling is
// reported on Hub::TrackRateUs; the prompt's memory is the profile's
// RateUsData.
//
// Promises:
// - The prompt takes no input from the moment it starts to hide: a second
//   tap during the fade out reports nothing and opens nothing.
// - A rating writes the denial and raises the report before the store page
//   is asked for; a store page that cannot be opened still lets the prompt
//   close (and the lobby transition happen).
// - Each LevelComplete raises RateUsData.RateUsLevels by one (as does a
//   finished spa level, in the level manager), so the level thresholds
//   after a cancel can be met.
// - Showing again while a fade out runs stops that fade first: its end can
//   never hide the new showing.
// - With reduced motion the rate and cancel buttons do not spring in: each
//   appears at full size when its spring would start and fades in through
//   its group (when it has one) over the spring's time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "data/RateUsRequest.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/reactive/Subject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"
#include "ui/StarButton.h"

namespace UI::RateUs {

class RateUsScreen : public engine::Component {
  ENGINE_COMPONENT(RateUsScreen)
 public:
  static constexpr std::string_view StoreUrlPrefix = "market://details?id=";
  static constexpr std::string_view AutoReason = "auto_condition_met";
  static constexpr std::string_view UserReason = "user_action";

  // Settings (authored).
  std::int64_t DelayBetweenShowsInSeconds = 86400;
  std::int32_t _levelsToShowFirstTime = 1;
  std::int32_t _levelsToShowSecondTime = 5;
  std::int32_t _sessionsToShowAfter = 5;
  glm::vec2 _minMaxAnimDuration{0.15f, 0.2f};
  float _animNoThanksAfter = 1.0f;
  float _fadeDuration = 0.15f;
  float _rateTextTransparency = 0.3f;

  // Scene references (authored).
  engine::Handle<engine::SceneObject> _root;
  engine::Handle<engine::UIGroup> _cg;
  engine::Handle<engine::UIText> _rateText;
  engine::Handle<engine::UIButton> _rateBtn;
  engine::Handle<engine::SceneObject> _rateBtnTrm;
  engine::Handle<engine::UIButton> _cancelBtn;
  engine::Handle<engine::SceneObject> _noThanksTrm;
  engine::Handle<engine::UIGroup> _rateBtnCg;   // optional; on _rateBtnTrm, faded under reduced motion
  engine::Handle<engine::UIGroup> _noThanksCg;  // optional; on _noThanksTrm, the same
  std::vector<engine::Handle<StarButton>> _starButtons;  // first = one star

  // Opens the prompt; unless `fromMainMenu`, only when the show rules allow
  // (otherwise it hides at once).
  void Show(bool fromMainMenu);
  // Closes the prompt at once or with a fade; requests a pending lobby
  // transition at once either way.
  void Hide(bool instantly);

  // The show rules for an automatic request, against the profile now.
  bool ShouldShowRateUs() const;
  bool IsTimePassed() const;
  // True between a showing and the start of its hiding.
  bool TakesInput() const { return _takesInput; }
  std::int32_t LastSelectedIndex() const { return _lastSelectedIndex; }

 protected:
  // Hands the stars their index and the star stream, hooks up the buttons,
  // listens to ShowRateUs and LevelComplete (released with the prompt) and
  // hides at once, reporting nothing.
  void OnCreate() override;

 private:
  void OnShowRequest(const Data::RateUs::RateUsRequest& request);
  void OnStarButtonPressed(std::int32_t index);
  void OnRatePressed();
  void OnCancelPressed();
  void ToggleRateBtn(bool state);
  void ResetStars();
  void PlayShowAnimation();
  // Appends `target`'s entrance to `sequence`: a spring, or a fade of
  // `group` under reduced motion, over `seconds`.
  static void AppendEntrance(engine::Tween& sequence, engine::SceneObject* target, engine::UIGroup* group,
                             float seconds, engine::Ease ease);
  void SetButtonsInteractable(bool interactable);
  void StopTweens();
  float RandomAnimDuration() const;


  engine::ReleaseList _ltt;
  // The star stream, owned by the prompt; a copy of the component gets its own.
  engine::FreshOnCopy<engine::Subject<std::int32_t>> _starButtonPressed;
  // A showing's state, fresh in a clone: the clone's creation hides it, and
  // a copied lobby request would send the player to the lobby on the way.
  engine::FreshOnCopy<std::int32_t, -1> _lastSelectedIndex;
  engine::FreshOnCopy<bool> _transitionToMainMenu;
  engine::FreshOnCopy<bool> _takesInput;
  std::string _showReason{UserReason};
  engine::Tween _showSequence;
  engine::Tween _fadeOut;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("DelayBetweenShowsInSeconds", DelayBetweenShowsInSeconds);
    v("_levelsToShowFirstTime", _levelsToShowFirstTime);
    v("_levelsToShowSecondTime", _levelsToShowSecondTime);
    v("_sessionsToShowAfter", _sessionsToShowAfter);
    v("_minMaxAnimDuration", _minMaxAnimDuration);
    v("_animNoThanksAfter", _animNoThanksAfter);
    v("_fadeDuration", _fadeDuration);
    v("_rateTextTransparency", _rateTextTransparency);
    v("_root", _root);
    v("_cg", _cg);
    v("_rateText", _rateText);
    v("_rateBtn", _rateBtn);
    v("_rateBtnTrm", _rateBtnTrm);
    v("_cancelBtn", _cancelBtn);
    v("_noThanksTrm", _noThanksTrm);
    v("_rateBtnCg", _rateBtnCg);
    v("_noThanksCg", _noThanksCg);
    v("_starButtons", _starButtons);
    v("_ltt", _ltt);
    v("_starButtonPressed", _starButtonPressed);
    v("_lastSelectedIndex", _lastSelectedIndex);
    v("_transitionToMainMenu", _transitionToMainMenu);
    v("_takesInput", _takesInput);
    v("_showReason", _showReason);
    v("_showSequence", _showSequence);
    v("_fadeOut", _fadeOut);
  }
};

}  // namespace UI::RateUs
