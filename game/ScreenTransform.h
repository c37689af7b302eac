// ScreenTransform: where a world point shows on screen, seen from a camera point.
//
// The camera point is the world point shown at the screen centre. Every world layer places its
// sprites with this one rule: screen = half the screen side (integer half) minus the camera's
// distance to the point, truncated toward zero.
#pragma once

#include <climits>

#include "world/WholeNumber.h"

// The screen coordinate of world coordinate [world] on an axis of [screenSide] pixels with the
// camera at [camera] on that axis. Worked out wide: a camera a script put far off the map gives a
// coordinate far off screen, never an overflow.
inline int toScreen(float camera, float world, int screenSide) {
  const long long s = screenSide / 2 - static_cast<long long>(truncateToInt(camera - world));
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}
