// CGame::editorLoop: the map editor, frame by frame, until Escape or a window close.
#include "engine/CGame.h"
#include "engine/Platform.h"
#include "world/WholeNumber.h"

// The editor shows the tiles at the frame they last had: it never advances their animation,
// and its frame time is plain seconds, whatever slow motion the last game left.
void CGame::editorLoop() {
  while (!quitLoop) {
    const Uint32 start = platform::getTicks();
    clearScreen();
    drawTileLayer(truncateToInt(editor.camX), truncateToInt(editor.camY));
    editorHUD();
    editorInput();
    platform::swapBuffers();
    platform::delay(0);
    frameDelta = (platform::getTicks() - start) / 1000.0f;
  }
}
