// CGame::editorHUD: the map editor's overlay: the tile palette down the left edge and the world
// and tile coordinates under the mouse.
#include <cstdio>

#include "engine/CGame.h"
#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"
#include "world/Map.h"

namespace {

constexpr int kSelectedIndent = 20;  // the selected tile stands out of the column by this
// Room for the coordinate line "%i,%i (%i, %i)" with any four ints.
constexpr int kCoordinateLineChars = 100;

}  // namespace

void CGame::editorHUD() {
  const int side = Map::kTilePixels;
  const int slots = screenHeight / side;
  for (int i = 0; i < slots; i++) {
    const int tile = editor.paletteTop + i;
    // Slots past the end of the tile set stay empty.
    if (tile < 0 || tile >= tiles->size()) continue;
    tiles->drawSprite(tile, tile == editor.selectedTile ? kSelectedIndent : 0, i * side, side, side,
                      0.0f);
  }

  const int wx = editor.worldX(editor.mouseX, screenWidth);
  const int wy = editor.worldY(editor.mouseY, screenHeight);
  char line[kCoordinateLineChars];
  std::snprintf(line, sizeof line, "%i,%i (%i, %i)", wx, wy, Editor::tileOf(wx),
                Editor::tileOf(wy));
  font->print(line, 0, 0);
}
