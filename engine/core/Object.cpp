/*
 * Points a new life token at its object and empties it on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : token_(std::make_shared<LifeToken>()) { token_->target = this; }

Object::~Object() { token_->target = nullptr; }

}  // namespace engine
