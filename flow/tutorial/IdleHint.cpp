/*
 * Picks the most useful next move from the current spa state and keeps a hand image pointing at
 * it. NextUsefulMove tries the candidates in order and returns a target with two flags. Run asks
 * for it each frame, weighs it against the time since the last input, and passes the result to
 * Show, which alone sets _target and switches the hand on or off. Enabling and disabling both
 * reset through Show with an empty move.
 */
#include "flow/tutorial/IdleHint.h"

#include "engine/core/SceneObject.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIRect.h"
#include "flow/level/FinishButton.h"
#include "flow/tutorial/ServeTargets.h"
#include "indicators/Ghost3DButton.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicPlace.h"
#include "spa/BasicVisitor.h"
#include "spa/Seats.h"
#include "spa/Selection.h"
#include "spa/Tables.h"

namespace Flow {
namespace {

// The price badge of `manager` when the balance covers its next place.
engine::SceneObject* AffordableBadge(const Spa::BasePlaceManager* manager) {
  if (manager == nullptr || manager->NextPlace() == nullptr) return nullptr;
  const Indicators::Ghost3DButton* button = manager->unlockButton.Get();
  if (button == nullptr || !button->sceneObject()->activeInHierarchy()) return nullptr;
  // A balance equal to the price counts as enough: with a price of 50, 50 coins give a badge and
  // 49 give none.
  if (Profile::PlayerProfile::SoftCurrency() < manager->GetCurrentPrice()) return nullptr;
  engine::SceneObject* anchor = button->BadgePlace();
  return anchor != nullptr ? anchor : button->sceneObject();
}

engine::SceneObject* PressableFinish() {
  const FinishButton* finish = FinishButton::Instance();
  if (finish == nullptr || finish->IsSequenceRunning() || !finish->sceneObject()->activeInHierarchy()) return nullptr;
  const engine::UIButton* button = finish->button.Get();
  return button != nullptr && button->interactable ? finish->sceneObject() : nullptr;
}

}  // namespace

// The order of the returns is the priority. A chosen visitor that no free table can take does not
// end the search; it falls through to the moves below.
HintMove NextUsefulMove() {
  const Spa::Selection* selection = Spa::Selection::Instance();
  if (const Spa::BasicVisitor* chosen = selection != nullptr ? selection->Visitor.Get() : nullptr)
    if (Spa::BasicMassageTable* table = FreeTableFor(*chosen)) return {table->sceneObject(), false, true};
  if (engine::SceneObject* finish = PressableFinish()) return {finish, true, false};
  if (engine::SceneObject* badge = AffordableBadge(Spa::Tables::Instance())) return {badge, false, false};
  if (engine::SceneObject* badge = AffordableBadge(Spa::Seats::Instance())) return {badge, false, false};
  if (Spa::BasicPlace* seat = TappableSeat()) return {seat->sceneObject(), false, false};
  return {};
}

bool IdleHint::IsHandShown() const {
  const engine::UIImage* image = hand.Get();
  return image != nullptr && image->sceneObject()->activeInHierarchy();
}

// Tied to the hand's visibility, so a stored target is not reported while the hand or a parent of
// it is inactive.
const engine::SceneObject* IdleHint::Target() const { return IsHandShown() ? _target.Get() : nullptr; }

void IdleHint::OnEnable() {
  Show({});
  StartRoutine(Run());
}

void IdleHint::OnDisable() { Show({}); }

void IdleHint::Show(const HintMove& move) {
  engine::UIImage* image = hand.Get();
  if (image == nullptr) return;
  engine::SceneObject* target = move.target;
  // Stored before the null check below, so an empty move also clears the old target.
  _target = target;
  image->sceneObject()->SetActive(target != nullptr);
  if (target == nullptr) return;
  auto* rect = image->sceneObject()->GetComponent<engine::UIRect>();
  if (rect == nullptr) return;
  if (move.onScreen) {
    if (const auto* widget = target->GetComponent<engine::UIRect>()) {
      const engine::ScreenRect r = widget->GetScreenRect();
      // The centre of the widget: min (100, 40) with size (200, 80) gives (200, 80).
      rect->SetScreenPosition(r.min + r.size * 0.5f);
    }
    return;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(target->GetPosition());
  rect->SetScreenPosition({screen.x, screen.y});
}

engine::Routine IdleHint::Run() {
  // Taps, and the focus ring's moves and presses: a player at the keys who
  // looks round the spa with the ring is not idle either.
  const auto signsOfLife = [] { return engine::Input::HandedTapCount() + engine::FocusNavigator::QueuedActionCount(); };
  // Starting from the present count keeps input made before this enabling from counting as new.
  unsigned long long seen = signsOfLife();
  float idle = 0.0f;
  for (;;) {
    // Waiting at the top means the `continue` below still yields a frame instead of spinning.
    co_await engine::NextFrame();
    if (signsOfLife() != seen) {
      seen = signsOfLife();
      idle = 0.0f;
      Show({});
    } else {
      idle += engine::Time::deltaTime();
    }
    // The tutorial guides until it is done; the hint never talks over it.
    const HintMove move = Profile::PlayerProfile::TutorialIsDone() ? NextUsefulMove() : HintMove{};
    // At 2.9 idle seconds only a serve-finishing move passes; from 3.0 any move does. Idle time
    // also grows while there is no move, so one that turns up later can show at once.
    if (move.target == nullptr || (idle < kIdleSeconds && !move.finishesServe)) {
      Show({});
      continue;
    }
    // Followed every frame: the badge moves on after a purchase, a seat
    // empties, a layout swaps in.
    Show(move);
  }
}

}  // namespace Flow
