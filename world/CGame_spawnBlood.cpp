// CGame::spawnBlood: drops of blood scattered around a point.
#include <cstdlib>
#include <list>

#include "engine/CGame.h"
#include "world/Effect.h"

void CGame::spawnBlood(int count, float x, float y) {
  for (int i = 0; i < count; ++i) {
    // Drawn in this order: x offset, y offset, sprite.
    const int r1 = std::rand();
    const int r2 = std::rand();
    const int r3 = std::rand();
    effects.push_back(new Effect(10 + r3 % 3, x + (r1 % 50 - 25), y + (r2 % 50 - 25), 0, 0));
  }
}
