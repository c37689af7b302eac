// check-level FOLDER: checks the level the game loads when started in FOLDER and prints one
// line per finding, then "FOLDER: ok" when none of them is a fault. Exits 0 when the level is
// ok (warnings alone leave it so), 1 otherwise.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/check/CheckedFile.h"
#include "tools/check/LevelCheck.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: tools/check-level [FOLDER]\n");
    return 1;
  }
  const char* folder = argv[1];
  // The game opens every file relative to the folder it starts in.
  if (chdir(folder) != 0) {
    check::printLine(std::string(folder) + ": cannot be read: " + std::strerror(errno));
    return 1;
  }
  const check::LevelReport report = check::checkLevel();
  for (const std::string& line : report.lines) check::printLine(line);
  if (report.faults > 0) return 1;
  // Warnings alone still leave the level ok.
  check::printLine(std::string(folder) + ": ok");
  return 0;
}
