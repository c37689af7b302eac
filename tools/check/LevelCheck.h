// LevelCheck: what the game will make of the level in the working directory, told before it is
// played: the map, the entity list, the actor definition files and every script they reach.
//
// The checks run the game's own readers (the map loader, the entity-list reader, the actor
// loaders with a lookup observer on their definition-file readers, the script compiler with the
// game's host-function tables), so they say what the game does with each line, never what a second
// copy of its rules would guess. Files are named as the game names them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/check/CheckedFile.h"
#include "tools/check/ScriptCheck.h"

namespace check {

// The findings of one level check, one line each, in the order they were made. A fault is
// something the game does otherwise than the file says; a warning is a trap of the game's own
// rules, where the files are read as written but the game does something else than the author
// likely meant. Only faults make the check fail.
struct LevelReport {
  std::vector<std::string> lines;
  int faults = 0;

  // Adds the fault line [line] ("FILE:LINE: what the game does").
  void fault(const std::string& line) {
    lines.push_back(line);
    faults++;
  }
  // Adds the warning [text] about [where] ("FILE:LINE").
  void warning(const std::string& where, const std::string& text) {
    lines.push_back(where + ": warning: " + text);
  }
};

// Checks the scripts a level reaches, each once: a script that cannot be read or does not
// compile is reported where it is named, followed the first time by its own report lines; one
// that compiles has its faults (a constant number the level's sets or the map lack, a carriage
// return that changes what compiles) on its own lines. The scenes a script plays are followed in
// turn, and the text files it shows are checked. A call whose file is not a text constant gets a
// warning, since its file is known only when the script runs.
class ScriptFollower {
 public:
  explicit ScriptFollower(LevelReport& report) : report(report) {}

  // Checks [script], named at [where] ("FILE:LINE", or "" when the game names it itself) as a
  // [role] ("area script", "talk script", "scene"); scenes get the cinema functions. A name
  // holding a NUL character is told, and the part before the NUL, which the game runs, is
  // checked in its place.
  void follow(const std::string& where, const std::string& role, const std::string& script,
              bool cinema);

 private:
  // A call of a checked script that names a file, still to be followed.
  struct PendingCall {
    std::string script;  // the script that makes it
    FileCall call;
  };
  // The calls still to be followed, the next one last. Scenes that play one another can be
  // chained without end, so the follower keeps its own list rather than the machine's stack.
  using Pending = std::vector<PendingCall>;

  // Checks [script] as follow does, and puts the calls it makes that name a file on [pending].
  void check(const std::string& where, const std::string& role, const std::string& script,
             bool cinema, Pending& pending);
  // Follows the file that [next] names: a scene, whose calls go on [pending], or a text file.
  void followCall(const PendingCall& next, Pending& pending);
  // Checks the text file [file] that a scrollyText call at [where] shows.
  void showText(const std::string& where, const std::string& file);

  LevelReport& report;
  // What each script checked so far fails with ("cannot be read", "does not compile"), or ""
  // when it is ok; a script is keyed by its file and whether it got the cinema functions.
  std::map<std::pair<std::string, bool>, std::string> faults;
  // Why each text file checked so far cannot be read, or "" when it can.
  std::map<std::string, std::string> unreadableTexts;
};

// Reports a level file at [path] that is a FIFO or a device, whose [reason] unreadableReason
// gave: the game waits on a FIFO (what it is then doing is [waiting], "as it starts"), and reads
// a device's bytes as [readsAs] ("the map"). False, with nothing reported, for any other file.
bool reportSpecialFile(LevelReport& report, const std::string& path, const std::string& reason,
                       const std::string& waiting, const std::string& readsAs);
// ": REASON" for a file the game cannot open for [reason], or "" when it is missing, which
// the game's own message says.
std::string openFailure(const std::string& reason);

void checkMap(LevelReport& report);
void checkEntityList(LevelReport& report, ScriptFollower& scripts);
void checkActorFiles(LevelReport& report, ScriptFollower& scripts);
// Reports where the game shows the readable text file [file] otherwise than it is written.
void checkTextFile(LevelReport& report, const std::string& file);
// Warns of the traps of the game's rules: an area message without text, an area message or
// script whose circle overlaps an earlier one's of its kind, an area script whose circle
// overlaps an area message's, and a talking person within reach of an earlier NPC.
void checkTraps(LevelReport& report);

// Checks the level in the working directory.
LevelReport checkLevel();

}  // namespace check
