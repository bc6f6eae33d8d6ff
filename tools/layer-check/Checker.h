#pragma once
// Reads the #include lines of every source file in the folders that
// layers.txt names and reports each one that breaks a rule:
//   - a folder includes a folder of a layer above its own;
//   - a folder includes another folder of its own layer that its `uses`
//     line does not name;
//   - a layer other than the platform layer includes a platform header;
//   - a quoted include walks out of the source tree.
// A quoted include is resolved the way the compiler starts: next to the
// including file first ("../spa/Selection.h" from engine/ is spa/), then
// from the top of the tree. An angle include counts as the game's own when
// the tree holds that path, so <spa/Selection.h> is no way round.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/layer-check/LayerRules.h"

namespace LayerCheck {

struct Violation {
  std::string file;  // relative to the tree's root
  int line = 0;
  std::string rule;  // what is wrong, with the include as written

  // "FILE:LINE: rule", FILE below `root` when one is given.
  std::string ToString(const std::filesystem::path& root = {}) const;
};

class Checker {
 public:
  Checker(std::filesystem::path root, const LayerRules& rules) : root_(std::move(root)), rules_(rules) {}

  // Every violation in the tree, by file (in path order) and line; counts
  // the files read in `filesRead` when given.
  std::vector<Violation> CheckTree(int* filesRead = nullptr) const;
  // The violations of one file at `relativePath` (folder first) holding `text`.
  std::vector<Violation> CheckFile(const std::string& relativePath, std::string_view text) const;

 private:
  std::filesystem::path root_;
  const LayerRules& rules_;
};

}  // namespace LayerCheck
