// CGame::survivalUpdate: runs the survival clock shown on the HUD and sends one more police
// officer every few seconds while the street is not yet full.
#include "engine/CGame.h"
#include "world/Actor.h"

namespace {

constexpr float kSpawnPeriod = 3.5f;  // seconds between two officers
constexpr size_t kMaxActorsForSpawn = 9;  // the player included: at most 9 officers at once

}  // namespace

void CGame::survivalUpdate(float dt) {
  float f = survivalFraction + dt;
  float s = survivalSpawnTimer + dt;

  // At most one second passes per call, however long the frame was.
  if (f >= 1.0f) {
    survivalFraction = f - 1.0f;
    if (survivalSeconds == 59) {
      survivalSeconds = 0;
      survivalMinutes++;
    } else {
      survivalSeconds++;
    }
  } else {
    survivalFraction = f;
  }

  // Time spent with the street full keeps gathering, so the next officer comes as soon as one
  // of them dies.
  if (s >= kSpawnPeriod) {
    if (actors.size() > kMaxActorsForSpawn) {
      survivalSpawnTimer = s;
    } else {
      survivalSpawnTimer = s - kSpawnPeriod;
      survivalSpawn(player->x, player->y);
    }
  } else {
    survivalSpawnTimer = s;
  }
}
