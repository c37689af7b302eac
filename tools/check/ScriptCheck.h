// ScriptCheck: compiles one script file the way the game does, without running it, and says
// what the game would make of it.
//
// The script gets a State of its own with the game's host-function tables registered as the
// game registers them (the general functions, and for a cinema scene the cinema functions
// after them), and is read with the game's own file reader. Nothing of the game runs: no
// window, no audio, no script log.
#pragma once

#include <string>
#include <vector>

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

struct ScriptCheck {
  std::string unreadable;       // why the file could not be read; "" when it read well
  bool compiled = false;
  int errorLine = 0;            // the line the compile error names
  std::string error;            // the engine's compile error text, "Error, line N: ..."
  std::string cinemaOnly;       // a cinema function called where only the general ones exist
  bool byteOrderMark = false;   // the file that failed to compile begins with one
  std::vector<FileCall> files;  // the calls naming a file, in the order of the compiled code

  bool ok() const { return unreadable.empty() && compiled; }
};

// Compiles [path], with the cinema functions too when [cinema] is set. A file the game cannot
// read is never handed to its reader, which would wait for ever on a FIFO.
ScriptCheck checkScript(const std::string& path, bool cinema);

// The report lines on [check] of the script named [name]: "NAME: ok" when it is, else one line
// for each fault.
std::vector<std::string> scriptReport(const std::string& name, const ScriptCheck& check);

// Whether a script at [path] is taken for a cinema scene by its path: one of its components
// is named exactly "cinema".
bool isCinemaPath(const std::string& path);

}  // namespace check
