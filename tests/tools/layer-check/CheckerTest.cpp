// The layer check on small trees written for each case: every include that
// goes the wrong way is reported with its file and line and the rule it
// breaks, the ways round the include roots included; a clean tree passes.
// The last test runs the built tool the way the build does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/ChildProcess.h"
#include "tools/layer-check/Checker.h"
#include "tools/layer-check/LayerRules.h"

namespace fs = std::filesystem;
using LayerCheck::Checker;
using LayerCheck::LayerRules;

namespace {

// Builds small source trees on disk, runs the layer check over them and compares the reports word
// for word. These rules list the layers from the bottom up, and within a layer a folder may use
// only what its uses line names. Most tests start from one clean tree, add or replace a file and
// expect just the violations that file causes. The checker is called directly in those tests,
// while the last one starts the built program on the same kind of tree and reads its exit code and
// output.
const char* const kRules = R"(layer engine: engine
layer game: utility treatment spa indicators
layer content: content
layer app: app
uses spa: treatment utility
uses indicators: treatment spa
platform app: SDL GL/ epoxy/ AL/ imgui
)";

// A tree that keeps to the rules, in every layer.
const std::map<std::string, std::string> kCleanTree = {
    {"engine/core/Component.h", "#pragma once\n#include <utility>\n#include <vector>\n"},
    {"engine/core/Scene.cpp", "#include \"engine/core/Component.h\"\n#include \"Component.h\"\n"},
    {"utility/StringCache.h", "#pragma once\n#include <string>\n"},
    {"treatment/IconsInfo.h", "#pragma once\n#include \"engine/core/Component.h\"\n"},
    {"spa/Selection.h", "#pragma once\n#include \"treatment/IconsInfo.h\"\n#include \"utility/StringCache.h\"\n"},
    {"indicators/TopIcons.cpp", "#include \"spa/Selection.h\"\n#include \"../treatment/IconsInfo.h\"\n"},
    {"content/SceneAssembly.cpp", "#include \"indicators/TopIcons.h\"\n#include \"spa/Selection.h\"\n"},
    {"app/WindowLoop.cpp",
     "#include <SDL2/SDL.h>\n#include <epoxy/gl.h>\n#include <imgui.h>\n#include \"content/SceneAssembly.h\"\n"},
    {"tests/EngineTest.cpp", "#include \"spa/Selection.h\"\n#include <SDL2/SDL.h>\n"},  // not layered
};

// A source tree in a scratch directory, with the rules it is checked against. The scratch
// directory has to be declared before root, since members are initialised in that order and root
// is built from its path. The tree sits one level down, in src, which leaves room beside it for a
// file that is outside the tree.
struct Tree {
  spa_test::ScratchDir scratch;
  fs::path root = scratch.path() / "src";
  std::string rulesText;

  explicit Tree(const std::map<std::string, std::string>& files, std::string rules = kRules)
      : rulesText(std::move(rules)) {
    // The built tool is given only the tree's root, so the rules have to be on disk as well; Check
    // parses the same text from memory.
    Write("layers.txt", rulesText);
    for (const auto& [path, text] : files) Write(path, text);
  }
  // Creates the folders on the way and replaces a file that is already there, which lets a test
  // break one file of the clean tree. Binary mode keeps the line ends as given.
  void Write(const std::string& path, const std::string& text) const {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << text;
  }
  // Each violation as "FILE:LINE: rule".
  std::vector<std::string> Check() const {
    LayerRules rules;
    std::vector<std::string> errors;
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on the empty list of a good parse.
    EXPECT_TRUE(LayerRules::Parse("layers.txt", rulesText, rules, errors)) << errors.front();
    std::vector<std::string> found;
    for (const auto& v : Checker(root, rules).CheckTree()) found.push_back(v.ToString());
    return found;
  }
};

// Some includes here name headers the tree does not hold, such as indicators/TopIcons.h, and still
// pass: the check goes by the path and does not need the file to exist.
TEST(LayerCheck, ACleanTreePasses) {
  Tree tree(kCleanTree);
  EXPECT_EQ(tree.Check(), std::vector<std::string>{});
}

// Each case adds one file to a clean tree and compares the full list of reports, so a missing
// report, an extra one or a change of wording fails it.
TEST(LayerCheck, EveryIncludeThatGoesTheWrongWayIsReportedWithFileLineAndRule) {
  struct Case {
    const char* what;
    std::string file;
    std::string text;
    std::vector<std::string> found;
  };
  // Shared by the cases where the engine reaches up into spa/, however the include is spelled. The
  // spelling itself stays in the report, in front of this text.
  const std::string engineAbove = "engine/ is in layer engine, which may not include spa/ of layer game above it";
  const std::vector<Case> cases = {
      {"the engine includes a game header", "engine/core/Scene.h",
       "#pragma once\n#include <vector>\n#include \"spa/Selection.h\"\n",
       {"engine/core/Scene.h:3: #include \"spa/Selection.h\": " + engineAbove}},
      {"a game folder includes the window library", "spa/Window.cpp", "#include <string>\n#include <SDL2/SDL.h>\n",
       {"spa/Window.cpp:2: #include <SDL2/SDL.h>: a platform header; only layer app may include one, and spa/ is "
        "in layer game"}},
      {"the same header quoted, as SDL's own examples write it", "indicators/Glow.h", "#include \"SDL.h\"\n",
       {"indicators/Glow.h:1: #include \"SDL.h\": a platform header; only layer app may include one, and "
        "indicators/ is in layer game"}},
      {"the content includes GL, the engine ImGui", "content/Draw.cpp", "#include <GL/gl.h>\n",
       {"content/Draw.cpp:1: #include <GL/gl.h>: a platform header; only layer app may include one, and content/ "
        "is in layer content"}},
      {"round the include root, next to the including file", "engine/core/Sneaky.cpp",
       "#include \"../../spa/Selection.h\"\n",
       {"engine/core/Sneaky.cpp:1: #include \"../../spa/Selection.h\": " + engineAbove}},
      {"round the include root, in angle brackets", "engine/core/Angle.h", "#include <spa/Selection.h>\n",
       {"engine/core/Angle.h:1: #include <spa/Selection.h>: " + engineAbove}},
      {"a spaced-out directive", "engine/core/Spaced.h", "# include \"spa/Selection.h\"\n",
       {"engine/core/Spaced.h:1: #include \"spa/Selection.h\": " + engineAbove}},
      {"the content includes the front end", "content/Boot.cpp", "\n#include \"app/WindowLoop.h\"\n",
       {"content/Boot.cpp:2: #include \"app/WindowLoop.h\": content/ is in layer content, which may not include "
        "app/ of layer app above it"}},
      {"a game folder includes the content", "spa/Level.cpp", "#include \"content/SceneAssembly.h\"\n",
       {"spa/Level.cpp:1: #include \"content/SceneAssembly.h\": spa/ is in layer game, which may not include "
        "content/ of layer content above it"}},
      {"a game folder includes one its uses line does not name", "spa/Queue.cpp",
       "#include \"treatment/IconsInfo.h\"\n#include \"indicators/TopIcons.h\"\n",
       {"spa/Queue.cpp:2: #include \"indicators/TopIcons.h\": spa/ may not include indicators/ (layers.txt: \"uses "
        "spa: treatment utility\")"}},
      {"a game folder without a uses line includes another", "treatment/Kind.h", "#include \"utility/StringCache.h\"\n",
       {"treatment/Kind.h:1: #include \"utility/StringCache.h\": treatment/ may include no other folder of layer "
        "game (layers.txt has no \"uses treatment:\" line)"}},
      {"a quoted include out of the source tree", "spa/Out.h", "#include \"../../outside.h\"\n",
       {"spa/Out.h:1: #include \"../../outside.h\": leads out of the source tree"}},
      {"a commented-out include and one in a string are no includes", "engine/core/Old.cpp",
       "// #include \"spa/Selection.h\"\n/*\n#include \"spa/Selection.h\"\n*/\nauto s = \"#include <SDL.h>\";\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh tree for each case, so the wrong file of one case is not reported again in the next.
    Tree tree(kCleanTree);
    tree.Write(c.file, c.text);
    // From spa/Out.h the path ../../outside.h climbs out of spa and then out of src, and ends at
    // this file. It really exists, so the report must come from leaving the tree and not from a
    // header that cannot be found.
    tree.Write("../outside.h", "#pragma once\n");  // next to the tree's root
    EXPECT_EQ(tree.Check(), c.found);
  }
}

// The engine's rooms are folder entries of their own: a file belongs to the
// deepest entry that holds it, and rooms of one layer keep to their uses lines.
TEST(LayerCheck, SubfoldersAreEntriesOfTheirOwn) {
  // engine/world stands first on its line and has no uses line, so it may include no other room.
  // The other three name only rooms listed before them.
  const std::string rules =
      "layer engine: engine/world engine/core engine/ui engine/input\n"
      "layer game: spa\n"
      "uses engine/core: engine/world\n"
      "uses engine/ui: engine/core\n"
      "uses engine/input: engine/ui engine/core\n";
  // engine/core/deep is not an entry, so Slot.h belongs to engine/core and its ../Scene.h stays
  // within one folder. spa is in the layer above and may include engine rooms without a uses line.
  Tree tree({{"engine/world/World.h", "#pragma once\n"},
             {"engine/world/World.cpp", "#include \"World.h\"\n#include \"engine/core/Scene.h\"\n"},
             {"engine/core/Scene.h", "#pragma once\n#include \"engine/world/World.h\"\n"},
             {"engine/core/deep/Slot.h", "#pragma once\n#include \"../Scene.h\"\n"},
             {"engine/ui/Button.cpp", "#include \"engine/core/Scene.h\"\n#include \"engine/input/Input.h\"\n"},
             {"engine/input/Input.h", "#pragma once\n#include \"engine/ui/Button.h\"\n"},
             {"engine/ui/Button.h", "#pragma once\n"},
             {"spa/Game.cpp", "#include \"engine/input/Input.h\"\n#include \"engine/core/deep/Slot.h\"\n"}},
            rules);
  // The two reports are compared as a list, so their order counts too: engine/ui/Button.cpp comes
  // before engine/world/World.cpp.
  EXPECT_EQ(tree.Check(),
            (std::vector<std::string>{
                "engine/ui/Button.cpp:2: #include \"engine/input/Input.h\": engine/ui/ may not include engine/input/ "
                "(layers.txt: \"uses engine/ui: engine/core\")",
                "engine/world/World.cpp:2: #include \"engine/core/Scene.h\": engine/world/ may include no other "
                "folder of layer engine (layers.txt has no \"uses engine/world:\" line)"}));
}

TEST(LayerCheck, TheBuiltToolFailsNamingEachFileAndLineAndPassesACleanTree) {
  const char* bin = std::getenv("SPA_BIN_DIR");
  // The path below is built from this pointer, so a null one has to end the test here. The
  // binary's main sets the variable when the caller has not.
  ASSERT_NE(bin, nullptr);
  const fs::path tool = fs::path(bin) / "spa-layer-check";

  Tree clean(kCleanTree);
  spa_test::ChildProcess passing(tool, {clean.root.string()});
  const spa_test::ChildResult ok = passing.Wait(std::chrono::seconds(60));
  // The exit code is read only after a normal exit has been established.
  ASSERT_TRUE(ok.exited);
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  // The clean tree holds nine source files, but tests/EngineTest.cpp lies in no layer and is not
  // counted, which leaves eight.
  EXPECT_NE(ok.out.find("8 files keep to the layers"), std::string::npos) << ok.out;

  Tree broken(kCleanTree);
  broken.Write("engine/core/Scene.cpp", "#include \"engine/core/Component.h\"\n#include \"spa/Selection.h\"\n");
  broken.Write("spa/Selection.cpp", "#include \"spa/Selection.h\"\n\n#include <SDL2/SDL.h>\n");
  spa_test::ChildProcess failing(tool, {"--quiet", broken.root.string()});
  const spa_test::ChildResult bad = failing.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(bad.exited);
  EXPECT_EQ(bad.exitCode, 1);
  // The tool prints the path with the tree's root in front, unlike the reports compared in the
  // tests above, which start at the folder of the layer.
  EXPECT_NE(bad.err.find((broken.root / "engine/core/Scene.cpp").string() + ":2: #include \"spa/Selection.h\""),
            std::string::npos)
      << bad.err;
  EXPECT_NE(bad.err.find((broken.root / "spa/Selection.cpp").string() + ":3: #include <SDL2/SDL.h>"),
            std::string::npos)
      << bad.err;
  EXPECT_NE(bad.err.find("2 include(s) break the layers"), std::string::npos) << bad.err;
  // With --quiet nothing goes to standard output, while the violations and their count still reach
  // the error stream.
  EXPECT_EQ(bad.out, "") << "quiet";
}

}  // namespace
