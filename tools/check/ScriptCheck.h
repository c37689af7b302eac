// ScriptCheck: compiles one script file the way the game does, without running it, and says
// what the game would make of it.
//
// The script gets a State of its own with the game's host-function tables registered as the
// game registers them (the general functions, and for a cinema scene the cinema functions
// after them), and is read with the game's own file reader. Nothing of the game runs: no
// window, no audio, no script log. The arguments of the host calls that name something (a
// file, a picture, a sound, a tile, a place on the map, the walk cycle of a scene's actor) are
// found in the compiled code; where one is a constant (for a number, any expression of
// constants, worked out on the game's VM), what it names is known without a run and held
// against what the game has.
#pragma once

#include <string>
#include <vector>

namespace VeskScript {
class Inputter;
class State;
}  // namespace VeskScript

namespace check {

// A call of a host function that names a file by its first argument: playCinema, whose file
// is the scene it plays, or scrollyText, whose file is the text it shows.
struct FileCall {
  enum Kind { SCENE, TEXT };
  Kind kind = SCENE;
  std::string function;   // the host function, spelt as its table spells it
  int line = 0;           // the line of the call
  bool constant = false;  // the argument is a constant, so the file is known without a run
  std::string file;       // the constant's text; "" when the argument is none
};

// One fault on a line of a script: what the game does otherwise than the script seems to say.
struct ScriptFinding {
  int line = 0;
  std::string text;
};

// Which of the game's numbered sets (pictures, portraits, tiles, sounds) a check holds a
// script's constant numbers against.
enum class KnownSets {
  // The working directory is the level's folder: every set is the one the game loads there,
  // an empty one included.
  ALL,
  // Only the sets whose folder the working directory holds: the script may belong to a level
  // elsewhere, whose sets are not known.
  PRESENT,
};

struct ScriptCheck {
  std::string unreadable;       // why the file could not be read; "" when it read well
  bool compiled = false;
  int errorLine = 0;            // the line the compile error names
  std::string error;            // the engine's compile error text, "Error, line N: ..."
  std::string cinemaOnly;       // a cinema function called where only the general ones exist
  bool byteOrderMark = false;   // the file that failed to compile begins with one
  std::vector<FileCall> files;  // the calls naming a file, in the order of the compiled code
  // Carriage returns without a line feed that the compiler reads otherwise than an editor.
  std::vector<ScriptFinding> lineEnds;
  // Constant numbers that name what the game does not have, in the order of the code.
  std::vector<ScriptFinding> numbers;

  bool ok() const { return unreadable.empty() && compiled && lineEnds.empty() && numbers.empty(); }
};

// Compiles [path], with the cinema functions too when [cinema] is set, and holds its constant
// numbers against the [sets] it knows. A file the game cannot read is never handed to its
// reader, which would wait for ever on a FIFO.
ScriptCheck checkScript(const std::string& path, bool cinema, KnownSets sets);

// The report lines on [check] of the script named [name]: "NAME: ok" when it is, else one line
// for each fault.
std::vector<std::string> scriptReport(const std::string& name, const ScriptCheck& check);

// Whether a script at [path] is taken for a cinema scene by its path: one of its components
// is named exactly "cinema".
bool isCinemaPath(const std::string& path);

// Compiles the source [input] gives into the fresh [state] as the game compiles a script, with
// the cinema functions too when [cinema] is set; Create's result. Nothing is printed.
int compileScript(VeskScript::State& state, VeskScript::Inputter& input, bool cinema);

// The carriage returns without a line feed of the script [source] that change what the compiler
// makes of it, which compiled to [game] as the game compiles it: in a file whose lines all end
// so, at its first line; elsewhere each one after which a comment goes on to take code.
std::vector<ScriptFinding> lineEndFindings(const std::string& source,
                                           const VeskScript::State& game, bool compiled,
                                           bool cinema);

}  // namespace check
