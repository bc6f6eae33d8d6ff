#pragma once
// The set of level files: which ones the game plays, in which order, and the
// check a level author runs over them before shipping.

#include <ostream>
#include <string>
#include <vector>

namespace Content {

// The "*.json" files directly in `dir`, in play order: by file name, so that
// "01-morning-dew.json" plays before "02-...". Empty when `dir` cannot be
// read. The shipped levels are in engine::Application::ContentDirectory() + "levels".
std::vector<std::string> ListLevelFiles(const std::string& dir);

// Reads and checks every file in `paths`, printing each problem and each
// warning on its own line to `out` (nothing for a good file without
// warnings). 0 when every file is good (warnings allowed), else 1; a file
// that cannot be read counts as a problem. The body of `--validate`.
int ValidateLevelFiles(const std::vector<std::string>& paths, std::ostream& out);

}  // namespace Content
