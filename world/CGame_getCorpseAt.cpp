// CGame::getCorpseAt: the corpse lying under an actor's box, for picking up.
#include <list>

#include "engine/CGame.h"
#include "world/Actor.h"

// The first corpse in list order whose box overlaps the actor box at (x, y), active or not.
Corpse* CGame::getCorpseAt(float x, float y) {
  for (Corpse* corpse : corpses) {
    if (corpse->collides(x, y, Actor::kBoxSize, Actor::kBoxSize)) return corpse;
  }
  return nullptr;
}
