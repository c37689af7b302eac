// Test support: brings up SDL's video subsystem on the X display, for the programs that open
// a GL window.
#pragma once

#include <SDL.h>

namespace cryotest {

// Brings up the video subsystem with the X11 driver, in one attempt; whether it is up.
bool connectDisplay();

}  // namespace cryotest
