// Every program of the 3D pass, in every variant the renderer builds, as the
// driver of a desktop GL 3.3 context and of an OpenGL ES 3.0 one would get
// it: glslang's reference compiler compiles both stages and links them (an
// ES link also refuses a uniform whose precision differs between stages).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "app/render/SceneShaders.h"
#include "app/render/ShaderDialect.h"

namespace {

namespace fs = std::filesystem;
using namespace App;

struct Program {
  std::string name;
  std::string vertex;
  std::string fragment;
};

// The programs SceneRenderer::Create builds.
std::vector<Program> ScenePrograms() {
  std::vector<Program> programs;
  const std::pair<const char*, const char*> skins[] = {
      {"static", SceneShaders::kStatic}, {"rigid-skin", SceneShaders::kRigidSkin}, {"blended-skin", SceneShaders::kBlendedSkin}};
  const std::pair<const char*, const char*> looks[] = {{"matte", SceneShaders::kMatte}, {"glossy", SceneShaders::kGlossy}};
  for (const auto& [skinName, skin] : skins) {
    for (const auto& [lookName, look] : looks) {
      programs.push_back({std::string(skinName) + "-" + lookName, SceneShaders::LitVertex(skin, look),
                          SceneShaders::LitFragment(look)});
    }
  }
  programs.push_back({"tiles", SceneShaders::LitVertex(SceneShaders::kStatic, SceneShaders::kTiles),
                      SceneShaders::LitFragment(SceneShaders::kTiles)});
  programs.push_back({"planks", SceneShaders::LitVertex(SceneShaders::kStatic, SceneShaders::kPlanks),
                      SceneShaders::LitFragment(SceneShaders::kPlanks)});
  programs.push_back({"shadow", SceneShaders::kShadowVertex, SceneShaders::kShadowFragment});
  programs.push_back({"background", SceneShaders::kBackgroundVertex, SceneShaders::kBackgroundFragment});
  return programs;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

TEST(ShaderDialect, EverySceneProgramCompilesAndLinksAsDesktopGlsl330AndAsGlslEs300) {
  spa_test::ScratchDir scratch;
  const std::pair<const char*, const char*> dialects[] = {{"desktop", ShaderDialect::kDesktop}, {"es", ShaderDialect::kEs}};
  const std::vector<Program> programs = ScenePrograms();
  ASSERT_EQ(programs.size(), 10u);
  for (const auto& [dialectName, prefix] : dialects) {
    for (const Program& program : programs) {
      const fs::path vertex = scratch.path() / (program.name + "-" + dialectName + ".vert");
      const fs::path fragment = scratch.path() / (program.name + "-" + dialectName + ".frag");
      Write(vertex, prefix + program.vertex);
      Write(fragment, prefix + program.fragment);
      spa_test::ChildProcess glslang("/usr/bin/glslangValidator", {"-l", vertex.string(), fragment.string()});
      ASSERT_TRUE(glslang.started()) << "glslangValidator (glslang-tools) is not installed";
      const auto result = glslang.Wait(std::chrono::seconds(30));
      EXPECT_EQ(result.exitCode, 0) << dialectName << " " << program.name << ":\n" << result.out << result.err;
    }
  }
}

// The check itself: a source that uses what only desktop GLSL has is refused
// as ES, so the test above would see a shader that drifts out of the subset.
TEST(ShaderDialect, GlslangRefusesADesktopOnlyBuiltInUnderTheEsPrefix) {
  spa_test::ScratchDir scratch;
  const std::string source = "out vec4 fragColor;\nvoid main() { fragColor = vec4(gl_ClipDistance[0]); }\n";
  for (const auto& [prefix, good] : {std::pair{ShaderDialect::kDesktop, true}, std::pair{ShaderDialect::kEs, false}}) {
    const fs::path file = scratch.path() / (good ? "desktop.frag" : "es.frag");
    Write(file, prefix + source);
    spa_test::ChildProcess glslang("/usr/bin/glslangValidator", {file.string()});
    ASSERT_TRUE(glslang.started());
    const auto result = glslang.Wait(std::chrono::seconds(30));
    EXPECT_EQ(result.exitCode == 0, good) << prefix << result.out;
  }
}

}  // namespace
