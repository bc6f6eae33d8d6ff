#include "engine/core/Object.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

Object::Object() : token_(std::make_shared<LifeToken>()) { token_->target = this; }

Object::~Object() { token_->target = nullptr; }

// Here rather than in engine/log/: the log sits below the scene, and only
// this step needs an object's name.
void Log::WriteAbout(LogLevel level, std::string_view message, const Object* context) {
  if (context == nullptr) return Write(level, message, nullptr);
  const std::string name(context->GetName());
  Write(level, message, &name);
}

}  // namespace engine
