// The story bot: the program around the game (menu, help, win scene, credits, Quit) and the
// player's play: goals, routes, aiming and firing.
#include "tests/game/bot/StoryBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/CGame.h"
#include "tests/support/ScriptedPlatform.h"
#include "world/Actor.h"
#include "world/Bullet.h"
#include "world/Heading.h"
#include "world/Weapon.h"

namespace storybot {
namespace {

constexpr int W = 800;
constexpr int H = 600;
constexpr int kHelpSprite = 43;
constexpr int kScrollBackground = 23;  // credits and every scrolling text
constexpr float kReplanSeconds = 0.5f;
constexpr size_t kLogLines = 80;
constexpr int kMaxFrames = 400000;
constexpr Uint32 kNoProgressMs = 5 * 60 * 1000;
constexpr Uint32 kShortestFrameMs = 16;
constexpr Uint32 kGoalPatienceMs = 40 * 1000;  // at one thing before leaving it for a while
constexpr Uint32 kShunMs = 60 * 1000;
constexpr Uint32 kFrameMsSpread = 18;  // frames last 16 to 33 ms

// How much the bot wants a gun: a one-shot kill at long range first.
int gunValue(GunKind kind) {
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

// The lateral distance from the point to the ray from a through b, when the point lies ahead of
// a within [reach]; a large number otherwise.
float offRay(float ax, float ay, float bx, float by, float px, float py, float reach) {
  const float dx = bx - ax, dy = by - ay;
  const float len = std::hypot(dx, dy);
  if (len < 1) return 1e9f;
  const float along = ((px - ax) * dx + (py - ay) * dy) / len;
  if (along < 0 || along > reach) return 1e9f;
  return std::fabs((px - ax) * dy - (py - ay) * dx) / len;
}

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

SDL_Event keyEvent(Uint8 type, SDLKey key) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  return e;
}

}  // namespace

const char* stageName(Stage stage) {
  switch (stage) {
    case Stage::Menu: return "main menu";
    case Stage::Help: return "help screen";
    case Stage::Play: return "play";
    case Stage::WinScene: return "win scene";
    case Stage::Credits: return "credits";
    case Stage::MenuQuit: return "menu after the credits";
    case Stage::Done: return "quit";
  }
  return "?";
}

const char* goalName(Goal goal) {
  switch (goal) {
    case Goal::Start: return "looking around";
    case Goal::Arm: return "fetching a gun";
    case Goal::Heal: return "fetching a health pack";
    case Goal::Hunt: return "hunting";
    case Goal::Fetch: return "fetching a corpse";
    case Goal::Store: return "carrying a corpse to a cryobin";
    case Goal::Evade: return "keeping out of police fire";
    case Goal::Idle: return "waiting";
  }
  return "?";
}

StoryBot::StoryBot(unsigned seed, float gameMinutes)
    : keys(SDLK_LAST, 0), lcg(seed), gameMinutes(gameMinutes) {
  platform::setBackend(this);
  platform::setObserver(this);
}

StoryBot::~StoryBot() {
  platform::setBackend(nullptr);
  platform::setObserver(nullptr);
}

// --- platform -----------------------------------------------------------------------------

int StoryBot::pollEvent(SDL_Event* event) {
  if (queue.empty()) return 0;
  if (event) *event = queue.front();
  queue.pop_front();
  return 1;
}

Uint8* StoryBot::getKeyState(int* numKeys) {
  if (numKeys) *numKeys = SDLK_LAST;
  return keys.data();
}

Uint32 StoryBot::getTicks() { return clock; }
void StoryBot::delay(Uint32 ms) { clock += ms; }

void StoryBot::swapBuffers() {
  if (!seeded) {
    // The game seeded its random numbers with the time of day; a fixed seed makes every run
    // the same game.
    std::srand(lcg);
    seeded = true;
  }
  // A frame of 16 to 33 milliseconds, the same sequence every run.
  lcg = lcg * 1103515245u + 12345u;
  frameMs = kShortestFrameMs + (lcg >> 16) % kFrameMsSpread;
  clock += frameMs;
  if (++stats.frames > kMaxFrames) throw cryotest::WatchdogExpired("too many frames\n" + report());
  decide();
  texts.clear();
  fullScreen.clear();
}

void StoryBot::spriteDrawn(const SpriteManager*, int index, int, int, int w, int h, float,
                           const float*) {
  if (w == W && h == H) fullScreen.push_back(index);
}

void StoryBot::textPrinted(const NolBitmapFont*, const char* text, int, int, float) {
  texts.emplace_back(text);
}

void StoryBot::samplePlayed(int, int) {}

// --- the program around the game -------------------------------------------------------------

bool StoryBot::printed(const std::string& text) const {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool StoryBot::drawnFullScreen(int sprite) const {
  return std::find(fullScreen.begin(), fullScreen.end(), sprite) != fullScreen.end();
}

void StoryBot::enter(Stage next) {
  currentStage = next;
  stageFrames = 0;
  note(std::string("now in the ") + stageName(next));
}

void StoryBot::decide() {
  if (!world && platform::runningGame() != nullptr) {
    world = std::make_unique<World>(*platform::runningGame());
    paths = std::make_unique<Paths>(*world);
    sawGame = true;
  }
  stageFrames++;
  const bool menuShown = printed("New Game") && printed("Quit");
  switch (currentStage) {
    case Stage::Menu:
      if (menuShown) {
        press(SDLK_RETURN);
        enter(Stage::Help);
      }
      break;
    case Stage::Help:
      if (drawnFullScreen(kHelpSprite)) {
        press(SDLK_k);
        playStart = clock;
        lastProgressMs = clock;
        enter(Stage::Play);
      }
      break;
    case Stage::Play:
      world->look();
      keepBooks();
      if (world->won()) {
        releaseAll();
        stats.playMs = clock - playStart;
        enter(Stage::WinScene);
        break;
      }
      if (clock - playStart > static_cast<Uint32>(gameMinutes * 60000))
        throw cryotest::WatchdogExpired("the game was not won in time\n" + report());
      if (clock - lastProgressMs > kNoProgressMs)
        throw cryotest::WatchdogExpired("no kill and no corpse stored for minutes\n" + report());
      play();
      break;
    case Stage::WinScene:
      // Any key would cut the scene short: the bot only watches.
      if (drawnFullScreen(kScrollBackground)) enter(Stage::Credits);
      for (const std::string& t : texts)
        if (std::find(seen.begin(), seen.end(), t) == seen.end() && world->cinema()) seen.push_back(t);
      break;
    case Stage::Credits:
      if (printed("Thanks for playing.")) {
        if (std::find(seen.begin(), seen.end(), "Thanks for playing.") == seen.end())
          seen.push_back("Thanks for playing.");
      }
      if (menuShown) {
        // New Game is still chosen: Quit is three entries down.
        press(SDLK_DOWN);
        press(SDLK_DOWN);
        press(SDLK_DOWN);
        press(SDLK_RETURN);
        enter(Stage::Done);
      }
      break;
    case Stage::MenuQuit:
    case Stage::Done:
      break;
  }
}

// --- input --------------------------------------------------------------------------------

void StoryBot::press(SDLKey key) {
  queue.push_back(keyEvent(SDL_KEYDOWN, key));
  queue.push_back(keyEvent(SDL_KEYUP, key));
}

void StoryBot::mouseMove(int mx, int my) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Uint16>(std::clamp(mx, 0, W - 1));
  e.motion.y = static_cast<Uint16>(std::clamp(my, 0, H - 1));
  queue.push_back(e);
}

void StoryBot::mouseButton(bool down) {
  if (down == buttonDown) return;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.type = e.type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = W / 2;
  e.button.y = H / 2;
  queue.push_back(e);
  buttonDown = down;
}

void StoryBot::holdKeys(bool left, bool right, bool up, bool down) {
  keys[SDLK_LEFT] = left;
  keys[SDLK_RIGHT] = right;
  keys[SDLK_UP] = up;
  keys[SDLK_DOWN] = down;
}

void StoryBot::releaseAll() {
  holdKeys(false, false, false, false);
  mouseButton(false);
}

void StoryBot::note(const std::string& line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%7.2f s] ", (clock - playStart) / 1000.0);
  log.push_back(stamp + line);
  if (log.size() > kLogLines) log.pop_front();
  if (const char* path = std::getenv("STORYBOT_TRACE")) {
    // A developer's trace of every decision, to a file of their choosing.
    if (FILE* f = std::fopen(path, "a")) {
      std::fprintf(f, "%s%s\n", stamp, line.c_str());
      std::fclose(f);
    }
  }
}

std::string StoryBot::report() const {
  std::string out = std::string("stage: ") + stageName(currentStage) + ", goal: " +
                    goalName(goal) + " (" + goalWhy + ")\nlately:\n";
  for (const std::string& line : log) out += "  " + line + "\n";
  if (world && world->playing()) out += "what it sees:\n" + world->describe();
  return out;
}

// --- play ---------------------------------------------------------------------------------

void StoryBot::play() {
  if (stageFrames == 1 || stats.frames % 30 == 0) paths->survey();
  if (world->cinema()) {
    // A scene plays: any key would cut it short.
    releaseAll();
    return;
  }
  if (drawnFullScreen(kScrollBackground)) {
    // A notice scrolls over the screen; a key puts it away.
    press(SDLK_k);
    return;
  }
  if (world->health <= 0) {
    releaseAll();
    return;
  }
  goalAge += frameMs / 1000.0f;
  maybeReload();
  chooseGoal();
  followRoute();
  guardCarry();
  takeWhatIsHere();
  tryShooting();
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

void StoryBot::keepBooks() {
  const World& w = *world;
  stats.worldSeconds += world->game.frameDelta;
  if (stats.people == 0) stats.people = static_cast<int>(w.npcs.size());
  if (lastHealth > 0 && w.health <= 0) {
    stats.deaths++;
    note("died");
    route.clear();
    goal = Goal::Start;
  }
  if (w.health < lastHealth && w.health > -1000 && lastHealth > 0) {
    stats.woundsTaken++;
    char line[80];
    std::snprintf(line, sizeof line, "hit by the police: health %d", w.health);
    note(line);
  }
  if (w.health == w.healthMax && lastHealth > 0 && lastHealth < w.healthMax) stats.healthPacks++;
  lastHealth = w.health;
  if (w.npcs.size() < lastNpcsSeen.size()) {
    const int gone = static_cast<int>(lastNpcsSeen.size() - w.npcs.size());
    if (playerBullets > 0) {
      stats.kills += gone;
    } else {
      stats.killedByPolice += gone;
    }
    lastProgressMs = clock;
    char line[80];
    std::snprintf(line, sizeof line, "%d people left", static_cast<int>(w.npcs.size()));
    note(line);
  }
  playerBullets = 0;
  for (const Bullet* b : world->game.bullets) playerBullets += b->team == 0 ? 1 : 0;
  if (w.corpsesStored > lastStored) {
    stats.stored = w.corpsesStored;
    lastProgressMs = clock;
    char line[80];
    std::snprintf(line, sizeof line, "stored corpse %d", w.corpsesStored);
    note(line);
  }
  lastStored = w.corpsesStored;
  if (w.carrying && !wasCarrying) {
    stats.carried++;
    carryingSeenNow = false;
  }
  // The game's witnesses: after a step with the corpse, everyone in range who sees the
  // player's corner, standing where they stood before this frame's AI moved them.
  if (w.carrying && (w.x != lastX || w.y != lastY) && watched(w.x, w.y, lastNpcsSeen))
    carryingSeenNow = true;
  lastNpcsSeen = w.npcs;
  if (!w.carrying && wasCarrying) {
    if (w.corpsesStored > storedBefore) {
      stats.storedUnseen += carryingSeenNow ? 0 : 1;
    } else {
      stats.putDown++;
    }
  }
  storedBefore = w.corpsesStored;
  wasCarrying = w.carrying;
  if (w.x == lastX && w.y == lastY && (keys[SDLK_LEFT] || keys[SDLK_RIGHT] || keys[SDLK_UP] ||
                                       keys[SDLK_DOWN])) {
    stuckFrames++;
  } else {
    stuckFrames = 0;
  }
  lastX = w.x;
  lastY = w.y;
}

// Whether some NPC within its attention range sees the point, as the corpse witnesses do.
bool StoryBot::watched(float px, float py) const { return watched(px, py, world->npcs); }

bool StoryBot::watched(float px, float py, const std::vector<Npc>& people) const {
  for (const Npc& n : people) {
    if (distance(n.x, n.y, px, py) <= kAttention && world->canSee(n.x, n.y, px, py)) return true;
  }
  return false;
}

bool StoryBot::oneShot(const Npc& target) const {
  return world->gun != GunKind::None && world->minDamage >= target.health;
}

void StoryBot::setGoal(Goal next, const std::string& why) {
  if (next != goal || why != goalWhy) note(std::string(goalName(next)) + ": " + why);
  const void* target = next == Goal::Hunt    ? static_cast<const void*>(quarry)
                       : next == Goal::Fetch ? static_cast<const void*>(wantedBody)
                       : next == Goal::Arm || next == Goal::Heal ? static_cast<const void*>(wanted)
                                                                 : nullptr;
  if (next != goal || target != goalTarget) {
    goalTarget = target;
    goalSince = clock;
  }
  goal = next;
  goalWhy = why;
  goalAge = 0;
}

bool StoryBot::shunned(const void* target) const {
  for (const auto& [t, until] : shunList)
    if (t == target && clock < until) return true;
  return false;
}

bool StoryBot::threatened(std::string& why) const {
  const World& w = *world;
  char line[160];
  for (const Npc& c : w.npcs) {
    if (!c.cop) continue;
    const float d = distance(c.x, c.y, w.x, w.y);
    if (c.state == STATE_HOSTILE) {
      if (distance(c.targetX, c.targetY, w.x, w.y) < 330 && d < 700) {
        std::snprintf(line, sizeof line, "an officer at (%.0f, %.0f) is after me", c.x, c.y);
        why = line;
        return true;
      }
      if (offRay(c.x, c.y, c.targetX, c.targetY, w.x, w.y, 720) < 70) {
        std::snprintf(line, sizeof line, "in the line of fire of the officer at (%.0f, %.0f)",
                      c.x, c.y);
        why = line;
        return true;
      }
    } else if (d < 300 && !oneShot(c)) {
      std::snprintf(line, sizeof line, "an officer at (%.0f, %.0f) is too close", c.x, c.y);
      why = line;
      return true;
    }
  }
  for (const Bullet* b : w.game.bullets) {
    if (b->team != 2) continue;
    const float ax = b->x, ay = b->y;
    const float bx = ax + heading::stepX(b->angle, 100), by = ay + heading::stepY(b->angle, 100);
    if (offRay(ax, ay, bx, by, w.x + 20, w.y + 20, 300) < 45) {
      why = "a police bullet is coming";
      return true;
    }
  }
  return false;
}

float StoryBot::danger(const Tile& t, bool carrying) const {
  const World& w = *world;
  const float px = nodeX(t), py = nodeY(t);
  float toll = 0;
  for (const Npc& c : w.npcs) {
    if (!c.cop) continue;
    const float d = distance(c.x, c.y, px, py);
    if (c.state == STATE_HOSTILE) {
      if (d < 380) toll += 10;
      if (d < 540 && w.canSee(c.x, c.y, px, py)) toll += 6;
      if (offRay(c.x, c.y, c.targetX, c.targetY, px, py, 720) < 70) toll += 6;
    } else if (d < 330 && !oneShot(c)) {
      toll += 4;
    }
    if (carrying && d < 340 && w.canSee(c.x, c.y, px, py)) return -1;
  }
  if (carrying && watched(px, py)) toll += 4;
  return toll;
}

void StoryBot::chooseGoal() {
  std::string why;
  if (threatened(why)) {
    if (goal != Goal::Evade || goalAge > kReplanSeconds) {
      setGoal(Goal::Evade, why);
      evade();
    }
    return;
  }
  if (goal == Goal::Evade) goal = Goal::Start;
  const World& w = *world;
  if (w.carrying) {
    if (goal != Goal::Store || goalAge > kReplanSeconds || routeStep >= route.size()) planStore();
    return;
  }
  if (goal == Goal::Store) goal = Goal::Start;
  if (stuckFrames > 20) {
    note("stuck: planning again");
    goalAge = 1e9f;
    stuckFrames = 0;
  }
  if (goalTarget != nullptr && clock - goalSince > kGoalPatienceMs) {
    // Long at one thing without getting it: leave it for a while and do something else.
    note(std::string("giving up for now on ") + goalWhy);
    shunList.emplace_back(goalTarget, clock + kShunMs);
    goalTarget = nullptr;
    goal = Goal::Start;
    route.clear();
    standing = false;
  }
  const bool fresh = goalAge < kReplanSeconds && (routeStep < route.size() || standing);
  bool valid = goal != Goal::Start && goal != Goal::Idle;
  if (goal == Goal::Hunt && !w.find(quarry)) valid = false;
  if ((goal == Goal::Arm || goal == Goal::Heal) &&
      std::none_of(w.items.begin(), w.items.end(), [&](const Item& i) { return i.weapon == wanted; }))
    valid = false;
  if (goal == Goal::Fetch &&
      std::none_of(w.bodies.begin(), w.bodies.end(), [&](const Body& b) { return b.corpse == wantedBody; }))
    valid = false;
  if (fresh && valid) return;

  if (w.health * 2 < w.healthMax && planHeal(true)) return;
  if ((w.gun == GunKind::None || w.clip + w.reserve == 0) && planArm()) return;
  if (planArm()) return;
  if (w.health + 40 < w.healthMax && planHeal(false)) return;
  if (!w.bodies.empty() && planFetch()) return;
  if (!w.npcs.empty() && w.gun != GunKind::None && planHunt()) return;
  if (goal != Goal::Idle) setGoal(Goal::Idle, "nothing to do that is safe");
  route.clear();
}

void StoryBot::evade() {
  const World& w = *world;
  paths->toll = [&](const Tile& t) { return danger(t, w.carrying); };
  const Tile me = tileOf(w.x, w.y);
  float best = 1e9f;
  Tile pick = me;
  for (const auto& [t, cost] : paths->reach(me, 14)) {
    const float score = danger(t, w.carrying) * 3 + cost;
    if (score < best) {
      best = score;
      pick = t;
    }
  }
  route = paths->route(me, [&](const Tile& t) { return t == pick; });
  routeStep = 0;
  standing = false;
}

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
  }, maxCost);
  if (r.empty()) return false;
  route = r;
  routeStep = 0;
  standing = true;
  standX = sx;
  standY = sy;
  standSpare = sspare;
  return true;
}

bool StoryBot::planArm() {
  const World& w = *world;
  const int have = (w.gun == GunKind::None || w.clip + w.reserve == 0) ? 0 : gunValue(w.gun);
  const bool needed = have == 0;
  paths->toll = [&](const Tile& t) { return danger(t, false); };
  std::vector<std::pair<float, const Item*>> order;
  for (const Item& item : w.items) {
    const int value = gunValue(item.kind);
    if (value <= have + 10 || item.ammo <= 0) continue;
    order.emplace_back(-(value - distance(w.x, w.y, item.x, item.y) / kTile * 0.5f), &item);
  }
  std::sort(order.begin(), order.end());
  for (const auto& [score, item] : order) {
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

bool StoryBot::planHeal(bool urgent) {
  const World& w = *world;
  paths->toll = [&](const Tile& t) { return danger(t, false); };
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
  paths->toll = [&](const Tile& t) { return danger(t, false); };
  const std::vector<std::pair<Tile, float>> reachable = paths->reach(me, 400);
  // The officers first: they are the danger. Then the nearest civilian.
  const Npc* target = nullptr;
  float bestD = 1e9f;
  for (const Npc& n : w.npcs) {
    if (shunned(n.actor)) continue;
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
  const float maxD = std::min(static_cast<float>(w.range) - 60.0f, moving ? 500.0f : 1100.0f);
  const Tile* pick = nullptr;
  float pickScore = 1e9f;
  int tried = 0;
  for (const auto& [t, cost] : reachable) {
    if (cost > pickScore) break;
    const float fx = nodeX(t), fy = nodeY(t);
    const float d = distance(fx, fy, target->x, target->y);
    if (d < minD || d > maxD) continue;
    if (++tried > 600) break;
    const double h = headingTo(fx, fy, target->x + 20, target->y + 20);
    // A still target: the bullet must reach it first, through no wall and no one else.
    if (world->traceShot(fx, fy, h, d + 60, false).hit != target->actor) continue;
    float score = cost;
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
    });
    std::snprintf(line, sizeof line, "closing in on the %s at (%.0f, %.0f)",
                  target->cop ? "officer" : "civilian", target->x, target->y);
  } else {
    const Tile dest = *pick;
    route = paths->route(me, [&](const Tile& t) { return t == dest; });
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
  paths->toll = [&](const Tile& t) { return danger(t, false); };
  std::vector<const Body*> order;
  for (const Body& b : w.bodies) order.push_back(&b);
  std::sort(order.begin(), order.end(), [&](const Body* a, const Body* b) {
    return distance(w.x, w.y, a->x, a->y) < distance(w.x, w.y, b->x, b->y);
  });
  char line[120];
  for (const Body* b : order) {
    // Carried unseen: nobody may be looking at it or at the way to the bin.
    if (shunned(b->corpse) || carryWatched(*b)) continue;
    paths->toll = [&](const Tile& t) { return danger(t, false); };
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
      if (item.kind == GunKind::Pill || item.kind == GunKind::Health) continue;
      if (!hinders(*b, item.x, item.y)) continue;
      if (shunned(item.weapon)) continue;
      if (!routeToTake(item.weapon, nullptr, 1e9f)) continue;
      wanted = item.weapon;
      wantedBody = nullptr;
      std::snprintf(line, sizeof line, "the %s lying on the corpse at (%.0f, %.0f)",
                    gunName(item.kind), b->x, b->y);
      setGoal(Goal::Arm, line);
      return true;
    }
    float sx, sy, spare;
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
    if (dx * dx + dy * dy <= kDropReach2 - 2000) return true;
  }
  return false;
}

bool StoryBot::carryWatched(const Body& body) const {
  if (world->npcs.empty()) return false;
  if (watched(body.x, body.y)) return true;
  paths->toll = [&](const Tile& t) { return danger(t, true); };
  const std::vector<Tile> way =
      paths->route(tileOf(body.x, body.y), [&](const Tile& t) { return nearBin(t); });
  if (way.empty()) return true;
  for (const Tile& t : way)
    if (watched(nodeX(t), nodeY(t))) return true;
  return false;
}

bool StoryBot::planStore() {
  const World& w = *world;
  const Tile me = tileOf(w.x, w.y);
  paths->toll = [&](const Tile& t) { return danger(t, true); };
  route = paths->route(me, [&](const Tile& t) { return nearBin(t); });
  routeStep = 0;
  standing = false;
  setGoal(Goal::Store, route.empty() ? "no way to a cryobin" : "to the nearest cryobin");
  return !route.empty();
}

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
  mouseX = static_cast<int>(std::lround(W / 2 + r * c));
  mouseY = static_cast<int>(std::lround(H / 2 - r * s));
  seconds = t;
  return true;
}

bool StoryBot::safeToShoot(const Npc& target, float hitX, float hitY) const {
  const World& w = *world;
  const float d = distance(w.x, w.y, hitX, hitY);
  for (const Npc& c : w.npcs) {
    if (!c.cop || c.actor == target.actor) continue;
    if (distance(c.x, c.y, hitX, hitY) < 320) {
      // It turns on the spot of the hit and fires at it: the bot must be well away and out of
      // that line.
      if (d < 400) return false;
      if (offRay(c.x, c.y, hitX, hitY, w.x + 20, w.y + 20, 720) < 80) return false;
    }
    // The shot's noise brings it walking up; close enough, a later alarm would turn it on the
    // bot.
    if (!oneShot(c) && c.state != STATE_FLEEING && distance(c.x, c.y, w.x, w.y) < 560) return false;
  }
  if (target.cop && !oneShot(target) && d < 340) return false;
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
    const double h = headingTo(w.x, w.y, w.x + (mx - W / 2), w.y + (my - H / 2));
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
