// check-script [--cinema] FILE...: compiles each script file as the game would and prints one
// line per fault, or "FILE: ok". Exits 0 when every file is ok, 1 otherwise.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/check/CheckedFile.h"
#include "tools/check/ScriptCheck.h"

namespace {

int usage(const char* problem) {
  if (problem) std::fprintf(stderr, "check-script: %s\n", problem);
  std::fprintf(stderr, "usage: tools/check-script [--cinema] FILE...\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool anyFile = false;
  for (int i = 1; i < argc; i++) {
    if (std::strncmp(argv[i], "--", 2) != 0) {
      anyFile = true;
    } else if (std::strcmp(argv[i], "--cinema") != 0) {
      const std::string problem = std::string("unknown option ") + argv[i];
      return usage(problem.c_str());
    }
  }
  if (!anyFile) return usage(nullptr);

  bool allOk = true;
  bool cinema = false;  // every file after --cinema is a cinema scene
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--cinema") == 0) {
      cinema = true;
      continue;
    }
    const bool withCinema = cinema || check::isCinemaPath(argv[i]);
    const check::ScriptCheck result = check::checkScript(argv[i], withCinema);
    for (const std::string& line : check::scriptReport(argv[i], result)) check::printLine(line);
    allOk = allOk && result.ok();
  }
  return allOk ? 0 : 1;
}
