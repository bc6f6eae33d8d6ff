/*
 * Finds the level files of a directory and runs the level reader over a list of them, turning the
 * outcome into printed lines and an exit code. The two functions share no state: the paths
 * returned by the first can be handed to the second.
 */
#include "content/level/LevelFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/level/LevelReader.h"
#include "engine/log/Printable.h"

namespace Content {

std::vector<std::string> ListLevelFiles(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> found;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  // The error_code overloads do not throw: a directory that fails to open or to advance ends the
  // loop, keeping what was found so far.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->path().extension() == ".json" && it->is_regular_file(typeError)) found.push_back(it->path());
  }
  // Names compare as text, so "10-a.json" sorts before "2-b.json"; numbered files need leading
  // zeros.
  std::sort(found.begin(), found.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  std::vector<std::string> paths;
  for (const fs::path& path : found) paths.push_back(path.string());
  return paths;
}

int ValidateLevelFiles(const std::vector<std::string>& paths, std::ostream& out) {
  bool allGood = true;
  for (const std::string& path : paths) {
    LevelFile level;
    std::vector<LevelProblem> problems;
    std::vector<LevelProblem> warnings;
    // A bad file only marks the result, and the loop goes on to the rest.
    if (!ReadLevelFile(path, level, problems, &warnings)) allGood = false;
    // One list in the order of the text: warnings are read beside the
    // problems near them.
    problems.insert(problems.end(), warnings.begin(), warnings.end());
    // Stable, so at an equal line and column a problem stays ahead of a warning.
    std::stable_sort(problems.begin(), problems.end(), [](const LevelProblem& a, const LevelProblem& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    for (const LevelProblem& problem : problems) out << engine::Printable(problem.ToString()) << '\n';
  }
  return allGood ? 0 : 1;
}

}  // namespace Content
