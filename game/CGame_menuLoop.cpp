// CGame::menuLoop: stand-in until the main menu is built. Shows an empty window until a window
// close or Escape.
#include <cstdio>

#include "engine/CGame.h"
#include "engine/Platform.h"

void CGame::menuLoop() {
  std::puts("Entering menu loop");
  bool quit = false;
  while (!quit) {
    while (platform::pollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) quit = true;
    }
    clearScreen();
    platform::swapBuffers();
    platform::delay(10);
  }
}
