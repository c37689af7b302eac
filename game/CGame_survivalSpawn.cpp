// CGame::survivalSpawn: one survival police officer, placed on open ground some way from the
// player and already hostile toward it.
#include <cstdlib>

#include "engine/CGame.h"
#include "world/AIActor.h"
#include "world/Map.h"

namespace {

constexpr int kMaxTries = 50;         // candidate points before the last one is taken anyway
constexpr int kMinDistance = 500;     // pixels from the player's corner
constexpr int kDistanceSpread = 250;  // so distances run 500 to 749
constexpr int kMoodTowardPlayer = -500;
constexpr float kAttentionRange = 1950.0f;
constexpr int kHealthPerClockSecond = 10;

}  // namespace

void CGame::survivalSpawn(float x, float y) {
  CopActor* cop = new CopActor();
  cop->x = x;
  cop->y = y;

  // The heading is drawn before the distance; the officer keeps the last heading it drew.
  float spawnX = x;
  float spawnY = y;
  for (int attempt = 0; attempt < kMaxTries; attempt++) {
    cop->setRotation(std::rand() % 360);
    float d = static_cast<float>(std::rand() % kDistanceSpread + kMinDistance);
    spawnX = cop->getForwardX(d);
    spawnY = cop->getForwardY(d);
    if (!map->isSolid(spawnX, spawnY)) break;
  }
  cop->x = spawnX;
  cop->y = spawnY;

  cop->setSurvivalMode(true);
  cop->alertHostile(x, y);
  cop->becomeAngry(x, y);
  cop->changeMood(player->team, kMoodTowardPlayer);
  cop->cacheMap(map);
  cop->setAttentionRange(kAttentionRange);
  // The seconds on the clock, not the minutes: an officer sent at a whole minute has none.
  cop->setHealth(kHealthPerClockSecond * survivalSeconds);
  cop->setHealthMax(kHealthPerClockSecond * survivalSeconds);
  actors.push_back(cop);
}
