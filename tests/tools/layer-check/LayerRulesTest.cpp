// Reading layers.txt: what a good file declares, and every way a file can
// say something that would not keep the layers apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/layer-check/LayerRules.h"

using LayerCheck::LayerRules;

namespace {

// Parses layer rules from text and checks both what a good file declares and how a bad one is
// refused. The good text is read once, and the resulting layers, uses and platform prefixes are
// queried. The bad texts are each parsed into fresh rules, and the first error is compared in
// full, line number included. Parse reports failure through its return value and the list of
// errors together, so the tests look at both.
const std::string kGood = R"(# comment
layer engine: engine
layer game: data treatment spa flow
layer app: app

uses spa: data treatment
uses flow: spa
platform app: SDL GL/
)";

TEST(LayerRules, AGoodFileDeclaresLayersUsesAndPlatformHeaders) {
  LayerRules rules;
  std::vector<std::string> errors;
  ASSERT_TRUE(LayerRules::Parse("layers.txt", kGood, rules, errors)) << errors.front();
  // Fatal, because the next line indexes into the list and would read past the end of a shorter
  // one.
  ASSERT_EQ(rules.layers.size(), 3u);
  EXPECT_EQ(rules.layers[1].name, "game");
  // A layer's number is its place in the file, counted from 0 at the bottom, so a larger number
  // means a higher layer. A folder that no layer lists gets -1.
  EXPECT_EQ(rules.LayerOf("engine"), 0);
  EXPECT_EQ(rules.LayerOf("flow"), 1);
  EXPECT_EQ(rules.LayerOf("app"), 2);
  EXPECT_EQ(rules.LayerOf("tests"), -1);
  EXPECT_EQ(rules.uses.at("spa"), (std::set<std::string>{"data", "treatment"}));
  // A folder without a uses line has no entry at all, rather than an empty set, so a reader of the
  // map has to allow for a missing key.
  EXPECT_EQ(rules.uses.count("data"), 0u);
  EXPECT_EQ(rules.platformLayer, "app");
  // SDL is given without a slash and matches by its first letters, so it covers the folder SDL2 as
  // well.
  EXPECT_TRUE(rules.IsPlatformHeader("SDL2/SDL.h"));
  EXPECT_TRUE(rules.IsPlatformHeader("GL/gl.h"));
  EXPECT_FALSE(rules.IsPlatformHeader("GlobalConstants.h")) << "a prefix with a slash names a folder";
}

TEST(LayerRules, AFileThatWouldNotKeepTheLayersApartIsRefusedWithItsLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // the first error, in full
  };
  const std::string layers = "layer engine: engine\nlayer game: data spa flow\n";
  const std::vector<Case> cases = {
      {"a circle through a use of a later folder", layers + "uses spa: data flow\nuses flow: spa\n",
       "l.txt:3: spa may use only folders listed before it on the line of layer game, not flow"},
      {"a use of its own folder", layers + "uses spa: spa\n",
       "l.txt:3: spa may use only folders listed before it on the line of layer game, not spa"},
      {"a use of another layer's folder", layers + "uses spa: engine\n",
       "l.txt:3: engine is not a folder of layer game (a folder uses only its own layer's folders; the layers "
       "below are always there)"},
      {"a use by a folder in no layer", layers + "uses tests: spa\n", "l.txt:3: folder tests is in no layer"},
      {"a folder in two layers", layers + "layer app: app spa\n", "l.txt:3: folder spa is in more than one place"},
      {"a folder inside another", layers + "layer app: engine/core\n",
       "l.txt:3: folder engine/core lies inside folder engine"},
      {"a layer declared twice", layers + "layer game: ui\n", "l.txt:3: layer game is declared twice"},
      {"uses declared twice", layers + "uses flow: data\nuses flow: spa\n", "l.txt:4: uses of flow are declared twice"},
      {"platform headers for no layer", layers + "platform app: SDL\n",
       "l.txt:4: platform headers are given to layer app, which is not declared"},
      {"an unknown word", layers + "allow spa: flow\n", "l.txt:3: unknown declaration \"allow\""},
      {"a line without a colon", layers + "layer app app\n",
       "l.txt:3: expected \"layer NAME: FOLDER...\", \"uses FOLDER: FOLDER...\" or \"platform LAYER: PREFIX...\""},
      {"no layers at all", "# nothing\n", "l.txt:2: no layers declared"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayerRules rules;
    std::vector<std::string> errors;
    EXPECT_FALSE(LayerRules::Parse("l.txt", c.text, rules, errors));
    // Fatal, so that front() below is not called on an empty list.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), c.error);
  }
}

}  // namespace
