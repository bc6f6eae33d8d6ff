#pragma once
// The runtime log: three levels, one line per entry on stderr, and in-process
// captures so tests can assert what was reported.
//
// Main thread only, like everything in the runtime.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;        // severity
  std::string message;   // the text as given
  std::string context;   // the context object's name, empty if none
};

class Log {
 public:
  // Each writes "[info] " / "[warning] " / "[error] ", the message and, when a
  // context object is given, " (context: NAME)" as one line to stderr (unless
  // silenced; control and invalid bytes escaped, see Printable.h), and hands
  // the entry, as given, to every live capture at once.
  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);

  // Silences stderr for the whole process (benchmarks); captures still record.
  static void SetQuiet(bool quiet);
  static bool IsQuiet();

  static std::string_view Prefix(LogLevel level);

 private:
  static void Write(LogLevel level, std::string_view message, const Object* context);
};

// Records every entry logged while it is alive (RAII; for tests). Captures may
// nest: each live one records everything. A quiet capture keeps stderr silent
// for as long as it lives.
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Entries in the order they were logged.
  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::size_t Count(LogLevel level) const;
  // True when an entry of `level` has `substring` in its message or in
  // its context name (what the written line shows); Entries() for exact checks.
  bool Contains(LogLevel level, std::string_view substring) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  World* world_;  // the world whose log it listens to
  bool quiet_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
