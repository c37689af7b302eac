// The cheat console: its commands, its keys, its drawing and its modal loop.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resources/NolBitmapFont.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "world/AIActor.h"
#include "world/Actor.h"
#include "world/Weapon.h"

namespace cryotest {
namespace {

// Each test starts with an empty scroll-back and input, no combo, a story game, and one player on
// team 0 at (480, 960) with 20 of 150 health.
class ConsoleTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Construction leaves the reset line in the scroll-back, so it is cleared for the exact line
    // comparisons below.
    game->consoleLines.clear();
    game->consoleInput = "";
    game->lastCommand = "";
    game->survivalMode = false;
    game->comboCount = 0;
    game->comboTimer = 0;
    player = new Actor();
    player->team = 0;
    player->x = 480;
    player->y = 960;
    player->healthMax = 150;
    player->health = 20;
    game->actors.push_back(player);
    game->player = player;
  }

  // The lines the scroll-back gained since [before].
  std::vector<std::string> linesSince(size_t before) const {
    // [before] must not exceed the current number of lines.
    return std::vector<std::string>(game->consoleLines.begin() + before, game->consoleLines.end());
  }

  Actor* player = nullptr;
};

// A console line, the value processConsole must return, and the exact lines it must add.
struct CommandCase {
  const char* line;
  int result;
  std::vector<std::string> replies;
};

// The cases show that the command is the first blank-separated word, leading blanks are skipped
// and case matters. An unknown command quotes only that word, and blanks alone give ''. Only
// "exit" returns -1 and adds nothing.
TEST_F(ConsoleTest, RepliesAndResultsOfEachCommandWord) {
  const CommandCase cases[] = {
      {"comboup", 0, {">>>Combo increased"}},
      {"healme", 0, {">>>Cheater"}},
      {"healme and more words", 0, {">>>Cheater"}},
      {"   healme", 0, {">>>Cheater"}},
      {"heal", 0, {">>>Unknown command 'heal'."}},
      {"Healme", 0, {">>>Unknown command 'Healme'."}},
      {"", 0, {">>>Unknown command ''."}},
      {"   ", 0, {">>>Unknown command ''."}},
      {"version", 0, {">>>Cryobin 2 version 1.0 ALPHA"}},
      {"fullammo", 0, {">>>you don't have a gun"}},
      {"spawndrone", 0, {">>>added actor at your x,y"}},
      {"spawncop", 0, {">>>added cop at your x,y"}},
      {"freakout", 0, {">>>Everyone really hates you now."}},
      {"exit", -1, {}},
      {"exit now", -1, {}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.line);
    size_t before = game->consoleLines.size();
    // processConsole adds only replies; the ">>>" echo of a typed line comes from consoleLoop.
    EXPECT_EQ(game->processConsole(c.line), c.result);
    EXPECT_EQ(linesSince(before), c.replies);
  }
}

// comboup takes a combo of 2 to 3 and sets the timer to 15. healme fills health to healthMax, here
// 20 to 150. With a gun, fullammo sets the reserve to 1000.
TEST_F(ConsoleTest, CommandsChangeTheGame) {
  game->comboCount = 2;
  game->processConsole("comboup");
  EXPECT_EQ(game->comboCount, 3);
  EXPECT_FLOAT_EQ(game->comboTimer, 15.0f);

  game->processConsole("healme");
  EXPECT_EQ(player->health, 150);

  player->setGun(new Pistol());
  game->processConsole("fullammo");
  EXPECT_EQ(player->getGun()->getReserve(), 1000);
  EXPECT_EQ(game->consoleLines.back(), ">>>here, have 1000 bullets");
}

// Two cops and a drone give three AI actors at the player's position, for four actors in all; only
// the two cops get a gun.
TEST_F(ConsoleTest, SpawnedActorsStandAtThePlayersCorner) {
  game->processConsole("spawncop");
  game->processConsole("spawncop");
  game->processConsole("spawndrone");
  ASSERT_EQ(game->actors.size(), 4u);
  int cops = 0;
  for (Actor* a : game->actors) {
    if (a == player) continue;
    EXPECT_FLOAT_EQ(a->x, 480);
    EXPECT_FLOAT_EQ(a->y, 960);
    EXPECT_NE(asAIActor(a), nullptr);
    if (a->isCop()) {
      cops++;
      EXPECT_NE(a->getGun(), nullptr) << "officers come armed";
    }
  }
  EXPECT_EQ(cops, 2);
}

// freakout lowers a new civilian's mood toward team 0 by 50, below zero, and leaves its mood
// toward team 2 alone.
TEST_F(ConsoleTest, FreakoutTurnsEveryNpcAgainstThePlayersTeam) {
  AIActor* civilian = new AIActor();
  game->actors.push_back(civilian);
  int before = civilian->getMood(0);
  int otherTeam = civilian->getMood(2);
  game->processConsole("freakout");
  EXPECT_EQ(civilian->getMood(0), before - 50);
  EXPECT_LT(civilian->getMood(0), 0);
  EXPECT_EQ(civilian->getMood(2), otherTeam);
}

// In a survival game wingame returns 0, adds no reply and starts no cinema.
TEST_F(ConsoleTest, WingameClosesTheConsoleOnlyInAStoryGame) {
  game->survivalMode = true;
  size_t before = game->consoleLines.size();
  EXPECT_EQ(game->processConsole("wingame"), 0);
  EXPECT_EQ(game->consoleLines.size(), before) << "no reply in a survival game";
  EXPECT_FALSE(game->cinemaActive);
}

TEST_F(ConsoleTest, ScreenshotCommandWritesConsoleBmpOrSaysItCouldNot) {
  struct Case {
    const char* name;
    bool blocked;  // a folder named console.bmp stands where the file would go
    bool fromScript;
    const char* reply;
  };
  // Each outcome is checked both from the console and from a script's engineExec call; both must
  // give the same reply.
  const Case cases[] = {
      {"written", false, false, ">>>dumped to console.bmp"},
      {"written for a script", false, true, ">>>dumped to console.bmp"},
      {"not written", true, false, ">>>couldn't write console.bmp"},
      {"not written for a script", true, true, ">>>couldn't write console.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove("console.bmp");
    // A folder named console.bmp makes the write fail, so takeScreenshot reports to standard
    // error.
    if (c.blocked) makeDirs("console.bmp");
    testing::internal::CaptureStderr();
    if (c.fromScript) {
      writeFile("shot.vesk", "engineExec(\"sshot\");");
      game->runScript("shot.vesk");
    } else {
      game->processConsole("sshot");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game->consoleLines.back(), c.reply);
    if (c.blocked) {
      EXPECT_EQ(err, "takeScreenshot: Couldn't write console.bmp\n");
    } else {
      EXPECT_TRUE(fileExists("console.bmp"));
    }
    std::remove("console.bmp");  // the file, or the empty folder
  }
}

// First frame: H, e, a, l, m, e, '1' and '.' give "healme", which Return enters. Second frame: c
// and two backspaces empty the input, the second finding nothing to remove, and Up recalls
// "healme". Escape then closes, after one buffer swap per frame, with frameDelta left at 0.
TEST_F(ConsoleTest, TypingEnteringAndRecallingLines) {
  ScriptedPlatform platform;
  game->frameDelta = 0.5f;
  // Shift is not looked at: "Healme" types as "healme"; digits cannot be typed.
  platform.frame()
      .press(SDLK_h, 'H')
      .press(SDLK_e)
      .press(SDLK_a)
      .press(SDLK_l)
      .press(SDLK_m)
      .press(SDLK_e)
      .press(SDLK_1)
      .press(SDLK_PERIOD)
      .press(SDLK_RETURN);
  platform.frame().press(SDLK_c).press(SDLK_BACKSPACE).press(SDLK_BACKSPACE).press(SDLK_UP);
  platform.frame().press(SDLK_ESCAPE);
  game->consoleLoop();

  EXPECT_EQ(player->health, 150);
  EXPECT_EQ(game->consoleLines, (std::vector<std::string>{">>>healme", ">>>Cheater"}));
  EXPECT_EQ(game->lastCommand, "healme");
  EXPECT_EQ(game->consoleInput, "healme") << "Up brings the last command back";
  EXPECT_EQ(platform.swaps(), 3);
  EXPECT_FLOAT_EQ(game->frameDelta, 0.0f);
}

// Return on "exit" adds only the echo and ends the loop after this frame, yet the 'a' after it is
// still typed, and only one frame is drawn.
TEST_F(ConsoleTest, ExitAddsOnlyItsEchoAndClosesAfterThePendingEvents) {
  ScriptedPlatform platform;
  platform.frame().press(SDLK_e).press(SDLK_x).press(SDLK_i).press(SDLK_t).press(SDLK_RETURN)
      .press(SDLK_a);
  game->consoleLoop();
  EXPECT_EQ(game->consoleLines, (std::vector<std::string>{">>>exit"}));
  EXPECT_EQ(game->consoleInput, "a") << "events after the closing line are still handled";
  EXPECT_EQ(platform.swaps(), 1);
}

// A window close or a backquote in the second frame ends the console after two swaps, and neither
// sets quitLoop.
TEST_F(ConsoleTest, WindowCloseAndBackquoteCloseOnlyTheConsole) {
  for (bool quit : {true, false}) {
    ScriptedPlatform platform;
    platform.frames(2);
    if (quit)
      platform.quit();
    else
      platform.press(SDLK_BACKQUOTE);
    game->quitLoop = false;
    game->consoleLoop();
    EXPECT_EQ(platform.swaps(), 2);
    EXPECT_FALSE(game->quitLoop) << "the game goes on behind the console";
  }
}

// The input is drawn one line height above the screen's bottom edge. The newest scroll-back line
// sits one line higher, each older one a further line up, all at x 0 in the small font, and the
// input is printed last.
TEST_F(ConsoleTest, ScrollBackIsDrawnNewestLowestAboveTheInput) {
  game->consoleLines = {">>>one", ">>>two", ">>>three"};
  game->consoleInput = "typ";
  ScriptedPlatform platform;
  platform.frame().press(SDLK_ESCAPE);
  RecordingObserver observer;
  game->consoleLoop();

  int lh = game->smallFont->getLineHeight();
  int bottom = game->screenHeight - lh;
  std::vector<std::pair<std::string, int>> printed;
  for (const TextPrint& t : observer.texts) {
    EXPECT_EQ(t.font, game->smallFont);
    EXPECT_EQ(t.x, 0);
    printed.emplace_back(t.text, t.y);
  }
  std::vector<std::pair<std::string, int>> expected = {
      {">>>three", bottom - lh}, {">>>two", bottom - 2 * lh}, {">>>one", bottom - 3 * lh},
      {"typ", bottom}};
  EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace cryotest
