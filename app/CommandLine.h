#pragma once
// The game's command line: a pure parser (no side effects, no I/O), so the
// front end decides what to print and how to exit.
//
// Flags are rows of one table in CommandLine.cpp; a new flag is a new row and
// a field here, and the usage text follows from the table.

#include <cstdint>
#include <utility>
#include <vector>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace App {

// What the player asked for; unset optionals mean "use the default".
struct LaunchOptions {
  bool headless = false;                 // no window, fixed 1/60 s frames
  std::optional<std::int64_t> frames;    // stop after this many frames
  std::optional<double> seconds;         // stop after this much game time
  std::optional<std::string> dataDir;    // persistent data directory
  std::optional<std::uint64_t> seed;     // shared random source seed
  std::optional<std::string> script;     // scripted taps to play
  bool autoplay = false;                 // the game plays itself
  std::optional<std::string> strategy;   // how it plays: attentive (default), careful, lazy
  std::optional<std::string> report;     // JSON run summary written at exit
  std::optional<std::string> record;     // replay written at exit
  std::optional<std::string> replay;     // replay played back and checked
  std::optional<std::string> levels;     // play the level files of this directory
  std::optional<std::int32_t> level;     // start at this layout, counted from 1
  bool validate = false;                 // check level files and exit
  std::vector<std::string> validateFiles;  // the files --validate checks
  std::optional<std::string> screenshot; // PNG of the last frame
  std::optional<std::string> screenshots; // directory for a PNG of every drawn frame
  std::optional<std::pair<int, int>> window;  // window size in pixels
  std::optional<std::string> lang;      // language for this run; the saved choice is kept
  bool gles = false;                     // an OpenGL ES 3.0 context
  bool mute = false;                     // no sound this run; the save keeps its switch
  bool frameStats = false;               // frame timing summary at exit
  bool runInBackground = false;          // no rest while unfocused or minimised (windows side by side)
  bool fullRedraw = false;               // no still layer, no widget cache (to compare pictures)
  bool debug = false;                    // the debug console open from the start
  bool traceFocus = false;               // print each stop the focus ring moves to
  bool virtualPad = false;               // tests: a virtual game controller plays the game
  bool help = false;                     // print usage and exit 0
  bool version = false;                  // print the version and exit 0
};

// The outcome of parsing: options, or a message that names what is wrong.
struct ParseResult {
  LaunchOptions options;
  std::string error;  // empty when the command line was accepted
  bool IsOk() const { return error.empty(); }
};

class CommandLine {
 public:
  // Parses the arguments after the program name. Accepts "--flag value" and
  // "--flag=value"; a repeated flag keeps its last value. Never throws.
  static ParseResult Parse(std::span<const std::string_view> args);

  // The usage text (several lines, ends with a newline), built from the table.
  static std::string Usage();
};

}  // namespace App
