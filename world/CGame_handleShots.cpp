// CGame::handleShots: ages the held guns, moves every bullet one step and resolves what it hits.
#include <cstdlib>
#include <list>
#include <vector>

#include "engine/CGame.h"
#include "engine/ConfLoader.h"
#include "resources/SoundEffectManager.h"
#include "world/Actor.h"
#include "world/Bullet.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

constexpr float kDamageFlashSeconds = 0.35f;
constexpr int kHitSample = 5;
constexpr unsigned kHitChannel = 1;
// Blood of a hit: up to this many drops (exclusive) around the point a little ahead of the
// bullet, moved toward the middle of an actor's box.
constexpr int kHitBloodDrops = 10;
constexpr float kHitBloodAhead = 10.0f;
constexpr float kHitBloodShift = 24.0f;

// An actor's box as the bullets of one pass see it. Nothing moves an actor or changes its
// team between the start of the pass and its first hit, which ends the pass, so the boxes are
// taken once per pass instead of once per bullet.
struct ActorBox {
  Actor* actor;
  float left, top, right, bottom;
  int team;
};

// The boxes of the pass, in list order. Kept from pass to pass so that its storage is reused.
std::vector<ActorBox> passBoxes;

// The first actor in list order, of another team than the bullet's, that its box touches:
// Actor::collides with the bullet's 8 x 8 box, the same comparisons on the same values.
Actor* firstActorHit(const std::vector<ActorBox>& boxes, const Bullet& bullet) {
  const float left = bullet.x;
  const float top = bullet.y;
  const float right = left + static_cast<float>(Bullet::kHitBox);
  const float bottom = top + static_cast<float>(Bullet::kHitBox);
  const int team = bullet.team;
  for (const ActorBox& box : boxes) {
    if (box.team == team) continue;
    if (!(top > box.bottom || box.top > bottom || left > box.right || box.left > right))
      return box.actor;
  }
  return nullptr;
}

}  // namespace

void CGame::handleShots() {
  passBoxes.clear();
  for (Actor* actor : actors) {
    if (Weapon* gun = actor->getGun()) gun->update(frameDelta);
    const float edge = static_cast<float>(Actor::kBoxSize);
    passBoxes.push_back({actor, actor->x, actor->y, actor->x + edge, actor->y + edge, actor->team});
  }
  const float multiplier = physics != nullptr ? physics->getValue("BULLET_SPEED_MULTIPLIER") : 1.0f;

  for (auto it = bullets.begin(); it != bullets.end();) {
    Bullet* bullet = *it;
    bullet->step(frameDelta * bullet->speed * multiplier);

    if (Actor* victim = firstActorHit(passBoxes, *bullet)) {
      // Out of the list before the hit is resolved, since the kill reshapes the world.
      bullets.erase(it);
      if (victim == player) damageFlash = kDamageFlashSeconds;
      victim->hurt(bullet->damage);
      AI_actorShot(victim->x, victim->y, bullet->team, victim->team);
      spawnBlood(std::rand() % kHitBloodDrops, bullet->getNewX(kHitBloodAhead) + kHitBloodShift,
                 bullet->getNewY(kHitBloodAhead) + kHitBloodShift);
      sounds->playSample(kHitSample, true, kHitChannel);
      if (victim->getHealth() <= 0) {
        gameAssert(victim != nullptr, "handleShots", 36);
        killActor(victim, bullet->team);
      }
      delete bullet;
      // One hit ends the pass: the bullets after this one wait, unmoved, for the next frame.
      return;
    }

    const bool spent = bullet->distanceFlown >= bullet->range;
    if (spent || map->isBulletSolid(bullet->x, bullet->y)) {
      // Only a bullet that flew its full range marks the ground; one stopped by a wall does not.
      if (spent) spawnBulletHole(bullet->angle - 90.0, bullet->x, bullet->y);
      it = bullets.erase(it);
      delete bullet;
      continue;
    }
    ++it;
  }
}
