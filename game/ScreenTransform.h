// ScreenTransform: where a world point shows on screen, seen from a camera point.
//
// The camera point is the world point shown at the screen centre. Every world layer places its
// sprites with this one rule: screen = half the screen side (integer half) minus the camera's
// distance to the point, truncated toward zero.
#pragma once

#include "world/WholeNumber.h"

// The screen coordinate of world coordinate [world] on an axis of [screenSide] pixels with the
// camera at [camera] on that axis.
inline int toScreen(float camera, float world, int screenSide) {
  return screenSide / 2 - truncateToInt(camera - world);
}
