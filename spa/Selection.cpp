/*
 * Pairs a chosen visitor with a compatible table and sends the visitor there. Both Set overloads
 * test the new choice against the other half, move the highlight, store the choice and call
 * TryPlaceVisistor, so whichever tap comes second completes the pair. The two handles of the
 * current instance are the only state.
 */
#include "spa/Selection.h"

#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/GlobalConstants.h"

namespace Spa {

namespace {
bool Compatible(const BasicVisitor& visitor, const BasicMassageTable& table) {
  return GlobalConstants::IsCompatible(visitor.Preference(), table.Preference());
}
}  // namespace

bool Selection::GotVisitor() {
  Selection* s = Instance();
  return s != nullptr && static_cast<bool>(s->Visitor);
}

bool Selection::GotTable() {
  Selection* s = Instance();
  return s != nullptr && static_cast<bool>(s->Table);
}

void Selection::Set(BasicMassageTable* table) {
  Selection* s = Instance();
  if (s == nullptr || table == nullptr) return;
  // Tested before anything changes, so a refused table leaves the earlier choice and its highlight
  // as they were.
  if (BasicVisitor* v = s->Visitor.Get(); v != nullptr && !Compatible(*v, *table)) return;
  if (BasicMassageTable* previous = s->Table.Get(); previous != nullptr && previous != table) previous->Select(false);
  s->Table = table;
  table->Select(true);
  s->TryPlaceVisistor();
}

void Selection::Set(BasicVisitor* visitor) {
  Selection* s = Instance();
  if (s == nullptr || visitor == nullptr) return;
  if (BasicMassageTable* t = s->Table.Get(); t != nullptr && !Compatible(*visitor, *t)) return;
  // Choosing the same visitor again turns its seat's highlight off here and on again below.
  if (BasicVisitor* previous = s->Visitor.Get()) {
    if (BasicPlace* seat = previous->place.Get()) seat->Select(false);
  }
  s->Visitor = visitor;
  if (BasicPlace* seat = visitor->place.Get()) seat->Select(true);
  s->TryPlaceVisistor();
}

void Selection::Deselect(BasicVisitor* visitor) {
  Selection* s = Instance();
  if (s != nullptr && s->Visitor.Get() == visitor) s->Visitor = nullptr;
}

void Selection::TryPlaceVisistor() {
  BasicVisitor* visitor = Visitor.Get();
  BasicMassageTable* table = Table.Get();
  if (visitor == nullptr || table == nullptr) return;
  if (!Compatible(*visitor, *table)) return;
  visitor->StopWaiting();
  // Done before the visitor is given the table, while its place is still the one it waited at.
  if (BasicPlace* seat = visitor->place.Get()) {
    seat->Select(false);
    seat->Set(nullptr);
  }
  visitor->Set(table);
  table->Set(visitor);
  visitor->GoToTableAuto();
  Visitor = nullptr;
  Table = nullptr;
}

void Selection::Clear() {
  Visitor = nullptr;
  Table = nullptr;
}

}  // namespace Spa
