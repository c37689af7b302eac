// Test support: connects to the X display once, before any case of a test program runs, and
// shuts SDL down after the last one.
//
// The connection is made with the X11 driver only, so that a display that turns it away is
// reported here by name instead of being replaced by a text-mode driver. It is held for the
// whole program: a game made later finds video up and draws through it, and SDL_Quit closes it
// after the last case, before the process exits.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/DisplayConnection.h"

namespace {

class DisplayReady : public ::testing::Environment {
 public:
  void SetUp() override {
    if (cryotest::connectDisplay()) return;
    std::fprintf(stderr, "DisplayReady: no X display: %s\n", SDL_GetError());
  }
  // Closing the window before the process exits keeps the GL driver's own exit handlers from
  // running first and leaving the window to be closed on freed driver data.
  void TearDown() override { SDL_Quit(); }
};

::testing::Environment* const displayReady =
    ::testing::AddGlobalTestEnvironment(new DisplayReady);

}  // namespace
