// The test binary's entry point: fixes the environment every test relies on
// (where the built programs and the sources are, a silent audio driver)
// before any test runs, whoever starts the binary, and gives every test a
// fresh world of its own, so no test sees what an earlier one left behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/world/World.h"

namespace {

class FreshWorldPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    world_ = std::make_unique<engine::World>();
    previous_ = engine::World::MakeCurrent(world_.get());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // Destroyed while current, so the scene's hooks find it.
    world_.reset();
    engine::World::MakeCurrent(previous_);
  }

 private:
  std::unique_ptr<engine::World> world_;
  engine::World* previous_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SPA_BIN_DIR", SPA_TEST_BIN_DIR, 0);
  setenv("SPA_SOURCE_DIR", SPA_TEST_SOURCE_DIR, 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorldPerTest);
  return RUN_ALL_TESTS();
}
