// CGame::newSurvival: sets up a survival game on map 0: a well-armed player alone in the middle
// of the town; the police come later, sent by the survival clock.
#include "engine/CGame.h"
#include "game/PlayerStart.h"
#include "world/Weapon.h"

namespace {

constexpr int kGunReserve = 4500;

}  // namespace

void CGame::newSurvival() {
  resetGame(0);
  player = newPlayer(2000.0f, 2000.0f, 200, 200);
  Weapon* gun = new MicroAR();  // its clip as the gun comes
  gun->setReserve(kGunReserve);
  player->setGun(gun);
  actors.push_back(player);

  survivalMode = true;
}
