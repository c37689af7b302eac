// Bringing up SDL's video on the X display: a display that turns the connection away leaves
// video down, a display that is there comes up with the X11 driver, and it takes a program that
// connects right after its last client left.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/DisplayConnection.h"

namespace {

// No X server listens on this display, so each connection is turned away at once.
constexpr const char* kNoDisplay = ":4747";

// Connections made in a row, each closed before the next, with no other client on the display.
// An X server that resets when its last client leaves turns away a client that connects during
// the reset, and SDL leaves the display once even while it connects (it opens and closes it to
// see that it is there): at this count such a server refuses one nearly every run.
constexpr int kConnectionsInARow = 100;

TEST(DisplayConnection, ADisplayThatTurnsTheConnectionAwayLeavesVideoDown) {
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  setenv("DISPLAY", kNoDisplay, 1);
  const bool connected = cryotest::connectDisplay();
  const Uint32 videoUp = SDL_WasInit(SDL_INIT_VIDEO);
  SDL_Quit();
  setenv("DISPLAY", kept.c_str(), 1);
  EXPECT_FALSE(connected);
  EXPECT_EQ(videoUp, 0u) << "no driver but the X display's may take its place";
}

TEST(DisplayConnection, TheDisplayComesUpWithTheX11Driver) {
  ASSERT_TRUE(cryotest::connectDisplay()) << SDL_GetError();
  char driver[32] = "";
  SDL_VideoDriverName(driver, sizeof driver);
  SDL_Quit();
  EXPECT_STREQ(driver, "x11");
}

TEST(DisplayConnection, EachConnectionComesUpRightAfterTheLastClientLeft) {
  for (int connection = 1; connection <= kConnectionsInARow; connection++) {
    const bool connected = cryotest::connectDisplay();
    const std::string error = SDL_GetError();
    SDL_Quit();
    ASSERT_TRUE(connected) << "connection " << connection << " of " << kConnectionsInARow
                           << " was turned away (" << error
                           << "): the X server resets when its last client leaves; start it "
                              "with -noreset";
  }
}

}  // namespace
