// ScriptManager: stand-in with no state.
#include "script/ScriptManager.h"

ScriptManager::ScriptManager() {}
