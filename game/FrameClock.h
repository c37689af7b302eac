// FrameClock: the moment, in platform milliseconds, from which the game loop measures the time
// of its current frame.
//
// The game loop restarts it at the start of every frame and turns the milliseconds since then
// into frameDelta after the buffer swap. A modal screen reached from inside a play frame (the
// console, the death fade, a script's scrolling text) restarts it when it returns, so that the
// seconds spent there never reach movement, bullets and timers: the next frameDelta counts only
// what came after the screen closed.
#pragma once

#include <SDL.h>

namespace frameclock {

// Measures the current frame from now on.
void restart();
// The platform millisecond count of the last restart.
Uint32 startTicks();

}  // namespace frameclock
