// CGame::playerCollision: whether an actor's box may not stand with its corner at a point.
#include <list>

#include "engine/CGame.h"
#include "world/Cryobin.h"
#include "world/Map.h"

// The tile test covers only a 40-pixel square of the 48-pixel box, so an actor may lean 8
// pixels into a wall on its right and bottom sides; cryobins block the whole box.
bool CGame::playerCollision(float x, float y) {
  constexpr float kTileProbe = 40.0f;
  constexpr float kBox = 48.0f;
  if (x < 0.0f || y < 0.0f) return true;
  if (map->isSolid(x, y) || map->isSolid(x + kTileProbe, y) || map->isSolid(x, y + kTileProbe) ||
      map->isSolid(x + kTileProbe, y + kTileProbe)) {
    return true;
  }
  for (Cryobin* bin : cryobins) {
    if (bin->collides(x, y, kBox, kBox)) return true;
  }
  return false;
}
