// The story bot takes things: where to stand so that SPACE takes the one gun, power-up or
// corpse it wants and nothing else, and the way there.
#include <algorithm>
#include <cmath>

#include "tests/game/bot/StoryBot.h"
#include "world/Actor.h"
#include "world/Weapon.h"

namespace storybot {

bool StoryBot::takesOnly(const Weapon* item, const Corpse* body, float px, float py) const {
  // SPACE takes the first weapon under the box in list order, and only when there is none the
  // first corpse.
  for (const Item& i : world->items)
    if (i.weapon->collides(px, py, kBox, kBox)) return i.weapon == item;
  if (item) return false;
  for (const Body& b : world->bodies)
    if (b.corpse->collides(px, py, kBox, kBox)) return b.corpse == body;
  return false;
}

bool StoryBot::hinders(const Body& body, float ix, float iy) const {
  // A gun whose box touches any player box that overlaps the corpse.
  return body.corpse->collides(ix - kBox, iy - kBox, Weapon::kBoxSize + 2 * kBox,
                               Weapon::kBoxSize + 2 * kBox);
}

bool StoryBot::standFor(const Weapon* item, const Corpse* body, float& sx, float& sy,
                        float& sspare) const {
  const World& w = *world;
  const float size = item ? Weapon::kBoxSize : kBox;
  const float ox = item ? item->x : body->x, oy = item ? item->y : body->y;
  // Taking a gun puts the held one down at the player's corner: never where it would be in the
  // way of a corpse if that can be helped, never onto one.
  const bool putsDown = item && !item->isPowerup() && w.gun != GunKind::None;
  for (const bool strict : {true, false}) {
    auto fits = [&](float px, float py) {
      if (w.blocked(px, py) || !takesOnly(item, body, px, py)) return false;
      if (!putsDown) return true;
      for (const Body& b : w.bodies) {
        if (strict ? hinders(b, px, py)
                   : b.corpse->collides(px, py, Weapon::kBoxSize, Weapon::kBoxSize))
          return false;
      }
      return true;
    };
    // The more pixels to spare either way the better: the player's steps are several pixels.
    for (const float spare : {6.0f, 4.0f, 2.0f, 1.0f}) {
      float best = 1e9f;
      for (float px = ox - kBox + 1; px < ox + size; px += 1) {
        for (float py = oy - kBox + 1; py < oy + size; py += 1) {
          const float d = distance(w.x, w.y, px, py);
          if (d >= best) continue;
          if (!fits(px, py) || !fits(px + spare, py) || !fits(px - spare, py) ||
              !fits(px, py + spare) || !fits(px, py - spare))
            continue;
          best = d;
          sx = px;
          sy = py;
          sspare = spare;
        }
      }
      if (best < 1e9f) return true;
    }
    if (!putsDown) break;
  }
  return false;
}

bool StoryBot::keysReach(float ax, float ay, float bx, float by) const {
  // The cursor keys move both axes at once, each unless blocked: diagonally until one axis is
  // there, then straight on. Walked in small steps with the game's box test.
  constexpr float kStep = 2;
  auto toward = [&](float from, float to) {
    return std::fabs(to - from) <= kStep ? to : from + (to > from ? kStep : -kStep);
  };
  float x = ax, y = ay;
  while (x != bx || y != by) {
    const float ny = toward(y, by), nx = toward(x, bx);
    const bool movesY = ny != y && !world->blocked(x, ny);
    if (movesY) y = ny;
    const bool movesX = nx != x && !world->blocked(nx, y);
    if (movesX) x = nx;
    if (!movesX && !movesY) return false;
  }
  return true;
}

bool StoryBot::routeToTake(const Weapon* item, const Corpse* body, float maxCost) {
  const World& w = *world;
  float sx, sy, sspare;
  if (!standFor(item, body, sx, sy, sspare)) return false;
  std::vector<Tile> r = paths->route(tileOf(w.x, w.y), [&](const Tile& t) {
    return distance(nodeX(t), nodeY(t), sx, sy) < 2 * kTile &&
           keysReach(nodeX(t), nodeY(t), sx, sy);
  }, tollOf(false), maxCost);
  if (r.empty()) return false;
  route = r;
  routeStep = 0;
  standing = true;
  standX = sx;
  standY = sy;
  standSpare = sspare;
  return true;
}

void StoryBot::takeWhatIsHere() {
  const World& w = *world;
  if (spaceCooldown > 0) {
    spaceCooldown--;
    return;
  }
  const bool item = (goal == Goal::Arm || goal == Goal::Heal) && wanted;
  const bool body = goal == Goal::Fetch && wantedBody && !w.carrying;
  if (!item && !body) return;
  if (!takesOnly(item ? wanted : nullptr, body ? wantedBody : nullptr, w.x, w.y)) return;
  press(SDLK_SPACE);
  note(item ? "took it" : "picked up the corpse");
  spaceCooldown = 6;
  standing = false;
}

}  // namespace storybot
