// CGame::loadEngineVars: reads the engine orders of "config.cfg". The one order is "fs".
#include <cstdio>
#include <cstring>

#include "engine/CGame.h"

namespace {

// Orders are read into a line of this many characters, the terminator included; the rest of a
// longer line is skipped so that the next line is read as its own order.
constexpr int kOrderLength = 100;

// Reads one line into [line] (at most kOrderLength - 1 characters kept, the line end dropped,
// a carriage return before the line feed counted as line end). Returns false when the read met
// the end of the file.
bool readOrder(FILE* file, char* line) {
  int length = 0;
  int c;
  while ((c = std::fgetc(file)) != EOF && c != '\n') {
    if (length < kOrderLength - 1) line[length++] = static_cast<char>(c);
  }
  if (length > 0 && line[length - 1] == '\r') length--;
  line[length] = '\0';
  return c != EOF;
}

}  // namespace

bool CGame::loadEngineVars(const char* path) {
  FILE* file = std::fopen(path, "r");
  if (!file) {
    std::fprintf(stderr, "%s: Engine variables file %s is missing\n", "loadEngineVars", path);
    return false;
  }
  bool fullScreen = false;
  char line[kOrderLength];
  bool more = true;
  // An empty read at the end of the file is still an order: an empty file, or the remainder
  // after a final line break, reports one empty order.
  while (more) {
    more = readOrder(file, line);
    if (std::strcmp(line, "fs") == 0)
      fullScreen = true;
    else
      std::fprintf(stderr, "Engine order '%s' not understood.\n", line);
  }
  std::fclose(file);
  return fullScreen;
}
