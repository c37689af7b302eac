// CGame::detectOverCorpse: whether the player stands over a corpse it could pick up.
#include <list>

#include "engine/CGame.h"
#include "world/Actor.h"

// Only an active corpse counts; the walk stops at the first one found.
void CGame::detectOverCorpse(float x, float y) {
  overCorpse = false;
  for (Corpse* corpse : corpses) {
    if (corpse->isActive() && corpse->collides(x, y, Actor::kBoxSize, Actor::kBoxSize)) {
      overCorpse = true;
      return;
    }
  }
}
