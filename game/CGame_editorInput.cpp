// CGame::editorInput: one frame of the map editor's input. Keys and mouse paint the map, pick
// the tile to lay, load and save map files; held keys scroll the camera and show the key list.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "engine/CGame.h"
#include "engine/Platform.h"
#include "game/StoryLevel.h"
#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"
#include "world/Map.h"

namespace {

constexpr float kScrollSpeed = 355.0f;     // camera pixels per second
constexpr float kFastScrollFactor = 4.0f;  // while SPACE is held

// The key list shown while H is held, top line first; the last one sits on the bottom line.
constexpr const char* KEY_LIST[] = {
    "Z/X: Scroll tile palette",
    "Cursor keys/WASD: Scroll the map",
    "   + SPACE: Scroll faster",
    "F1: Load next map",
    "F2: Save map to disk",
};
constexpr int kKeyListLines = sizeof KEY_LIST / sizeof KEY_LIST[0];

void saveEditedMap(CGame& game) {
  std::puts("Saving map...");
  // The writer tells of its own success or failure, so a map it could not write is never
  // announced as saved here.
  game.map->saveMap(mapFilePath(game.editor.mapNumber).c_str());
}

// The map in memory is replaced without saving; past the last map file the editor goes back
// to map 0, as it does past the largest map number.
void loadNextMap(CGame& game) {
  Editor& editor = game.editor;
  editor.mapNumber = editor.mapNumber < INT_MAX ? editor.mapNumber + 1 : 0;
  std::printf("Changing map to %i\n", editor.mapNumber);
  if (game.map->loadMap(mapFilePath(editor.mapNumber).c_str()) < 0) {
    editor.mapNumber = 0;
    game.map->loadMap(mapFilePath(0).c_str());
  }
}

// Z and X move the selection one tile within the tile set, and the palette follows it so that
// the selected tile stays among the [slots] shown.
void selectPreviousTile(Editor& editor) {
  if (editor.selectedTile > 0) editor.selectedTile--;
  if (editor.selectedTile < editor.paletteTop) editor.paletteTop--;
}

void selectNextTile(Editor& editor, int tileCount, int slots) {
  if (editor.selectedTile < tileCount - 1) editor.selectedTile++;
  if (editor.selectedTile >= editor.paletteTop + slots) editor.paletteTop++;
}

void handleKey(CGame& game, SDLKey key) {
  switch (key) {
    case SDLK_F2:
      saveEditedMap(game);
      break;
    case SDLK_F1:
      loadNextMap(game);
      break;
    case SDLK_ESCAPE:
      game.quitLoop = true;
      break;
    case SDLK_z:
      selectPreviousTile(game.editor);
      break;
    case SDLK_x:
      selectNextTile(game.editor, game.tiles->size(), game.screenHeight / Map::kTilePixels);
      break;
    default:
      break;
  }
}

// Lays the selected tile on every tile of the rectangle between two corners, both inclusive,
// row by row. Only the rectangle's part inside the map is visited: the camera is not held to
// the map, so a corner may lie millions of tiles out, and a line for each tile out there would
// stall the editor. Bounds within the map also keep the loops from overflowing at the ends of
// the int range.
void fillRectangle(CGame& game, int x0, int y0, int x1, int y1) {
  const int last = Map::kSize - 1;
  const int left = std::max(std::min(x0, x1), 0), right = std::min(std::max(x0, x1), last);
  const int top = std::max(std::min(y0, y1), 0), bottom = std::min(std::max(y0, y1), last);
  for (int row = top; row <= bottom; row++) {
    for (int column = left; column <= right; column++) {
      std::puts("Flood filling");
      game.map->setTileAt(column, row, game.editor.selectedTile);
    }
  }
}

// A press of mouse [button] at screen point (sx, sy). False when it opened a rectangle: the
// events after it wait for the next frame. A first right click off the map opens no rectangle,
// since a corner there could read as none; a second one fills the rectangle's part inside.
bool handleClick(CGame& game, Uint8 button, int sx, int sy) {
  Editor& editor = game.editor;
  const int tx = Editor::tileOf(editor.worldX(sx, game.screenWidth));
  const int ty = Editor::tileOf(editor.worldY(sy, game.screenHeight));
  if (button == SDL_BUTTON_RIGHT) {
    if (!editor.fillPending()) {
      if (!Map::containsTile(tx, ty)) return true;
      editor.fillCornerX = tx;
      editor.fillCornerY = ty;
      return false;
    }
    fillRectangle(game, editor.fillCornerX, editor.fillCornerY, tx, ty);
    editor.clearFill();
    return true;
  }
  // Every other button lays one tile, the wheel (buttons 4 and 5) included.
  std::printf("Laying tile at (%i,%i)\n", tx, ty);
  game.map->setTileAt(tx, ty, editor.selectedTile);
  return true;
}

// Handles the pending events until the queue is empty or a click asks the rest to wait.
void handleEvents(CGame& game) {
  while (platform::pollEvent(&game.event)) {
    const SDL_Event& e = game.event;
    if (e.type == SDL_QUIT) {
      game.quitLoop = true;
    } else if (e.type == SDL_KEYDOWN) {
      handleKey(game, e.key.keysym.sym);
    } else if (e.type == SDL_MOUSEMOTION) {
      game.editor.mouseX = e.motion.x;
      game.editor.mouseY = e.motion.y;
    } else if (e.type == SDL_MOUSEBUTTONDOWN) {
      if (!handleClick(game, e.button.button, e.button.x, e.button.y)) return;
    }
  }
}

void drawKeyList(CGame& game) {
  const int lh = game.font->getLineHeight();
  for (int line = 0; line < kKeyListLines; line++) {
    game.font->print(KEY_LIST[line], 0, game.screenHeight - (kKeyListLines - line) * lh);
  }
}

}  // namespace

void CGame::editorInput() {
  float step = frameDelta * kScrollSpeed;
  handleEvents(*this);

  const Uint8* keys = platform::getKeyState(nullptr);
  if (keys[SDLK_SPACE]) step *= kFastScrollFactor;
  if (keys[SDLK_h]) drawKeyList(*this);

  // One direction per axis, up before down and left before right; diagonals are not scaled.
  if (keys[SDLK_UP] || keys[SDLK_w])
    editor.camY -= step;
  else if (keys[SDLK_DOWN] || keys[SDLK_s])
    editor.camY += step;
  if (keys[SDLK_LEFT] || keys[SDLK_a])
    editor.camX -= step;
  else if (keys[SDLK_RIGHT] || keys[SDLK_d])
    editor.camX += step;
}
