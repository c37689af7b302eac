// CGame::runScript: stand-in until scripts can drive the game. A script run does nothing yet;
// the real run resets the script state, registers the host functions and runs the file.
#include "engine/CGame.h"

void CGame::runScript(const char* /*file*/) {}
