#pragma once
// Where a serve can be made right now, as the pointers that guide a player
// (the tutorial's hand, the idle hint) see it. Read anew at every call from
// the current managers, so a level swap never leaves a caller on a dead one.

namespace Spa {
class BasicMassageTable;
class BasicPlace;
class BasicVisitor;
}  // namespace Spa

namespace Flow {

// The first shown free table that can take `visitor`, or nullptr. The plain
// "first free table" could be one the visitor may not use, so a pointer
// there would lead to a tap that does nothing.
Spa::BasicMassageTable* FreeTableFor(const Spa::BasicVisitor& visitor);

// The first seat whose visitor sits there, can be tapped and has a free
// table that takes it, or nullptr.
Spa::BasicPlace* TappableSeat();

}  // namespace Flow
