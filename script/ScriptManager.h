// ScriptManager: the game's holder of the one current script state (stand-in until the
// script host wrapper is built).
#pragma once

class ScriptManager {
 public:
  ScriptManager();
};
