#include "flow/tutorial/TutorialUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "flow/tutorial/ServeTargets.h"
#include "indicators/Ghost3DButton.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicPlace.h"
#include "spa/BasicVisitor.h"
#include "spa/GlobalConstants.h"
#include "spa/PatienceHold.h"
#include "spa/Seats.h"
#include "spa/Selection.h"
#include "spa/Tables.h"

using Profile::PlayerProfile;
using Spa::BasePlaceManager;
using Spa::BasicMassageTable;
using Spa::BasicPlace;
using Spa::BasicVisitor;
using Spa::Seats;
using Spa::Selection;
using Spa::Tables;

namespace Flow {
namespace {

BasicVisitor* ChosenVisitor() {
  Selection* selection = Selection::Instance();
  return selection != nullptr ? selection->Visitor.Get() : nullptr;
}

BasePlaceManager* ManagerFor(std::int32_t step) {
  if (step == TutorialUI::kBuySeat) return Seats::Instance();
  return Tables::Instance();
}

}  // namespace

bool TutorialUI::IsHandShown() const {
  const engine::UIImage* image = hand.Get();
  return image != nullptr && image->sceneObject()->activeInHierarchy();
}

BasicMassageTable* TutorialUI::PointedTable() const { return table.Get(); }

bool TutorialUI::IsDone() { return PlayerProfile::TutorialIsDone(); }

void TutorialUI::AdvanceTo(std::int32_t step) {
  if (PlayerProfile::TutorialStep() >= step) return;
  PlayerProfile::SetTutorialStep(step);
  PlayerProfile::RequestSave();
}

void TutorialUI::Finish() {
  PlayerProfile::SetTutorialStep(std::max(PlayerProfile::TutorialStep(), kFinished));
  if (!PlayerProfile::TutorialIsDone()) {
    PlayerProfile::SetTutorialIsDone(true);
    PlayerProfile::RequestSave();
  }
}

void TutorialUI::OnEnable() {
  ShowHand(false);
  table = nullptr;
  if (IsDone()) return;
  StartRoutine(Run());
}

void TutorialUI::OnDisable() {
  ShowHand(false);
  table = nullptr;
  // The routine is gone without reaching its end, which gives the hold back.
  HoldPatience(false);
}

void TutorialUI::ShowHand(bool shown) {
  if (engine::UIImage* image = hand.Get()) image->sceneObject()->SetActive(shown);
}

void TutorialUI::PlaceHand(const engine::SceneObject* target) {
  engine::UIImage* image = hand.Get();
  engine::Camera* camera = engine::Camera::main();
  if (image == nullptr || camera == nullptr || target == nullptr) return;
  auto* rect = image->sceneObject()->GetComponent<engine::UIRect>();
  if (rect == nullptr) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(target->GetPosition());
  rect->SetScreenPosition({screen.x, screen.y});
}

void TutorialUI::AttachHandlers() {
  // The handlers hold the tutorial weakly: a manager outlives a destroyed
  // tutorial without calling into it.
  const engine::Handle<TutorialUI> self(this);
  if (Seats* seats = Seats::Instance(); seats != nullptr && _hookedSeats.Get() != seats) {
    _hookedSeats = seats;
    _ltt.Add(seats->OnUnlocked.Subscribe([self] {
      TutorialUI* tutorial = self.Get();
      if (tutorial == nullptr || IsDone()) return;
      tutorial->ShowHand(false);
      AdvanceTo(kBuyTable);
    }));
  }
  if (Tables* tables = Tables::Instance(); tables != nullptr && _hookedTables.Get() != tables) {
    _hookedTables = tables;
    _ltt.Add(tables->OnUnlocked.Subscribe([self] {
      TutorialUI* tutorial = self.Get();
      if (tutorial == nullptr || IsDone()) return;
      tutorial->ShowHand(false);
      Finish();
    }));
  }
}

engine::Routine TutorialUI::Run() {
  co_await engine::WaitUntil([] { return Seats::Instance() != nullptr || IsDone(); });
  if (PlayerProfile::TutorialStep() <= kSendVisitor) co_await SendVisitorStep();
  if (!IsDone()) AttachHandlers();
  co_await BuyStep(kBuySeat);
  co_await BuyStep(kBuyTable);
  ShowHand(false);
  Finish();
}

engine::Routine TutorialUI::SendVisitorStep() {
  while (PlayerProfile::TutorialStep() <= kSendVisitor && !IsDone()) {
    bool served = false;
    co_await GuideServe([] { return IsDone(); }, served, true);
    if (served) AdvanceTo(kBuySeat);
  }
  ShowHand(false);
  table = nullptr;
  HoldPatience(false);
}

engine::Routine TutorialUI::GuideServe(std::function<bool()> stop, bool& served, bool holdPatience) {
  served = false;
  // The first seat whose visitor sits there and can be tapped: a seat ahead
  // of it in the list may hold a visitor still walking in (or out).
  co_await engine::WaitUntil([&stop] { return stop() || TappableSeat() != nullptr; });
  BasicPlace* seat = TappableSeat();
  if (stop() || seat == nullptr) co_return;
  const engine::Handle<BasicPlace> pointedSeat(seat);
  const engine::Handle<BasicVisitor> pointedVisitor(seat->visitor.Get());
  table = nullptr;
  PlaceHand(seat->sceneObject());
  ShowHand(true);
  // A newcomer reads the hand before acting: while it points, nobody walks
  // out (a visitor it passes over keeps its patience running).
  if (holdPatience) HoldPatience(true);
  // The hand follows this one visitor: once it is off its seat (it left, or
  // it was sent by tapping the table first, which serves at once) the hand
  // must not stay on a seat that shows nobody or someone else.
  co_await engine::WaitUntil([&stop, &pointedSeat, &pointedVisitor] {
    const BasicPlace* at = pointedSeat.Get();
    return stop() || Selection::GotVisitor() || at == nullptr || at->visitor.Get() != pointedVisitor.Get();
  });
  if (!stop() && !Selection::GotVisitor()) {
    const BasicVisitor* sent = pointedVisitor.Get();
    served = sent != nullptr && dynamic_cast<const BasicMassageTable*>(sent->place.Get()) != nullptr;
  }
  if (stop() || !Selection::GotVisitor()) {
    ShowHand(false);
    HoldPatience(false);
    co_return;
  }
  // While no table can take the chosen visitor the hand stays on the seat.
  BasicMassageTable* free = nullptr;
  co_await engine::WaitUntil([&stop, &free] {
    const BasicVisitor* chosen = ChosenVisitor();
    if (stop() || chosen == nullptr) return true;
    free = FreeTableFor(*chosen);
    return free != nullptr;
  });
  if (stop() || !Selection::GotVisitor() || free == nullptr) {
    ShowHand(false);
    HoldPatience(false);
    co_return;
  }
  table = free;
  PlaceHand(free->sceneObject());
  co_await engine::WaitUntil([&stop] { return stop() || (!Selection::GotVisitor() && !Selection::GotTable()); });
  ShowHand(false);
  HoldPatience(false);
  // Sent elsewhere, or cancelled: no serve of the pointed kind.
  if (BasicMassageTable* pointed = table.Get(); pointed != nullptr && pointed->visitor) served = true;
  table = nullptr;
}

void TutorialUI::HoldPatience(bool held) {
  if (held == _holdsPatience) return;
  _holdsPatience = held;
  if (held) Spa::PatienceHold::Take();
  else Spa::PatienceHold::Give();
}

engine::Routine TutorialUI::BuyStep(std::int32_t step) {
  while (PlayerProfile::TutorialStep() == step && !IsDone()) {
    AttachHandlers();  // a level swapped in since has managers of its own
    BasePlaceManager* manager = ManagerFor(step);
    if (manager == nullptr) {
      co_await engine::NextFrame();
      continue;
    }
    if (manager->NextPlace() == nullptr || !manager->unlockButton) {
      // Nothing is left to buy (the price reads 0 and the button is gone):
      // the step can never be done by a purchase, so it is passed.
      ShowHand(false);
      if (step == kBuySeat) AdvanceTo(kBuyTable);
      else Finish();
      break;
    }
    const engine::Handle<BasePlaceManager> held(manager);
    const std::int64_t price = manager->GetCurrentPrice();
    const auto affordable = [held, price, step] {
      return IsDone() || PlayerProfile::SoftCurrency() >= price || held.Get() != ManagerFor(step) ||
             PlayerProfile::TutorialStep() != step;
    };
    // Short of the price, the hand shows how coins are earned: a serve at a
    // time, until the place can be bought. (Hidden, it would leave a
    // newcomer who follows it with nothing to do.)
    do {
      bool served = false;
      co_await GuideServe(affordable, served, false);
    } while (!affordable());
    manager = held.Get();
    if (IsDone() || manager == nullptr || manager != ManagerFor(step)) continue;
    if (const Indicators::Ghost3DButton* button = manager->unlockButton.Get()) {
      const engine::SceneObject* anchor = button->BadgePlace();
      ShowHand(true);
      PlaceHand(anchor != nullptr ? anchor : button->sceneObject());
    }
    if (PlayerProfile::TutorialStep() != step) ShowHand(false);
  }
}

}  // namespace Flow
