// CGame::scriptEngineInterface: points the host globals at this game and registers the
// general host functions into the script manager's current State.
#include "bindings/HostFunctions.h"
#include "engine/CGame.h"

// Called right after every ScriptManager::reset, so a fresh State gets the functions and the
// globals always describe the game that runs the script.
void CGame::scriptEngineInterface() {
  bindings::publics = this;
  bindings::ourMap = map;
  bindings::sprites = sprites;
  bindings::sound = sounds;
  bindings::scriptFont = font;
  bindings::ourScreen = {screenWidth, screenHeight};
  bindings::ourCinema = {&cinemaRequested, &cinemaFile};
  bindings::TalkVarsStruct = {&talkText, &talkPortrait, &talkTimer, &talkShown};
  bindings::registerHostFunctions(scriptManager, bindings::GENERAL_HOST_FUNCTIONS,
                                  bindings::GENERAL_HOST_FUNCTION_COUNT);
}
