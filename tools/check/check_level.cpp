// check-level [--] FOLDER: checks the level the game loads when started in FOLDER and prints one
// line per finding, then "FOLDER: ok" when none of them is a fault. Exits 0 when the level is
// ok (warnings alone leave it so), 1 otherwise.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/check/CheckedFile.h"
#include "tools/check/LevelCheck.h"

namespace {

int usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "check-level: %s\n", problem.c_str());
  std::fprintf(stderr, "usage: tools/check-level [--] [FOLDER]\n");
  return 1;
}

// The folders the arguments name, in order: every argument after "--", and every one before it
// that is no option. Sets [unknown] to the first option, since the checker knows none.
std::vector<std::string> folders(int argc, char** argv, std::string& unknown) {
  std::vector<std::string> named;
  bool options = true;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.compare(0, 2, "--") == 0) {
      if (unknown.empty()) unknown = arg;
    } else {
      named.push_back(arg);
    }
  }
  return named;
}

}  // namespace

int main(int argc, char** argv) {
  std::string unknown;
  const std::vector<std::string> named = folders(argc, argv, unknown);
  if (!unknown.empty()) return usage("unknown option " + unknown);
  if (named.size() != 1 || named[0].empty()) return usage("");
  const std::string& folder = named[0];
  // The game opens every file relative to the folder it starts in.
  if (chdir(folder.c_str()) != 0) {
    check::printLine(check::located(folder) + ": cannot be read: " + std::strerror(errno));
    return 1;
  }
  const check::LevelReport report = check::checkLevel();
  for (const std::string& line : report.lines) check::printLine(line);
  if (report.faults > 0) return 1;
  // Warnings alone still leave the level ok.
  check::printLine(check::located(folder) + ": ok");
  return 0;
}
