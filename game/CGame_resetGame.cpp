// CGame::resetGame: empties the world and clears the play state so that a new game, a survival
// game or the editor starts from a clean level, then loads the numbered map.
#include <list>

#include "bindings/CinemaScene.h"
#include "engine/CGame.h"
#include "game/StoryLevel.h"
#include "world/Actor.h"
#include "world/Bullet.h"
#include "world/Cryobin.h"
#include "world/Effect.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

template <typename T>
void deleteElements(std::list<T*>& list) {
  for (T* element : list) delete element;
}

}  // namespace

void CGame::resetGame(int mapNumber) {
  fps = 0;
  // The carried corpse is in no list, so nothing else would ever delete it.
  delete carriedCorpse;
  carriedCorpse = nullptr;
  frameCount = 0;
  frameDelta = 0.0f;
  damageFlash = 0.0f;
  quitLoop = false;
  mouseX = 0;
  mouseY = 0;
  survivalMode = false;
  fpsTicks = 0;
  carryingCorpse = false;
  pickupIsPowerUp = false;
  overCorpse = false;
  fireHeld = false;
  corpsesStored = 0;
  cinemaActive = false;
  // A scene an ended game asked for must never start in the next one.
  cinemaRequested = false;
  cinemaFile = "";

  delete cinemaScene;  // with the actors the scene made
  cinemaScene = nullptr;

  // Each object goes through its own destructor; an armed actor reports and deletes its gun.
  deleteElements(actors);
  deleteElements(corpses);
  deleteElements(bullets);
  deleteElements(effects);
  deleteElements(weapons);
  deleteElements(cryobins);
  cryobins.clear();
  bullets.clear();
  actors.clear();
  effects.clear();
  corpses.clear();
  weapons.clear();
  // The player was the first actor; nothing may reach it until a set-up makes a new one.
  player = nullptr;
  staticEntities.clear();

  comboCount = 0;
  comboTimer = 0.0f;
  talkText = "";
  talkShown = false;
  slowmoTimer = 0.0f;
  timeDivisor = 1000.0f;
  consolePrint("Reset game!");
  frenzyRed = 1.0f;
  pulseLevel = 1.0f;
  comboFrenzy = false;
  fireHeld = false;

  // A missing map file is reported by the reader and leaves the previous tiles.
  map->loadMap(mapFilePath(mapNumber).c_str());

  survivalSeconds = 0;
  survivalMinutes = 0;
  survivalMode = false;
  survivalFraction = 0.0f;
  survivalSpawnTimer = 0.0f;
  survivalKills = 0;
}
