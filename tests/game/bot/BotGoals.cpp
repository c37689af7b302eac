// The story bot's goals in play: what to do next (keep out of police fire, heal, take a
// better gun, hunt, fetch a corpse, carry it to a cryobin) and the routes that get it done.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/CGame.h"
#include "tests/game/bot/StoryBot.h"
#include "world/Bullet.h"
#include "world/Heading.h"
#include "world/Weapon.h"

namespace storybot {
namespace {

// chooseGoal keeps a goal that is still valid and still has route left only while goalAge is below
// this. Once goalAge passes it, the goal is planned again from scratch.
constexpr float kReplanSeconds = 0.5f;
// This is measured as clock minus goalSince. setGoal restarts goalSince only when the goal or its
// target changes, so replanning the same thing keeps counting toward this limit.
constexpr Uint32 kGoalPatienceMs = 40 * 1000;  // at one thing before leaving it for a while
// A given-up target stays on shunList for this long. shunned compares clock with each stored end
// time, so old entries stay in the list and simply stop matching.
constexpr Uint32 kShunMs = 60 * 1000;
// Also the ray length that threatened passes to offRay for each bullet's path.
constexpr float kBulletWarning = 300;  // a police bullet this near, heading for the player

// How much the bot wants a gun: a one-shot kill at long range first.
int gunValue(GunKind kind) {
  // planArm goes only for a gun worth more than 10 above the one held. For example, holding a
  // Pistol (55) it will take a MicroAR (70) or a Revolver but not a SubMachineGun (45). Kinds not
  // listed fall to 0 and are never chosen.
  switch (kind) {
    case GunKind::Revolver: return 100;
    case GunKind::MicroAR: return 70;
    case GunKind::Pistol: return 55;
    case GunKind::SubMachineGun: return 45;
    case GunKind::Shotgun: return 25;
    case GunKind::Nailgun: return 20;
    default: return 0;
  }
}

}  // namespace

// Whether some NPC within its attention range sees the point, as the corpse witnesses do.
bool StoryBot::watched(float px, float py) const { return watched(px, py, world->npcs); }

// Both tests must hold for the same NPC. The distance test comes first, so canSee runs only for
// NPCs within kAttention.
bool StoryBot::watched(float px, float py, const std::vector<Npc>& people) const {
  for (const Npc& n : people) {
    if (distance(n.x, n.y, px, py) <= kAttention && world->canSee(n.x, n.y, px, py)) return true;
  }
  return false;
}

// Wraps danger as a Toll for Paths, capturing this. A -1 from danger makes the search refuse to
// enter that tile.
Toll StoryBot::tollOf(bool carrying) const {
  return [this, carrying](const Tile& t) { return danger(t, carrying); };
}

// Only a change of goal or reason is logged, so repeated replans of the same plan add nothing to
// the log.
void StoryBot::setGoal(Goal next, const std::string& why) {
  if (next != goal || why != goalWhy) note(std::string(goalName(next)) + ": " + why);
  // The target is what the goal is after: quarry for Hunt, wantedBody for Fetch, wanted for Arm
  // and Heal, and null otherwise. A null target never trips the patience check in chooseGoal.
  const void* target = next == Goal::Hunt    ? static_cast<const void*>(quarry)
                       : next == Goal::Fetch ? static_cast<const void*>(wantedBody)
                       : next == Goal::Arm || next == Goal::Heal ? static_cast<const void*>(wanted)
                                                                 : nullptr;
  // Replanning the same goal for the same target keeps goalSince, so kGoalPatienceMs still runs
  // out. goalAge is reset on every call.
  if (next != goal || target != goalTarget) {
    goalTarget = target;
    goalSince = clock;
  }
  goal = next;
  goalWhy = why;
  goalAge = 0;
}

// Any unexpired entry for the target counts, even if the target was shunned more than once.
bool StoryBot::shunned(const void* target) const {
  for (const auto& [t, until] : shunList)
    if (t == target && clock < until) return true;
  return false;
}

// Officers are checked before bullets, and only the first reason found is reported. A hostile
// officer counts if it aims within kAlertMargin of the player and is within kPoliceReach, or if
// the player lies within kFireLane of its aim. A non-hostile officer counts only if it is nearer
// than kCopAlertRange and one hit would not kill it.
bool StoryBot::threatened(std::string& why) const {
  const World& w = *world;
  char line[160];
  for (const Npc& c : w.npcs) {
    if (!c.cop) continue;
    const float d = distance(c.x, c.y, w.x, w.y);
    if (c.state == STATE_HOSTILE) {
      if (distance(c.targetX, c.targetY, w.x, w.y) < kAlertMargin && d < kPoliceReach) {
        std::snprintf(line, sizeof line, "an officer at (%.0f, %.0f) is after me", c.x, c.y);
        why = line;
        return true;
      }
      if (offRay(c.x, c.y, c.targetX, c.targetY, w.x, w.y, kPoliceReach) < kFireLane) {
        std::snprintf(line, sizeof line, "in the line of fire of the officer at (%.0f, %.0f)",
                      c.x, c.y);
        why = line;
        return true;
      }
    } else if (d < kCopAlertRange && !oneShot(c)) {
      std::snprintf(line, sizeof line, "an officer at (%.0f, %.0f) is too close", c.x, c.y);
      why = line;
      return true;
    }
  }
  for (const Bullet* b : w.game.bullets) {
    if (b->team != 2) continue;
    const float ax = b->x, ay = b->y;
    // A second point 100 pixels along the bullet's angle gives offRay its direction. The player is
    // tested 20 pixels in from its corner on each axis.
    const float bx = ax + heading::stepX(b->angle, 100), by = ay + heading::stepY(b->angle, 100);
    if (offRay(ax, ay, bx, by, w.x + 20, w.y + 20, kBulletWarning) < kBox) {
      why = "a police bullet is coming";
      return true;
    }
  }
  return false;
}

// The toll is judged at the tile's node. For a hostile officer it adds 10 if the tile is nearer
// than kClearOfSpot, 6 if within kCopSight+40 and in sight, and 6 if in its line of fire. For
// example, a close tile that is seen and in the lane costs 22. A calm officer closer than
// kAlertMargin that one hit would not kill adds 4. When carrying, a tile watched by any NPC adds
// 4.
float StoryBot::danger(const Tile& t, bool carrying) const {
  const World& w = *world;
  const float px = nodeX(t), py = nodeY(t);
  float toll = 0;
  for (const Npc& c : w.npcs) {
    if (!c.cop) continue;
    const float d = distance(c.x, c.y, px, py);
    if (c.state == STATE_HOSTILE) {
      if (d < kClearOfSpot) toll += 10;
      if (d < kCopSight + 40 && w.canSee(c.x, c.y, px, py)) toll += 6;
      if (offRay(c.x, c.y, c.targetX, c.targetY, px, py, kPoliceReach) < kFireLane) toll += 6;
    } else if (d < kAlertMargin && !oneShot(c)) {
      toll += 4;
    }
    // Seen carrying a corpse this near, an officer turns hostile.
    if (carrying && d < kAlertMargin && w.canSee(c.x, c.y, px, py)) return -1;
  }
  if (carrying && watched(px, py)) toll += 4;
  return toll;
}

// Precedence runs: evade a threat, store a carried corpse, keep a fresh valid goal, then urgent
// heal, arm, mild heal, fetch, hunt, and finally idle.
void StoryBot::chooseGoal() {
  std::string why;
  if (threatened(why)) {
    // While already evading, the escape is replanned only after kReplanSeconds, so the chosen tile
    // does not change on every call.
    if (goal != Goal::Evade || goalAge > kReplanSeconds) {
      setGoal(Goal::Evade, why);
      evade();
    }
    return;
  }
  // Evade would otherwise count as valid and fresh below and keep the escape route. Start is never
  // valid, so a new plan is made.
  if (goal == Goal::Evade) goal = Goal::Start;
  const World& w = *world;
  if (w.carrying) {
    // The way to a bin is planned again when the goal is new, when it is old, or when its route is
    // used up.
    if (goal != Goal::Store || goalAge > kReplanSeconds || routeStep >= route.size()) planStore();
    return;
  }
  // As with Evade, this stops a finished Store goal from being kept once the corpse is no longer
  // carried.
  if (goal == Goal::Store) goal = Goal::Start;
  if (stuckFrames > 20) {
    note("stuck: planning again");
    // A huge goalAge makes fresh false below, which forces a new plan on this call.
    goalAge = 1e9f;
    stuckFrames = 0;
  }
  // Only goals with a target (Hunt, Fetch, Arm, Heal) can time out here.
  if (goalTarget != nullptr && clock - goalSince > kGoalPatienceMs) {
    // Long at one thing without getting it: leave it for a while and do something else.
    note(std::string("giving up for now on ") + goalWhy);
    shunList.emplace_back(goalTarget, clock + kShunMs);
    goalTarget = nullptr;
    goal = Goal::Start;
    route.clear();
    standing = false;
  }
  // Fresh means planned recently and still with route tiles left, or standing for the final
  // approach to a stand point.
  const bool fresh = goalAge < kReplanSeconds && (routeStep < route.size() || standing);
  bool valid = goal != Goal::Start && goal != Goal::Idle;
  // A goal whose target is no longer in the world is planned anew, even if it is fresh.
  if (goal == Goal::Hunt && !w.find(quarry)) valid = false;
  if ((goal == Goal::Arm || goal == Goal::Heal) &&
      std::none_of(w.items.begin(), w.items.end(), [&](const Item& i) { return i.weapon == wanted; }))
    valid = false;
  if (goal == Goal::Fetch &&
      std::none_of(w.bodies.begin(), w.bodies.end(), [&](const Body& b) { return b.corpse == wantedBody; }))
    valid = false;
  if (fresh && valid) return;

  // Below half health, healing comes first and has no cost limit. For example, at 45 of 100 the
  // bot heals before arming.
  if (w.health * 2 < w.healthMax && planHeal(true)) return;
  if (planArm()) return;
  // With more than 40 health missing, a health power-up is taken only within route cost 30. For
  // example, at 55 of 100 it heals (95 < 100); at 60 of 100 it does not.
  if (w.health + 40 < w.healthMax && planHeal(false)) return;
  if (!w.bodies.empty() && planFetch()) return;
  // Hunting needs a gun, and planHunt is tried only when there are NPCs.
  if (!w.npcs.empty() && w.gun != GunKind::None && planHunt()) return;
  if (goal != Goal::Idle) setGoal(Goal::Idle, "nothing to do that is safe");
  // With nothing to do, the route is emptied so followRoute stops moving.
  route.clear();
}

// Scores every tile within cost 14 of the player, under the same toll, as three times its danger
// plus its path cost, and routes to the lowest. For example, a tile with danger 6 at cost 2 (score
// 20) beats staying on a tile with danger 10 (score 30). The start tile is included at cost 0.
void StoryBot::evade() {
  const World& w = *world;
  const Tile me = tileOf(w.x, w.y);
  float best = 1e9f;
  Tile pick = me;
  for (const auto& [t, cost] : paths->reach(me, 14, tollOf(w.carrying))) {
    const float score = danger(t, w.carrying) * 3 + cost;
    if (score < best) {
      best = score;
      pick = t;
    }
  }
  // If the pick is the player's own tile, route answers just that tile, and the player steps onto
  // its node.
  route = paths->route(me, [&](const Tile& t) { return t == pick; }, tollOf(w.carrying));
  routeStep = 0;
  standing = false;
}

// A gun without ammo counts as none. With no usable gun there is no cost limit; otherwise the
// limit is 90.
bool StoryBot::planArm() {
  const World& w = *world;
  const int have = (w.gun == GunKind::None || w.clip + w.reserve == 0) ? 0 : gunValue(w.gun);
  const bool needed = have == 0;
  std::vector<std::pair<float, const Item*>> order;
  for (const Item& item : w.items) {
    const int value = gunValue(item.kind);
    if (value <= have + 10 || item.ammo <= 0) continue;
    // The key is negated so an ascending sort puts the best first: value less half a point per
    // tile of distance. For example, a Revolver 10 tiles off (-95) beats a MicroAR 2 tiles off
    // (-69).
    order.emplace_back(-(value - distance(w.x, w.y, item.x, item.y) / kTile * 0.5f), &item);
  }
  std::sort(order.begin(), order.end());
  for (const auto& [score, item] : order) {
    // The first gun that is not shunned and has a reachable stand point wins. routeToTake sets the
    // route only when it succeeds.
    if (shunned(item->weapon)) continue;
    if (!routeToTake(item->weapon, nullptr, needed ? 1e9f : 90.0f)) continue;
    wanted = item->weapon;
    char line[120];
    std::snprintf(line, sizeof line, "the %s at (%.0f, %.0f)", gunName(item->kind), item->x, item->y);
    setGoal(Goal::Arm, line);
    return true;
  }
  return false;
}

// Picks the nearest health power-up by straight-line distance, not by path. If no route reaches
// it, no other power-up is tried.
bool StoryBot::planHeal(bool urgent) {
  const World& w = *world;
  const Item* best = nullptr;
  for (const Item& item : w.items) {
    if (item.kind != GunKind::Health || shunned(item.weapon)) continue;
    if (!best || distance(w.x, w.y, item.x, item.y) < distance(w.x, w.y, best->x, best->y))
      best = &item;
  }
  if (!best || !routeToTake(best->weapon, nullptr, urgent ? 1e9f : 30.0f)) return false;
  wanted = best->weapon;
  char line[80];
  std::snprintf(line, sizeof line, "health %d of %d", w.health, w.healthMax);
  setGoal(Goal::Heal, line);
  return true;
}

bool StoryBot::planHunt() {
  const World& w = *world;
  const Tile me = tileOf(w.x, w.y);
  // The reachable area is computed once, before the target is chosen, with the toll for not
  // carrying.
  const std::vector<std::pair<Tile, float>> reachable = paths->reach(me, 400, tollOf(false));
  // The officers first: they are the danger. Then the nearest civilian.
  const Npc* target = nullptr;
  float bestD = 1e9f;
  for (const Npc& n : w.npcs) {
    if (shunned(n.actor)) continue;
    // Adding 100000 to civilians makes any officer win over any civilian. Within each group, the
    // nearest wins.
    const float d = distance(w.x, w.y, n.x, n.y) + (n.cop ? 0 : 100000);
    if (d < bestD) {
      bestD = d;
      target = &n;
    }
  }
  if (!target) return false;
  quarry = target->actor;
  const bool moving = target->state != STATE_IDLE && target->state != STATE_HOLDING;
  const float minD = target->cop ? 340.0f : 60.0f;
  // The firing window, for example: with range 800, a still target gives maxD 740; a moving one
  // gives 500.
  const float maxD = std::min(static_cast<float>(w.range) - 60.0f, moving ? 500.0f : 1100.0f);
  const Tile* pick = nullptr;
  float pickScore = 1e9f;
  int tried = 0;
  for (const auto& [t, cost] : reachable) {
    // reach lists tiles in nondecreasing cost, and a score is never below its cost. So once cost
    // passes the best score, no later tile can beat it.
    if (cost > pickScore) break;
    const float fx = nodeX(t), fy = nodeY(t);
    const float d = distance(fx, fy, target->x, target->y);
    if (d < minD || d > maxD) continue;
    // Caps how many tiles inside the distance window get a shot traced.
    if (++tried > 600) break;
    const double h = headingTo(fx, fy, target->x + 20, target->y + 20);
    // A still target: the bullet must reach it first, through no wall and no one else.
    if (world->traceShot(fx, fy, h, d + 60, false).hit != target->actor) continue;
    float score = cost;
    // A tile the officer would see from where it faces costs 20 more.
    if (target->cop && world->copWouldSee(target->x, target->y, target->rotation, fx, fy))
      score += 20;
    if (score < pickScore) {
      pickScore = score;
      pick = &t;
    }
  }
  char line[160];
  if (!pick) {
    // No place to shoot from yet: close in on it.
    route = paths->route(me, [&](const Tile& t) {
      return distance(nodeX(t), nodeY(t), target->x, target->y) < 150;
    }, tollOf(false));
    std::snprintf(line, sizeof line, "closing in on the %s at (%.0f, %.0f)",
                  target->cop ? "officer" : "civilian", target->x, target->y);
  } else {
    const Tile dest = *pick;
    route = paths->route(me, [&](const Tile& t) { return t == dest; }, tollOf(false));
    std::snprintf(line, sizeof line, "the %s at (%.0f, %.0f) from (%.0f, %.0f)",
                  target->cop ? "officer" : "civilian", target->x, target->y, nodeX(dest),
                  nodeY(dest));
  }
  routeStep = 0;
  standing = false;
  setGoal(Goal::Hunt, line);
  return true;
}

bool StoryBot::planFetch() {
  const World& w = *world;
  std::vector<const Body*> order;
  // Bodies are tried nearest first by straight-line distance, and each failing body is logged
  // before the next is tried.
  for (const Body& b : w.bodies) order.push_back(&b);
  std::sort(order.begin(), order.end(), [&](const Body* a, const Body* b) {
    return distance(w.x, w.y, a->x, a->y) < distance(w.x, w.y, b->x, b->y);
  });
  char line[120];
  for (const Body* b : order) {
    // Carried unseen: nobody may be looking at it or at the way to the bin.
    if (shunned(b->corpse) || carryWatched(*b)) continue;
    if (routeToTake(nullptr, b->corpse, 1e9f)) {
      wantedBody = b->corpse;
      wanted = nullptr;
      std::snprintf(line, sizeof line, "the corpse at (%.0f, %.0f)", b->x, b->y);
      setGoal(Goal::Fetch, line);
      return true;
    }
    // Guns lie on it or beside it: take them one by one, each put down out of the way, until
    // SPACE reaches the corpse itself.
    for (const Item& item : w.items) {
      // Power-ups are never moved out of the way.
      if (item.kind == GunKind::Pill || item.kind == GunKind::Health) continue;
      if (!hinders(*b, item.x, item.y)) continue;
      if (shunned(item.weapon)) continue;
      if (!routeToTake(item.weapon, nullptr, 1e9f)) continue;
      wanted = item.weapon;
      // Clearing wantedBody makes this an Arm goal on the gun, not on the corpse.
      wantedBody = nullptr;
      std::snprintf(line, sizeof line, "the %s lying on the corpse at (%.0f, %.0f)",
                    gunName(item.kind), b->x, b->y);
      setGoal(Goal::Arm, line);
      return true;
    }
    float sx, sy, spare;
    // standFor is asked again only to tell which of the two failures happened.
    const bool stand = standFor(nullptr, b->corpse, sx, sy, spare);
    std::snprintf(line, sizeof line, "cannot take the corpse at (%.0f, %.0f): %s", b->x, b->y,
                  stand ? "no way to where SPACE reaches it" : "nowhere to stand");
    note(line);
  }
  return false;
}

bool StoryBot::nearBin(const Tile& t) const {
  // CGame::cryobinDrop: the corner within reach of a bin's centre, both cut to whole pixels;
  // a little inside the reach, since the player stops a few pixels off a node.
  for (const Bin& b : world->bins) {
    const float dx = static_cast<float>(static_cast<int>(nodeX(t)) - static_cast<int>(b.x + 64));
    const float dy = static_cast<float>(static_cast<int>(nodeY(t)) - static_cast<int>(b.y + 64));
    // Squared pixel distances are compared, so no square root is needed.
    if (dx * dx + dy * dy <= kDropReach2 - 2000) return true;
  }
  return false;
}

bool StoryBot::carryWatched(const Body& body) const {
  // With no NPCs, nothing can be watching. Otherwise, no route to a bin counts as watched too.
  if (world->npcs.empty()) return false;
  if (watched(body.x, body.y)) return true;
  const std::vector<Tile> way =
      paths->route(tileOf(body.x, body.y), [&](const Tile& t) { return nearBin(t); }, tollOf(true));
  if (way.empty()) return true;
  for (const Tile& t : way)
    if (watched(nodeX(t), nodeY(t))) return true;
  return false;
}

// The Store goal is set even when no route exists. The return value tells whether one does.
bool StoryBot::planStore() {
  const World& w = *world;
  const Tile me = tileOf(w.x, w.y);
  route = paths->route(me, [&](const Tile& t) { return nearBin(t); }, tollOf(true));
  routeStep = 0;
  standing = false;
  setGoal(Goal::Store, route.empty() ? "no way to a cryobin" : "to the nearest cryobin");
  return !route.empty();
}

}  // namespace storybot
