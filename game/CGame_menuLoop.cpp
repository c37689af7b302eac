// CGame::menuLoop: stand-in until the main menu is built. Shows an empty window until a window
// close or Escape.
#include <cstdio>

#include "engine/CGame.h"
#include "engine/Platform.h"

#include <GL/gl.h>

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

void CGame::clearScreen() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
