// Editor: the map editor's state, held by value in the game object.
//
// The editor paints the game's one map in place; this record keeps only what the editor needs
// between frames: its free camera, the tile palette, a pending rectangle corner, the last mouse
// position and the number of the map file being edited. It also turns a screen point into the
// world point and the tile under it, the one rule both the clicks and the coordinate line use.
#pragma once

#include "world/Map.h"
#include "world/WholeNumber.h"

struct Editor {
  Editor() { reset(); }
  // Back to the values the editor opens with: camera at the origin, no pending fill.
  void reset() {
    camX = 0;
    camY = 0;
    paletteTop = 0;
    fillCornerX = -1;
    fillCornerY = -1;
    selectedTile = 0;
    mouseX = 0;
    mouseY = 0;
    mapNumber = 0;
  }

  // The world x under screen x [sx] on a screen [screenWidth] pixels wide. The camera is not
  // held to the map, so the result is held within the int range rather than overflowing.
  int worldX(int sx, int screenWidth) const {
    return truncateToInt((sx - screenWidth / 2) + camX);
  }
  int worldY(int sy, int screenHeight) const {
    return truncateToInt((sy - screenHeight / 2) + camY);
  }
  // The tile column (or row) of world coordinate [w]. Integer division cuts toward zero, so
  // the 47 pixels left of (or above) the map still count as column (or row) 0.
  static int tileOf(int w) { return w / Map::kTilePixels; }

  // A corner is pending unless its column is -1; corners lie on the map, so none other has it.
  bool fillPending() const { return fillCornerX != -1; }
  void clearFill() {
    fillCornerX = -1;
    fillCornerY = -1;
  }

  float camX;        // world x shown at the centre of the screen
  float camY;        // world y shown at the centre of the screen
  int paletteTop;    // tile index shown at the top of the palette column
  int fillCornerX;   // tile column of a pending rectangle's first corner; -1 = none
  int fillCornerY;   // tile row of that corner; -1 = none
  int selectedTile;  // tile type the mouse lays
  int mouseX;        // last mouse position, screen pixels
  int mouseY;
  int mapNumber;  // n of the map file "data/map%i.dat" being edited
};
