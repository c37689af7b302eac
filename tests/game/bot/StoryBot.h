// The story bot: a player that runs the whole program from the main menu to a won story game,
// the win scene, the credits and Quit.
//
// It stands in for the platform: the game polls its events and held keys, reads its virtual
// clock and swaps its buffers, and after every swap the bot looks at the frame (the texts and
// sprites drawn, the world it can see) and chooses the next frame's input. It acts only as a
// player does, with the cursor keys, SPACE, R, the mouse position and the mouse buttons; it
// reads the game's state to see, never writes to it. The game's random numbers are seeded once,
// at the bot's first frame, so that every run plays the same game.
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "tests/game/bot/BotPaths.h"
#include "tests/game/bot/BotWorld.h"

class CGame;

namespace storybot {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
constexpr Uint32 kShortestFrameMs = 16;

// What the bot keeps from the police, from the rules they follow: an alarm nearer than 300
// pixels (a shot, a kill, a corpse seen carried) makes an officer hostile toward its spot; once
// there it turns on the player if the player is that near, and fires at its target point
// whatever stands in the line, 700 pixels far. Gunfire makes officers within 1000 pixels walk
// toward the shooter for up to a second.
constexpr float kAlertMargin = 330;  // the alert range and a margin
constexpr float kClearOfSpot = 400;  // from a spot an officer will run to and look round from
constexpr float kPoliceReach = 720;  // how far a police bullet flies, and a margin
constexpr float kFireLane = 70;      // beside a line of fire, the player's box is safe
constexpr float kWalkUp = 560;       // officers nearer walk up within the alert range

// What the bot is doing in the program, in order.
enum class Stage { Menu, Help, Play, WinScene, Credits, Done };
const char* stageName(Stage stage);

// What the bot is doing in play.
enum class Goal { Start, Arm, Heal, Hunt, Fetch, Store, Evade, Idle };
const char* goalName(Goal goal);

struct Figures {
  Uint32 playMs = 0;       // virtual clock from New Game to the win
  float worldSeconds = 0;  // game time the world lived through (slow motion runs it slower)
  int deaths = 0;
  int kills = 0;           // people the bot shot dead
  int killedByPolice = 0;  // people who died of police bullets
  int stored = 0;
  int shots = 0;           // trigger pulls
  int hits = 0;            // hits on people
  int woundsTaken = 0;     // police bullets that hit the bot
  int carried = 0;         // corpses picked up
  int storedUnseen = 0;    // corpses stored that nobody saw being carried
  int putDown = 0;         // corpses put down again before a bin
  int healthPacks = 0;
  int frames = 0;
  int people = 0;          // NPCs when the game began
  int copShots = 0;        // trigger pulls at police officers
  int copShotsUnseen = 0;  // of which from outside the officer's field of view
};

class StoryBot : public platform::Backend, public platform::Observer {
 public:
  // [gameMinutes]: the longest play time (virtual clock) the bot allows itself to win.
  explicit StoryBot(unsigned seed, float gameMinutes);
  ~StoryBot() override;

  Stage stage() const { return currentStage; }
  const Figures& figures() const { return stats; }
  // What it was doing and what it saw lately: for a failure report.
  std::string report() const;
  // What the talk box said in the win scene, and the lines of the credits, in order.
  const std::vector<std::string>& winScene() const { return said; }
  const std::vector<std::string>& creditLines() const { return credits; }
  // The tips (area messages) that came up as it played, in order.
  const std::vector<std::string>& tips() const { return tipsRead; }
  bool sawGameObject() const { return sawGame; }

  // platform::Backend
  int pollEvent(SDL_Event* event) override;
  Uint8* getKeyState(int* numKeys) override;
  Uint32 getTicks() override;
  void delay(Uint32 ms) override;
  void swapBuffers() override;

  // platform::Observer
  void spriteDrawn(const SpriteManager* set, int index, int x, int y, int w, int h, float angle,
                   const float colour[4]) override;
  void textPrinted(const NolBitmapFont* font, const char* text, int x, int y,
                   float alpha) override;
  void samplePlayed(int sample, int channel) override;

 private:
  // --- the program around the game (StoryBot.cpp) ---
  void decide();  // after every swap: the next frame's input from what this one showed
  void enter(Stage next);
  bool printed(const std::string& text) const;
  bool drawnFullScreen(int sprite) const;
  void note(const std::string& line);

  // --- input (StoryBot.cpp) ---
  void press(SDLKey key);
  void mouseMove(int mx, int my);
  void mouseButton(bool down);
  void holdKeys(bool left, bool right, bool up, bool down);
  void releaseAll();

  // --- play (StoryBot.cpp) ---
  void play();       // one frame of play
  void keepBooks();  // the figures, from what changed since the last frame

  // --- goals (BotGoals.cpp) ---
  void chooseGoal();
  void setGoal(Goal goal, const std::string& why);
  // Whether the bot left [target] (a gun, a corpse, a person) alone for a while.
  bool shunned(const void* target) const;
  // Whether the police could hit the player where it stands; [why] says how.
  bool threatened(std::string& why) const;
  void evade();  // a route to the safest tile near by
  bool planArm();
  bool planHeal(bool urgent);
  bool planHunt();
  bool planFetch();
  bool planStore();
  // A node from which walking on drops the carried corpse into a cryobin.
  bool nearBin(const Tile& t) const;
  // Whether anyone now sees the corpse or a step of the way from it to the nearest cryobin.
  bool carryWatched(const Body& body) const;
  // How dangerous standing on the tile is (-1: never, while carrying in an officer's sight).
  float danger(const Tile& t, bool carrying) const;
  // The toll of the routes: the danger of each tile.
  Toll tollOf(bool carrying) const;
  // Whether some NPC within its attention range sees the point, as the corpse witnesses do;
  // with [people] as they stood then.
  bool watched(float px, float py) const;
  bool watched(float px, float py, const std::vector<Npc>& people) const;

  // --- taking things (BotTaking.cpp) ---
  // SPACE with the player's corner at (px, py) would take exactly [item], or pick up exactly
  // [body] (one of them is null).
  bool takesOnly(const Weapon* item, const Corpse* body, float px, float py) const;
  // The nearest corner to the player where that holds with a few pixels to spare either way
  // ([spare]: the more the better).
  bool standFor(const Weapon* item, const Corpse* body, float& sx, float& sy, float& spare) const;
  // Whether a gun lying at (ix, iy) is in the way of SPACE reaching [body].
  bool hinders(const Body& body, float ix, float iy) const;
  // Whether the cursor keys walk the box from corner (ax, ay) to (bx, by) unblocked.
  bool keysReach(float ax, float ay, float bx, float by) const;
  // A route to where SPACE takes [item] or [body]; false when there is none within [maxCost].
  bool routeToTake(const Weapon* item, const Corpse* body, float maxCost);
  void takeWhatIsHere();  // SPACE once the player stands where it takes what the goal wants

  // --- walking (BotMoves.cpp) ---
  void followRoute();
  // Keeps a carried corpse out of sight: stands still rather than step where someone sees.
  void guardCarry();

  // --- shooting (BotShots.cpp) ---
  void tryShooting();
  // The mouse position that aims the bullet where it meets [target], and the flight time;
  // false when the target's way is not to be foreseen (it will run into something).
  bool aimAt(const Npc& target, int& mouseX, int& mouseY, float& seconds) const;
  // Whether a hit on [target] at (hitX, hitY) brings no officer down on the player.
  bool safeToShoot(const Npc& target, float hitX, float hitY) const;
  bool oneShot(const Npc& target) const;  // the held gun kills it with any hit
  void maybeReload();

  // platform
  std::vector<Uint8> keys;
  std::deque<SDL_Event> queue;
  Uint32 clock = 0;
  Uint32 frameMs = kShortestFrameMs;  // the length of the frame that just ended
  unsigned lcg;
  float gameMinutes;
  bool seeded = false;

  // what the last frame showed
  std::vector<std::string> texts;
  std::vector<int> fullScreen;  // sprites drawn over the whole screen
  std::vector<std::string> said;
  std::vector<std::string> credits;
  std::vector<std::string> tipsRead;
  bool sawGame = false;

  Stage currentStage = Stage::Menu;
  int stageFrames = 0;
  Figures stats;
  Uint32 playStart = 0;
  Uint32 lastProgressMs = 0;  // the last kill or corpse stored
  std::deque<std::string> log;
  std::string lastNote;

  // play
  std::unique_ptr<World> world;
  std::unique_ptr<Paths> paths;
  Goal goal = Goal::Start;
  std::string goalWhy;
  float goalAge = 0;                 // seconds since the goal was chosen or its route planned
  const void* goalTarget = nullptr;  // what the goal is after, and since when
  Uint32 goalSince = 0;
  std::vector<std::pair<const void*, Uint32>> shunList;  // left alone until a time
  std::vector<Tile> route;
  size_t routeStep = 0;
  const AIActor* quarry = nullptr;
  const Weapon* wanted = nullptr;
  const Corpse* wantedBody = nullptr;
  bool standing = false;  // after the route, the exact corner to step to
  float standX = 0, standY = 0, standSpare = 0;
  bool buttonDown = false;
  int spaceCooldown = 0;  // frames before SPACE may be pressed again
  Uint32 lastReload = 0;
  float carryFrozen = 0;  // seconds stood still with a corpse because someone could see

  // what the books remember of the last frame
  float lastX = 0, lastY = 0;
  int stuckFrames = 0;
  int lastHealth = 0;
  std::vector<Npc> lastNpcsSeen;
  int lastStored = 0;
  int lastPacks = -1;
  int playerBullets = 0;  // the player's bullets in flight
  bool wasCarrying = false;
  bool carryingSeenNow = false;  // a witness saw the corpse being carried since it was taken
  int storedBefore = 0;
};

}  // namespace storybot
