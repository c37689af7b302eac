// CGame::helpScreen: the help image over the world, until a key or a window close.
#include "engine/CGame.h"
#include "engine/Platform.h"
#include "resources/SpriteManager.h"

namespace {
constexpr int kHelpSprite = 43;
}  // namespace

// The event that dismisses the help is consumed and goes no further; later ones stay queued
// for the next frame's input. Nothing is drawn in the frame that dismisses it.
void CGame::helpScreen() {
  while (platform::pollEvent(&event)) {
    if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN) {
      helpShown = false;
      return;
    }
  }
  sprites->drawSprite(kHelpSprite, 0, 0, screenWidth, screenHeight, 0.0f);
}
