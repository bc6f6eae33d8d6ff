#pragma once
// The spa's things as glTF models from content/models (tools/models makes
// them), coloured per variant. Each builder adds one child object under
// `parent` and returns it; the child's first mesh renderer is the one
// highlighting swaps. A model file that cannot be read is reported once,
// naming the file, and the thing is drawn in simple shapes instead.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "data/IconsInfo.h"

namespace Content::Models {

// The folder the model files are read from.
std::string ModelDirectory();
// The model file (without ".glb") a decoration name stands for: "fern" is
// plant_fern, "candle" candles, "plant" plant_tall, "lamp" lamp; another
// name is its own file if there is one, else empty (a colour: plain shapes).
std::string DecorationModel(std::string_view variant);
// A free-standing prop of the room dressing, its tinted parts in `color`.
engine::SceneObject* Prop(engine::SceneObject* parent, std::string_view modelName, std::string_view color);

engine::SceneObject* Seat(engine::SceneObject* parent, std::string_view variant);
engine::SceneObject* Decoration(engine::SceneObject* parent, std::string_view variant);
// The table model in the look of its preference (Feet_Massage: a reclining chair).
engine::SceneObject* Table(engine::SceneObject* parent, Treatment::IconsInfo::EPreference preference);
// A massagist with an animator (AnimatorParameters::Massage) beside a table.
engine::SceneObject* Massagist(engine::SceneObject* parent, Treatment::IconsInfo::EPreference preference);
// A visitor with its own animator, its outfit in a variant colour; the body
// shape (slim, broad, round, young) follows the variant's place in its list.
engine::SceneObject* Visitor(engine::SceneObject* parent, std::string_view variant, int index);
// The translucent ghost of the next place to buy.
engine::SceneObject* SeatGhost(engine::SceneObject* parent);
engine::SceneObject* TableGhost(engine::SceneObject* parent, Treatment::IconsInfo::EPreference preference);

}  // namespace Content::Models
