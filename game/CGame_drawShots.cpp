// CGame::drawShots: the bullets in flight.
#include "engine/CGame.h"
#include "game/ScreenTransform.h"
#include "resources/SpriteManager.h"
#include "world/Bullet.h"

namespace {
constexpr int kBulletDrawSize = 48;
}  // namespace

// A bullet whose corner lies beyond the left or top edge is not drawn, even when part of its
// sprite would show; one beyond the right or bottom edge is left to the sprite primitive.
void CGame::drawShots(int camX, int camY) {
  for (Bullet* bullet : bullets) {
    const int sx = toScreen(camX, bullet->x, screenWidth);
    const int sy = toScreen(camY, bullet->y, screenHeight);
    if (sx < 0 || sy < 0) continue;
    sprites->drawSprite(bullet->graphic, sx, sy, kBulletDrawSize, kBulletDrawSize,
                        static_cast<float>(bullet->angle));
  }
}
