// check-script [--cinema] [--] FILE...: compiles each script file as the game would and prints
// one line per fault, or "FILE: ok". Constant numbers are held against the map and against the
// sets of pictures and sounds that data/ of the working directory holds. Exits 0 when every
// file is ok, 1 otherwise.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/check/CheckedFile.h"
#include "tools/check/ScriptCheck.h"

namespace {

int usage(const char* problem) {
  if (problem) std::fprintf(stderr, "check-script: %s\n", problem);
  std::fprintf(stderr, "usage: tools/check-script [--cinema] [--] FILE...\n");
  return 1;
}

// One file to check, and whether it gets the cinema functions.
struct Target {
  std::string file;
  bool cinema;
};

// The files the arguments name, in order: every one after "--cinema" is a cinema scene, and
// every argument after "--" is a file. Sets [unknown] to an option it does not know.
std::vector<Target> targets(int argc, char** argv, std::string& unknown) {
  std::vector<Target> files;
  bool cinema = false;
  bool options = true;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--cinema") {
      cinema = true;
    } else if (options && arg.compare(0, 2, "--") == 0) {
      if (unknown.empty()) unknown = arg;
    } else {
      files.push_back({arg, cinema || check::isCinemaPath(arg)});
    }
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::string unknown;
  const std::vector<Target> files = targets(argc, argv, unknown);
  if (!unknown.empty()) return usage(("unknown option " + unknown).c_str());
  if (files.empty()) return usage(nullptr);

  bool allOk = true;
  for (const Target& target : files) {
    // The script may belong to a level elsewhere: only the sets here are held against it.
    const check::ScriptCheck result =
        check::checkScript(target.file, target.cinema, check::KnownSets::PRESENT);
    for (const std::string& line : check::scriptReport(target.file, result))
      check::printLine(line);
    allOk = allOk && result.ok();
  }
  return allOk ? 0 : 1;
}
