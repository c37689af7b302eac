// SDL_main: the program's entry. Runs the main menu until it returns, then ends with 0.
#include <cstdio>

#include "engine/CGame.h"
#include "engine/Platform.h"

int SDL_main(int /*argc*/, char** /*argv*/) {
  // Line by line even when standard output goes to a file or a pipe, where it would otherwise
  // be written in blocks: a game that is killed or crashes keeps every message it printed,
  // and a log followed while the game runs shows each one at once.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  CGame* game = new CGame(CGame::kScreenWidth, CGame::kScreenHeight);
  platform::setRunningGame(game);
  std::puts("Passing to menu loop");
  game->menuLoop();
  platform::setRunningGame(nullptr);
  delete game;
  // Shut SDL down here, while the GL driver is still whole: at exit the driver's own static
  // data may be destroyed before the exit handler closes the window, and closing it then
  // crashes inside the driver.
  SDL_Quit();
  return 0;
}
