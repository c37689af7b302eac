// CGame::gameWon: the victory test of a story game.
#include "engine/CGame.h"

// Won when only the player is left and every corpse is stored: none lies on the map and none is
// carried. A survival game is never won.
bool CGame::gameWon() {
  return !survivalMode && actors.size() == 1 && corpses.empty() && !carryingCorpse;
}
