// CinemaScene: the scene's actors, camera and lock, and the per-frame tick that works off the
// lock and runs the scene's script.
#include "bindings/CinemaScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "script/ScriptManager.h"
#include "world/AIActor.h"
#include "world/WholeNumber.h"

CinemaScene::CinemaScene(const char* file, ScriptManager* manager)
    : camX(0.0f),
      camY(0.0f),
      camTargetX(0.0f),
      camTargetY(0.0f),
      scriptFile(file ? file : ""),
      currentActor(nullptr),
      ready(true),
      done(false),
      lock(LOCK_NONE),
      scriptManager(manager) {
  if (!manager) {
    std::fprintf(stderr, "%s: Need a workable script manager to hook into the game world. Sorry\n",
                 "CinemaScene");
    ready = false;
  }
}

CinemaScene::~CinemaScene() {
  for (AIActor* actor : actors) delete actor;
  // The cinema host functions must never reach a scene that is gone.
  if (runtime.scene == this) runtime = {nullptr, nullptr, nullptr};
}

bool CinemaScene::isReady() { return ready; }
bool CinemaScene::isDone() { return done; }

int CinemaScene::execScript() {
  if (!ready) return 0;
  scriptManager->loadScript(scriptFile.c_str());
  return 1;
}

void CinemaScene::finish() {
  done = true;
  lock = LOCK_NONE;
}

void CinemaScene::setLock(CinemaLocks l) { lock = l; }
void CinemaScene::freeLock() { lock = LOCK_NONE; }

AIActor* CinemaScene::getActor(unsigned uid) {
  // Unsigned, so a negative UID from a script is simply one that matches no actor.
  if (uid < actors.size() && actors[uid]) return actors[uid];
  std::fprintf(stderr, "%s: UID #%i does not apply to any known actor\n", "CinemaScene",
               static_cast<int>(uid));
  return nullptr;
}

void CinemaScene::turnActor(int uid, int x, int y) {
  AIActor* actor = getActor(static_cast<unsigned>(uid));
  if (!actor) {
    std::fprintf(stderr, "%s: UID %i does not apply to any known actor\n", "CinemaScene", uid);
    return;
  }
  if (actor->hasFallen()) return;
  // rotateTo points away from the point; half a turn makes the actor face it.
  actor->rotateTo(static_cast<float>(x), static_cast<float>(y));
  actor->rotate(-180.0);
}

void CinemaScene::moveActor(int uid, int x, int y) {
  currentActor = getActor(static_cast<unsigned>(uid));
  if (currentActor) currentActor->walkTo(static_cast<float>(x), static_cast<float>(y));
}

// The fallen actor stays in the scene: no corpse, gun, alarm or kill reaches the level.
void CinemaScene::killActor(int uid) {
  currentActor = getActor(static_cast<unsigned>(uid));
  if (currentActor) currentActor->setHealth(0);
}

int CinemaScene::addActor(int startSprite, int numSprites, int x, int y) {
  AIActor* actor = new AIActor();
  actor->setAnimation(0, numSprites, 0, startSprite);
  actor->x = static_cast<float>(x);
  actor->y = static_cast<float>(y);
  actors.push_back(actor);
  return static_cast<int>(actors.size() - 1);
}

// The slot stays, empty, so that the actors after it keep their UIDs and no new one takes it.
void CinemaScene::deleteActor(int uid) {
  AIActor* actor = getActor(static_cast<unsigned>(uid));
  if (!actor) return;
  // The walking lock must never reach a deleted actor.
  if (currentActor == actor) currentActor = nullptr;
  actors[static_cast<unsigned>(uid)] = nullptr;
  delete actor;
}

void CinemaScene::tickScript(float dt) {
  if (!ready) {
    std::printf("%s: Cinema scene isn't ready.\n", "CinemaScene");
    return;
  }
  interfaceUpdate(dt);
  // A lock released just now lets the script run in this same tick.
  if (lock != LOCK_NONE) return;
  VeskScript::State* state = scriptManager->getState();
  // One step at a time, as one Step of the whole budget would run them, with the clock read
  // between the steps.
  const double start = scriptManager->scriptClock();
  for (int steps = 0; steps < kStepsPerFrame; ++steps) {
    const int result = state ? state->Step(1) : 0;
    if (result == 0) {
      // Stopped: the script ran to its end, hit a run-time error or never compiled.
      done = true;
      lock = LOCK_NONE;
      return;
    }
    if (result == 2) return;  // waiting
    if (scriptManager->scriptClock() - start >= kMaxTickMilliseconds) return;
  }
}

namespace {

// [from] moved [step] pixels toward [target], ending on it rather than passing it.
float approach(float from, float target, float step) {
  if (from > target) {
    from -= step;
    return from < target ? target : from;
  }
  from += step;
  return from > target ? target : from;
}

// Whether the step of [actor] to (nx, ny) reaches its target or goes beyond it.
bool stepPassesTarget(AIActor& actor, float nx, float ny) {
  const double step =
      std::hypot(static_cast<double>(nx) - actor.x, static_cast<double>(ny) - actor.y);
  const double left = std::hypot(static_cast<double>(actor.getTargetX()) - actor.x,
                                 static_cast<double>(actor.getTargetY()) - actor.y);
  return step >= left;
}

// Whether two coordinates lie within [slack] whole pixels; compared wide so that targets far
// off the map cannot overflow.
bool withinSlack(float a, float b, int slack) {
  long long d = static_cast<long long>(truncateToInt(a)) - truncateToInt(b);
  return std::llabs(d) <= slack;
}

}  // namespace

void CinemaScene::interfaceUpdate(float dt) {
  switch (lock) {
    case LOCK_TALKING:
      if (!scriptManager->isTalking()) lock = LOCK_NONE;
      break;
    case LOCK_CAMERA:
      camX = approach(camX, camTargetX, kCameraSpeed * dt);
      camY = approach(camY, camTargetY, kCameraSpeed * dt);
      // The camera stays where it is, up to the slack away from the target.
      if (withinSlack(camTargetY, camY, kCameraSlack) &&
          withinSlack(camTargetX, camX, kCameraSlack))
        lock = LOCK_NONE;
      break;
    case LOCK_WALKING: {
      if (!currentActor) {
        std::fprintf(stderr, "Tried to move a NULL actor. Unlocking.\n");
        lock = LOCK_NONE;
        break;
      }
      // A fallen actor walks nowhere: its walk ends as one that has arrived.
      if (currentActor->hasFallen()) {
        lock = LOCK_NONE;
        break;
      }
      float nx = currentActor->getNewX(dt);
      float ny = currentActor->getNewY(dt);
      // An actor found arrived does not move in this frame.
      if (currentActor->reachedDestination()) {
        lock = LOCK_NONE;
        break;
      }
      // A step that would pass the target ends on it, as the camera's does: at a low frame
      // rate a step can be longer than the slack, and the actor would pass the target back and
      // forth for ever.
      if (stepPassesTarget(*currentActor, nx, ny)) {
        nx = currentActor->getTargetX();
        ny = currentActor->getTargetY();
      }
      currentActor->rotateTo(nx, ny);
      currentActor->rotate(-180.0);
      currentActor->updateTimer(dt);
      currentActor->x = nx;
      currentActor->y = ny;
      break;
    }
    case LOCK_NONE:
      break;
  }
}
