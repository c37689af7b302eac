// The game's script host: the file reader and message sink the engine is handed, and
// ScriptManager, the holder of the one current script state.
//
// Every script run replaces the State with a fresh one (reset), registers its host functions
// (addFunction) and compiles a file into it; a general script then runs to its end at once
// (execScript), a cinema script is only compiled (loadScript) and stepped later by its scene.
// A State keeps its sink for every later message, run-time errors many frames on included,
// so the manager owns the one sink and it outlives every State.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include "script/IO.h"
#include "script/State.h"

// Reads one script file. A file that cannot be opened or read reads as an empty source (or
// ends where reading failed).
class MyInputter : public VeskScript::Inputter {
 public:
  explicit MyInputter(const char* path);
  ~MyInputter() override;
  MyInputter(const MyInputter&) = delete;
  MyInputter& operator=(const MyInputter&) = delete;
  int ReadChar() override;

  FILE* file;  // null when opening failed
  int error;   // errno of the failed open or read; 0 while the file reads well
};

// Prints every engine message on standard output behind "ScriptIO: ".
class MyOutputter : public VeskScript::Outputter {
 public:
  int Write(const char* text) override;
};

// The script log, opened for appending by the manager; null when it could not be opened.
extern FILE* logFile;

// Host function: appends the text of its one argument to the script log, every byte of it.
int logprint(VeskScript::State* state, int argc, void* userData);

class ScriptManager {
 public:
  // A general run happens inside one frame, so a script that never ends would hold the game
  // for good: the run is stopped with a run-time error at whichever of two bounds it reaches
  // first. The steps it may take are far more than any game script needs, yet a script that
  // never ends (or waits for ever) gives its frame back in a fraction of a second.
  static constexpr int kMaxRunSteps = 5000000;
  // A step can be slow (a copy of a long text, a screenshot), so the run's script time is
  // bounded too. Reading the clock costs several steps' time, so a run reads it after every
  // step that can be slow (one that called a host function or was held by a wait function,
  // and one after which appends have copied kLongTextCharacters since the last read) and
  // otherwise once every kClockEverySteps steps, which no other step can make slow.
  static constexpr int kMaxRunMilliseconds = 1000;
  static constexpr int kClockEverySteps = 32;
  static constexpr std::size_t kLongTextCharacters = 64 << 10;

  // Milliseconds of wall time; the manager reads a steady clock, tests put in one they drive.
  using Clock = std::function<double()>;

  // Held while a screen that a script opened waits for the player (the scrolling text): that
  // time is the player's, not the script's, so no time bound counts it.
  class PlayerWait {
   public:
    // Without a [manager] nothing is counted.
    explicit PlayerWait(ScriptManager* manager);
    ~PlayerWait();
    PlayerWait(const PlayerWait&) = delete;
    PlayerWait& operator=(const PlayerWait&) = delete;

   private:
    ScriptManager* manager;
    double since;
  };

  // Opens the script log and writes its banner; there is no State until the first reset.
  ScriptManager();
  ~ScriptManager();
  ScriptManager(const ScriptManager&) = delete;
  ScriptManager& operator=(const ScriptManager&) = delete;

  // Replaces the State with a fresh one that has no functions.
  void reset();
  VeskScript::State* getState();
  // Registers a host function in the current State; 1 registered, 0 refused (also before the
  // first reset, when there is no State).
  int addFunction(const char* name, VeskScript::HostFunc fn, int numParams,
                  VeskScript::PARAM_LIMIT limit);
  // Compiles [path] into the current State without running it. Before the first reset, with
  // no State to compile into, nothing happens. A file that cannot be read is reported and
  // compiles as an empty script.
  void loadScript(const char* path);
  // Compiles [path] and, when that succeeded, runs the program to its end or to one of the
  // run's bounds.
  void execScript(const char* path, bool verbose);

  // Script time in milliseconds: the clock less every wait for the player so far. Only its
  // differences mean anything.
  double scriptClock() const;

  // The talk box, written and read for the scripts; defined with the game's host functions.
  void npcSpeech(std::string text, int portrait);
  bool isTalking();

  VeskScript::State* state;
  Clock clock;

 private:
  // Compiles [path] into the current State; Create's result. [readable] is set to whether
  // the whole file could be read; a file that could not is reported on standard error.
  int compile(const char* path, bool& readable);

  MyOutputter output;
  double playerWaits = 0;  // milliseconds spent in PlayerWait, ever
};
