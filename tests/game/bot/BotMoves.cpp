// The story bot walks: along its route with the cursor keys, a frame's step at a time, and
// never where someone would see it carrying a corpse.
#include <cmath>

#include "tests/game/bot/StoryBot.h"
#include "world/Actor.h"
#include "world/Weapon.h"

namespace storybot {
namespace {

// The key on one axis (-1, 0 or +1) that brings [pos] into [lo, hi] with a step of [s] this
// frame: on toward the window while the step cannot pass it; near it, only a step that lands
// inside, else a wait for a frame whose step fits, or a step back when even the shortest
// step ([shortest]) would pass the window.
int stepInto(float pos, float lo, float hi, float s, float shortest) {
  if (pos >= lo && pos <= hi) return 0;
  const int dir = pos < lo ? 1 : -1;
  const float gap = dir > 0 ? lo - pos : pos - hi;
  if (gap >= s) return dir;
  if (gap + (hi - lo) >= s) return dir;  // lands inside
  if (gap + (hi - lo) < shortest) return -dir;
  return 0;
}

}  // namespace

void StoryBot::followRoute() {
  const World& w = *world;
  // The next frame's step: this frame's length, as the frame clock will measure it.
  float factor = kPlayerSpeed / w.timeDivisor;
  if (w.carrying) {
    factor /= 2.6f;
  } else if (w.slowmo > 0) {
    factor *= 1.6f;
  }
  const float s = factor * frameMs, shortest = factor * kShortestFrameMs;
  if (routeStep >= route.size()) {
    if (standing) {
      // The last few pixels, straight to the point to take something from.
      const int mx = stepInto(w.x, standX - standSpare, standX + standSpare, s, shortest);
      const int my = stepInto(w.y, standY - standSpare, standY + standSpare, s, shortest);
      holdKeys(mx < 0, mx > 0, my < 0, my > 0);
    } else if (w.carrying && !w.bins.empty()) {
      // A corpse goes into a bin only while the player walks: on toward the nearest one.
      const Bin* near = &w.bins[0];
      for (const Bin& b : w.bins)
        if (distance(w.x, w.y, b.x + 64, b.y + 64) < distance(w.x, w.y, near->x + 64, near->y + 64))
          near = &b;
      const float cx = near->x + 64 - kBox / 2, cy = near->y + 64 - kBox / 2;
      holdKeys(w.x > cx + 2, w.x < cx - 2, w.y > cy + 2, w.y < cy - 2);
    } else {
      holdKeys(false, false, false, false);
    }
    return;
  }
  // Skip the tiles of a straight run: the route's corners are where it must be exact.
  while (routeStep + 1 < route.size()) {
    const Tile& a = routeStep == 0 ? tileOf(w.x, w.y) : route[routeStep - 1];
    const Tile& b = route[routeStep];
    const Tile& c = route[routeStep + 1];
    if (b.x - a.x == c.x - b.x && b.y - a.y == c.y - b.y) {
      routeStep++;
    } else {
      break;
    }
  }
  // A node is reached when the box's tile test points all lie in its tile: the corner within
  // the tile's first 8 pixels on both axes.
  const Tile& wp = route[routeStep];
  const float lx = wp.x * kTile, ly = wp.y * kTile, spare = kTile - 40 - 1;
  const int mx = stepInto(w.x, lx, lx + spare, s, shortest);
  const int my = stepInto(w.y, ly, ly + spare, s, shortest);
  holdKeys(mx < 0, mx > 0, my < 0, my > 0);
  if (mx == 0 && my == 0 && w.x >= lx && w.x <= lx + spare && w.y >= ly && w.y <= ly + spare)
    routeStep++;
}

void StoryBot::guardCarry() {
  const World& w = *world;
  if (!w.carrying) {
    carryFrozen = 0;
    return;
  }
  // Where the held keys take the player this frame (CGame::getInput: the vertical step, then
  // the horizontal one, each unless blocked): if someone would see it there with the corpse,
  // it stands still instead (standing, nobody notices).
  const float s = kPlayerSpeed * frameMs / w.timeDivisor / 2.6f;
  float nx = w.x, ny = w.y;
  const float dy = (keys[SDLK_UP] ? -s : keys[SDLK_DOWN] ? s : 0);
  if (dy != 0 && !w.blocked(nx, ny + dy)) ny += dy;
  const float dx = (keys[SDLK_LEFT] ? -s : keys[SDLK_RIGHT] ? s : 0);
  if (dx != 0 && !w.blocked(nx + dx, ny)) nx += dx;
  if ((nx == w.x && ny == w.y) || !watched(nx, ny)) {
    carryFrozen = 0;
    return;
  }
  holdKeys(false, false, false, false);
  if (carryFrozen == 0) note("someone could see the corpse: standing still");
  carryFrozen += frameMs / 1000.0f;
  // Still watched after a while: put the corpse down (where SPACE drops it, on nothing else)
  // and deal with the onlooker.
  if (carryFrozen > 1.5f && spaceCooldown == 0) {
    bool clear = true;
    for (const Item& i : w.items) clear = clear && !i.weapon->collides(w.x, w.y, kBox, kBox);
    for (const Body& b : w.bodies) clear = clear && !b.corpse->collides(w.x, w.y, kBox, kBox);
    if (clear) {
      press(SDLK_SPACE);
      spaceCooldown = 6;
      note("put the corpse down: someone keeps looking");
      goal = Goal::Start;
      route.clear();
    }
  }
}

}  // namespace storybot
