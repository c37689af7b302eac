// The story bot shoots: it aims with the mouse where the bullet will meet its target, fires
// only a shot that reaches it first and that brings no officer down on the player, and
// reloads.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/game/bot/StoryBot.h"
#include "world/Heading.h"

namespace storybot {

bool StoryBot::oneShot(const Npc& target) const {
  return world->gun != GunKind::None && world->minDamage >= target.health;
}

void StoryBot::maybeReload() {
  const World& w = *world;
  if (w.gun == GunKind::None || w.reserve <= 0 || w.carrying) return;
  if (w.clip == 0 || (w.clip * 3 < w.clipSize && goal != Goal::Evade && goal != Goal::Hunt)) {
    if (clock - lastReload < 500) return;
    lastReload = clock;
    press(SDLK_r);
  }
}

bool StoryBot::aimAt(const Npc& target, int& mouseX, int& mouseY, float& seconds) const {
  const World& w = *world;
  float px = target.x, py = target.y;
  float t = 0;
  for (int k = 0; k < 6; k++) {
    // Where the target stands after t seconds by its own rule.
    px = target.x;
    py = target.y;
    const float dt = 1.0f / 60.0f;
    for (float s = 0; s < t; s += dt)
      if (!world->stepNpc(target, px, py, dt)) return false;
    const float d = distance(w.x, w.y, px + 20, py + 20);
    t = std::max(0.0f, (d - kMuzzle) / 450.0f);
  }
  const double h = headingTo(w.x, w.y, px + 20, py + 20);
  const double c = std::cos(h * heading::kDegToRad), s = std::sin(h * heading::kDegToRad);
  const double r = std::min(std::fabs(c) > 1e-6 ? 395.0 / std::fabs(c) : 1e9,
                            std::fabs(s) > 1e-6 ? 295.0 / std::fabs(s) : 1e9);
  mouseX = static_cast<int>(std::lround(kScreenW / 2 + r * c));
  mouseY = static_cast<int>(std::lround(kScreenH / 2 - r * s));
  seconds = t;
  return true;
}

bool StoryBot::safeToShoot(const Npc& target, float hitX, float hitY) const {
  const World& w = *world;
  const float d = distance(w.x, w.y, hitX, hitY);
  for (const Npc& c : w.npcs) {
    if (!c.cop || c.actor == target.actor) continue;
    if (distance(c.x, c.y, hitX, hitY) < kAlertMargin) {
      // It turns on the spot of the hit and fires at it: the bot must be well away and out of
      // that line.
      if (d < kClearOfSpot) return false;
      if (offRay(c.x, c.y, hitX, hitY, w.x + 20, w.y + 20, kPoliceReach) < kFireLane) return false;
    }
    // The shot's noise brings it walking up; close enough, a later alarm would turn it on the
    // bot, unless one hit kills it.
    if (!oneShot(c) && distance(c.x, c.y, w.x, w.y) < kWalkUp) return false;
  }
  // A wounded officer turns on its own spot, and then on a player that near.
  if (target.cop && !oneShot(target) && d < kAlertMargin) return false;
  return true;
}

void StoryBot::tryShooting() {
  const World& w = *world;
  if (w.carrying || w.gun == GunKind::None || !w.gunReady || goal == Goal::Store) {
    mouseButton(false);
    return;
  }
  const Npc* best = nullptr;
  int bestX = 0, bestY = 0;
  float bestScore = 1e9f;
  for (const Npc& n : w.npcs) {
    if (distance(w.x, w.y, n.x, n.y) > w.range) continue;
    int mx, my;
    float seconds;
    if (!aimAt(n, mx, my, seconds)) continue;
    const double h = headingTo(w.x, w.y, w.x + (mx - kScreenW / 2), w.y + (my - kScreenH / 2));
    const ShotOutcome shot = world->traceShot(w.x, w.y, h, static_cast<float>(w.range));
    if (shot.hit != n.actor) continue;
    if (!safeToShoot(n, shot.hitX, shot.hitY)) continue;
    const float score = shot.seconds + (n.cop ? 0 : 10) + (n.actor == quarry ? -5 : 0);
    if (score < bestScore) {
      bestScore = score;
      best = &n;
      bestX = mx;
      bestY = my;
    }
  }
  if (!best) {
    mouseButton(false);
    return;
  }
  mouseMove(bestX, bestY);
  if (buttonDown) {
    // A held button fires again as soon as the gun is ready: let go and press anew.
    mouseButton(false);
  }
  mouseButton(true);
  stats.shots++;
  if (best->cop) {
    stats.copShots++;
    if (!world->copWouldSee(best->x, best->y, best->rotation, w.x, w.y)) stats.copShotsUnseen++;
  }
  char line[120];
  std::snprintf(line, sizeof line, "fired at the %s at (%.0f, %.0f)", best->cop ? "officer" : "civilian",
                best->x, best->y);
  note(line);
}

}  // namespace storybot
