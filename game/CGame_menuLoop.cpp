// CGame::menuLoop: the main menu, the top level of the running program. It animates the title,
// lists the entries chosen with the cursor keys and Return, and opens the map editor on E.
#include <cmath>
#include <cstdio>

#include "engine/CGame.h"
#include "engine/Platform.h"
#include "game/ScrollingText.h"
#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"

namespace {

enum MenuItem { MENU_NEW_GAME, MENU_SURVIVAL, MENU_CREDITS, MENU_QUIT, MENU_ITEM_COUNT };

// The entries top to bottom; the last one sits on the bottom line of the screen.
constexpr const char* MENU_TEXTS[] = {
    /* MENU_NEW_GAME */ "New Game",
    /* MENU_SURVIVAL */ "Survival",
    /* MENU_CREDITS  */ "Credits",
    /* MENU_QUIT     */ "Quit",
};
static_assert(sizeof MENU_TEXTS / sizeof MENU_TEXTS[0] == MENU_ITEM_COUNT, "one text per entry");

constexpr int kTitleSprite = 6;
constexpr int kCornerArtSprite = 19;
constexpr int kSideArtSprite = 20;
constexpr int kCreditsBackground = 23;
constexpr float kTitleTurnSpeed = 20.0f;   // degrees per second
constexpr float kTitleDriftSpeed = 40.0f;  // pixels per second
constexpr float kTitleReentryX = -250.0f;
constexpr float kTitleWave = 40.0f;  // pixels up and down
constexpr int kEntryX = 10;
constexpr Uint32 kFpsSampleMs = 1000;

// The menu's own state, set afresh on every entry to the menu.
struct MenuState {
  int selected = MENU_NEW_GAME;
  float titleAngle = 32.0f;
  float titleX = 0.0f;
  bool quit = false;
};

// Draws one menu frame: the title, the corner art and the entries, the selected one in red.
void drawMenu(CGame& game, const MenuState& menu) {
  const int W = game.screenWidth;
  const int H = game.screenHeight;
  game.sprites->drawSprite(kTitleSprite, static_cast<int>(menu.titleX),
                           static_cast<int>(std::sin(menu.titleX * 0.5f) * kTitleWave), 256, 256,
                           menu.titleAngle);
  game.sprites->drawSprite(kCornerArtSprite, W - 128, H - 128, 128, 128);
  game.sprites->drawSprite(kSideArtSprite, W - 265, H - 128, 128, 128);
  const int lh = game.font->getLineHeight();
  for (int item = 0; item < MENU_ITEM_COUNT; item++) {
    if (item == menu.selected)
      game.font->setFontColour(255, 0, 0);
    else
      game.font->setFontColour(255, 255, 255);
    game.font->print(MENU_TEXTS[item], kEntryX, H - (MENU_ITEM_COUNT - item) * lh);
  }
}

// The editor works on map 0 freshly loaded, with the mouse cursor shown while it runs.
void openEditor(CGame& game) {
  SDL_ShowCursor(SDL_ENABLE);
  game.editor.reset();
  game.resetGame(0);
  game.editorLoop();
  SDL_ShowCursor(SDL_DISABLE);
}

// What Return does on [item]; a game or the credits run to their end inside this call.
void runEntry(CGame& game, int item, MenuState& menu) {
  switch (item) {
    case MENU_NEW_GAME:
      game.newGame();
      game.gameLoop();
      break;
    case MENU_SURVIVAL:
      game.newSurvival();
      game.gameLoop();
      break;
    case MENU_CREDITS: {
      ScrollingText* credits = new ScrollingText(game.font, "data/credits.txt", game.screenWidth,
                                                 game.screenHeight, game.sprites,
                                                 kCreditsBackground);
      credits->displayLoop();
      delete credits;
      break;
    }
    default:
      menu.quit = true;
      break;
  }
}

// Handles one polled event of the menu; a copy, since a game run from it polls into the
// game object's buffer.
void handleMenuEvent(CGame& game, SDL_Event event, MenuState& menu) {
  if (event.type == SDL_QUIT) {
    menu.quit = true;  // the rest of the queue is still handled
  } else if (event.type == SDL_MOUSEBUTTONDOWN) {
    std::printf("x,y: %i,%i\n", event.button.x, event.button.y);
  } else if (event.type == SDL_KEYDOWN) {
    switch (event.key.keysym.sym) {
      case SDLK_DOWN:
        menu.selected = (menu.selected + 1) % MENU_ITEM_COUNT;
        break;
      case SDLK_UP:
        menu.selected = (menu.selected + MENU_ITEM_COUNT - 1) % MENU_ITEM_COUNT;
        break;
      case SDLK_e:
        openEditor(game);
        break;
      case SDLK_RETURN:
        runEntry(game, menu.selected, menu);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void CGame::menuLoop() {
  std::puts("Entering menu loop");
  MenuState menu;

  while (!menu.quit) {
    font->setFontColour(255, 255, 255);
    frameCount++;
    const Uint32 start = platform::getTicks();
    clearScreen();

    // The title drifts rightward along a sine wave while it turns, and re-enters from the left.
    menu.titleAngle += kTitleTurnSpeed * frameDelta;
    if (menu.titleAngle > 360.0f) menu.titleAngle = 0.0f;
    menu.titleX += kTitleDriftSpeed * frameDelta;
    if (menu.titleX > screenWidth) menu.titleX = kTitleReentryX;
    drawMenu(*this, menu);

    platform::swapBuffers();
    platform::delay(1);
    // The menu runs in real time: slow motion's divisor does not reach it.
    frameDelta = (platform::getTicks() - start) / 1000.0f;

    while (platform::pollEvent(&event)) handleMenuEvent(*this, event, menu);

    const Uint32 now = platform::getTicks();
    if (now - fpsTicks > kFpsSampleMs) {
      fpsTicks = now;
      fps = frameCount;
      frameCount = 0;
    }
  }
}
