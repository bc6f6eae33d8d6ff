// spa-layer-check: fails when an #include goes against layers.txt.
//   spa-layer-check [--rules FILE] [--quiet] ROOT
// Prints every offending include as "FILE:LINE: #include ...: rule broken"
// and exits 1; exits 0 when every include keeps to the layers and 2 when the
// rules or the command line cannot be read. The rules default to
// ROOT/layers.txt.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/layer-check/Checker.h"
#include "tools/layer-check/LayerRules.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: spa-layer-check [--rules FILE] [--quiet] ROOT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root;
  std::string rulesPath;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rules" && i + 1 < argc) {
      rulesPath = argv[++i];
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (!arg.empty() && arg[0] != '-' && root.empty()) {
      root = arg;
    } else {
      return Usage();
    }
  }
  if (root.empty()) return Usage();
  if (rulesPath.empty()) rulesPath = (std::filesystem::path(root) / "layers.txt").string();

  LayerCheck::LayerRules rules;
  std::vector<std::string> errors;
  if (!LayerCheck::LayerRules::Load(rulesPath, rules, errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 2;
  }
  int files = 0;
  const std::vector<LayerCheck::Violation> found = LayerCheck::Checker(root, rules).CheckTree(&files);
  for (const LayerCheck::Violation& v : found) std::fprintf(stderr, "%s\n", v.ToString(root).c_str());
  if (!found.empty()) {
    std::fprintf(stderr, "spa-layer-check: %zu include(s) break the layers of %s\n", found.size(), rulesPath.c_str());
    return 1;
  }
  if (!quiet) std::printf("spa-layer-check: %d files keep to the layers of %s\n", files, rulesPath.c_str());
  return 0;
}
