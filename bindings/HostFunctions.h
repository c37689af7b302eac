// Host functions: the game's side of every script call, and the globals through which host
// functions reach the game.
//
// Host functions are plain functions the script engine calls with a null data pointer, so
// they find the game through the host globals below, which CGame::scriptEngineInterface
// fills before every script run. Every host function takes its arguments in script order,
// pushes exactly one result and returns 1; it returns 0 (the script stops) only when fewer
// arguments arrived than it takes, or when a cinema function has no scene to act on. Tile
// coordinates off the map and file names holding a NUL character are refused here, sprite and
// sample numbers by their sets: each with a message, and the script goes on.
#pragma once

#include <cstddef>
#include <string>

#include "script/ScriptManager.h"
#include "script/State.h"
#include "script/Value.h"

class CGame;
class NolBitmapFont;
class SoundEffectManager;
class SpriteManager;
struct Map;

namespace bindings {

struct ScreenSize {
  int width;
  int height;
};

// The cinema request: "playCinema" writes it, CGame::runScript starts the scene.
struct CinemaRequest {
  bool* requested;
  std::string* file;
};

// The four fields of the talk box.
struct TalkVars {
  std::string* text;
  int* portrait;
  float* timer;
  bool* shown;
};

// Host globals: none owns what it points to.
extern CGame* publics;
extern Map* ourMap;
extern SpriteManager* sprites;  // the main sprite set
extern SoundEffectManager* sound;
extern NolBitmapFont* scriptFont;
extern ScreenSize ourScreen;
extern CinemaRequest ourCinema;
extern TalkVars TalkVarsStruct;

// Seconds every writer keeps the talk box open.
constexpr float kTalkSeconds = 6.5f;

// The general host functions.
int fontPrint(VeskScript::State* state, int argc, void* userData);
int drawSprite(VeskScript::State* state, int argc, void* userData);
int playSample(VeskScript::State* state, int argc, void* userData);
int changeTile(VeskScript::State* state, int argc, void* userData);
int getTile(VeskScript::State* state, int argc, void* userData);
int playCinema(VeskScript::State* state, int argc, void* userData);
int scrollyText(VeskScript::State* state, int argc, void* userData);
int npcSay(VeskScript::State* state, int argc, void* userData);
int engineExec(VeskScript::State* state, int argc, void* userData);

// One row of a host-function table: the script name, the function, its parameter count.
struct HostFunctionEntry {
  const char* name;
  VeskScript::HostFunc function;
  int params;
};

extern const HostFunctionEntry GENERAL_HOST_FUNCTIONS[];
extern const std::size_t GENERAL_HOST_FUNCTION_COUNT;

// Registers [count] rows of [table], in order, each with PARAM_EXACT, into the manager's
// current State; nothing without a manager.
void registerHostFunctions(ScriptManager* manager, const HostFunctionEntry* table,
                           std::size_t count);
// The same into [state] itself, for a State that no manager holds; nothing without one.
void registerHostFunctions(VeskScript::State* state, const HostFunctionEntry* table,
                           std::size_t count);

// The line the host function [module] prints on standard error when it refuses the tile at
// [place] ("X,Y"), which is off the map.
std::string offTheMapReport(const std::string& module, const std::string& place);

// True while an "engineExec" call runs a console command: a cinema scene that the command
// starts must not replace the State of the script that is running.
bool insideEngineExec();

// The arguments of one host call, in script order.
class HostArgs {
 public:
  static constexpr int kMaxParams = 5;

  // Pops the call's [argc] values, keeping the first [count] in script order; false, with
  // nothing popped, when fewer than [count] arrived.
  bool take(VeskScript::State* state, int argc, int count);
  // Argument [i]'s number, truncated toward zero (held at the int range, NaN giving 0).
  int number(int i);
  std::string text(int i);

 private:
  VeskScript::Value values[kMaxParams];
};

// Pushes the empty text, the result of a host function with nothing to return; 1.
int pushEmpty(VeskScript::State* state);
// [text] with every at sign turned into a backslash, the talk box's line break.
std::string withLineBreaks(std::string text);
// Opens the talk box on [text] with [portrait] through TalkVarsStruct.
void openTalkBox(const std::string& text, int portrait);

}  // namespace bindings

// The talk box's state, as "sayLock"'s wait reads it; the game does not call it.
bool talkingLock();
