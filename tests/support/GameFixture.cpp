// Test support: the shared game object of a suite.
#include "tests/support/GameFixture.h"

#include <cstring>

#include "script/ScriptManager.h"
#include "tests/support/FixtureData.h"
#include "world/Actor.h"
#include "world/Bullet.h"
#include "world/Cryobin.h"
#include "world/Effect.h"
#include "world/Map.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

namespace cryotest {

CGame* GameFixture::game = nullptr;
TempDir* GameFixture::dir = nullptr;

// The script manager's own clock, put back before every case: a case may drive a clock of its
// own, and the game outlives the case.
static ScriptManager::Clock realScriptClock;

void GameFixture::SetUpTestSuite() {
  dir = new TempDir();
  writeMinimalData();
  game = new CGame(800, 600);
  realScriptClock = game->scriptManager->clock;
}

void GameFixture::TearDownTestSuite() {
  clearWorld(*game);
  delete game;
  game = nullptr;
  delete dir;
  dir = nullptr;
}

void GameFixture::SetUp() {
  clearWorld(*game);
  game->scriptManager->clock = realScriptClock;
}

template <typename T>
static void deleteAll(std::list<T*>& list) {
  for (T* element : list) delete element;
  list.clear();
}

void clearWorld(CGame& g) {
  deleteAll(g.actors);
  deleteAll(g.cryobins);
  deleteAll(g.bullets);
  deleteAll(g.weapons);
  deleteAll(g.effects);
  deleteAll(g.corpses);
  delete g.carriedCorpse;
  g.carriedCorpse = nullptr;
  g.carryingCorpse = false;
  g.player = nullptr;
  g.staticEntities.clear();
  g.talkShown = false;
  g.talkText = "";
  g.talkTimer = 0.0f;
  std::memset(g.map, 0, sizeof(Map));
}

}  // namespace cryotest
