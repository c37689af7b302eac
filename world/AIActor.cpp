// AIActor and CopActor: per-state movement, moods, targets, the officer's anger, sight and fire.
#include "world/AIActor.h"

#include <cmath>
#include <cstdlib>

#include "world/Bullet.h"
#include "world/Heading.h"
#include "world/Map.h"
#include "world/Weapon.h"

AIActor::AIActor() {
  team = 1;
  restoreDefaults();
}

AIActor::~AIActor() = default;

void AIActor::restoreDefaults() {
  script = "";
  for (int& mood : moods) mood = 0;
  state = STATE_IDLE;
  runAwayAngle = -15.0;
  dialogue = "Go away, I am hungry.";
  targetX = 0.0f;
  targetY = 0.0f;
  attentionRange = 1000.0f;
  directionTimer = 0.0f;
  runsScript = false;
}

float AIActor::getNewX(float dt) { return movedAlong(x, heading::stepX, dt); }

float AIActor::getNewY(float dt) { return movedAlong(y, heading::stepY, dt); }

float AIActor::movedAlong(float from, float (*step)(double, float), float dt) {
  if (state == STATE_IDLE || state == STATE_HOLDING) return from;
  // Facing the target is rotateTo (which points away from it) turned half a circle. The
  // heading is put back afterwards: a movement query never turns the NPC.
  const double kept = rotation;
  rotateTo(targetX, targetY);
  rotate(-180.0);
  if (state == STATE_FLEEING) rotate(runAwayAngle + 180.0);
  const float answer = from + step(rotation, dt * kSpeed);
  rotation = kept;
  return answer;
}

void AIActor::walkTo(float px, float py) {
  state = STATE_WALKING;
  targetX = px;
  targetY = py;
}

void AIActor::alertHostile(float px, float py) {
  state = STATE_FLEEING;
  targetX = px;
  targetY = py;
}

// Through the virtual slot, so that an officer's own alertHostile answers for it.
void AIActor::becomeAngry(float px, float py) { alertHostile(px, py); }

void AIActor::update(float dt) { directionTimer += dt; }

bool AIActor::canShootAt(float px, float py, Map* map) {
  return gun != nullptr && gun->canFire() && distance(px, py) <= gun->getRange() &&
         canSee(px, py, map);
}

bool AIActor::reachedDestination() {
  // Whole pixels per axis: a difference below 11 truncates to 10 or less. Compared in double so
  // that targets from a file far off the map cannot overflow an int.
  double dx = std::fabs(static_cast<double>(x) - targetX);
  double dy = std::fabs(static_cast<double>(y) - targetY);
  return dx < kArrivalSlack + 1.0 && dy < kArrivalSlack + 1.0;
}

ActorState AIActor::getState() { return state; }

float AIActor::distanceToTarget() { return distance(targetX, targetY); }

int AIActor::getMood(int forTeam) {
  if (forTeam < 0 || forTeam >= kMoodTeams) return 0;
  return moods[forTeam];
}

int AIActor::changeMood(int forTeam, int delta) {
  if (forTeam < 0 || forTeam >= kMoodTeams) return 0;
  moods[forTeam] += delta;
  return moods[forTeam];
}

bool AIActor::readyToChangeDirection() {
  if (directionTimer < kDirectionInterval) return false;
  directionTimer = 0.0f;
  return true;
}

void AIActor::headToRandomLocation() {
  int column = std::rand() % Map::kSize;
  int row = std::rand() % Map::kSize;
  targetX = static_cast<float>(column * Map::kTilePixels);
  targetY = static_cast<float>(row * Map::kTilePixels);
  runAwayAngle = std::rand() % 100 - 50;
}

std::string AIActor::getDialogue() { return dialogue; }

bool AIActor::hasScript() { return runsScript; }

bool AIActor::refusesToTalk(int team) {
  if (getMood(team) < 0) return true;
  const ActorState now = getState();
  return now == STATE_FLEEING || now == STATE_BUSY;
}

// --- CopActor ---

CopActor::CopActor() {
  team = 2;
  restoreDefaults();
  dialogue = "Go about your business, citizen.";
  runAwayAngle = -17.0;
  setAnimation(0, 3, 2, kWalkSprite);
  moods[0] = -10;
  gun = new Pistol();
  gun->setInClip(gun->getClipSize());
  gun->setReserve(kPistolReserve);
  survivalMode = false;
  angerTimer = 0.0f;
  cachedMap = nullptr;
}

CopActor::~CopActor() = default;

bool CopActor::isCop() { return true; }

void CopActor::alertHostile(float px, float py) {
  if (distance(px, py) < kAlertRange) {
    becomeAngry(px, py);
  } else {
    state = STATE_HOLDING;
  }
}

void CopActor::becomeAngry(float px, float py) {
  state = STATE_HOSTILE;
  targetX = px;
  targetY = py;
  angerTimer = 0.0f;
}

void CopActor::update(float dt) {
  // The timer runs in every state, so an officer outside survival mode holds within a second
  // of its last alarm, whatever it was doing.
  float t = angerTimer + dt;
  if (t >= kAngerSpan && !survivalMode) {
    state = STATE_HOLDING;
    angerTimer = 0.0f;
  } else {
    angerTimer = t;
  }
  AIActor::update(dt);
  if (gun != nullptr && gun->getInClip() <= 0) gun->reload();
}

bool CopActor::canSeeHostile(float px, float py, Map* map) {
  if (distance(px, py) > kSightRange) return false;
  float off = angleDistance(static_cast<float>(rotation), angleOutOf360(angleTo(px, py)));
  if (!(off > -kSightHalfAngle && off < kSightHalfAngle)) return false;
  return canSee(px, py, map);
}

int CopActor::fireAt(float px, float py, std::list<Bullet*>& bullets, float dt) {
  float aim = angleTo(px, py);
  int off = static_cast<int>(angleDistance(static_cast<float>(rotation), aim));
  if (std::abs(off) > kAimDeadBand) rotateWithGoal(dt * kAimTurnSpeed, aim);
  if (gun == nullptr || !gun->canFire()) return 0;
  // The shot leaves along the heading the officer has now, even while it is still turning.
  int made = 0;
  for (int i = 0; i < gun->getNumProjectiles(); ++i) {
    Bullet* bullet = gun->fireGun(rotation, true);
    bullet->x = getForwardX(kMuzzleDistance);
    bullet->y = getForwardY(kMuzzleDistance);
    bullet->team = team;
    bullets.push_back(bullet);
    ++made;
  }
  temporaryFrame(kFiringSprite);
  return made;
}

void CopActor::cacheMap(Map* map) { cachedMap = map; }

void CopActor::setSurvivalMode(bool b) { survivalMode = b; }
