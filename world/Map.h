// Map: the 80 x 80 tile ground of a level (data only until the map rules are built).
#pragma once

struct Map {
  int tiles[80][80];
  float animTimer;
  int animFrame;
};
