#pragma once
// Scripted taps for tests and reproducible runs. One instruction a line:
//   <seconds> tap @<object name>   taps that object where a player would: the
//                                  middle of a screen button ("@Play"), or the
//                                  screen point of a spa object's position
//   <seconds> tap <x> <y>          taps screen pixels from the top-left of the
//                                  1080 x 1920 reference screen
//   <seconds> debug <action>       runs a debug action (DebugOptions::Actions:
//                                  AddHundredSoftCurrency, FailLevel, ...)
// `#` starts a comment; blank lines are ignored. Taps go through the real hit
// test, queued in the first frame whose game time reaches their time.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace Debug {

struct TapInstruction {
  float time = 0.0f;         // game seconds
  bool byName = false;
  std::string objectName;    // when byName
  glm::vec2 topLeftPixels{0.0f};
  std::string debugAction;   // set for a debug line instead of a tap
  int line = 0;
};

class TapScript {
 public:
  // Reads a script; false with "FILE:LINE: what is wrong" in `error` for the
  // first line that cannot be read, or "FILE: what is wrong" when the file
  // cannot be opened or read, is a directory or is larger than 16 MiB.
  static bool Load(const std::string& path, TapScript& out, std::string& error);
  static bool Parse(const std::string& path, const std::string& text, TapScript& out, std::string& error);

  // Starts feeding the taps to the runtime (a per-frame dispatcher routine).
  void Start();
  const std::vector<TapInstruction>& Instructions() const { return instructions_; }

 private:
  std::vector<TapInstruction> instructions_;
};

}  // namespace Debug
