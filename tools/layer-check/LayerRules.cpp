/*
 * Parses the rules text into layers, uses and platform prefixes, and answers the lookups the
 * checker makes on them. Parse works in two stages: it reads line by line, storing layers at once
 * and setting "uses" lines aside, then validates those against the complete layers, so
 * declarations may come in any order. Problems are collected rather than ending the parse, which
 * lets one run report several. `out` is filled in even when Parse fails, so callers must go by the
 * returned bool before using it.
 */
#include "tools/layer-check/LayerRules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace LayerCheck {
namespace {

// Stripping '\r' matters because Load opens the file in binary mode, where CRLF line ends stay in
// the text.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Position of `folder` on its layer's line, for the bottom-up order of `uses`.
int PositionIn(const LayerRules::Layer& layer, const std::string& folder) {
  const auto it = std::find(layer.folders.begin(), layer.folders.end(), folder);
  return it == layer.folders.end() ? -1 : static_cast<int>(it - layer.folders.begin());
}

// Whether `path` is `folder` or lies inside it, by whole path components.
bool Holds(std::string_view folder, std::string_view path) {
  // starts_with ensures that `path` is at least as long as `folder`, so the index is in range once
  // the sizes differ. "engine" holds "engine/core/Scene.h", but not "engine2/A.h", where the
  // character at index 6 is '2'.
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

// Keeps the longest match, so the result does not depend on the order in which layers or folders
// are listed.
std::string LayerRules::FolderOf(std::string_view relativePath) const {
  std::string best;
  for (const Layer& layer : layers)
    for (const std::string& f : layer.folders)
      if (f.size() > best.size() && Holds(f, relativePath)) best = f;
  return best;
}

// Compares whole entries, not prefixes: "engine/core/Scene.h" gives -1 even if "engine/core" is
// listed. Pass a file path through FolderOf first.
int LayerRules::LayerOf(std::string_view folder) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    for (const std::string& f : layers[i].folders)
      if (f == folder) return static_cast<int>(i);
  return -1;
}

// A plain text prefix with no component boundary, so a prefix "abc" also matches "abcd.h". With no
// platform line the list is empty and the answer is false.
bool LayerRules::IsPlatformHeader(std::string_view includedPath) const {
  return std::any_of(platformPrefixes.begin(), platformPrefixes.end(),
                     [&](const std::string& prefix) { return includedPath.starts_with(prefix); });
}

bool LayerRules::Parse(const std::string& path, std::string_view text, LayerRules& out,
                       std::vector<std::string>& errors) {
  out = LayerRules{};
  // `errors` may already hold messages from the caller; success means that this call added none.
  const std::size_t errorsBefore = errors.size();
  struct Uses {
    int line;
    std::string folder;
    std::vector<std::string> used;
  };
  std::vector<Uses> declaredUses;  // checked once every layer is known
  auto fail = [&](int line, const std::string& what) {
    errors.push_back(path + ":" + std::to_string(line) + ": " + what);
  };

  int lineNumber = 0;
  std::size_t start = 0;
  // With <=, an empty text still makes one pass, so lineNumber is at least 1 for the errors raised
  // after the loop. Without a final newline, `end` becomes text.size() and `start` moves one past
  // it, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    // '#' starts a comment only at the front of a line; later in a line it is read as part of a
    // word.
    if (line.empty() || line.front() == '#') continue;

    const auto colon = line.find(':');
    const std::vector<std::string> head = Words(line.substr(0, colon));
    if (colon == std::string_view::npos || head.size() != 2) {
      fail(lineNumber, "expected \"layer NAME: FOLDER...\", \"uses FOLDER: FOLDER...\" or "
                       "\"platform LAYER: PREFIX...\"");
      continue;
    }
    // Must follow the colon check: with no colon, npos + 1 wraps to 0 and the whole line would be
    // taken as items.
    const std::vector<std::string> items = Words(line.substr(colon + 1));
    const std::string& kind = head[0];
    const std::string& name = head[1];
    if (kind == "layer") {
      if (items.empty()) fail(lineNumber, "layer " + name + " has no folders");
      for (const Layer& l : out.layers)
        if (l.name == name) fail(lineNumber, "layer " + name + " is declared twice");
      // Runs before the layer is stored, or LayerOf would find each folder in its own layer. The
      // count catches a repeat within the line, which is reported once per occurrence.
      for (const std::string& folder : items)
        if (out.LayerOf(folder) >= 0 || std::count(items.begin(), items.end(), folder) > 1)
          fail(lineNumber, "folder " + folder + " is in more than one place");
      // Stored even after an error, so that later "uses" lines naming its folders don't fail as
      // well. Storing it before the nesting check also lets folders of the same line be compared
      // with each other.
      out.layers.push_back({name, items});
      // A folder inside another would leave its files to two entries.
      for (const std::string& folder : items)
        for (const Layer& l : out.layers)
          for (const std::string& other : l.folders)
            if (other != folder && Holds(other, folder))
              fail(lineNumber, "folder " + folder + " lies inside folder " + other);
    } else if (kind == "uses") {
      declaredUses.push_back({lineNumber, name, items});
    } else if (kind == "platform") {
      if (!out.platformLayer.empty()) fail(lineNumber, "platform headers are declared twice");
      out.platformLayer = name;
      out.platformPrefixes = items;
    } else {
      fail(lineNumber, "unknown declaration \"" + kind + "\"");
    }
  }

  if (out.layers.empty()) fail(lineNumber, "no layers declared");
  if (!out.platformLayer.empty() &&
      std::none_of(out.layers.begin(), out.layers.end(), [&](const Layer& l) { return l.name == out.platformLayer; }))
    fail(lineNumber, "platform headers are given to layer " + out.platformLayer + ", which is not declared");

  for (const Uses& u : declaredUses) {
    const int layer = out.LayerOf(u.folder);
    if (layer < 0) {
      fail(u.line, "folder " + u.folder + " is in no layer");
      continue;
    }
    if (out.uses.count(u.folder) != 0) fail(u.line, "uses of " + u.folder + " are declared twice");
    const Layer& own = out.layers[static_cast<std::size_t>(layer)];
    for (const std::string& used : u.used) {
      // This test comes first because PositionIn gives -1 for a folder of another layer, which
      // would pass the order test below. With "layer game: a b c", "uses c: a" passes (0 is before
      // 2), while "uses a: b" and "uses b: b" fail.
      if (out.LayerOf(used) != layer) {
        fail(u.line, used + " is not a folder of layer " + own.name + " (a folder uses only its own layer's folders; "
                     "the layers below are always there)");
      } else if (PositionIn(own, used) >= PositionIn(own, u.folder)) {
        // Only downward edges on the layer's line: the folders cannot form a circle.
        fail(u.line, u.folder + " may use only folders listed before it on the line of layer " + own.name + ", not " +
                         used);
      }
      out.uses[u.folder].insert(used);
    }
    // operator[] creates an empty set if nothing was inserted and leaves an existing one alone.
    // The duplicate check above relies on this entry too.
    out.uses[u.folder];  // an empty line still counts as declared
  }
  return errors.size() == errorsBefore;
}

bool LayerRules::Load(const std::string& path, LayerRules& out, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  // The one failure without a line number; it returns before Parse, so `out` keeps its former
  // contents.
  if (!in) {
    errors.push_back(path + ": cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(path, text.str(), out, errors);
}

}  // namespace LayerCheck
