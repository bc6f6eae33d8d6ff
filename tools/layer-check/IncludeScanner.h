#pragma once
// The #include directives of one source file, as the preprocessor sees them:
// directives inside comments, string literals and raw strings do not count,
// a directive may be spaced out ("#  include  <x>") and `include_next` counts
// too. Includes named by a macro are not followed.

#include <string>
#include <string_view>
#include <vector>

namespace LayerCheck {

struct IncludeLine {
  int line = 0;          // 1-based
  bool quoted = false;   // "path" rather than <path>
  std::string path;      // as written between the delimiters
};

class IncludeScanner {
 public:
  static std::vector<IncludeLine> Scan(std::string_view text);
};

}  // namespace LayerCheck
