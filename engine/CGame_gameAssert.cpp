// CGame::gameAssert: the internal consistency check. A broken invariant ends the process.
#include <cstdio>
#include <cstdlib>

#include "engine/CGame.h"

void CGame::gameAssert(bool condition, const char* module, int line) {
  if (condition) return;
  std::fprintf(stderr, "Game assertion (File %s, line %i)\n", module, line);
  std::exit(1);
}
