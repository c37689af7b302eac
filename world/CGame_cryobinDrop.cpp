// CGame::cryobinDrop: puts the carried corpse into the first cryobin within reach.
#include "engine/CGame.h"
#include "resources/SoundEffectManager.h"
#include "world/Actor.h"
#include "world/Cryobin.h"
#include "world/Effect.h"
#include "world/WholeNumber.h"

namespace {
// Squared whole pixels from the player's corner to a cryobin's centre: about 130 pixels.
constexpr long long kDropReachSquared = 17000;
constexpr unsigned kStoredSample = 11;
constexpr unsigned kStoredChannel = 2;
constexpr int kFrostSprite = 40;
constexpr int kFrostSize = 64;
constexpr float kFrostOffsetX = 32.0f;
constexpr float kFrostRiseSpeed = -70.0f;
}  // namespace

void CGame::cryobinDrop(float x, float y) {
  const int px = truncateToInt(x);
  const int py = truncateToInt(y);
  for (Cryobin* cryobin : cryobins) {
    if (cryobin->getSquaredDistance(px, py) > kDropReachSquared) continue;
    carryingCorpse = false;
    gameAssert(carriedCorpse != nullptr, "CryobinMgr", 17);
    cryobin->freeze(carriedCorpse);
    if (sounds) sounds->playSample(kStoredSample, true, kStoredChannel);
    // The carried corpse is in no list; once deleted, nothing may point at it.
    delete carriedCorpse;
    carriedCorpse = nullptr;
    Effect* frost =
        new Effect(kFrostSprite, cryobin->getX() + kFrostOffsetX, cryobin->getY(), 0.0f,
                   kFrostRiseSpeed);
    frost->setWidth(kFrostSize);
    frost->setHeight(kFrostSize);
    effects.push_back(frost);
    corpsesStored += 1;
    return;
  }
}
