// Test support: bringing up SDL's video subsystem on the X display.
#include "tests/support/DisplayConnection.h"

#include <cstdlib>

namespace cryotest {

bool connectDisplay(int attempts, Uint32 waitMs) {
  // Only the X11 driver gives a GL window. Left to choose, SDL passes a display that turns it
  // away over for the next driver it has, a text-mode one, and reports success: a retry would
  // then never reach the display again, and the game's window would fail for want of OpenGL.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  for (int attempt = 0; attempt < attempts; attempt++) {
    if (attempt > 0) SDL_Delay(waitMs);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  return false;
}

}  // namespace cryotest
