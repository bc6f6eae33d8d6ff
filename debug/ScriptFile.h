#pragma once
// Reading the text files a run is driven by (tap scripts, replays): the
// whole file, with its size capped before it is in memory, and one message
// naming the file and what went wrong.

#include <cstddef>
#include <string>

namespace Debug {

struct ScriptFileKind {
  const char* noun;         // "script": "cannot open the script: ..."
  const char* whatItIsNot;  // "a tap script": "is a directory, not a tap script"
  bool regularOnly;         // refuse pipes and devices as well as directories
  std::size_t maxBytes;
};

// False with "PATH: what is wrong" in `error`. Without `regularOnly` a pipe
// is read until its writer closes it (a stop signal ends the wait).
bool ReadScriptFile(const std::string& path, const ScriptFileKind& kind, std::string& text, std::string& error);

}  // namespace Debug
