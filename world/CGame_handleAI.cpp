// CGame::handleAI: moves, turns and animates every NPC once a frame and lets hostile police
// shoot at the point they are hostile toward.
#include <cstdlib>
#include <list>

#include "engine/CGame.h"
#include "resources/SoundEffectManager.h"
#include "world/NPCLoop.h"
#include "world/Weapon.h"

namespace {

// A hostile officer this close to its target point stops closing on it and looks to the player.
constexpr float kTargetReach = 60.0f;
// Farther than this from the player, an officer at its target point gives up and holds.
constexpr float kPursuitReach = 1700.0f;
// An officer at its target point turns on the player when its mood toward the player's team is
// below this.
constexpr int kPursuitMood = -5;
// A spent casing is thrown from the point the bullets start from, this far ahead of the corner.
constexpr float kCasingAhead = 25.0f;

// A random offset within 30 pixels either way, and none at all one time in four.
float fleeOffset() {
  int offset = std::rand() % 60 - 30;
  if (std::rand() % 4 == 1) offset = 0;
  return static_cast<float>(offset);
}

// The casing's heading: the shooter's, turned back by up to 50 degrees.
double casingRotation(double shooterRotation) { return shooterRotation + (std::rand() % 50 - 50); }

// A fleeing NPC that runs into an obstacle bleeds if wounded and flees anew from a point close
// to itself, which sends it off in another direction.
void fleeAgain(CGame& game, AIActor& npc) {
  if (npc.getHealth() < npc.getHealthMax()) game.spawnBlood(std::rand() % 6, npc.x, npc.y);
  const float ox = fleeOffset();
  const float oy = fleeOffset();
  npc.alertHostile(npc.x + ox, npc.y + oy);
}

// One pull of a hostile officer's trigger at its target point, if the point lies within the
// gun's range and the officer's view; the caller takes the cartridge, so one pull costs one
// round however many bullets it makes.
void shootAtTarget(CGame& game, AIActor& npc, float targetDistance) {
  Weapon* gun = npc.getGun();
  if (gun == nullptr || targetDistance > gun->getRange() || !npc.isCop()) return;
  CopActor* cop = dynamic_cast<CopActor*>(&npc);
  const float tx = npc.getTargetX();
  const float ty = npc.getTargetY();
  if (cop == nullptr || !cop->canSeeHostile(tx, ty, game.map)) return;
  if (cop->fireAt(tx, ty, game.bullets, game.frameDelta) <= 0) return;
  game.sounds->playSample(gun->fireSound, true);
  gun->setInClip(gun->getInClip() - 1);
  game.spawnBulletCasing(casingRotation(npc.rotation), npc.getForwardX(kCasingAhead),
                         npc.getForwardY(kCasingAhead));
}

// A hostile officer shoots, and once near its target point either gives up on a far player or
// turns on a near one it dislikes.
void hostileStep(CGame& game, AIActor& npc) {
  const float targetDistance = npc.distance(npc.getTargetX(), npc.getTargetY());
  shootAtTarget(game, npc, targetDistance);
  if (targetDistance >= kTargetReach || game.player == nullptr) return;
  const Actor& quarry = *game.player;
  if (npc.distance(quarry.x, quarry.y) > kPursuitReach) {
    npc.setState(STATE_HOLDING);
  } else if (npc.getMood(quarry.team) < kPursuitMood) {
    npc.alertHostile(quarry.x, quarry.y);
  }
}

// One frame of one NPC. A blocked NPC stays put and skips the rest of its frame: no timers,
// no turning, no animation, no shooting.
void updateNPC(CGame& game, AIActor& npc, float dt) {
  if (npc.getState() == STATE_IDLE) return;
  const float nx = npc.getNewX(dt);
  const float ny = npc.getNewY(dt);
  const bool moved = !(nx == npc.x && ny == npc.y);
  if (moved && game.playerCollision(nx, ny)) {
    if (npc.getState() == STATE_FLEEING) fleeAgain(game, npc);
    return;
  }
  npc.update(dt);
  if (npc.readyToChangeDirection()) {
    // Facing its own corner gives heading 0, so an NPC that did not move turns to -180.
    npc.rotateTo(nx, ny);
    npc.rotate(-180.0);
  }
  if (moved) {
    npc.x = nx;
    npc.y = ny;
    npc.updateTimer(dt);
  }
  switch (npc.getState()) {
    case STATE_WALKING:
      if (npc.reachedDestination()) npc.setState(STATE_IDLE);
      break;
    case STATE_HOSTILE:
      hostileStep(game, npc);
      break;
    default:  // holding, fleeing, busy
      break;
  }
}

}  // namespace

void CGame::handleAI() {
  const float dt = frameDelta;
  forEachNPC(actors, player, [&](AIActor& npc) { updateNPC(*this, npc, dt); });
}
