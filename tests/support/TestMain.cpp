// The test binary's entry point: fixes the environment every test relies on
// (where the built programs and the sources are, a silent audio driver)
// before any test runs, whoever starts the binary.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SPA_BIN_DIR", SPA_TEST_BIN_DIR, 0);
  setenv("SPA_SOURCE_DIR", SPA_TEST_SOURCE_DIR, 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
