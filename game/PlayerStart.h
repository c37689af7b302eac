// PlayerStart: the player as both game set-ups create it, before each adds its own gear.
#pragma once

#include "world/Actor.h"

// A new player at (x, y) with [health] of [healthMax], the walk cycle from sprite 0 (3 frames,
// portrait 0), level 1, heading 0 and no gun. The caller owns it.
inline Actor* newPlayer(float x, float y, int health, int healthMax) {
  Actor* hero = new Actor();
  hero->x = x;
  hero->y = y;
  hero->setAnimation(0, 3, 0, 0);
  hero->setLevel(1);
  hero->setHealth(health);
  hero->setHealthMax(healthMax);
  hero->setRotation(0);
  return hero;
}
