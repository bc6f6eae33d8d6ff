// The test binary's entry point: fixes the environment every test relies on
// (where the built programs and the sources are, a silent audio driver)
// before any test runs, whoever starts the binary, and gives every test a
// fresh world of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/world/World.h"

namespace {

// A world made current when a test starts and destroyed when it ends, so no
// state of one test (registries, streams, records) reaches the next, even
// when several run in one process.
class WorldPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    world_ = std::make_unique<engine::World>();
    engine::World::MakeCurrent(world_.get());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    world_.reset();  // current while it goes, then none
    engine::World::MakeCurrent(nullptr);
  }

 private:
  std::unique_ptr<engine::World> world_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SPA_BIN_DIR", SPA_TEST_BIN_DIR, 0);
  setenv("SPA_SOURCE_DIR", SPA_TEST_SOURCE_DIR, 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new WorldPerTest);  // owned by gtest
  return RUN_ALL_TESTS();
}
