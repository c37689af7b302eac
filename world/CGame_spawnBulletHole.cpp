// CGame::spawnBulletHole: the mark a spent bullet leaves where it stopped.
#include <list>

#include "engine/CGame.h"
#include "world/Effect.h"

void CGame::spawnBulletHole(double rotation, float x, float y) {
  effects.push_back(new Effect(24, x, y, 0, 0, rotation));
}
