// FrameClock: the start of the game loop's current frame.
#include "game/FrameClock.h"

#include "engine/Platform.h"

namespace {
Uint32 frameStart = 0;
}  // namespace

namespace frameclock {

void restart() { frameStart = platform::getTicks(); }
Uint32 startTicks() { return frameStart; }

}  // namespace frameclock
