// Test support: connects to the X display once, before any case of a test program runs, and
// shuts SDL down after the last one.
//
// Under a loaded machine the virtual X server now and then refuses a new connection for a
// moment. The game object ends the process when it cannot open the display, so each program
// makes its connection here, retrying for a while, and keeps it: the game's own start-up then
// finds the video subsystem already up and opens no second connection. The connection is made
// with the X11 driver only, since another driver's success would end the retrying early.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/DisplayConnection.h"

namespace {

constexpr int kAttempts = 40;
constexpr Uint32 kWaitMs = 250;

class DisplayReady : public ::testing::Environment {
 public:
  void SetUp() override {
    if (cryotest::connectDisplay(kAttempts, kWaitMs)) return;
    std::fprintf(stderr, "DisplayReady: no display after %d attempts: %s\n", kAttempts,
                 SDL_GetError());
  }
  // Closing the window before the process exits keeps the GL driver's own exit handlers from
  // running first and leaving the window to be closed on freed driver data.
  void TearDown() override { SDL_Quit(); }
};

::testing::Environment* const displayReady =
    ::testing::AddGlobalTestEnvironment(new DisplayReady);

}  // namespace
