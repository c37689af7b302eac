// The story bot's eyes: what it sees of the running game each frame (where the people, the
// corpses, the guns and the cryobins are, its own health and ammunition), and the game's own
// rules it plans with (where a box may stand, what a bullet flying along a heading would hit,
// where an NPC will be a moment from now). It reads the game and never writes to it.
#pragma once

#include <string>
#include <vector>

#include "world/AIActor.h"

class CGame;
class Corpse;
class Weapon;
struct Map;

namespace storybot {

constexpr float kTile = 48.0f;
constexpr float kBox = 48.0f;             // an actor's box
constexpr float kNpcSpeed = 255.0f;       // every moving NPC, pixels per second
constexpr float kPlayerSpeed = 275.0f;    // the shipped PLAYER_SPEED
constexpr float kCopAlertRange = 300.0f;  // an alarm nearer than this makes an officer hostile
constexpr float kCopSight = 500.0f;       // how far a hostile officer sees
constexpr float kCopHalfView = 25.0f;     // degrees either side of its heading
constexpr float kAttention = 1000.0f;     // alarms reach an NPC this far
constexpr float kMuzzle = 25.0f;          // a shot starts this far ahead of the shooter's corner
constexpr float kDropReach2 = 17000.0f;   // squared reach from the corner to a cryobin's centre

enum class GunKind { None, Pistol, Revolver, Shotgun, SubMachineGun, MicroAR, Nailgun, Pill, Health };

const char* gunName(GunKind kind);

struct Npc {
  const AIActor* actor;  // identity while it lives
  float x, y;
  bool cop;
  ActorState state;
  float targetX, targetY;
  double runAwayAngle;
  double rotation;
  int health;
};

struct Item {
  const Weapon* weapon;
  GunKind kind;
  float x, y;
  int ammo;  // clip and reserve
};

struct Body {
  const Corpse* corpse;
  float x, y;
};

struct Bin {
  float x, y;
};

// What a bullet would do: whom it hits first (null for none), after how many seconds, and
// whether a wall or its range stopped it first.
struct ShotOutcome {
  const AIActor* hit = nullptr;
  float seconds = 0.0f;
  float hitX = 0.0f, hitY = 0.0f;
};

class World {
 public:
  explicit World(CGame& game);

  // Takes this frame's look at the game.
  void look();

  // --- what the bot saw ---
  bool playing() const;  // a game with its player is under way
  bool cinema() const;
  bool won() const;      // only the player left, no corpse lying or carried
  float x = 0, y = 0;    // the player's corner
  int health = 0, healthMax = 0;
  double heading = 0;
  GunKind gun = GunKind::None;
  int clip = 0, reserve = 0, clipSize = 0, range = 0, minDamage = 0;
  bool gunReady = false;  // the held gun fires in the next frame if asked
  bool carrying = false;
  float slowmo = 0;
  float timeDivisor = 1000;
  int corpsesStored = 0;
  std::vector<Npc> npcs;
  std::vector<Item> items;
  std::vector<Body> bodies;
  std::vector<Bin> bins;

  const Npc* find(const AIActor* actor) const;
  std::string describe() const;  // a few lines on everything in sight, for failure reports

  // --- the game's rules ---
  // CGame::playerCollision: a box with its corner at (x, y) may not stand there.
  bool blocked(float bx, float by) const;
  // Actor::canSee from a corner at (fx, fy) to the point.
  bool canSee(float fx, float fy, float px, float py) const;
  bool bulletSolid(float px, float py) const;
  // Where [npc] moves in [dt] seconds by its state's rule; false when it would be blocked.
  bool stepNpc(const Npc& npc, float& nx, float& ny, float dt) const;
  // A bullet from the muzzle of a shooter whose corner is at (sx, sy), flying along [angle]
  // for [range] pixels, against walls and the NPCs: as they will move (each by its rule,
  // standing once blocked) when [moving], else where they stand now.
  ShotOutcome traceShot(float sx, float sy, double angle, float range, bool moving = true) const;
  // Whether an officer at (cx, cy) heading [rotation] would see the point (field of view).
  bool copWouldSee(float cx, float cy, double rotation, float px, float py) const;

  CGame& game;
  const Map* map;
};

float distance(float ax, float ay, float bx, float by);
// The heading from (ax, ay) toward (bx, by), in the game's convention (0 right, 90 up).
double headingTo(float ax, float ay, float bx, float by);
// How far the point (px, py) lies beside the ray from a through b, when it lies ahead of a
// within [reach]; a huge number otherwise.
float offRay(float ax, float ay, float bx, float by, float px, float py, float reach);

}  // namespace storybot
