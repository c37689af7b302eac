// CGame::detectOverWeapon: whether the player stands over something it could pick up.
#include "engine/CGame.h"
#include "world/Weapon.h"

// The first weapon under the box decides both flags, as the SPACE action takes that one.
void CGame::detectOverWeapon(float x, float y) {
  Weapon* weapon = getWeaponAt(x, y);
  overPickup = weapon != nullptr;
  pickupIsPowerUp = weapon != nullptr && weapon->isPowerup();
}
