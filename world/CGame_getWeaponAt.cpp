// CGame::getWeaponAt: the weapon or power-up lying under an actor's box.
#include "engine/CGame.h"
#include "world/Actor.h"
#include "world/Weapon.h"

// The first in list order whose box overlaps the 48 x 48 box at (x, y); touching edges count.
Weapon* CGame::getWeaponAt(float x, float y) {
  for (Weapon* weapon : weapons)
    if (weapon->collides(x, y, Actor::kBoxSize, Actor::kBoxSize)) return weapon;
  return nullptr;
}
