#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Headless by default; CI may still choose its own drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("TZ", "UTC", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
