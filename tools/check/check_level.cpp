// check-level FOLDER: checks the level the game loads when started in FOLDER and prints one
// line per finding, or "FOLDER: ok". Exits 0 when nothing is found, 1 otherwise.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/check/LevelCheck.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: tools/check-level [FOLDER]\n");
    return 1;
  }
  const char* folder = argv[1];
  // The game opens every file relative to the folder it starts in.
  if (chdir(folder) != 0) {
    std::printf("%s: cannot be read: %s\n", folder, std::strerror(errno));
    return 1;
  }
  const check::LevelReport report = check::checkLevel();
  for (const std::string& line : report) std::puts(line.c_str());
  if (!report.empty()) return 1;
  std::printf("%s: ok\n", folder);
  return 0;
}
