// CGame::spawnBulletCasing: a spent casing thrown near the shooter.
#include <cstdlib>
#include <list>

#include "engine/CGame.h"
#include "world/Effect.h"

void CGame::spawnBulletCasing(double rotation, float x, float y) {
  // Drawn in this order: x offset, then y offset.
  const int r1 = std::rand();
  const int r2 = std::rand();
  effects.push_back(new Effect(25, x + (r1 % 50 - 25), y + (r2 % 50 - 25), 0, 0, rotation));
}
