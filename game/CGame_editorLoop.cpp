// CGame::editorLoop: an empty screen until Escape or a window close returns to the menu.
// Stand-in until the map editor is built.
#include "engine/CGame.h"
#include "engine/Platform.h"

void CGame::editorLoop() {
  while (!quitLoop) {
    clearScreen();
    platform::swapBuffers();
    platform::delay(0);
    while (platform::pollEvent(&event)) {
      if (event.type == SDL_QUIT) quitLoop = true;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) quitLoop = true;
    }
  }
}
