// The story bot: the program around the game (the main menu, the help screen, the win scene,
// the credits and Quit), its input, and what it notes of the play.
#include "tests/game/bot/StoryBot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/CGame.h"
#include "tests/support/ScriptedPlatform.h"
#include "world/Bullet.h"

namespace storybot {
namespace {

constexpr int kHelpSprite = 43;
constexpr int kScrollBackground = 23;  // the credits and every scrolling text
constexpr size_t kLogLines = 80;
constexpr int kMaxFrames = 80000;  // past the game-time limit, whatever the stage
constexpr Uint32 kNoProgressMs = 5 * 60 * 1000;
constexpr Uint32 kFrameMsSpread = 18;  // frames last 16 to 33 ms
constexpr int kTipPortrait = 3;        // the talk box's portrait for an area message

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

// --- platform ------------------------------------------------------------------------------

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
  if (w == kScreenW && h == kScreenH) fullScreen.push_back(index);
}

void StoryBot::textPrinted(const NolBitmapFont*, const char* text, int, int, float) {
  texts.emplace_back(text);
}

void StoryBot::samplePlayed(int, int) {}

// --- the program around the game ----------------------------------------------------------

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
    case Stage::WinScene: {
      // Any key would cut the scene short: the bot only watches, and notes what is said.
      const CGame& game = world->game;
      if (world->cinema() && game.talkShown && (said.empty() || said.back() != game.talkText))
        said.push_back(game.talkText);
      if (drawnFullScreen(kScrollBackground)) enter(Stage::Credits);
      break;
    }
    case Stage::Credits:
      if (drawnFullScreen(kScrollBackground)) {
        for (const std::string& t : texts)
          if (std::find(credits.begin(), credits.end(), t) == credits.end()) credits.push_back(t);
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
    case Stage::Done:
      break;
  }
}

// --- input ---------------------------------------------------------------------------------

void StoryBot::press(SDLKey key) {
  queue.push_back(keyEvent(SDL_KEYDOWN, key));
  queue.push_back(keyEvent(SDL_KEYUP, key));
}

void StoryBot::mouseMove(int mx, int my) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Uint16>(std::clamp(mx, 0, kScreenW - 1));
  e.motion.y = static_cast<Uint16>(std::clamp(my, 0, kScreenH - 1));
  queue.push_back(e);
}

void StoryBot::mouseButton(bool down) {
  if (down == buttonDown) return;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.type = e.type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = kScreenW / 2;
  e.button.y = kScreenH / 2;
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

// --- notes ---------------------------------------------------------------------------------

void StoryBot::note(const std::string& line) {
  if (line == lastNote) return;  // once, not every frame it still holds
  lastNote = line;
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

// --- play ----------------------------------------------------------------------------------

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

void StoryBot::keepBooks() {
  const World& w = *world;
  // The tips it walked through: the area messages' talk box, with their portrait.
  const CGame& game = w.game;
  if (game.talkShown && game.talkPortrait == kTipPortrait &&
      std::find(tipsRead.begin(), tipsRead.end(), game.talkText) == tipsRead.end()) {
    tipsRead.push_back(game.talkText);
    note("read a tip: " + game.talkText);
  }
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
  int packs = 0;
  for (const Item& i : w.items) packs += i.kind == GunKind::Health ? 1 : 0;
  if (packs < lastPacks) stats.healthPacks += lastPacks - packs;  // only the player takes them
  lastPacks = packs;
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

}  // namespace storybot
