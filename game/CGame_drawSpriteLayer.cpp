// CGame::drawSpriteLayer: the carried corpse, the lying corpses and the actors; and the cinema
// variant, which draws only a scene's own actors.
#include <vector>

#include "engine/CGame.h"
#include "game/ScreenTransform.h"
#include "resources/SpriteManager.h"
#include "world/AIActor.h"
#include "world/Actor.h"
#include "world/WholeNumber.h"

namespace {

constexpr int kCorpseDrawSize = 64;
constexpr float kCarryDistance = 35.0f;  // the carried corpse lies this far ahead of the player
constexpr float kBloodOffset = 32.0f;
constexpr int kBloodDrops = 5;
constexpr int kCullMargin = 20;

// The screen test of corpses and actors: a corner just off the left or top edge still shows.
bool onScreen(int sx, int sy, int width, int height) {
  return -kCullMargin < sx && sx <= width && -kCullMargin < sy && sy <= height;
}

// [sprite] of [size] x [size] at the actor's corner and heading, when it passes the screen test.
void drawAt(SpriteManager* sprites, const Actor* actor, int sprite, int size, int camX, int camY,
            int width, int height) {
  const int sx = toScreen(camX, actor->x, width);
  const int sy = toScreen(camY, actor->y, height);
  if (!onScreen(sx, sy, width, height)) return;
  sprites->drawSprite(sprite, sx, sy, size, size, static_cast<float>(actor->getRotation()));
}

void drawActor(SpriteManager* sprites, Actor* actor, int camX, int camY, int width,
               int height) {
  drawAt(sprites, actor, actor->getSpriteID(), Actor::kBoxSize, camX, camY, width, height);
}

// What a scene's fallen actor leaves, as a kill in play would: an officer's corpse for one that
// walks as the police do, the plain one for every other.
int fallenSprite(const AIActor* actor) {
  return actor->startSprite == CopActor::kWalkSprite ? Corpse::kCopSprite : Corpse::kSprite;
}

}  // namespace

// A lying corpse is active exactly while it passes the screen test, so only corpses near the
// player bleed and can be picked up; the carried one is always active. Its blood falls at the
// player's corner + 32, not where the corpse is drawn.
void CGame::drawSpriteLayer(int camX, int camY) {
  if (carryingCorpse) {
    const int nx = truncateToInt(player->getNewX(kCarryDistance));
    const int ny = truncateToInt(player->getNewY(kCarryDistance));
    gameAssert(carriedCorpse != nullptr, "drawSpriteLayer", 30);
    sprites->drawSprite(carriedCorpse->getSpriteID(), screenWidth / 2 - (camX - nx),
                        screenHeight / 2 - (camY - ny), kCorpseDrawSize, kCorpseDrawSize,
                        static_cast<float>(player->getRotation()));
    carriedCorpse->setActive(true);
    carriedCorpse->updateTimer(frameDelta);
    if (carriedCorpse->shouldBleed())
      spawnBlood(kBloodDrops, player->x + kBloodOffset, player->y + kBloodOffset);
  }

  for (Corpse* corpse : corpses) {
    corpse->updateTimer(frameDelta);
    if (corpse->shouldBleed() && !survivalMode)
      spawnBlood(kBloodDrops, corpse->x + kBloodOffset, corpse->y + kBloodOffset);
    const int sx = toScreen(camX, corpse->x, screenWidth);
    const int sy = toScreen(camY, corpse->y, screenHeight);
    if (onScreen(sx, sy, screenWidth, screenHeight)) {
      sprites->drawSprite(corpse->getSpriteID(), sx, sy, kCorpseDrawSize, kCorpseDrawSize,
                          static_cast<float>(corpse->getRotation()));
      corpse->setActive(true);
    } else {
      corpse->setActive(false);
    }
  }

  for (Actor* actor : actors) drawActor(sprites, actor, camX, camY, screenWidth, screenHeight);
}

// The fallen lie under the living, as corpses lie under the actors in play; a deleted actor's
// empty slot draws nothing.
void CGame::drawSpriteLayer(int camX, int camY, std::vector<AIActor*>& sceneActors) {
  for (AIActor* actor : sceneActors)
    if (actor && actor->hasFallen())
      drawAt(sprites, actor, fallenSprite(actor), kCorpseDrawSize, camX, camY, screenWidth,
             screenHeight);
  for (AIActor* actor : sceneActors)
    if (actor && !actor->hasFallen())
      drawActor(sprites, actor, camX, camY, screenWidth, screenHeight);
}
