// ConfLoader: the physics settings of play, named floats read once from a definition file over
// built-in defaults.
//
// The file stores each setting as a positive integer ten times its value (PLAYER_SPEED=3000 is
// 300.0). A key that is missing, zero, negative or not a number keeps its default, so a broken
// or absent file never leaves a setting at 0.
#pragma once

#include <map>
#include <string>

#include "engine/NolFile.h"

class ConfLoader {
 public:
  explicit ConfLoader(const char* path);
  ConfLoader(const ConfLoader&) = delete;
  ConfLoader& operator=(const ConfLoader&) = delete;

  // Sets the four defaults, creating or overwriting their entries.
  void setDefaultData();
  // The value under [key]; a key not held is added with 0.0.
  float getValue(const std::string& key);

  NolFileRead reader;
  std::map<std::string, float> values;
};
