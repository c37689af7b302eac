// CGame::newGame: sets up a story game on its map: the player in the top-left corner, then the
// level's NPCs, markers, weapons, power-ups and cryobins from their files.
#include <cstdio>

#include "engine/CGame.h"
#include "game/PlayerStart.h"
#include "game/StoryLevel.h"

void CGame::newGame() {
  resetGame(kStoryMap);
  player = newPlayer(40.0f, 40.0f, 100, 150);
  actors.push_back(player);  // first, before any NPC

  std::puts("Massloading actors.");
  ActorMassLoader(kLevelActorDir);
  std::puts("Massloading entities and weapons");
  staticEntities.load(kLevelEntityList, weapons, cryobins);
}
