#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/log/Printable.h"
#include "engine/world/World.h"

namespace engine {
namespace {

struct LogState {
  // Live captures in creation order; captures unregister themselves on
  // destruction, so the list never holds a dangling pointer.
  std::vector<LogCapture*> captures;
  bool quiet = false;
};

// Logging works without a world too (command-line tools, messages before
// the game starts): then nothing is captured and nothing is silenced.
LogState* StateOrNull() {
  World* world = World::TryCurrent();
  return world != nullptr ? &world->Get<LogState>() : nullptr;
}

}  // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) {
  Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::SetQuiet(bool quiet) {
  // The flag lives in the current world; without one the call has no effect.
  if (LogState* s = StateOrNull()) s->quiet = quiet;
}
bool Log::IsQuiet() {
  const LogState* s = StateOrNull();
  return s != nullptr && s->quiet;
}

std::string_view Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  // Reached only by a value outside the three enumerators, which is then labelled an error.
  return "[error] ";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  std::string contextName = context != nullptr ? std::string(context->GetName()) : std::string();
  LogState* state = StateOrNull();
  static const std::vector<LogCapture*> kNone;
  const std::vector<LogCapture*>& captures = state != nullptr ? state->captures : kNone;
  bool silenced = (state != nullptr && state->quiet) ||
                  std::any_of(captures.begin(), captures.end(), [](const LogCapture* c) { return c->quiet_; });
  if (!silenced) {
    // Messages carry names and values read from files: one entry stays one
    // readable line whatever bytes those held.
    std::string line(Prefix(level));
    line.append(Printable(message));
    if (context != nullptr) line.append(" (context: ").append(Printable(contextName)).append(")");
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  for (LogCapture* capture : captures) capture->entries_.push_back(LogEntry{level, std::string(message), contextName});
}

// The world is kept by raw pointer and used again in the destructor, so it must outlive the
// capture.
LogCapture::LogCapture(bool quiet) : world_(&World::Current()), quiet_(quiet) {
  world_->Get<LogState>().captures.push_back(this);
}

LogCapture::~LogCapture() {
  // The world it listens to, whichever is current now.
  auto& captures = world_->Get<LogState>().captures;
  // Removal goes by address, so nested captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [level](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    // An empty substring matches any entry of the level.
    return e.level == level && (e.message.find(substring) != std::string::npos ||
                                e.context.find(substring) != std::string::npos);
  });
}

}  // namespace engine
