// Test support: bringing up SDL's video subsystem on the X display.
#include "tests/support/DisplayConnection.h"

#include <cstdlib>

namespace cryotest {

bool connectDisplay() {
  // Only the X11 driver gives a GL window. Left to choose, SDL passes a display that turns it
  // away over for the next driver it has, a text-mode one, and reports success: the fault
  // would then show only later, as a window that fails for want of OpenGL. The setting stays
  // for the whole process, so the game's own start-up uses the X11 driver too.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace cryotest
