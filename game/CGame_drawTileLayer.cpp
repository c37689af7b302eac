// CGame::drawTileLayer: the tiles around the camera, a square of 2R x 2R at most.
#include <algorithm>

#include "engine/CGame.h"
#include "resources/SpriteManager.h"
#include "world/Map.h"

// Only the tiles near the camera tile are drawn, never the whole map; rows and columns outside
// the map are left out rather than drawn as tile 0.
void CGame::drawTileLayer(int camX, int camY) {
  const int side = Map::kTilePixels;
  const int cx = camX / side;
  const int cy = camY / side;
  const int firstRow = std::max(0, cy - tileRadius);
  const int lastRow = std::min(Map::kSize - 1, cy + tileRadius - 1);
  const int firstColumn = std::max(0, cx - tileRadius);
  const int lastColumn = std::min(Map::kSize - 1, cx + tileRadius - 1);
  for (int row = firstRow; row <= lastRow; row++) {
    for (int column = firstColumn; column <= lastColumn; column++) {
      const int t = Map::tilePicture(map->getTileAt(column, row), map->getTileFrame());
      tiles->drawSprite(t, column * side - (camX - screenWidth / 2),
                        row * side - (camY - screenHeight / 2), side, side, 0.0f);
    }
  }
}
