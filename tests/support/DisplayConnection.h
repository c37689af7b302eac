// Test support: brings up SDL's video subsystem on the X display, for the programs that open
// a GL window.
#pragma once

#include <SDL.h>

namespace cryotest {

// Makes up to [attempts] tries, [waitMs] apart, to bring up the video subsystem; whether it is
// up afterwards.
bool connectDisplay(int attempts, Uint32 waitMs);

}  // namespace cryotest
