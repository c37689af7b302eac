// The general host functions, called from scripts as the game runs them, and the tables that
// register them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "bindings/CinemaScene.h"
#include "bindings/HostFunctions.h"
#include "engine/CGame.h"
#include "resources/NolBitmapFont.h"
#include "script/ScriptManager.h"
#include "tests/bindings/BindingsFixture.h"
#include "tests/support/TempDir.h"
#include "world/Map.h"

namespace cryotest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Adds no members of its own; each test works through what BindingsTest provides.
class HostFunctionTest : public BindingsTest {};

// One expected row of a State's function table, compared field by field and in order by
// expectFunctions.
struct Registered {
  const char* name;  // as the State stores it: lower case
  // The argument count the function must be called with; expectFunctions also requires
  // PARAM_EXACT, so no other count is accepted.
  int params;
};

// Checks that the table holds exactly the expected rows in the same order. Row i of the State is
// compared with expected[i], so the order in which functions are registered is part of what is
// checked, not only which functions exist.
void expectFunctions(const VeskScript::State& state, const std::vector<Registered>& expected) {
  // ASSERT rather than EXPECT, so a short table stops here before index(i) is read past its count.
  ASSERT_EQ(state.functions.count, expected.size());
  for (unsigned i = 0; i < expected.size(); i++) {
    // Names the function in any failure below, since all rows share the same checks.
    SCOPED_TRACE(expected[i].name);
    const VeskScript::Function& f = state.functions.index(i);
    EXPECT_EQ(f.name, expected[i].name);
    EXPECT_EQ(f.numParams, expected[i].params);
    EXPECT_EQ(f.paramLimit, VeskScript::PARAM_EXACT);
    EXPECT_EQ(f.isScript, 0);
  }
}

// The nine general functions in the order they are registered. Every run gets these, at indices 0
// to 8.
const std::vector<Registered> GENERAL = {
    {"prettyprint", 3}, {"drawsprite", 5},  {"playsample", 2}, {"changetile", 3}, {"gettile", 2},
    {"playcinema", 1},  {"scrollytext", 2}, {"say", 2},        {"engineexec", 1},
};
// The nine cinema functions, registered after GENERAL, so in a cinema run they sit at indices 9 to
// 17. done is the only one that takes no argument.
const std::vector<Registered> CINEMA = {
    {"saylock", 2},   {"lockwalk", 3}, {"npckill", 1},      {"npcturn", 3},    {"npcadd", 4},
    {"npcdelete", 1}, {"done", 0},     {"scrollcamera", 2}, {"snapcamera", 2},
};

// A plain run registers only GENERAL. A cinema registers GENERAL and then CINEMA, which is why
// both is built by appending CINEMA to GENERAL.
TEST_F(HostFunctionTest, AScriptRunGetsTheGeneralTableAndACinemaBothTablesInOrder) {
  // Even an empty script registers the general table.
  runSource("");
  expectFunctions(*game->scriptManager->getState(), GENERAL);

  startCinema("");
  std::vector<Registered> both = GENERAL;
  both.insert(both.end(), CINEMA.begin(), CINEMA.end());
  expectFunctions(*game->scriptManager->getState(), both);
}

// Calls each host function directly through its table entry with one argument fewer than it
// declares. Each must return 0 and leave the stack as it found it, so a short call neither runs
// nor eats values that belong to the caller.
TEST_F(HostFunctionTest, EveryHostFunctionRefusesACallShortOfArgumentsAndPopsNothing) {
  startCinema("");  // registers both tables and gives the cinema functions a scene
  std::vector<const bindings::HostFunctionEntry*> rows;
  for (std::size_t i = 0; i < bindings::GENERAL_HOST_FUNCTION_COUNT; i++)
    rows.push_back(&bindings::GENERAL_HOST_FUNCTIONS[i]);
  for (std::size_t i = 0; i < bindings::CINEMA_HOST_FUNCTION_COUNT; i++)
    rows.push_back(&bindings::CINEMA_HOST_FUNCTIONS[i]);
  for (const bindings::HostFunctionEntry* row : rows) {
    // A function that takes no arguments cannot be called short, so done is skipped.
    if (row->params == 0) continue;
    SCOPED_TRACE(row->name);
    // A fresh State for each row, so values left on the stack by one call cannot hide another
    // call's popping.
    VeskScript::State state;
    // Pushes params - 1 numbers. For example, say declares 2, so it gets one 1.0 and an argument
    // count of 1.
    for (int i = 0; i < row->params - 1; i++) state.Push(VeskScript::Value(1.0));
    EXPECT_EQ(row->function(&state, row->params - 1, nullptr), 0);
    // The count is still params - 1, so nothing was popped.
    EXPECT_EQ(state.valueStack.count, static_cast<unsigned>(row->params - 1));
  }
}

// say puts its text in the talk box with each '@' turned into a backslash. It truncates the
// portrait number (2.9 gives 2) and prints a number given as text (7 gives "7"). It sets the timer
// to 6.5 and returns at once.
TEST_F(HostFunctionTest, SayOpensTheTalkBoxWithAtSignsAsLineBreaksAndTheScriptGoesOn) {
  struct Case {
    const char* call;
    const char* text;
    int portrait;
  };
  const Case cases[] = {
      {"say(4, \"a@b\");", "a\\b", 4},
      {"say(0, \"@two@@\");", "\\two\\\\", 0},
      {"say(2.9, 7);", "7", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // The box, timer and tile are reset so each case proves that say and changeTile set them
    // during this run.
    game->talkShown = false;
    game->talkTimer = 0.0f;
    game->map->setTileAt(0, 0, 0);
    // changeTile follows say in the same run. Tile 5 afterwards shows that the script kept going
    // past say.
    runSource(std::string(c.call) + "\nchangeTile(0, 0, 5);");
    EXPECT_TRUE(game->talkShown);
    EXPECT_EQ(game->talkText, c.text);
    EXPECT_EQ(game->talkPortrait, c.portrait);
    EXPECT_EQ(game->talkTimer, 6.5f);
    EXPECT_EQ(tileAt(0, 0), 5);  // the script did not wait for the box
  }
}

// Coordinates are truncated toward zero, and valid columns and rows run 0 to 79. For example,
// getTile(3.9, -1 / 2) reads column 3, row 0 (-0.5 truncates to 0, not -1), which holds 9. The
// stored value is held at the int limits, so -3000000000 becomes INT_MIN. An off-map getTile
// prints an error and yields 0, so 0 + 7 stores 7.
TEST_F(HostFunctionTest, TileFunctionsTruncateTheirArgumentsStoreAnyTypeAndRefuseOffTheMap) {
  struct Case {
    const char* source;
    int tile00;         // the tile at column 0, row 0 afterwards
    const char* error;  // standard error of the run
  };
  const Case cases[] = {
      {"changeTile(0, 0, getTile(3.9, -1 / 2));", 9, ""},
      {"changeTile(0, 0, getTile(1, 2));", 4, ""},
      {"changeTile(79.9, 79, 12); changeTile(0, 0, getTile(79, 79));", 12, ""},
      {"changeTile(1 / 2, 0, 62);", 62, ""},
      {"changeTile(80, 0, 5);", 0, "changeTile: Tile 80,0 does not apply to the map\n"},
      {"changeTile(0, -1, 5);", 0, "changeTile: Tile 0,-1 does not apply to the map\n"},
      // Any type is stored as it comes, as the map stores it.
      {"changeTile(0, 0, 63);", 63, ""},
      {"changeTile(0, 0, -1);", -1, ""},
      {"changeTile(0, 0, -3000000000);", -2147483647 - 1, ""},
      {"changeTile(0, 0, 3000000000);", 2147483647, ""},
      {"changeTile(80, 0, -1);", 0, "changeTile: Tile 80,0 does not apply to the map\n"},
      {"changeTile(0, 0, getTile(-1, 0) + 7);", 7,
       "getTile: Tile -1,0 does not apply to the map\n"},
      {"changeTile(0, 0, getTile(0, 80) + 7);", 7,
       "getTile: Tile 0,80 does not apply to the map\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Zeroes the whole Map, so each case starts blank whatever the previous case wrote.
    std::memset(game->map, 0, sizeof(Map));
    // tiles is indexed [row][column]: this is column 3, row 0, which the first case reads with
    // getTile(3, 0).
    game->map->tiles[0][3] = 9;
    // Column 1, row 2, which getTile(1, 2) reads.
    game->map->tiles[2][1] = 4;
    ::testing::internal::CaptureStderr();
    runSource(c.source);
    // Compared exactly, so a case expecting "" fails on any error output.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.error);
    EXPECT_EQ(tileAt(0, 0), c.tile00);
  }
}

// drawSprite takes index, x, y, width and height, truncates 10.9 to 10, and draws during the call
// with angle 0.
TEST_F(HostFunctionTest, DrawSpriteDrawsFromTheMainSetAtOnceUnturned) {
  runSource("drawSprite(5, 10.9, 20, 30, 40);");
  std::vector<SpriteDraw> draws = observer.drawsOf(game->sprites);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].index, 5);
  EXPECT_EQ(draws[0].x, 10);
  EXPECT_EQ(draws[0].y, 20);
  EXPECT_EQ(draws[0].w, 30);
  EXPECT_EQ(draws[0].h, 40);
  EXPECT_EQ(draws[0].angle, 0.0f);
}

TEST_F(HostFunctionTest, PrettyprintPrintsInWhiteWithTheBigFont) {
  // The font starts red, so white afterwards shows that prettyprint set the colour itself.
  game->font->setFontColour(255, 0, 0);
  // The "." joins the string and the number into "score 12". The coordinates are truncated to 10
  // and 20.
  runSource("prettyprint(\"score \" . 12, 10.7, 20.2);");
  ASSERT_EQ(observer.texts.size(), 1u);
  EXPECT_EQ(observer.texts[0].font, game->font);
  EXPECT_EQ(observer.texts[0].text, "score 12");
  EXPECT_EQ(observer.texts[0].x, 10);
  EXPECT_EQ(observer.texts[0].y, 20);
  EXPECT_EQ(game->font->red, 255);
  EXPECT_EQ(game->font->green, 255);
  EXPECT_EQ(game->font->blue, 255);
}

// Script numbers beyond the int range reach the drawing primitives held at the int limits,
// and go no further: the box of width -3000000000 is culled, and the text at x 3000000000
// is printed far off screen, with no arithmetic that overflows on the way.
TEST_F(HostFunctionTest, DrawingAtTheIntLimitsDrawsNothing) {
  runSource("drawSprite(5, 10, 20, -3000000000, 40);\n"
            "drawSprite(5, -3000000000, 20, 3000000000, 40);\n"
            "prettyprint(\"abc\", 3000000000, 20);\n"
            "prettyprint(\"a@b\\\\c\", 10, 3000000000);");
  // Neither sprite is drawn. The first has width -3000000000, held at INT_MIN. The second starts
  // at x INT_MIN.
  EXPECT_TRUE(observer.drawsOf(game->sprites).empty());
  // Both texts still reach the print call, with the huge coordinate held at INT_MAX.
  ASSERT_EQ(observer.texts.size(), 2u);
  EXPECT_EQ(observer.texts[0].x, INT_MAX);
  EXPECT_EQ(observer.texts[1].y, INT_MAX);
}

// The sample number is truncated (4.8 plays 4), and the second argument never picks the channel:
// every play records channel -1. Numbers out of range, such as 12 or -1, play nothing and report
// on standard output.
TEST_F(HostFunctionTest, PlaySamplePlaysKnownSamplesOnTheFirstFreeChannel) {
  struct Case {
    const char* source;
    int sample;          // -1: nothing played
    const char* output;  // expected on standard output, "" for nothing
  };
  const Case cases[] = {
      {"playSample(3, 0);", 3, ""},
      {"playSample(3, -2);", 3, ""},
      {"playSample(4.8, 3);", 4, ""},
      {"playSample(12, 0);", -1, "Sample 12 is out of bounds\n"},
      {"playSample(-1, 2);", -1, "Sample -1 is out of bounds\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Cleared per case, so samples from an earlier case are not counted.
    observer.clear();
    ::testing::internal::CaptureStdout();
    runSource(c.source);
    std::string out = ::testing::internal::GetCapturedStdout();
    if (c.sample < 0) {
      EXPECT_TRUE(observer.samples.empty());
      // Matched as a substring, since the run may print other lines around the message.
      EXPECT_THAT(out, HasSubstr(c.output));
    } else {
      ASSERT_EQ(observer.samples.size(), 1u);
      EXPECT_EQ(observer.samples[0].sample, c.sample);
      // -1 whatever the script passed: 0, -2 or 3.
      EXPECT_EQ(observer.samples[0].channel, -1);
      EXPECT_THAT(out, Not(HasSubstr("out of bounds")));
    }
  }
}

// A second playCinema replaces the first request, and nothing starts until the run is over.
// changeTile after both calls still runs, and one.vesk is never loaded.
TEST_F(HostFunctionTest, TheLastCinemaRequestOfARunStartsWhenTheRunHasEnded) {
  writeFile("one.vesk", "done();");
  writeFile("two.vesk", "done();");
  ::testing::internal::CaptureStdout();
  runSource("playCinema(\"one.vesk\");\nplayCinema(\"two.vesk\");\nchangeTile(0, 0, 1);");
  std::string out = ::testing::internal::GetCapturedStdout();
  // ASSERT, since the scene is dereferenced below.
  ASSERT_NE(game->cinemaScene, nullptr);
  EXPECT_EQ(game->cinemaScene->scriptFile, "two.vesk");
  EXPECT_TRUE(game->cinemaActive);
  // Once the scene starts, the request flag is cleared and the stored file name emptied.
  EXPECT_FALSE(game->cinemaRequested);
  EXPECT_EQ(game->cinemaFile, "");
  EXPECT_EQ(tileAt(0, 0), 1);
  EXPECT_THAT(out, HasSubstr("Script loading successful from two.vesk\n"));
  EXPECT_THAT(out, Not(HasSubstr("one.vesk")));
}

TEST_F(HostFunctionTest, ACinemaRequestedBeforeARuntimeErrorStillStarts) {
  writeFile("one.vesk", "done();");
  const char* const stops[] = {
      "var x = 1 / 0;",
      "while (1) ;",  // a bound of the run: its steps or its time
  };
  for (const char* stop : stops) {
    SCOPED_TRACE(stop);
    // Removes the previous case's scene, so a non-null scene below was started by this run.
    delete game->cinemaScene;
    game->cinemaScene = nullptr;
    game->map->setTileAt(0, 0, 0);
    ::testing::internal::CaptureStdout();
    runSource(std::string("playCinema(\"one.vesk\");\n") + stop + "\nchangeTile(0, 0, 1);");
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, HasSubstr("ScriptIO: Runtime Error, line 2: "));
    ASSERT_NE(game->cinemaScene, nullptr);
    EXPECT_EQ(game->cinemaScene->scriptFile, "one.vesk");
    EXPECT_TRUE(game->cinemaActive);
    EXPECT_FALSE(game->cinemaRequested);
    EXPECT_EQ(tileAt(0, 0), 0);
  }
}

// A missing file and an empty name both print a read error. The script goes on, and a scene still
// starts under that name. Having no script, it reports done after one tick.
TEST_F(HostFunctionTest, ACinemaFileThatCannotBeOpenedStartsASceneDoneInItsFirstFrame) {
  const char* const names[] = {"missing.vesk", ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Cleared so that true afterwards comes from this run.
    game->cinemaActive = false;
    game->map->setTileAt(0, 0, 0);
    ::testing::internal::CaptureStderr();
    runSource("playCinema(\"" + std::string(name) + "\");\nchangeTile(0, 0, 2);");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ScriptManager: Cannot read script file " + std::string(name) +
                  ": No such file or directory\n");
    EXPECT_EQ(tileAt(0, 0), 2);
    ASSERT_NE(game->cinemaScene, nullptr);
    EXPECT_EQ(game->cinemaScene->scriptFile, name);
    EXPECT_TRUE(game->cinemaActive);
    EXPECT_FALSE(game->cinemaRequested);
    tick(0.1f);
    EXPECT_TRUE(game->cinemaScene->isDone()) << "an empty script stops at once";
  }
}

// With its file missing, scrollyText prints an error, draws background 23 at 800 by 600 for one
// frame with no text, and ends. The script then goes on to changeTile.
TEST_F(HostFunctionTest, AScrollingTextFileThatCannotBeOpenedShowsItsBackgroundAndEnds) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  runSource("scrollyText(\"missing.txt\", 23);\nchangeTile(0, 0, 2);");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ScrollingText: File missing.txt doesn't appear to exist.\n");
  EXPECT_THAT(::testing::internal::GetCapturedStdout(),
              HasSubstr("No more lines appear to be on screen.\n"));
  std::vector<SpriteDraw> backgrounds = observer.drawsOf(game->sprites);
  ASSERT_EQ(backgrounds.size(), 1u) << "one frame of the background";
  EXPECT_EQ(backgrounds[0].index, 23);
  EXPECT_EQ(backgrounds[0].w, 800);
  EXPECT_EQ(backgrounds[0].h, 600);
  EXPECT_TRUE(observer.texts.empty());
  EXPECT_EQ(tileAt(0, 0), 2);
}

// A file name with a NUL inside is refused, not cut short. The error names the part before the
// NUL. No scene is requested and nothing is drawn, but the script still runs on.
TEST_F(HostFunctionTest, FileNamesHoldingANulAreRefused) {
  // Present so that a name cut at its NUL would open successfully, making a refusal visible.
  writeFile("a", "done();");  // what the name would open were it cut at its NUL
  struct Case {
    const char* before;  // the call up to the NUL of its file name
    const char* after;   // the rest of the call
    const char* error;
  };
  const Case cases[] = {
      {"playCinema(\"a", "b\");", "playCinema: File a doesn't appear to exist.\n"},
      {"scrollyText(\"a", "b\", 23);", "scrollyText: File a doesn't appear to exist.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    observer.clear();
    game->map->setTileAt(0, 0, 0);
    // Built with std::string, since a C string literal would end at the NUL.
    const std::string call = c.before + std::string(1, '\0') + c.after;
    ::testing::internal::CaptureStderr();
    runSource(call + "\nchangeTile(0, 0, 2);");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.error);
    EXPECT_EQ(game->cinemaScene, nullptr);
    EXPECT_FALSE(game->cinemaRequested);
    EXPECT_TRUE(observer.draws.empty());
    EXPECT_EQ(tileAt(0, 0), 2);
  }
}

// The scrolling screen runs its frames inside the scrollyText call, drawing background 7 at full
// screen and the file's lines in game->font. The space press ends the screen, and only then does
// changeTile run.
TEST_F(HostFunctionTest, ScrollyTextRunsTheScrollingScreenInsideTheCall) {
  writeFile("notes.txt", "first line\nsecond line");
  platform.frames(3).frame().press(SDLK_SPACE);
  runSource("scrollyText(\"notes.txt\", 7);\nchangeTile(0, 0, 3);");
  std::vector<SpriteDraw> backgrounds = observer.drawsOf(game->sprites);
  ASSERT_FALSE(backgrounds.empty());
  EXPECT_EQ(backgrounds[0].index, 7);
  EXPECT_EQ(backgrounds[0].w, 800);
  EXPECT_EQ(backgrounds[0].h, 600);
  ASSERT_FALSE(observer.texts.empty());
  EXPECT_EQ(observer.texts[0].font, game->font);
  EXPECT_TRUE(observer.printed("first line"));
  // Every scripted frame was used during the call.
  EXPECT_EQ(platform.framesLeft(), 0);  // the key ended the screen
  EXPECT_EQ(tileAt(0, 0), 3);
}

// The time the scrolling screen waits for the player is the player's: a script that keeps it
// up for longer than a run may take still runs to its end.
TEST_F(HostFunctionTest, TimeInTheScrollingScreenIsNotTheScripts) {
  writeFile("notes.txt", "first line");
  // The manager's clock now follows platform time, so the frames spent on the screen advance the
  // time the manager sees.
  game->scriptManager->clock = [this] { return static_cast<double>(platform.now()); };
  platform.frames(100).frame().press(SDLK_SPACE);
  ::testing::internal::CaptureStdout();
  runSource("scrollyText(\"notes.txt\", 7);\nchangeTile(0, 0, 3);");
  const std::string out = ::testing::internal::GetCapturedStdout();
  // The screen did outlast the run limit, yet no time-limit error was raised below.
  EXPECT_GT(platform.now(), static_cast<Uint32>(ScriptManager::kMaxRunMilliseconds));
  EXPECT_THAT(out, Not(HasSubstr("Runtime Error")));
  EXPECT_EQ(tileAt(0, 0), 3);
}

// On the real clock: a script that writes a screenshot every few steps would hold the frame for
// hours before it reached the step limit, and gives it back after a second instead.
TEST_F(HostFunctionTest, AScreenshotEveryFewStepsGivesTheFrameBackAfterASecond) {
  // Cleared so that front() is the first screenshot's line.
  game->consoleLines.clear();
  ::testing::internal::CaptureStdout();
  runSource("for (;;) engineExec(\"sshot\");");
  const std::string out = ::testing::internal::GetCapturedStdout();
  // The endless loop ends on the time limit, not the step limit. The message ends in "\r\n".
  EXPECT_THAT(out, HasSubstr("ScriptIO: Runtime Error, line 1: Time limit of " +
                             std::to_string(ScriptManager::kMaxRunMilliseconds) +
                             " ms reached\r\n"));
  ASSERT_FALSE(game->consoleLines.empty());
  EXPECT_EQ(game->consoleLines.front(), ">>>dumped to console.bmp");
  // Printed for information only: the count depends on machine speed, so it is not asserted.
  std::printf("screenshots in the second: %zu\n", game->consoleLines.size());
}

TEST_F(HostFunctionTest, EngineExecHandsTheCommandToTheConsole) {
  game->consoleLines.clear();
  runSource("engineExec(\"version\");");
  ASSERT_FALSE(game->consoleLines.empty());
  // The console's reply is appended with a ">>>" prefix.
  EXPECT_EQ(game->consoleLines.back(), ">>>Cryobin 2 version 1.0 ALPHA");
}

// engineExec("wingame") only asks for the win scene. The script runs to its end first, and then
// data/cinema/win.vesk is loaded and started.
TEST_F(HostFunctionTest, WingameFromAScriptStartsTheWinSceneOnlyAfterTheScriptEnds) {
  writeFile("data/cinema/win.vesk", "done();");
  ::testing::internal::CaptureStdout();
  runSource("engineExec(\"wingame\");\nchangeTile(0, 0, 4);");
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(tileAt(0, 0), 4);  // the script ran to its end on its own State
  ASSERT_NE(game->cinemaScene, nullptr);
  EXPECT_EQ(game->cinemaScene->scriptFile, "data/cinema/win.vesk");
  EXPECT_TRUE(game->cinemaActive);
  EXPECT_FALSE(game->cinemaRequested);
  EXPECT_THAT(out, HasSubstr("Script loading successful from data/cinema/win.vesk\n"));
}

TEST_F(HostFunctionTest, WingameInASurvivalGameStartsNothing) {
  writeFile("data/cinema/win.vesk", "done();");
  // In survival mode, wingame neither starts a scene nor leaves a request.
  game->survivalMode = true;
  runSource("engineExec(\"wingame\");");
  EXPECT_EQ(game->cinemaScene, nullptr);
  EXPECT_FALSE(game->cinemaRequested);
}

// npcSpeech stores its text unchanged, so "@" stays as it is. It sets portrait 3 and timer 6.5 as
// say does. isTalking and talkingLock both follow talkShown.
TEST_F(HostFunctionTest, TalkBoxOperationsOfTheManagerGoThroughTheHostGlobals) {
  runSource("");  // fills the globals
  game->scriptManager->npcSpeech("left@as is", 3);
  EXPECT_TRUE(game->talkShown);
  EXPECT_EQ(game->talkText, "left@as is");
  EXPECT_EQ(game->talkPortrait, 3);
  EXPECT_EQ(game->talkTimer, 6.5f);
  EXPECT_TRUE(game->scriptManager->isTalking());
  EXPECT_TRUE(talkingLock());
  // Clearing talkShown alone turns both off: each reads the game's field, not a saved value.
  game->talkShown = false;
  EXPECT_FALSE(game->scriptManager->isTalking());
  EXPECT_FALSE(talkingLock());
}

}  // namespace
}  // namespace cryotest
