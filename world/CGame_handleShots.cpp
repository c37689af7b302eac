// CGame::handleShots: ages the held guns, moves every bullet one step and resolves what it hits.
#include <cstdlib>
#include <list>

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

// The first actor in list order, of another team than the bullet's, that its box touches.
Actor* firstActorHit(std::list<Actor*>& actors, const Bullet& bullet) {
  for (Actor* actor : actors) {
    if (actor->team == bullet.team) continue;
    if (actor->collides(bullet.x, bullet.y, Bullet::kHitBox, Bullet::kHitBox)) return actor;
  }
  return nullptr;
}

}  // namespace

void CGame::handleShots() {
  for (Actor* actor : actors) {
    if (Weapon* gun = actor->getGun()) gun->update(frameDelta);
  }
  const float multiplier = physics != nullptr ? physics->getValue("BULLET_SPEED_MULTIPLIER") : 1.0f;

  for (auto it = bullets.begin(); it != bullets.end();) {
    Bullet* bullet = *it;
    bullet->step(frameDelta * bullet->speed * multiplier);

    if (Actor* victim = firstActorHit(actors, *bullet)) {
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
