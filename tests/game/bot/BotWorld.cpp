// The story bot's eyes and the game rules it plans with.
#include "tests/game/bot/BotWorld.h"

#include <cmath>
#include <cstdio>

#include "engine/CGame.h"
#include "world/Actor.h"
#include "world/Bullet.h"
#include "world/Cryobin.h"
#include "world/Heading.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace storybot {
namespace {

// Maps a weapon to its GunKind: null gives None, and a power-up gives Health when its type is
// Weapon::kHealthType, else Pill. Guns are matched by dynamic_cast in this order and the first
// match wins, so if one gun class derives from another, the derived class must be tested first. A
// weapon matching no listed class also gives None.
GunKind kindOf(const Weapon* w) {
  if (w == nullptr) return GunKind::None;
  if (w->isPowerup()) return w->getType() == Weapon::kHealthType ? GunKind::Health : GunKind::Pill;
  if (dynamic_cast<const Revolver*>(w)) return GunKind::Revolver;
  if (dynamic_cast<const Pistol*>(w)) return GunKind::Pistol;
  if (dynamic_cast<const Shotgun*>(w)) return GunKind::Shotgun;
  if (dynamic_cast<const SubMachineGun*>(w)) return GunKind::SubMachineGun;
  if (dynamic_cast<const MicroAR*>(w)) return GunKind::MicroAR;
  if (dynamic_cast<const Nailgun*>(w)) return GunKind::Nailgun;
  return GunKind::None;
}

// The bullet pass's hit test: the bullet's 8 x 8 box against an actor's box, edges touching.
bool bulletTouches(float bx, float by, float ax, float ay) {
  // Two boxes overlap unless one lies wholly past the other on some axis. Equal edges still count
  // as a hit: with bx = 100 and ax = 52, ax + kBox is 100, so bx > 100 fails and the shot touches.
  const float hit = static_cast<float>(Bullet::kHitBox);
  return !(by > ay + kBox || ay > by + hit || bx > ax + kBox || ax > bx + hit);
}

}  // namespace

const char* gunName(GunKind kind) {
  switch (kind) {
    case GunKind::None: return "no gun";
    case GunKind::Pistol: return "pistol";
    case GunKind::Revolver: return "revolver";
    case GunKind::Shotgun: return "shotgun";
    case GunKind::SubMachineGun: return "submachine gun";
    case GunKind::MicroAR: return "assault rifle";
    case GunKind::Nailgun: return "nailgun";
    case GunKind::Pill: return "pill";
    case GunKind::Health: return "health pack";
  }
  // Reached only for a value outside the enum's listed kinds.
  return "?";
}

float distance(float ax, float ay, float bx, float by) { return std::hypot(bx - ax, by - ay); }

// A point to the right gives atan2(0, negative) = pi, so 180 - 180 = 0. A point above (smaller y)
// gives -pi/2, lifted by a full turn to 3pi/2, so 270 - 180 = 90. Results lie from -180 up to 180.
double headingTo(float ax, float ay, float bx, float by) {
  // Actor::angleTo: the line from the point to the actor, turned half a circle.
  float r = std::atan2(by - ay, ax - bx);
  if (r < 0.0f) r = static_cast<float>(r + heading::kFullTurn);
  return static_cast<float>(r * heading::kRadToDeg - 180.0);
}

// Projects the point onto a-to-b. Points behind a, past reach, or on a ray shorter than one pixel
// all return 1e9. Otherwise the cross product over the length gives the side distance: a = (0,0),
// b = (10,0), p = (5,3) gives along 5 and distance 3.
float offRay(float ax, float ay, float bx, float by, float px, float py, float reach) {
  const float dx = bx - ax, dy = by - ay;
  const float len = std::hypot(dx, dy);
  if (len < 1) return 1e9f;
  const float along = ((px - ax) * dx + (py - ay) * dy) / len;
  if (along < 0 || along > reach) return 1e9f;
  return std::fabs((px - ax) * dy - (py - ay) * dx) / len;
}

World::World(CGame& game) : game(game), map(game.map) {}

bool World::playing() const { return game.player != nullptr && !game.actors.empty(); }
bool World::cinema() const { return game.cinemaActive; }
// Counts as won when survival mode is off, exactly one actor is left, no corpse lies on the map
// and none is carried.
bool World::won() const {
  return !game.survivalMode && game.actors.size() == 1 && game.corpses.empty() &&
         !game.carryingCorpse;
}

// The lists are cleared before the player check, so with no player they stay empty while the
// scalar fields keep the last frame's values. With no gun held, every gun figure reads 0 and
// gunReady is false.
void World::look() {
  npcs.clear();
  items.clear();
  bodies.clear();
  bins.clear();
  const Actor* me = game.player;
  if (me == nullptr) return;
  x = me->x;
  y = me->y;
  health = me->getHealth();
  healthMax = me->getHealthMax();
  heading = me->getRotation();
  const Weapon* held = me->getGun();
  gun = kindOf(held);
  clip = held ? held->getInClip() : 0;
  reserve = held ? held->getReserve() : 0;
  clipSize = held ? held->getClipSize() : 0;
  range = held ? held->getRange() : 0;
  minDamage = held ? held->minDamage : 0;
  gunReady = held != nullptr && held->canFire();
  carrying = game.carryingCorpse;
  slowmo = game.slowmoTimer;
  timeDivisor = game.timeDivisor;
  corpsesStored = game.corpsesStored;
  // Only AI actors other than the player become Npcs; an officer is any that casts to CopActor.
  for (Actor* a : game.actors) {
    if (a == me) continue;
    const AIActor* npc = asAIActor(a);
    if (npc == nullptr) continue;
    const bool cop = dynamic_cast<const CopActor*>(npc) != nullptr;
    npcs.push_back(Npc{npc, npc->x, npc->y, cop, npc->state, npc->targetX, npc->targetY,
                       npc->runAwayAngle, npc->rotation, npc->getHealth()});
  }
  for (const Weapon* w : game.weapons) {
    items.push_back(Item{w, kindOf(w), w->x, w->y, w->getInClip() + w->getReserve()});
  }
  for (const Corpse* c : game.corpses) bodies.push_back(Body{c, c->x, c->y});
  for (const Cryobin* b : game.cryobins) bins.push_back(Bin{b->x, b->y});
}

// The pointer stays valid only until the next look() clears npcs.
const Npc* World::find(const AIActor* actor) const {
  for (const Npc& n : npcs)
    if (n.actor == actor) return &n;
  return nullptr;
}

std::string World::describe() const {
  char line[200];
  std::string out;
  std::snprintf(line, sizeof line, "  player at (%.0f, %.0f), health %d of %d, %s %d+%d%s\n", x,
                y, health, healthMax, gunName(gun), clip, reserve, carrying ? ", carrying" : "");
  out += line;
  for (const Npc& n : npcs) {
    std::snprintf(line, sizeof line,
                  "  %s at (%.0f, %.0f) state %d target (%.0f, %.0f) heading %.0f health %d\n",
                  n.cop ? "officer" : "civilian", n.x, n.y, static_cast<int>(n.state), n.targetX,
                  n.targetY, n.rotation, n.health);
    out += line;
  }
  for (const Body& b : bodies) {
    std::snprintf(line, sizeof line, "  corpse at (%.0f, %.0f)\n", b.x, b.y);
    out += line;
  }
  for (const Item& i : items) {
    std::snprintf(line, sizeof line, "  %s at (%.0f, %.0f), %d rounds\n", gunName(i.kind), i.x,
                  i.y, i.ammo);
    out += line;
  }
  return out;
}

bool World::blocked(float bx, float by) const { return game.playerCollision(bx, by); }

// Builds a throwaway Actor at the corner only to reuse Actor::canSee against the map.
bool World::canSee(float fx, float fy, float px, float py) const {
  Actor eye;
  eye.x = fx;
  eye.y = fy;
  return eye.canSee(px, py, map);
}

bool World::bulletSolid(float px, float py) const { return map->isBulletSolid(px, py); }

// Idle and holding NPCs stay put and report unblocked. A blocked step returns false without
// moving, and this test runs before the arrival checks. A walker within 11 pixels on both axes, or
// a hostile NPC within 30 pixels of its target, then stands without moving.
bool World::stepNpc(const Npc& npc, float& nx, float& ny, float dt) const {
  if (npc.state == STATE_IDLE || npc.state == STATE_HOLDING) return true;
  // AIActor::getNewX and getNewY: face the target, or in flight turn away from it by the
  // flight angle, and move at the NPC speed.
  double h = headingTo(nx, ny, npc.targetX, npc.targetY);
  if (npc.state == STATE_FLEEING) h += npc.runAwayAngle + 180.0;
  const float mx = nx + heading::stepX(h, dt * kNpcSpeed);
  const float my = ny + heading::stepY(h, dt * kNpcSpeed);
  if (blocked(mx, my)) return false;
  if (npc.state == STATE_WALKING && std::fabs(nx - npc.targetX) < 11 &&
      std::fabs(ny - npc.targetY) < 11) {
    return true;  // arrived: it stands
  }
  if (npc.state == STATE_HOSTILE && distance(nx, ny, npc.targetX, npc.targetY) < 30) return true;
  nx = mx;
  ny = my;
  return true;
}

// Steps at 60 per second and 450 px/s, 7.5 pixels a step, so a flight of 300 takes 40 steps. Each
// step moves the NPCs first, then the bullet. An NPC whose step was blocked stays still from then
// on. The first NPC in list order that the bullet touches wins the step. A wall ends the loop,
// leaving seconds at the last free step.
ShotOutcome World::traceShot(float sx, float sy, double angle, float flight, bool predict) const {
  ShotOutcome out;
  const float speed = 450.0f;
  const float dt = 1.0f / 60.0f;
  float bx = sx + heading::stepX(angle, kMuzzle);
  float by = sy + heading::stepY(angle, kMuzzle);
  std::vector<float> px, py;
  std::vector<bool> moving;
  for (const Npc& n : npcs) {
    px.push_back(n.x);
    py.push_back(n.y);
    moving.push_back(predict);
  }
  float flown = 0;
  for (float t = dt; flown < flight; t += dt) {
    for (size_t i = 0; i < npcs.size(); i++) {
      if (moving[i]) moving[i] = stepNpc(npcs[i], px[i], py[i], dt);
    }
    bx += heading::stepX(angle, dt * speed);
    by += heading::stepY(angle, dt * speed);
    flown += dt * speed;
    for (size_t i = 0; i < npcs.size(); i++) {
      if (bulletTouches(bx, by, px[i], py[i])) {
        out.hit = npcs[i].actor;
        out.seconds = t;
        out.hitX = px[i];
        out.hitY = py[i];
        return out;
      }
    }
    if (bulletSolid(bx, by)) break;
    out.seconds = t;
  }
  out.hitX = bx;
  out.hitY = by;
  return out;
}

// The officer must be within kCopSight, with the angle to the point strictly inside ±kCopHalfView
// of its rotation. The map line-of-sight test runs last, only after both cheaper checks pass.
bool World::copWouldSee(float cx, float cy, double rotation, float px, float py) const {
  if (distance(cx, cy, px, py) > kCopSight) return false;
  const float toward = Actor::angleOutOf360(static_cast<float>(headingTo(cx, cy, px, py)));
  const float off = Actor::angleDistance(static_cast<float>(rotation), toward);
  if (!(off > -kCopHalfView && off < kCopHalfView)) return false;
  return canSee(cx, cy, px, py);
}

}  // namespace storybot
