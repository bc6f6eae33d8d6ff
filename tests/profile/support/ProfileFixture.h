/*
 * Points the engine's persistent data path at a scratch directory before the test body runs, and
 * offers helpers to plant and inspect the save in its Data folder. ReadSave and WriteSave go
 * through the profile's serializer, while the byte helpers show the file exactly as it lies on
 * disk. The triggers push engine events or run a dispatcher phase, so tests control frames and
 * saves by hand.
 */
#pragma once
// A data directory of its own for each profile test, and the save file's
// bytes on disk, read and written directly, not through the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/runtime/Dispatcher.h"
#include "profile/BinaryRecordSerializer.h"
#include "profile/PlayerData.h"
#include "profile/SaveFile.h"
#include "support/ScratchDir.h"

namespace TestSupport {

class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(root_.path().string());
  }

  const std::filesystem::path& Root() const { return root_.path(); }
  std::filesystem::path DataDir() const { return root_.path() / "Data"; }
  std::filesystem::path SavePath() const { return DataDir() / "PlayerData.dat"; }

  void WriteBytes(const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::create_directories(DataDir());
    // The stream is a temporary, so it is flushed and closed when the statement ends and the bytes
    // can be read right after.
    std::ofstream(SavePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteSave(const Profile::PlayerData& d) const { WriteBytes(Profile::BinaryRecordSerializer{}.Serialize(d)); }

  // A missing file gives an empty vector, not an error, so callers check the size or existence.
  static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::uint8_t> ReadBytes() const { return ReadBytes(SavePath()); }
  Profile::PlayerData ReadSave() const {
    Profile::PlayerData d;
    const std::string error = Profile::SaveFile::Load(SavePath().string(), Profile::BinaryRecordSerializer{}, d);
    EXPECT_EQ(error, "");
    return d;
  }
  // Counts direct children, directories included, and throws if the Data folder does not exist.
  std::size_t EntriesInDataDir() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(DataDir()), std::filesystem::directory_iterator()));
  }

  static void NextFrame() { engine::Dispatcher::Run(engine::DispatchPhase::Frame); }
  static void LatePhase() { engine::Dispatcher::Run(engine::DispatchPhase::Late); }
  static void LoseFocus() { engine::Application::FocusChanged().OnNext(false); }
  static void Pause() { engine::Application::PauseChanged().OnNext(true); }

 private:
  spa_test::ScratchDir root_;
};

}  // namespace TestSupport
