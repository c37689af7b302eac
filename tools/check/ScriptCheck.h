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

// A scene that a script names by a text constant in a call of playCinema.
struct SceneCall {
  int line;          // the line of the call
  std::string file;  // the scene's script file
};

struct ScriptCheck {
  int readError = 0;       // errno of a failed open or read; 0 when the file read well
  bool compiled = false;
  int errorLine = 0;       // the line the compile error names
  std::string error;       // the engine's compile error text, "Error, line N: ..."
  std::string cinemaOnly;  // a cinema function called where only the general ones exist
  std::vector<SceneCall> scenes;

  bool ok() const { return readError == 0 && compiled; }
};

// Compiles [path], with the cinema functions too when [cinema] is set.
ScriptCheck checkScript(const std::string& path, bool cinema);

// The report lines on [check] of the script named [name]: "NAME: ok" when it is, else one line
// for each fault.
std::vector<std::string> scriptReport(const std::string& name, const ScriptCheck& check);

// Whether a script at [path] is taken for a cinema scene by its path: one of its components
// is named exactly "cinema".
bool isCinemaPath(const std::string& path);

}  // namespace check
