/*
 * Turns the text of a tap script into instructions in time order and plays them back against game
 * time. Load reads the file and passes its text to Parse, which stops at the first bad line; Start
 * then hands a copy of the list to a routine in the dispatcher's Frame phase. Debug action names
 * are checked while parsing, but object names are looked up when their tap falls due, so a script
 * may name something that appears later in the run.
 */
#include "debug/TapScript.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "debug/DebugOptions.h"
#include "debug/ObjectLookup.h"
#include "debug/ScriptFile.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIRect.h"

namespace Debug {
namespace {

constexpr float kReferenceHeight = 1920.0f;
// Far more taps than any run plays; a link to an endless device stops here.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

// The whole word has to be the number: "1.5" passes, "1.5s" leaves an "s" behind and fails. fail()
// is tested before peek(), because peeking at a stream already at its end sets the fail bit
// itself.
bool ParseNumber(const std::string& word, float& out) {
  std::istringstream in(word);
  in >> out;
  return !in.fail() && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// The shared pointer is taken by value, so the coroutine's frame keeps the list alive after the
// TapScript that started it is gone.
engine::MicroRoutine Feed(std::shared_ptr<const std::vector<TapInstruction>> script) {
  std::size_t next = 0;
  while (next < script->size()) {
    // Runs every instruction that is due in the same frame, in script order. With frames at 0.50 s
    // and 0.55 s, lines for 0.51 and 0.53 both run in the second. The small margin absorbs
    // rounding of the time.
    while (next < script->size() && engine::Time::time() + 1e-6 >= (*script)[next].time) {
      const TapInstruction& tap = (*script)[next++];
      if (!tap.debugAction.empty()) {
        if (const DebugAction* action = DebugOptions::Find(tap.debugAction)) DebugOptions::Run(*action);
        continue;
      }
      if (!tap.byName) {
        engine::Input::QueueTap({tap.topLeftPixels.x, kReferenceHeight - tap.topLeftPixels.y});
        continue;
      }
      engine::SceneObject* target = ObjectLookup::Find(tap.objectName);
      glm::vec2 point;
      // A tap that gets no point is reported and dropped; it is not tried again in a later frame.
      if (!ObjectLookup::TapPoint(target, point)) {
        engine::Log::Warning("TapScript:: line " + std::to_string(tap.line) + ": no object named \"" +
                             tap.objectName + "\" at " + std::to_string(engine::Time::time()) + " s; tap skipped");
        continue;
      }
      engine::Input::QueueTap(point);
    }
    co_await engine::NextPhase{};
  }
}

}  // namespace

bool TapScript::Load(const std::string& path, TapScript& out, std::string& error) {
  // Blocking on purpose: a script may come through a pipe (`--script <(...)`).
  // A stop signal interrupts the wait (EINTR) and start-up then ends.
  std::string text;
  if (!ReadScriptFile(path, {"script", "a tap script", false, kMaxScriptBytes}, text, error)) return false;
  return Parse(path, text, out, error);
}

bool TapScript::Parse(const std::string& path, const std::string& text, TapScript& out, std::string& error) {
  // A second parse replaces the first. After a failure the list holds the lines before the bad
  // one.
  out.instructions_.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  float previous = 0.0f;
  while (std::getline(lines, line)) {
    ++number;
    // The comment is cut before anything else looks at the line, so an object name cannot contain
    // a '#'.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) {
      error = path + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    TapInstruction tap;
    tap.line = number;
    if (!ParseNumber(w[0], tap.time) || tap.time < 0.0f) return fail("\"" + w[0] + "\" is not a time in seconds");
    // Equal times are allowed. Feed looks only at the next instruction, so an earlier time further
    // down would be held back by the line before it.
    if (tap.time < previous) return fail("times must not go backwards");
    if (w.size() >= 2 && w[1] == "debug") {
      if (w.size() != 3) return fail("expected \"<seconds> debug <action>\"");
      if (DebugOptions::Find(w[2]) == nullptr) {
        return fail("\"" + w[2] + "\" is not a debug action (one of " + DebugOptions::Names() + ")");
      }
      tap.debugAction = w[2];
      previous = tap.time;
      out.instructions_.push_back(tap);
      continue;
    }
    if (w.size() < 2 || w[1] != "tap") return fail("expected \"<seconds> tap @<name>\", \"<seconds> tap <x> <y>\" or \"<seconds> debug <action>\"");
    if (w.size() >= 3 && w[2][0] == '@') {
      // Names may contain spaces ("Seat 1"): the rest of the line is the name.
      std::size_t at = line.find('@');
      std::string name = line.substr(at + 1);
      while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
      if (name.empty()) return fail("an object name must follow @");
      tap.byName = true;
      tap.objectName = name;
    } else if (w.size() == 4) {
      if (!ParseNumber(w[2], tap.topLeftPixels.x) || !ParseNumber(w[3], tap.topLeftPixels.y))
        return fail("tap coordinates must be numbers");
      if (tap.topLeftPixels.x < 0 || tap.topLeftPixels.x > 1080 || tap.topLeftPixels.y < 0 ||
          tap.topLeftPixels.y > kReferenceHeight)
        return fail("tap point is outside the 1080 x 1920 screen");
    } else {
      return fail("expected \"<seconds> tap @<name>\" or \"<seconds> tap <x> <y>\"");
    }
    previous = tap.time;
    out.instructions_.push_back(tap);
  }
  return true;
}

void TapScript::Start() {
  auto shared = std::make_shared<const std::vector<TapInstruction>>(instructions_);
  engine::Dispatcher::Start(engine::DispatchPhase::Frame, Feed(std::move(shared)));
}

}  // namespace Debug
