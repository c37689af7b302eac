// Bindings tests: the shared fixture.
#include "tests/bindings/BindingsFixture.h"

#include "bindings/CinemaScene.h"
#include "engine/CGame.h"
#include "tests/support/TempDir.h"
#include "world/AIActor.h"
#include "world/Map.h"

namespace cryotest {

void BindingsTest::SetUp() {
  // GameFixture::SetUp runs first, and every step below writes into the game it makes.
  GameFixture::SetUp();
  player = new Actor();
  player->x = kPlayerX;
  player->y = kPlayerY;
  // The player goes into actors as well as being set as player, so a fresh case starts with
  // exactly one game actor.
  game->actors.push_back(player);
  game->player = player;
  game->talkShown = false;
  game->talkText = "";
  game->talkPortrait = 0;
  game->talkTimer = 0.0f;
  game->survivalMode = false;
  game->cinemaRequested = false;
  game->cinemaFile = "";
  observer.clear();
}

void BindingsTest::TearDown() {
  // The game owns the scene, and the pointer and flag are reset so nothing reads the freed scene
  // afterwards.
  delete game->cinemaScene;
  game->cinemaScene = nullptr;
  game->cinemaActive = false;
}

void BindingsTest::runSource(const std::string& source, const std::string& file) {
  writeFile(file, source);
  game->runScript(file.c_str());
}

CinemaScene& BindingsTest::startCinema(const std::string& source, const std::string& file) {
  writeFile(file, source);
  // initCinema compiles the script without running it, and its first statements run in the first
  // tick.
  game->initCinema(file.c_str());
  return *game->cinemaScene;
}

void BindingsTest::tick(float dt, int count) {
  // This needs a started scene, since game->cinemaScene is dereferenced on every pass.
  for (int i = 0; i < count; i++) game->cinemaScene->tickScript(dt);
}

AIActor* BindingsTest::addCivilian(float x, float y) {
  AIActor* npc = new AIActor();
  npc->x = x;
  npc->y = y;
  game->actors.push_back(npc);
  return npc;
}

int BindingsTest::tileAt(int x, int y) { return game->map->getTileAt(x, y); }

}  // namespace cryotest
