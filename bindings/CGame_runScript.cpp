// CGame::runScript: runs one script file to its end inside the current frame, then starts the
// cinema scene the script asked for.
#include <string>

#include "engine/CGame.h"
#include "script/ScriptManager.h"

void CGame::runScript(const char* file) {
  // A copy: the caller's text may belong to something the script changes.
  const std::string path = file ? file : "";
  scriptManager->reset();
  scriptEngineInterface();
  scriptManager->execScript(path.c_str(), false);
  // The scene starts only now, so nothing replaces the State while the script runs. A script
  // that stopped early still gets the scene it asked for before it stopped.
  if (cinemaRequested) {
    const std::string scene = cinemaFile;
    initCinema(scene.c_str());
    cinemaRequested = false;
    cinemaFile = "";
  }
}
