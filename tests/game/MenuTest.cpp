// The main menu: its picture and entries, the selection with the cursor keys, each entry's
// action, the editor key, mouse clicks and the window close. Menu frame k draws, swaps and then
// handles the events scripted for frame k + 1.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"
#include "tests/game/TextColourObserver.h"
#include "tests/support/GameFixture.h"
#include "world/Actor.h"
#include "world/Weapon.h"

namespace {

using cryotest::GameFixture;
using cryotest::ScriptedPlatform;
using cryotest::SpriteDraw;
using cryotest::TextColourObserver;
using cryotest::writeFile;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

const char* const ENTRIES[] = {"New Game", "Survival", "Credits", "Quit"};

class MenuTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game->frameDelta = 0;
    game->quitLoop = false;
  }

  // Runs the menu to its end with both streams captured; returns standard output.
  std::string runMenu() {
    CaptureStdout();
    CaptureStderr();
    game->menuLoop();
    GetCapturedStderr();
    return GetCapturedStdout();
  }

  // The entry drawn in red in the last menu frame seen, or -1.
  static int selectedInLastFrame(const TextColourObserver& seen) {
    int selected = -1;
    for (size_t i = 0; i < seen.texts.size(); i++)
      for (int e = 0; e < 4; e++)
        if (seen.texts[i].text == ENTRIES[e] && seen.textColours[i].g == 0) selected = e;
    return selected;
  }
};

TEST_F(MenuTest, EntriesAndPicturesSitAtTheirPlaces) {
  ScriptedPlatform platform;
  platform.frame();
  platform.frame().quit();
  TextColourObserver seen;
  const std::string out = runMenu();
  EXPECT_EQ(out.rfind("Entering menu loop\n", 0), 0u);
  EXPECT_EQ(platform.swaps(), 1);

  const int lh = game->font->getLineHeight();
  ASSERT_EQ(seen.texts.size(), 4u);
  for (int e = 0; e < 4; e++) {
    EXPECT_EQ(seen.texts[e].text, ENTRIES[e]);
    EXPECT_EQ(seen.texts[e].font, game->font);
    EXPECT_EQ(seen.texts[e].x, 10);
    EXPECT_EQ(seen.texts[e].y, 600 - (4 - e) * lh);
    EXPECT_EQ(seen.textColours[e].g, e == 0 ? 0 : 255) << ENTRIES[e];
    EXPECT_EQ(seen.textColours[e].r, 255);
  }
  const std::vector<SpriteDraw> draws = seen.drawsOf(game->sprites);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].index, 6);
  EXPECT_EQ(draws[0].x, 0);
  EXPECT_EQ(draws[0].y, 0);
  EXPECT_EQ(draws[0].w, 256);
  EXPECT_EQ(draws[0].angle, 32.0f);
  EXPECT_EQ(draws[1].index, 19);
  EXPECT_EQ(draws[1].x, 800 - 128);
  EXPECT_EQ(draws[1].y, 600 - 128);
  EXPECT_EQ(draws[1].w, 128);
  EXPECT_EQ(draws[2].index, 20);
  EXPECT_EQ(draws[2].x, 800 - 265);
  EXPECT_EQ(draws[2].y, 600 - 128);
}

struct SelectionCase {
  std::vector<SDLKey> keys;
  int selected;
};
const SelectionCase SELECTIONS[] = {
    {{}, 0},
    {{SDLK_DOWN}, 1},
    {{SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}, 3},
    {{SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}, 0},  // from Quit back to New Game
    {{SDLK_UP}, 3},                                     // from New Game to Quit
    {{SDLK_UP, SDLK_UP}, 2},
    {{SDLK_DOWN, SDLK_UP}, 0},
    {{SDLK_LEFT, SDLK_a}, 0},
};

TEST_F(MenuTest, CursorKeysMoveTheSelectionAndWrapAround) {
  for (const SelectionCase& c : SELECTIONS) {
    SCOPED_TRACE(c.keys.size());
    ScriptedPlatform platform;
    platform.frame();
    platform.frame();
    for (SDLKey key : c.keys) platform.press(key);
    platform.frame().quit();
    TextColourObserver seen;
    runMenu();
    EXPECT_EQ(platform.swaps(), 2);
    EXPECT_EQ(selectedInLastFrame(seen), c.selected);
  }
}

TEST_F(MenuTest, TitleTurnsAndDriftsAlongAWaveAndReentersFromTheLeft) {
  // Four seconds a frame (the swap's time and the menu's 1 ms wait): 80 degrees, 160 pixels.
  ScriptedPlatform platform(3999);
  platform.frames(7);
  platform.frame().quit();
  TextColourObserver seen;
  runMenu();
  ASSERT_EQ(platform.swaps(), 7);

  struct Title {
    float x, angle;
  };
  // Frame 5 reaches x 800 (not beyond the width) and angle 432, which drops to 0; the box then
  // lies wholly off screen and is not drawn. Frame 6 passes the width and comes back at -250.
  const Title want[] = {{0, 32}, {160, 112}, {320, 192}, {480, 272}, {640, 352}, {-250, 80}};
  std::vector<SpriteDraw> titles;
  for (const SpriteDraw& d : seen.drawsOf(game->sprites))
    if (d.index == 6) titles.push_back(d);
  ASSERT_EQ(titles.size(), 6u);
  for (size_t i = 0; i < titles.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(titles[i].x, static_cast<int>(want[i].x));
    EXPECT_EQ(titles[i].y, static_cast<int>(std::sin(want[i].x * 0.5f) * 40.0f));
    EXPECT_NEAR(titles[i].angle, want[i].angle, 1e-3);
  }
}

TEST_F(MenuTest, FrameRateIsSampledAfterMoreThanASecond) {
  game->fps = 0;
  game->frameCount = 0;
  game->fpsTicks = 0;
  ScriptedPlatform platform(249);  // a quarter of a second a frame
  platform.frames(6);
  platform.frame().quit();
  runMenu();
  EXPECT_EQ(game->fps, 5);
  EXPECT_EQ(game->fpsTicks, 1250u);
  EXPECT_EQ(game->frameCount, 1);
}

TEST_F(MenuTest, MouseClicksPrintTheirPositionAndAWindowCloseStillHandlesTheQueue) {
  ScriptedPlatform platform;
  platform.frame();
  platform.frame().quit().mouseButton(SDL_BUTTON_LEFT, true, 12, 34).mouseMotion(1, 1);
  const std::string out = runMenu();
  EXPECT_EQ(platform.swaps(), 1);
  EXPECT_NE(out.find("x,y: 12,34\n"), std::string::npos);
}

TEST_F(MenuTest, QuitEntryEndsTheMenu) {
  ScriptedPlatform platform;
  platform.frame();
  platform.frame().press(SDLK_UP).press(SDLK_RETURN);
  platform.frames(3);
  runMenu();
  EXPECT_EQ(platform.swaps(), 1);
}

// A game's frames: the help screen (dismissed by a key), one play frame that ends the game on
// Escape, then the menu again until a window close.
void scriptGameThenClose(ScriptedPlatform& platform) {
  platform.frame().press(SDLK_k);
  platform.frame().press(SDLK_ESCAPE);
  platform.frame();
  platform.frame().quit();
}

struct GameEntryCase {
  std::vector<SDLKey> keys;
  bool survival;
  int selected;
};
const GameEntryCase GAME_ENTRIES[] = {{{SDLK_RETURN}, false, 0},
                                      {{SDLK_DOWN, SDLK_RETURN}, true, 1}};

TEST_F(MenuTest, GameEntriesRunAGameBehindTheHelpScreenAndComeBack) {
  // One civilian far away, so that the story game is not won at once.
  cryotest::makeDirs("data/actors");
  writeFile("data/actors/0.def", "isAI=1\nisCop=0\nhp=60\nmax_hp=60\nx=3000\ny=3000\nteam=1\n");
  for (const GameEntryCase& c : GAME_ENTRIES) {
    SCOPED_TRACE(c.survival ? "Survival" : "New Game");
    ScriptedPlatform platform;
    platform.frame();
    platform.frame();
    for (SDLKey key : c.keys) platform.press(key);
    scriptGameThenClose(platform);
    TextColourObserver seen;
    const std::string out = runMenu();
    EXPECT_EQ(platform.swaps(), 5);
    const std::vector<SpriteDraw> help = seen.drawsOfIndex(game->sprites, 43);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help[0].x, 0);
    EXPECT_EQ(help[0].w, 800);
    EXPECT_EQ(help[0].h, 600);
    EXPECT_FALSE(game->helpShown);
    // The world of the game stays until the next reset.
    ASSERT_NE(game->player, nullptr);
    EXPECT_EQ(game->survivalMode, c.survival);
    EXPECT_EQ(game->player->x, c.survival ? 2000.0f : 40.0f);
    EXPECT_EQ(game->player->getGun() != nullptr, c.survival);
    EXPECT_EQ(out.find("Massloading actors.") != std::string::npos, !c.survival);
    EXPECT_EQ(selectedInLastFrame(seen), c.selected);
    SetUp();
  }
}

TEST_F(MenuTest, CreditsScrollTheCreditsFileOverTheirBackground) {
  writeFile("data/credits.txt", "one\ntwo\nthree");
  ScriptedPlatform platform;
  platform.frame();
  platform.frame().press(SDLK_DOWN).press(SDLK_DOWN).press(SDLK_RETURN);
  platform.frame().press(SDLK_k);  // ends the credits
  platform.frame();
  platform.frame().quit();
  TextColourObserver seen;
  runMenu();
  EXPECT_EQ(platform.swaps(), 4);
  const std::vector<SpriteDraw> background = seen.drawsOfIndex(game->sprites, 23);
  ASSERT_EQ(background.size(), 2u);
  EXPECT_EQ(background[0].x, 0);
  EXPECT_EQ(background[0].w, 800);
  EXPECT_EQ(background[0].h, 600);
  const auto first = seen.find("one");
  ASSERT_TRUE(first);
  EXPECT_EQ(seen.texts[*first].x, 20);
  EXPECT_EQ(seen.texts[*first].y, 580);
  EXPECT_EQ(selectedInLastFrame(seen), 2);
}

TEST_F(MenuTest, KeyEOpensTheEditorOnAFreshMapZeroWithTheCursorShown) {
  game->editor.camX = 55;
  game->editor.mapNumber = 3;
  game->quitLoop = true;
  const size_t lines = game->consoleLines.size();
  ScriptedPlatform platform;
  platform.frame();
  platform.frame().press(SDLK_e);
  platform.frame().press(SDLK_ESCAPE);
  for (int i = 0; i < 4; i++) platform.frame().quit();
  runMenu();
  ASSERT_EQ(game->consoleLines.size(), lines + 1);
  EXPECT_EQ(game->consoleLines.back(), ">>>Reset game!");
  EXPECT_EQ(game->editor.camX, 0.0f);
  EXPECT_EQ(game->editor.mapNumber, 0);
  EXPECT_TRUE(game->quitLoop);  // set by the editor's Escape, after the reset cleared it
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

}  // namespace
