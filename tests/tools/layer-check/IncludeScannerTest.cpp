// Which lines of a file are #include directives to the preprocessor: a
// directive hidden in a comment or a string must not count, a spaced-out one
// must.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/layer-check/IncludeScanner.h"

using LayerCheck::IncludeLine;
using LayerCheck::IncludeScanner;

namespace {

// Feeds short pieces of source text to the include scanner and compares the directives it reports.
// This helper turns each result into one string, the line number followed by an opening quote or
// angle bracket and the path, without a closing mark. A single comparison of two lists of strings
// thus covers the number, the form, the path and the order, and a failure prints in readable form.
std::vector<std::string> Found(const std::string& text) {
  std::vector<std::string> found;
  for (const IncludeLine& i : IncludeScanner::Scan(text))
    found.push_back(std::to_string(i.line) + (i.quoted ? " \"" : " <") + i.path);
  return found;
}

TEST(IncludeScanner, FindsTheDirectivesThePreprocessorSeesAndOnlyThose) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> found;  // "LINE \"path" or "LINE <path"
  };
  const std::vector<Case> cases = {
      {"both forms, in order", "#include \"spa/A.h\"\n#include <vector>\n", {"1 \"spa/A.h", "2 <vector"}},
      {"spaced out, indented, and include_next", "  #  include   \"spa/A.h\"\n#include_next <x.h>\n",
       {"1 \"spa/A.h", "2 <x.h"}},
      {"a line comment", "// #include \"spa/A.h\"\n#include \"b.h\" // \"spa/C.h\"\n", {"2 \"b.h"}},
      {"a block comment over lines", "/* old:\n#include \"spa/A.h\"\n*/\n#include \"b.h\"\n", {"4 \"b.h"}},
      {"a directive after a block comment on its line", "/* why */ #include \"b.h\"\n", {"1 \"b.h"}},
      {"a string", "const char* s = \"\\\"x\\\"\\n#include \\\"spa/A.h\\\"\";\n#include \"b.h\"\n", {"2 \"b.h"}},
      {"a raw string over lines", "auto s = R\"glsl(\n#include \"spa/A.h\"\n)glsl\";\n#include \"b.h\"\n",
       {"4 \"b.h"}},
      {"a character literal of a quote", "char q = '\"';\n#include \"b.h\"\n", {"2 \"b.h"}},
      {"a digit separator is no character literal", "int n = 1'000;\n#include \"b.h\"\n", {"2 \"b.h"}},
      {"not at the start of a line", "int x; #include \"spa/A.h\"\n", {}},
      {"other directives and a macro include", "#define X \"spa/A.h\"\n#include X\n#pragma once\n", {}},
      {"an unclosed include", "#include \"spa/A.h\n#include <b.h>\n", {"2 <b.h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Found(c.text), c.found);
  }
}

}  // namespace
