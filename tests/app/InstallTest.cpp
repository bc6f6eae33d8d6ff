// The game as a player gets it: `cmake --install` into a prefix, the prefix
// moved elsewhere, and the game started from there with its content found
// beside its own executable, never in the source tree it was built from.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBuildDir = fs::path(SPA_TEST_BIN_DIR).parent_path();

spa_test::ChildResult RunProgram(const fs::path& program, const std::vector<std::string>& args,
                          const fs::path& workingDir = {}) {
  spa_test::ChildProcess child(program, args, {}, {}, workingDir);
  EXPECT_TRUE(child.started()) << program;
  return child.Wait(std::chrono::seconds(120));
}

// Installs the build into `prefix` (stripped, as a package would ship it).
void Install(const fs::path& prefix) {
  const auto installed = RunProgram(SPA_TEST_CMAKE, {"--install", kBuildDir.string(), "--prefix", prefix.string(), "--strip"});
  ASSERT_TRUE(installed.exited) << installed.err;
  ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
}

TEST(InstalledGame, RunsFromAMovedPrefixInAnyWorkingDirectoryWithAllItsContent) {
  spa_test::ScratchDir scratch;
  const fs::path first = scratch.path() / "first";
  ASSERT_NO_FATAL_FAILURE(Install(first));
  const fs::path moved = scratch.path() / "elsewhere" / "spa";
  fs::create_directories(moved.parent_path());
  fs::rename(first, moved);
  const fs::path game = moved / "bin" / "spa";

  // No path of the source tree's content is left in the shipped program to
  // fall back on (as a whole string: a sanitizer build names its source
  // files, content/Models.cpp and the like, in its reports).
  const std::string contentDir = std::string(SPA_TEST_SOURCE_DIR) + "/content";
  EXPECT_EQ(spa_test::ReadWhole(game).find(contentDir + '\0'), std::string::npos);

  const fs::path data = scratch.path() / "data";
  const auto played = RunProgram(game, {"--headless", "--frames", "60", "--mute", "--data-dir", data.string()}, "/");
  ASSERT_TRUE(played.exited) << played.err;
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_NE(played.out.find("stopped after 60 frames"), std::string::npos) << played.out;
  EXPECT_TRUE(fs::exists(data / "Data" / "PlayerData.dat"));
  // Models and sound events are found: a missing one is logged, never fatal.
  EXPECT_EQ(played.err.find("not found"), std::string::npos) << played.err;
  EXPECT_EQ(played.err.find("cannot be read"), std::string::npos) << played.err;

  const auto version = RunProgram(game, {"--version"}, "/");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("spa ", 0), 0u) << version.out;

  // An install that lost its levels says where it looked, and stops.
  fs::remove_all(moved / "share" / "spa" / "levels");
  const auto broken = RunProgram(game, {"--headless", "--frames", "1", "--data-dir", data.string()}, "/");
  EXPECT_EQ(broken.exitCode, 1) << broken.err;
  EXPECT_NE(broken.err.find((moved / "share" / "spa" / "levels").string() + ": no level files"), std::string::npos)
      << broken.err;
}

// The menu entry, the icon and the software centres' metadata, as the
// freedesktop tools read them.
TEST(InstalledGame, MenuEntryIconsAndMetadataPassTheirValidators) {
  spa_test::ScratchDir scratch;
  ASSERT_NO_FATAL_FAILURE(Install(scratch.path()));
  const fs::path share = scratch.path() / "share";
  const auto entry = RunProgram("/usr/bin/desktop-file-validate", {(share / "applications" / "com.spastudio.spa.desktop").string()});
  EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
  EXPECT_EQ(entry.out + entry.err, "");
  const auto metadata = RunProgram("/usr/bin/appstreamcli", {"validate", "--no-net", "--pedantic",
                                                      (share / "metainfo" / "com.spastudio.spa.metainfo.xml").string()});
  EXPECT_EQ(metadata.exitCode, 0) << metadata.out << metadata.err;
  // The entry's Icon= name, in every size a menu asks for.
  for (const char* size : {"16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
    EXPECT_TRUE(fs::is_regular_file(share / "icons" / "hicolor" / size / "apps" / "com.spastudio.spa.png")) << size;
  }
}

// The Debian package, made by CPack from the same install: lintian finds no
// error in it, and it depends on the libraries the programs link.
TEST(DebianPackage, LintianFindsNoErrorAndTheLinkedLibrariesAreItsDependencies) {
  spa_test::ScratchDir scratch;
  const auto made = RunProgram(SPA_TEST_CPACK, {"-G", "DEB", "--config", (kBuildDir / "CPackConfig.cmake").string(),
                                                "-B", scratch.path().string()});
  ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(scratch.path())) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_FALSE(deb.empty()) << made.out;
  EXPECT_EQ(deb.filename().string().rfind("spa_", 0), 0u) << deb;

  const auto lint = RunProgram("/usr/bin/lintian", {deb.string()});
  EXPECT_EQ(lint.exitCode, 0) << lint.out << lint.err;
  EXPECT_EQ(lint.out.find("E: "), std::string::npos) << lint.out;

  const auto depends = RunProgram("/usr/bin/dpkg-deb", {"--field", deb.string(), "Depends"});
  ASSERT_EQ(depends.exitCode, 0) << depends.err;
  for (const char* package : {"libsdl2-2.0-0", "libopenal1", "libepoxy0", "libfreetype6", "libc6",
                              "fonts-dejavu-core"}) {
    EXPECT_NE(depends.out.find(package), std::string::npos) << package << " missing from: " << depends.out;
  }
  // Recast/Detour are built into the game with its own floating-point
  // settings; Debian's shared build would bring back the arm64 difference.
  EXPECT_EQ(depends.out.find("librecast"), std::string::npos) << depends.out;
  // One name and address for the studio throughout what ships: the package's
  // fields, its copyright file and its metadata are made from one setting,
  // with nothing left unfilled.
  const fs::path unpacked = scratch.path() / "unpacked";
  ASSERT_EQ(RunProgram("/usr/bin/dpkg-deb", {"-x", deb.string(), unpacked.string()}).exitCode, 0);
  const auto field = [&](const char* name) {
    std::string value = RunProgram("/usr/bin/dpkg-deb", {"--field", deb.string(), name}).out;
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
    return value;
  };
  const std::string copyright = spa_test::ReadWhole(unpacked / "usr/share/doc/spa/copyright");
  const std::string metainfo = spa_test::ReadWhole(unpacked / "usr/share/metainfo/com.spastudio.spa.metainfo.xml");
  const std::string maintainer = field("Maintainer");
  const std::string homepage = field("Homepage");
  ASSERT_FALSE(maintainer.empty());
  EXPECT_NE(copyright.find("Upstream-Contact: " + maintainer + "\n"), std::string::npos) << copyright.substr(0, 300);
  EXPECT_NE(metainfo.find("<url type=\"homepage\">" + homepage + "</url>"), std::string::npos) << homepage;
  EXPECT_NE(metainfo.find(homepage + "/screenshots/"), std::string::npos);
  for (const std::string* text : {&copyright, &metainfo}) EXPECT_EQ(text->find("@SPA_"), std::string::npos);

  const auto files = RunProgram("/usr/bin/dpkg-deb", {"--contents", deb.string()});
  for (const char* file : {"./usr/bin/spa\n", "./usr/share/spa/levels/01-morning-dew.json",
                           "./usr/share/applications/com.spastudio.spa.desktop", "./usr/share/doc/spa/copyright"}) {
    EXPECT_NE(files.out.find(file), std::string::npos) << file;
  }
}

}  // namespace
