// Bringing up SDL's video on the X display: a display that turns the connection away leaves
// video down, so that the next attempt goes to the display again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/DisplayConnection.h"

namespace {

// No X server listens on this display, so each connection is turned away at once.
constexpr const char* kNoDisplay = ":4747";

TEST(DisplayConnection, ADisplayThatTurnsTheConnectionAwayLeavesVideoDown) {
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  setenv("DISPLAY", kNoDisplay, 1);
  const bool connected = cryotest::connectDisplay(2, 0);
  const Uint32 videoUp = SDL_WasInit(SDL_INIT_VIDEO);
  SDL_Quit();
  setenv("DISPLAY", kept.c_str(), 1);
  EXPECT_FALSE(connected);
  EXPECT_EQ(videoUp, 0u) << "no driver but the X display's may take its place";
}

TEST(DisplayConnection, TheDisplayComesUpWithTheX11Driver) {
  ASSERT_TRUE(cryotest::connectDisplay(40, 250)) << SDL_GetError();
  char driver[32] = "";
  SDL_VideoDriverName(driver, sizeof driver);
  SDL_Quit();
  EXPECT_STREQ(driver, "x11");
}

}  // namespace
