// CGame::drawEffectLayer: ages, moves and draws the visual effects, and expires the old ones.
#include "engine/CGame.h"
#include "game/ScreenTransform.h"
#include "resources/SpriteManager.h"
#include "world/Effect.h"

namespace {
constexpr float kEffectLifetime = 18.75f;  // game seconds
}  // namespace

// An effect that grows too old in this frame's update is still drawn once, then deleted; the
// walk then goes on with the one that followed it, so each effect is updated exactly once.
void CGame::drawEffectLayer(int camX, int camY) {
  for (auto it = effects.begin(); it != effects.end();) {
    Effect* effect = *it;
    effect->update(frameDelta);
    sprites->drawSprite(effect->getGraphic(), toScreen(camX, effect->getX(), screenWidth),
                        toScreen(camY, effect->getY(), screenHeight), effect->getWidth(),
                        effect->getHeight(), static_cast<float>(effect->getRotation()));
    if (effect->getTimer() > kEffectLifetime) {
      delete effect;
      it = effects.erase(it);
    } else {
      ++it;
    }
  }
}
