// Editor: the map editor's state, held by value in the game object.
#pragma once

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

  float camX;
  float camY;
  int paletteTop;
  int fillCornerX;
  int fillCornerY;
  int selectedTile;
  int mouseX;
  int mouseY;
  int mapNumber;
};
