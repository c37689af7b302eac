// CGame::consoleLoop: the modal cheat console. Its time never reaches the world: every frame
// of it leaves frameDelta at 0.
#include <string>

#include "engine/CGame.h"
#include "engine/Platform.h"
#include "resources/NolBitmapFont.h"

namespace {

// The scroll-back from the newest line up, then the line being typed at the bottom.
void drawConsole(CGame& game) {
  int lineHeight = game.smallFont->getLineHeight();
  int inputY = game.screenHeight - lineHeight;
  int k = 1;
  for (auto line = game.consoleLines.rbegin(); line != game.consoleLines.rend(); ++line, ++k)
    game.smallFont->print(*line, 0, inputY - k * lineHeight);
  game.smallFont->print(game.consoleInput, 0, inputY);
}

}  // namespace

void CGame::consoleLoop() {
  bool close = false;
  while (!close) {
    clearScreen();
    drawConsole(*this);
    // Every pending event is handled even when one of them closes the console.
    while (platform::pollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        close = true;
        continue;
      }
      if (event.type != SDL_KEYDOWN) continue;
      SDLKey key = event.key.keysym.sym;
      if (key >= SDLK_a && key <= SDLK_z) {
        consoleInput += static_cast<char>('a' + (key - SDLK_a));
      } else if (key == SDLK_SPACE) {
        consoleInput += ' ';
      } else if (key == SDLK_BACKSPACE) {
        if (!consoleInput.empty()) consoleInput.pop_back();
      } else if (key == SDLK_UP) {
        consoleInput = lastCommand;
      } else if (key == SDLK_RETURN) {
        consoleLines.push_back(">>>" + consoleInput);
        if (processConsole(consoleInput) < 0) close = true;
        lastCommand = consoleInput;
        consoleInput = "";
      } else if (key == SDLK_ESCAPE || key == SDLK_BACKQUOTE) {
        close = true;
      }
    }
    platform::delay(0);
    platform::swapBuffers();
    frameDelta = 0.0f;
  }
}
