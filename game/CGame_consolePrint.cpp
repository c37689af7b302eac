// CGame::consolePrint: adds one line to the console scroll-back, marked as the game's own.
#include <string>

#include "engine/CGame.h"

void CGame::consolePrint(std::string text) { consoleLines.push_back(">>>" + text); }
