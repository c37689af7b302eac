// The cinema host functions, their table, and the wait with which three of them hold the
// scene's script until the tick releases its lock.
#include <cstdio>
#include <iterator>

#include "bindings/CinemaScene.h"
#include "bindings/HostFunctions.h"
#include "script/ScriptManager.h"

CinemaRuntime runtime = {nullptr, nullptr, nullptr};

int lockCallback(VeskScript::State*, void* data, int terminate) {
  // An abandoned wait must not read the lock: its scene may be gone already.
  if (terminate) return 1;
  return *static_cast<CinemaLocks*>(data) == LOCK_NONE ? 1 : 0;
}

namespace bindings {
namespace {

// Holds the script before its next opcode until the tick releases [lock].
int waitOn(VeskScript::State* state, CinemaLocks lock) {
  runtime.scene->setLock(lock);
  state->SetWaitFunc(lockCallback, runtime.lock);
  return pushEmpty(state);
}

// Takes the call's arguments; false when they are short or no scene is there to act on.
bool takeForScene(HostArgs& args, VeskScript::State* state, int argc, int count) {
  return runtime.scene != nullptr && args.take(state, argc, count);
}

}  // namespace

// "sayLock"(portrait, text)
int npcLockSay(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!takeForScene(args, state, argc, 2)) return 0;
  if (runtime.scriptManager)
    runtime.scriptManager->npcSpeech(withLineBreaks(args.text(1)), args.number(0));
  return waitOn(state, LOCK_TALKING);
}

// "lockWalk"(uid, x, y): waits also for an unmatched UID; the tick then lets it go.
int npcLockWalk(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!takeForScene(args, state, argc, 3)) return 0;
  runtime.scene->moveActor(args.number(0), args.number(1), args.number(2));
  return waitOn(state, LOCK_WALKING);
}

// "npcKill"(uid): the actor lies dead for the rest of the scene.
int npcKill(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!takeForScene(args, state, argc, 1)) return 0;
  runtime.scene->killActor(args.number(0));
  return pushEmpty(state);
}

// "npcTurn"(uid, x, y)
int npcTurn(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!takeForScene(args, state, argc, 3)) return 0;
  runtime.scene->turnActor(args.number(0), args.number(1), args.number(2));
  return pushEmpty(state);
}

// "npcAdd"(startSprite, numSprites, x, y) -> the new UID. Any sprites are taken, so UIDs
// count 0, 1, 2... whatever a script asks for; the sprite set refuses to draw one it lacks.
int npcAdd(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!takeForScene(args, state, argc, 4)) return 0;
  const int uid =
      runtime.scene->addActor(args.number(0), args.number(1), args.number(2), args.number(3));
  state->Push(VeskScript::Value(static_cast<double>(uid)));
  return 1;
}

// "npcDelete"(uid): later calls with the UID find no actor.
int npcDelete(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!takeForScene(args, state, argc, 1)) return 0;
  runtime.scene->deleteActor(args.number(0));
  return pushEmpty(state);
}

// "done"(): the script runs on to its next wait or the end of this frame's budget.
int doneCinema(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!takeForScene(args, state, argc, 0)) return 0;
  runtime.scene->finish();
  return pushEmpty(state);
}

// "scrollCamera"(x, y)
int camScroll(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!takeForScene(args, state, argc, 2)) return 0;
  runtime.scene->camTargetX = static_cast<float>(args.number(0));
  runtime.scene->camTargetY = static_cast<float>(args.number(1));
  return waitOn(state, LOCK_CAMERA);
}

// "snapCamera"(x, y)
int camSnap(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!takeForScene(args, state, argc, 2)) return 0;
  runtime.scene->camX = static_cast<float>(args.number(0));
  runtime.scene->camY = static_cast<float>(args.number(1));
  return pushEmpty(state);
}

// Registered in this order after the general ones into every cinema script's State.
// {script name,    host function, parameters}
// clang-format off
const HostFunctionEntry CINEMA_HOST_FUNCTIONS[] = {
    {"sayLock",      npcLockSay,  2},
    {"lockWalk",     npcLockWalk, 3},
    {"npcKill",      npcKill,     1},
    {"npcTurn",      npcTurn,     3},
    {"npcAdd",       npcAdd,      4},
    {"npcDelete",    npcDelete,   1},
    {"done",         doneCinema,  0},
    {"scrollCamera", camScroll,   2},
    {"snapCamera",   camSnap,     2},
};
// clang-format on
const std::size_t CINEMA_HOST_FUNCTION_COUNT = std::size(CINEMA_HOST_FUNCTIONS);
static_assert(std::size(CINEMA_HOST_FUNCTIONS) == 9, "a cinema script gets nine more functions");

}  // namespace bindings

void CinemaScene::scriptCinemaInterface(float) {
  std::printf("%s: Initializing script-cinema interface\n", "scriptCinemaInterface");
  runtime = {&lock, this, scriptManager};
  bindings::registerHostFunctions(scriptManager, bindings::CINEMA_HOST_FUNCTIONS,
                                  bindings::CINEMA_HOST_FUNCTION_COUNT);
  std::printf("%s: Initialized script-cinema interface\n", "scriptCinemaInterface");
}
