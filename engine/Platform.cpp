// Platform: forwards to SDL unless a test has installed its own backend.
#include "engine/Platform.h"

namespace platform {
namespace {

// The installed test backend; while it is null, each forwarding call below goes straight to the
// SDL function of the same job.
Backend* currentBackend = nullptr;
Observer* currentObserver = nullptr;
// Set by the program's entry just before the menu loop and cleared before the game is deleted.
CGame* currentGame = nullptr;

}  // namespace

int pollEvent(SDL_Event* event) {
  return currentBackend ? currentBackend->pollEvent(event) : SDL_PollEvent(event);
}

Uint8* getKeyState(int* numKeys) {
  return currentBackend ? currentBackend->getKeyState(numKeys) : SDL_GetKeyState(numKeys);
}

Uint32 getTicks() { return currentBackend ? currentBackend->getTicks() : SDL_GetTicks(); }

void delay(Uint32 ms) {
  if (currentBackend)
    currentBackend->delay(ms);
  else
    SDL_Delay(ms);
}

void swapBuffers() {
  if (currentBackend)
    currentBackend->swapBuffers();
  else
    SDL_GL_SwapBuffers();
}

// Only the pointer is kept and nothing here deletes it, so the caller must keep the backend alive
// while it is installed.
void setBackend(Backend* backend) { currentBackend = backend; }
Backend* backend() { return currentBackend; }

Observer* observer() { return currentObserver; }
void setObserver(Observer* observer) { currentObserver = observer; }

CGame* runningGame() { return currentGame; }
void setRunningGame(CGame* game) { currentGame = game; }

}  // namespace platform
