#pragma once
// Turns the player's two taps (a waiting visitor or its seat, and a free
// compatible table, in either order) into an order: the visitor leaves its
// seat and walks to the table. Remembers at most one visitor and one table.

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "utility/SingleInstance.h"

namespace Spa {

class BasicVisitor;
class BasicMassageTable;

// Instance(): the selection created last.
class Selection : public engine::Component, public Utility::SingleInstance<Selection> {
  ENGINE_COMPONENT(Selection)
 public:
  // The player's choice, fresh in a clone: a copy of the selection has
  // chosen nothing yet.
  engine::FreshOnCopy<engine::Handle<BasicVisitor>> Visitor;     // the chosen visitor
  engine::FreshOnCopy<engine::Handle<BasicMassageTable>> Table;  // the chosen table

  // A chosen visitor or table whose object is gone counts as not chosen.
  static bool GotVisitor();
  static bool GotTable();

  // Choose a table (ignored when the chosen visitor cannot go there).
  static void Set(BasicMassageTable* table);
  // Choose a visitor (ignored when it cannot go to the chosen table).
  static void Set(BasicVisitor* visitor);
  // If that visitor is the chosen one, forget it; highlights untouched.
  static void Deselect(BasicVisitor* visitor);
  // Sends the chosen visitor to the chosen table when both are chosen.
  void TryPlaceVisistor();
  // Forget both, highlights untouched.
  void Clear();

 protected:
  void OnCreate() override { RegisterInstance(); }

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("Visitor", Visitor);
    v("Table", Table);
  }
};

}  // namespace Spa
