// CinemaScene: one running cut-scene, driven by its script: its own actors, a camera point
// and the one lock its script waits on, and the cinema host functions that scripts call.
//
// The scene's script runs on the script manager's State a bounded number of steps per frame.
// Three host functions ("lockWalk", "sayLock", "scrollCamera") hold the script on a lock,
// which only the per-frame tick releases once the actor has arrived, the talk box has closed
// or the camera has come near its target. The scene's actors are its own: the AI and the hit
// tests never see them, and an actor's UID is its index in the scene's list for the scene's
// whole life. A killed actor keeps its place and lies where it fell (it has no health left);
// a deleted one leaves an empty slot behind, so that no later actor ever gets its UID and a
// call with that UID finds no actor, as one with a UID never given.
#pragma once

#include <string>
#include <vector>

#include "bindings/HostFunctions.h"
#include "script/State.h"

class AIActor;
class ScriptManager;

// What a paused cinema script waits for.
enum CinemaLocks {
  LOCK_NONE = 0,     // nothing: the script runs
  LOCK_WALKING = 1,  // the current actor has reached its walk target
  LOCK_TALKING = 2,  // the talk box has closed
  LOCK_CAMERA = 3,   // the camera is within kCameraSlack pixels of its target on both axes
};

class CinemaScene {
 public:
  static constexpr int kStepsPerFrame = 500;    // VM steps a tick runs at most
  // Script time a tick may take: slow steps give the frame back early, so that the scene
  // still draws and a key still ends it, and the script goes on in the next frame.
  static constexpr int kMaxTickMilliseconds = 50;
  static constexpr float kCameraSpeed = 65.0f;  // pixels per second of "scrollCamera"
  static constexpr int kCameraSlack = 9;        // whole pixels per axis that count as there

  // A scene of the script [file] on [manager]'s State; without a manager it is never ready.
  CinemaScene(const char* file, ScriptManager* manager);
  // Deletes the scene's actors: nothing refers to them once the scene is gone.
  ~CinemaScene();
  CinemaScene(const CinemaScene&) = delete;
  CinemaScene& operator=(const CinemaScene&) = delete;

  bool isReady();
  bool isDone();
  // Compiles the scene's script into the manager's State without running it; 1, or 0 when
  // the scene is not ready.
  int execScript();
  void finish();
  void setLock(CinemaLocks l);
  void freeLock();

  // The actor of [uid], or null after the no-actor message (also for a deleted actor's UID).
  AIActor* getActor(unsigned uid);
  // Turns the actor of [uid] to face (x, y); a fallen one stays as it lies.
  void turnActor(int uid, int x, int y);
  // Makes the actor of [uid] the current actor (null when unmatched) and walks it to (x, y);
  // the walking lock leaves a fallen one where it lies.
  void moveActor(int uid, int x, int y);
  // Makes the actor of [uid] the current actor and lets it fall; nothing of the level notices.
  void killActor(int uid);
  // A new actor showing sprites startSprite.. (numSprites frames) at (x, y); its UID.
  int addActor(int startSprite, int numSprites, int x, int y);
  // Deletes the actor of [uid] and empties its slot: UIDs are indices and stay stable.
  void deleteActor(int uid);

  // One frame: works off the lock, then runs the script while nothing holds it.
  void tickScript(float dt);
  void interfaceUpdate(float dt);
  // Registers the cinema host functions into the manager's State, acting on this scene.
  void scriptCinemaInterface(float dt);

  float camX;
  float camY;
  float camTargetX;
  float camTargetY;
  // Owned, in creation order; the index is the UID, null once that actor was deleted.
  std::vector<AIActor*> actors;
  std::string scriptFile;
  AIActor* currentActor;  // the actor the walking lock moves; one of actors, never a deleted one
  bool ready;
  bool done;
  CinemaLocks lock;
  ScriptManager* scriptManager;  // not owned
};

// The scene the cinema host functions act on, set by CinemaScene::scriptCinemaInterface.
struct CinemaRuntime {
  CinemaLocks* lock;  // the scene's lock: the data of lockCallback
  CinemaScene* scene;
  ScriptManager* scriptManager;  // the scene's manager, for "sayLock"
};
extern CinemaRuntime runtime;

// Holds a cinema script while the lock that [data] points to is set.
int lockCallback(VeskScript::State* state, void* data, int terminate);

// The cinema host functions (script names in CinemaHostFunctions.cpp).
namespace bindings {
int npcLockSay(VeskScript::State* state, int argc, void* userData);
int npcLockWalk(VeskScript::State* state, int argc, void* userData);
int npcKill(VeskScript::State* state, int argc, void* userData);
int npcTurn(VeskScript::State* state, int argc, void* userData);
int npcAdd(VeskScript::State* state, int argc, void* userData);
int npcDelete(VeskScript::State* state, int argc, void* userData);
int doneCinema(VeskScript::State* state, int argc, void* userData);
int camScroll(VeskScript::State* state, int argc, void* userData);
int camSnap(VeskScript::State* state, int argc, void* userData);

// Registered after the general ones into every cinema script's State.
extern const HostFunctionEntry CINEMA_HOST_FUNCTIONS[];
extern const std::size_t CINEMA_HOST_FUNCTION_COUNT;
}  // namespace bindings
