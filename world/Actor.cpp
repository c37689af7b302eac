// Actor and Corpse: movement along headings, turning, health, the walk cycle, boxes and sight.
#include "world/Actor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "world/Heading.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

// Seconds between two frames of the walk cycle. The limits are doubles, so that the float
// timers are compared with the decimal seconds themselves: the float nearest 0.09 lies above it
// (a 90 ms frame advances the cycle), the one nearest 0.65 below it.
constexpr double kWalkFrameSeconds = 0.09;
// Headings within this many degrees of a goal count as facing it.
constexpr double kGoalTolerance = 3.0;
// Tiles a line of sight may test; a longer line never sees.
constexpr int kSightTiles = 16;
// Seconds a lying corpse waits between two bleeds.
constexpr double kBleedSeconds = 0.65;

// Brings [a] into [0, 360) by whole turns. Beyond a few thousand turns adding 360 no longer
// changes a float, so such values (and infinities) go through fmod instead of looping forever.
template <typename T>
T bringInto360(T a) {
  constexpr T kLoopLimit = 360 * 1024;
  if (!(a > -kLoopLimit && a < kLoopLimit)) a = std::fmod(a, T(360));
  while (a >= 360) a -= 360;
  while (a < 0) a += 360;
  return a;
}

// The tile column or row of a pixel coordinate, truncated toward zero. Coordinates far outside
// the world land on a tile far outside it, where everything blocks.
int tileOf(float v) {
  constexpr float kFar = 1.0e6f;
  if (!(v > -kFar)) return -static_cast<int>(kFar);  // also NaN
  if (v > kFar) return static_cast<int>(kFar);
  return static_cast<int>(v) / Map::kTilePixels;
}

}  // namespace

Actor::Actor()
    : x(45.0f), y(45.0f), team(kPlayerTeam), health(1), healthMax(1), level(1), animTimer(0.0f),
      rotation(0.0), currentFrame(0), numSprites(3), portrait(0), startSprite(0),
      showingTemporaryFrame(false), gun(nullptr) {}

Actor::~Actor() {
  if (gun != nullptr) {
    std::printf("%s: Actor still has gun on deletion, taking care of it\n", "Actor");
    delete gun;
    gun = nullptr;
  }
}

float Actor::getNewX(float d) { return getForwardX(d); }
float Actor::getNewY(float d) { return getForwardY(d); }
bool Actor::isCop() { return false; }

void Actor::setAnimation(int frame, int sprites, int portraitIndex, int firstSprite) {
  currentFrame = frame;
  numSprites = sprites;
  portrait = portraitIndex;
  startSprite = firstSprite;
}

float Actor::getForwardX(float d) const { return x + heading::stepX(rotation, d); }
float Actor::getForwardY(float d) const { return y + heading::stepY(rotation, d); }

void Actor::step(float d) {
  x = getNewX(d);
  y = getNewY(d);
}

double Actor::getRotation() const { return rotation; }
double Actor::setRotation(double a) { return rotation = a; }
double Actor::rotate(double d) { return rotation += d; }
double Actor::rotationOutOf360() const { return bringInto360(rotation); }
float Actor::angleOutOf360(float a) { return bringInto360(a); }

float Actor::angleDistance(float a, float b) {
  float d = angleOutOf360(b) - angleOutOf360(a);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float Actor::angleTo(float px, float py) const {
  // atan2 of the line from the point to the actor, turned half a circle to face the point.
  float r = std::atan2(py - y, x - px);
  if (r < 0.0f) r = static_cast<float>(r + heading::kFullTurn);
  return static_cast<float>(r * heading::kRadToDeg - 180.0);
}

void Actor::rotateTo(float px, float py) { rotation = static_cast<double>(angleTo(px, py)) + 180.0; }

void Actor::rotateWithGoal(double step, double goal) {
  double d = goal - rotationOutOf360();
  if (d > -kGoalTolerance && d < kGoalTolerance) return;
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  rotation += (d > 0.0) ? step : -step;
}

float Actor::DegToRad(double deg) { return static_cast<float>(deg * heading::kDegToRad); }

int Actor::getHealth() const { return health; }
void Actor::setHealth(int n) { health = n; }
int Actor::getHealthMax() const { return healthMax; }
void Actor::setHealthMax(int n) { healthMax = n; }

void Actor::hurt(int n) {
  // Worked out wide so that extreme damage saturates instead of wrapping around.
  long long h = static_cast<long long>(health) - n;
  if (h > healthMax) h = healthMax;
  health = (h < INT_MIN) ? INT_MIN : static_cast<int>(h);
}

bool Actor::hasFallen() const { return getHealth() < 1; }

int Actor::getLevel() const { return level; }
void Actor::setLevel(int n) { level = n; }
Weapon* Actor::getGun() const { return gun; }
void Actor::setGun(Weapon* g) { gun = g; }
int Actor::getPortrait() const { return portrait; }
int Actor::changeMood(int, int) { return 0; }
int Actor::getMood(int) { return 0; }

void Actor::updateTimer(float dt) {
  const float t = animTimer + dt;
  if (t <= kWalkFrameSeconds) {
    animTimer = t;
    return;
  }
  if (showingTemporaryFrame) {
    // The cycle resumes after the frame numbered like the first sprite, not at the sprite.
    showingTemporaryFrame = false;
    currentFrame = startSprite;
  }
  // Counted wide: a start sprite (and so the frame) may be the largest int there is.
  const long long next = static_cast<long long>(currentFrame) + 1;
  currentFrame = next >= numSprites ? 0 : static_cast<int>(next);
  animTimer = 0.0f;
}

void Actor::temporaryFrame(int sprite) {
  showingTemporaryFrame = true;
  currentFrame = sprite;
  animTimer = 0.0f;
}

void Actor::stopAnimation() {
  currentFrame = 0;
  animTimer = 0.0f;
}

int Actor::getSpriteID() const {
  if (showingTemporaryFrame) return currentFrame;
  return walkSprite(currentFrame);
}

int Actor::walkSprite(int frame) const {
  // A walk cycle may start at any sprite (a script's scene actor, a definition file), so the
  // sum is held at the int range; the sprite set refuses such an index when it is drawn.
  const long long sprite = static_cast<long long>(startSprite) + frame;
  return static_cast<int>(std::min<long long>(std::max<long long>(sprite, INT_MIN), INT_MAX));
}

bool Actor::collides(float bx, float by, float w, float h) const {
  return !(by > y + kBoxSize || y > by + h || bx > x + kBoxSize || x > bx + w);
}

bool Actor::collides(const Actor* other) const {
  return collides(other->x, other->y, kBoxSize, kBoxSize);
}

float Actor::distance(float px, float py) const { return distance(x, y, px, py); }

float Actor::distance(float x1, float y1, float x2, float y2) {
  const float dx = x1 - x2;
  const float dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

bool Actor::canSee(float px, float py, const Map* map) const {
  // Walk from the tile with the smaller column (the smaller row when the columns agree).
  int i = tileOf(x), j = tileOf(y);
  int endCol = tileOf(px), endRow = tileOf(py);
  if (endCol < i || (endCol == i && endRow < j)) {
    std::swap(i, endCol);
    std::swap(j, endRow);
  }
  const long long dx = static_cast<long long>(endCol) - i;
  const long long dy = std::llabs(static_cast<long long>(endRow) - j);
  const int rowStep = endRow > j ? 1 : -1;
  long long err = 0;
  int count = 0;
  while (i <= endCol) {
    if (++count > kSightTiles) return false;
    if (map->isBulletSolidTile(i, j)) return false;
    err += dy;
    if (2 * err >= dx) {
      j += rowStep;
      err -= dx;
    }
    // A steep line runs down (or up) the end column until it reaches the end row.
    const bool rowsLeft = rowStep > 0 ? j < endRow : j > endRow;
    if (i != endCol || !rowsLeft) ++i;
  }
  return true;
}

Corpse::Corpse() : active(true) {
  x = 0.0f;
  y = 0.0f;
  team = -1;
  animTimer = 0.0f;
  rotation = 0.0;
  currentFrame = 0;
  numSprites = 1;
  portrait = 0;
  startSprite = kSprite;
  showingTemporaryFrame = false;
  gun = nullptr;
}

Corpse::~Corpse() = default;

float Corpse::getNewX(float) { return x; }
float Corpse::getNewY(float) { return y; }
void Corpse::updateTimer(float dt) { animTimer += dt; }
void Corpse::temporaryFrame(int) {}
void Corpse::step(float) {}
void Corpse::setGun(Weapon*) {}
Weapon* Corpse::getGun() const { return nullptr; }
bool Corpse::isActive() const { return active; }
void Corpse::setActive(bool a) { active = a; }
void Corpse::setFrame(int s) { startSprite = s; }

bool Corpse::shouldBleed() {
  if (active && animTimer >= kBleedSeconds) {
    animTimer = 0.0f;
    return true;
  }
  return false;
}
