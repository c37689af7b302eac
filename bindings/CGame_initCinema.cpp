// CGame::initCinema: replaces the current cinema scene with a new one of [file], compiles its
// script and switches the game loop into cinema mode.
#include <string>

#include "bindings/CinemaScene.h"
#include "bindings/HostFunctions.h"
#include "engine/CGame.h"
#include "engine/Platform.h"
#include "script/ScriptManager.h"

void CGame::initCinema(const char* file) {
  const std::string name = file ? file : "";
  // A console command run by a script ("engineExec") must not replace the State under the
  // script: the scene becomes a request, which the script run starts once it has ended.
  if (bindings::insideEngineExec()) {
    cinemaRequested = true;
    cinemaFile = name;
    return;
  }
  // Keys pressed before the scene must not skip it.
  while (platform::pollEvent(&event)) {
  }
  delete cinemaScene;
  cinemaScene = new CinemaScene(name.c_str(), scriptManager);
  // The reset also drops whatever the old State waited on.
  scriptManager->reset();
  scriptEngineInterface();
  cinemaScene->scriptCinemaInterface(0.0f);
  cinemaScene->execScript();
  cinemaActive = true;
}
