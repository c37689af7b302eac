// CGame::drawCryobins: runs the cryobins' lid animation and draws them.
#include "engine/CGame.h"
#include "game/ScreenTransform.h"
#include "resources/SpriteManager.h"
#include "world/Cryobin.h"

// The camera comes as floats (the player's corner + 24, not truncated), so the difference to
// each cryobin is taken before any truncation.
void CGame::drawCryobins(float camX, float camY) {
  for (Cryobin* cryobin : cryobins) {
    cryobin->update(frameDelta);
    sprites->drawSprite(cryobin->getFrame(), toScreen(camX, cryobin->getX(), screenWidth),
                        toScreen(camY, cryobin->getY(), screenHeight), Cryobin::kBoxSize,
                        Cryobin::kBoxSize,
                        static_cast<float>(cryobin->getRotation()));
  }
}
