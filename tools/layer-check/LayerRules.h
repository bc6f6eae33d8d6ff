#pragma once
// The rules of layers.txt: the layers bottom up with their folders, the other
// folders of its own layer that a folder may use, and the platform headers
// that only one layer may include. layers.txt itself describes the format.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace LayerCheck {

struct LayerRules {
  struct Layer {
    std::string name;
    // In the order given, bottom up within the layer. A folder is a top-level
    // source folder or a subfolder of one ("engine/core"); no entry lies
    // inside another.
    std::vector<std::string> folders;
  };

  std::vector<Layer> layers;                          // bottom up
  std::map<std::string, std::set<std::string>> uses;  // folder -> folders of its layer it may include
  std::string platformLayer;                          // the one layer that may include platform headers
  std::vector<std::string> platformPrefixes;

  // The index in `layers` of the layer that holds `folder`; -1 for a folder
  // no layer names.
  int LayerOf(std::string_view folder) const;
  // The folder entry that holds a path relative to the source root: the
  // longest entry that is a leading part of it ("engine/core" for
  // "engine/core/Scene.h"); empty when no entry holds it.
  std::string FolderOf(std::string_view relativePath) const;
  // Whether an included path names a platform header (by its start).
  bool IsPlatformHeader(std::string_view includedPath) const;

  // Reads rules from `text` (`path` names it in messages). On any problem
  // returns false with one "PATH:LINE: what is wrong" per problem in `errors`;
  // a declaration that would let folders include each other in a circle is
  // one of them.
  static bool Parse(const std::string& path, std::string_view text, LayerRules& out,
                    std::vector<std::string>& errors);
  static bool Load(const std::string& path, LayerRules& out, std::vector<std::string>& errors);
};

}  // namespace LayerCheck
