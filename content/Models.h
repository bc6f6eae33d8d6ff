#pragma once
// Simple-shape models of the spa's things, composed per kind and coloured per
// variant. Each builder adds one child object under `parent` and returns it;
// the child's first mesh renderer is the one highlighting swaps.

#include <string_view>

#include "engine/core/SceneObject.h"
#include "treatment/IconsInfo.h"

namespace Content::Models {

engine::SceneObject* Seat(engine::SceneObject* parent, std::string_view variant);
engine::SceneObject* Decoration(engine::SceneObject* parent, std::string_view variant);
// The table model in the look of its preference (Feet_Massage: a reclining chair).
engine::SceneObject* Table(engine::SceneObject* parent, Treatment::IconsInfo::EPreference preference);
// A massagist with an animator (AnimatorParameters::Massage) beside a table.
engine::SceneObject* Massagist(engine::SceneObject* parent, Treatment::IconsInfo::EPreference preference);
// A visitor body with its own animator, in a variant colour.
engine::SceneObject* Visitor(engine::SceneObject* parent, std::string_view variant);
// The translucent ghost of the next place to buy.
engine::SceneObject* SeatGhost(engine::SceneObject* parent);
engine::SceneObject* TableGhost(engine::SceneObject* parent, Treatment::IconsInfo::EPreference preference);

}  // namespace Content::Models
