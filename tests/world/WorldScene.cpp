// Test support: the small world of the AI and bullet tests.
#include "tests/world/WorldScene.h"

#include "engine/ConfLoader.h"
#include "world/Effect.h"
#include "world/Map.h"

namespace cryotest {

namespace {

constexpr int kWallTile = 1;
constexpr float kDefaultBulletSpeedMultiplier = 1.0f;

}  // namespace

// These fields of the game object are put back to known values, so a case never reads play state
// left by an earlier one.
void WorldScene::SetUp() {
  GameFixture::SetUp();
  game->frameDelta = 0.0f;
  game->comboCount = 0;
  game->comboTimer = 0.0f;
  game->survivalMode = false;
  game->survivalKills = 0;
  game->damageFlash = 0.0f;
  game->overCorpse = false;
  setBulletSpeedMultiplier(kDefaultBulletSpeedMultiplier);
}

void PlayerScene::SetUp() {
  WorldScene::SetUp();
  player = addPlayer(40, 40);
}

// The multiplier is reset here too, so a case that changes it leaves 1.0 behind.
void WorldScene::TearDown() { setBulletSpeedMultiplier(kDefaultBulletSpeedMultiplier); }

Actor* WorldScene::addPlayer(float x, float y) {
  Actor* p = new Actor();
  p->x = x;
  p->y = y;
  p->setHealthMax(150);
  p->setHealth(100);
  // Pushing to the front keeps the player first in the actor list, and game->player points at the
  // same actor.
  game->actors.push_front(p);
  game->player = p;
  return p;
}

void WorldScene::placeNPC(AIActor* npc, float x, float y) {
  npc->x = x;
  npc->y = y;
  npc->setHealthMax(50);
  npc->setHealth(50);
  game->actors.push_back(npc);
}

Bullet* WorldScene::addBullet(float x, float y, double angle, int team, int damage, float speed,
                              int range) {
  Bullet* b = new Bullet();
  b->x = x;
  b->y = y;
  b->angle = angle;
  b->team = team;
  b->damage = damage;
  b->speed = speed;
  b->range = range;
  game->bullets.push_back(b);
  return b;
}

void WorldScene::wall(int column, int row) { game->map->setTileAt(column, row, kWallTile); }

int WorldScene::effectsOf(int graphic) const {
  int n = 0;
  // The comparison adds 1 for each effect with a matching sprite and 0 otherwise.
  for (const Effect* e : game->effects) n += e->getGraphic() == graphic;
  return n;
}

void WorldScene::setBulletSpeedMultiplier(float m) {
  // Writes the value into the game's physics table under BULLET_SPEED_MULTIPLIER.
  game->physics->values["BULLET_SPEED_MULTIPLIER"] = m;
}

}  // namespace cryotest
