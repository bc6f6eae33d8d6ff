/*
 * Turns the parsed rules into violations. CheckTree gathers source files from the folders the
 * rules name, sorts them and passes each file's text to CheckFile, which takes the include lines
 * from IncludeScanner, resolves each one to a path relative to the root, and compares the layer
 * indexes of the two folders. A higher index means a higher layer. CheckFile gets the text from
 * its caller but still looks at the disk under root_, because resolving an include depends on
 * which files exist.
 */
#include "tools/layer-check/Checker.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/layer-check/IncludeScanner.h"

namespace LayerCheck {
namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& file) {
  static const char* const kExtensions[] = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"};
  const std::string ext = file.extension().string();
  return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](const char* e) { return ext == e; });
}

// The empty check is needed because begin() of an empty path equals end() and must not be
// dereferenced.
std::string FirstComponent(const fs::path& p) { return p.empty() ? std::string() : p.begin()->string(); }

std::string Written(const IncludeLine& include) {
  return include.quoted ? "\"" + include.path + "\"" : "<" + include.path + ">";
}

std::string Joined(const std::set<std::string>& folders) {
  std::string list;
  for (const std::string& f : folders) list += (list.empty() ? "" : " ") + f;
  return list;
}

}  // namespace

std::string Violation::ToString(const fs::path& root) const {
  const std::string shown = root.empty() ? file : (root / file).string();
  return shown + ":" + std::to_string(line) + ": " + rule;
}

std::vector<Violation> Checker::CheckFile(const std::string& relativePath, std::string_view text) const {
  std::vector<Violation> found;
  // Normalized with forward slashes, since folder entries such as "engine/core" are matched as
  // text.
  const fs::path self = fs::path(relativePath).lexically_normal();
  const std::string folder = rules_.FolderOf(self.generic_string());
  const int layer = rules_.LayerOf(folder);
  // A file outside the declared folders has no layer to compare with, so it yields no violations.
  if (layer < 0) return found;
  const std::string& layerName = rules_.layers[static_cast<std::size_t>(layer)].name;

  for (const IncludeLine& include : IncludeScanner::Scan(text)) {
    auto report = [&](const std::string& rule) {
      found.push_back({relativePath, include.line, "#include " + Written(include) + ": " + rule});
    };
    const fs::path written = fs::path(include.path).lexically_normal();
    // Which file of the tree the include names, if any, relative to the root.
    fs::path target;
    // (A file, not a folder: <utility> is no include of utility/.)
    if (include.quoted && fs::is_regular_file(root_ / self.parent_path() / written)) {
      target = (self.parent_path() / written).lexically_normal();
      // Normalizing cancels each ".." against a folder before it, so a leading one remains when
      // the path climbs above the root: "../../x/B.h" from engine/A.cpp becomes "../x/B.h".
      if (FirstComponent(target) == "..") {
        report("leads out of the source tree");
        continue;
      }
    } else if (!rules_.FolderOf(written.generic_string()).empty() &&
               (include.quoted || fs::is_regular_file(root_ / written))) {
      // A quoted path that begins with a declared folder is judged even if no such file exists; an
      // angle path must exist under the root, or it is treated as external.
      target = written;
    }

    if (target.empty()) {
      if (rules_.IsPlatformHeader(include.path) && layerName != rules_.platformLayer) {
        report("a platform header; only layer " + rules_.platformLayer + " may include one, and " + folder +
               "/ is in layer " + layerName);
      }
      continue;
    }

    const std::string used = rules_.FolderOf(target.generic_string());
    if (used == folder) continue;
    // This is -1 when no layer names the target's folder. As `layer` is at least 0 here, such a
    // target passes both comparisons below.
    const int usedLayer = rules_.LayerOf(used);
    if (usedLayer > layer) {
      report(folder + "/ is in layer " + layerName + ", which may not include " + used + "/ of layer " +
             rules_.layers[static_cast<std::size_t>(usedLayer)].name + " above it");
    } else if (usedLayer == layer) {
      // Looked up with find to tell a missing "uses" line from an empty one. Both forbid the
      // include, but the messages differ.
      const auto declared = rules_.uses.find(folder);
      if (declared == rules_.uses.end()) {
        report(folder + "/ may include no other folder of layer " + layerName + " (layers.txt has no \"uses " + folder +
               ":\" line)");
      } else if (declared->second.count(used) == 0) {
        report(folder + "/ may not include " + used + "/ (layers.txt: \"uses " + folder + ": " +
               Joined(declared->second) + "\")");
      }
    }
  }
  return found;
}

std::vector<Violation> Checker::CheckTree(int* filesRead) const {
  std::vector<std::string> files;
  for (const LayerRules::Layer& layer : rules_.layers) {
    for (const std::string& folder : layer.folders) {
      std::error_code ec;
      if (!fs::is_directory(root_ / folder, ec)) continue;  // a folder still to come
      for (fs::recursive_directory_iterator it(root_ / folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && IsSource(it->path()))
          files.push_back(it->path().lexically_relative(root_).generic_string());
      }
    }
  }
  // Directory iteration has no specified order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  if (filesRead != nullptr) *filesRead = static_cast<int>(files.size());

  std::vector<Violation> found;
  for (const std::string& file : files) {
    std::ifstream in(root_ / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<Violation> inFile = CheckFile(file, text.str());
    found.insert(found.end(), inFile.begin(), inFile.end());
  }
  return found;
}

}  // namespace LayerCheck
