#pragma once
// The first-time tutorial: a pointing hand that teaches the three basic
// actions (send a seated visitor to a table, buy a seat, buy a table). One
// routine watches the spa and moves the hand; it never changes the spa. The
// step lives in the profile (TutorialStep, TutorialIsDone), so a restarted
// game resumes where the player left off and a finished tutorial never comes
// back.
//
// The component sits under the HUD: it runs while the HUD is shown and starts
// over, at the stored step, each time it is enabled again.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UIImage.h"

namespace engine {
class SceneObject;
}

namespace Spa {
class BasicMassageTable;
class BasePlaceManager;
class Seats;
class Tables;
}  // namespace Spa

namespace Flow {

class TutorialUI : public engine::Component {
  ENGINE_COMPONENT(TutorialUI)
 public:
  // The steps stored in PlayerProfile::TutorialStep.
  static constexpr std::int32_t kSendVisitor = 0;
  static constexpr std::int32_t kBuySeat = 1;
  static constexpr std::int32_t kBuyTable = 2;
  static constexpr std::int32_t kFinished = 3;

  engine::Handle<engine::UIImage> hand;  // authored: shown by activating its object

  TutorialUI() = default;

  // Whether the hand is shown now.
  bool IsHandShown() const;
  // The table the hand points at in step 0 while a visitor is chosen, or
  // nullptr (also once that table is gone).
  Spa::BasicMassageTable* PointedTable() const;

 protected:
  // Hides the hand and, unless the tutorial is done, starts the routine.
  void OnEnable() override;
  // The routine has been stopped already; the hand goes with it.
  void OnDisable() override;

 private:
  engine::Routine Run();
  engine::Routine SendVisitorStep();
  engine::Routine BuyStep(std::int32_t step);
  // One serve shown by the hand: on the first seated visitor that can be
  // tapped, then on a free table that can take it; hidden again at the end.
  // Ends early (the hand hidden) once `stop` holds; waits a frame at least.
  // `served`: the pointed visitor reached the pointed table, or any table
  // when the table was tapped first. `holdPatience`: seated visitors' patience
  // stands still while the hand points.
  engine::Routine GuideServe(std::function<bool()> stop, bool& served, bool holdPatience);

  void ShowHand(bool shown);
  // Places the hand on the screen point of `target`, once (it does not follow).
  void PlaceHand(const engine::SceneObject* target);
  // Hooks the purchase handlers to the current managers, once per manager.
  void AttachHandlers();
  // The step only ever moves forward; Finish also sets TutorialIsDone.
  static void AdvanceTo(std::int32_t step);
  static void Finish();
  static bool IsDone();
  // Takes or gives back this tutorial's one patience hold (while the hand
  // points in step 0).
  void HoldPatience(bool held);

  engine::FreshOnCopy<engine::Handle<Spa::BasicMassageTable>> table;  // pointed at in step 0, else empty
  engine::FreshOnCopy<engine::Handle<Spa::Seats>> _hookedSeats;  // the managers that carry our handlers
  engine::FreshOnCopy<engine::Handle<Spa::Tables>> _hookedTables;
  engine::ReleaseList _ltt;                        // the handlers' subscriptions, released with the tutorial
  engine::FreshOnCopy<bool> _holdsPatience;  // a PatienceHold is taken

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("hand", hand);
    v("table", table);
    v("_hookedSeats", _hookedSeats);
    v("_hookedTables", _hookedTables);
    v("_ltt", _ltt);
    v("_holdsPatience", _holdsPatience);
  }
};

}  // namespace Flow
