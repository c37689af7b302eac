// CGame::drawWeapons: the weapons and power-ups lying on the map.
#include "engine/CGame.h"
#include "game/ScreenTransform.h"
#include "resources/SpriteManager.h"
#include "world/Weapon.h"

// Every weapon in the list is drawn as a square of Weapon::kBoxSize at its camera-relative screen
// point and its own rotation, with no screen test as corpses and bullets get.
void CGame::drawWeapons(int camX, int camY) {
  for (Weapon* weapon : weapons)
    sprites->drawSprite(weapon->graphic, toScreen(camX, weapon->x, screenWidth),
                        toScreen(camY, weapon->y, screenHeight), Weapon::kBoxSize,
                        Weapon::kBoxSize, static_cast<float>(weapon->rotation));
}
