// The game object's start-up and shutdown, the engine orders, the internal check and the
// screenshot writer, on a real window under Xvfb.
#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "tests/support/FixtureData.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"

// The program's entry point, called by the window-close test below to run the whole game inside a
// death-test child.
int SDL_main(int argc, char** argv);

namespace cryotest {
namespace {

using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

// Adds nothing to GameFixture; every test here uses the fixture's game object and window.
class EngineTest : public GameFixture {};

// One config.cfg content, the full-screen flag loadEngineVars must return for it, and the exact
// text it must print to standard error.
struct EngineOrderCase {
  const char* label;
  const char* content;  // null: no file at all
  bool fullScreen;
  const char* errors;
};

// The cases show that any line reading exactly "fs" turns full screen on and no later line turns
// it off, while every other line is reported. This includes the empty line after a final line
// break: "fs\n" reads as "fs" and then ''. With "fs\r\n" the order still counts and only the empty
// last line is reported.
TEST_F(EngineTest, EngineOrders) {
  const EngineOrderCase cases[] = {
      {"fs and a final line break", "fs\n", true, "Engine order '' not understood.\n"},
      {"fs without a line break", "fs", true, ""},
      {"capitals", "FS\n", false,
       "Engine order 'FS' not understood.\nEngine order '' not understood.\n"},
      {"trailing blank", "fs \n", false,
       "Engine order 'fs ' not understood.\nEngine order '' not understood.\n"},
      {"other line first", "vsync\nfs", true, "Engine order 'vsync' not understood.\n"},
      {"empty file", "", false, "Engine order '' not understood.\n"},
      {"CR LF", "fs\r\n", true, "Engine order '' not understood.\n"},
      {"later line never turns it off", "fs\nwindow", true,
       "Engine order 'window' not understood.\n"},
      {"missing file", nullptr, false,
       "loadEngineVars: Engine variables file config.cfg is missing\n"},
  };
  for (const EngineOrderCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from no file, so a case without content really tests the missing file
    // rather than the previous case's leftovers.
    std::remove("config.cfg");
    if (c.content) writeFile("config.cfg", c.content);
    ::testing::internal::CaptureStderr();
    bool fullScreen = game->loadEngineVars("config.cfg");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.errors);
    EXPECT_EQ(fullScreen, c.fullScreen);
  }
  std::remove("config.cfg");
}

// Of the 150 x's only 99 appear in the single message, and the rest of that line yields no second
// message, so "fs" on the next line is still read and turns full screen on.
TEST_F(EngineTest, OverlongEngineOrderIsCutAndTheNextLineStillRead) {
  writeFile("config.cfg", std::string(150, 'x') + "\nfs");
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(game->loadEngineVars("config.cfg"));
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Engine order '" + std::string(99, 'x') + "' not understood.\n");
  std::remove("config.cfg");
}

// An 800 by 600 game right after construction: one reset line in the console, no actors or cinema,
// sprite set and map created, titled window with the cursor hidden.
TEST_F(EngineTest, StateAfterConstruction) {
  EXPECT_EQ(game->screenWidth, 800);
  EXPECT_EQ(game->screenHeight, 600);
  EXPECT_EQ(game->tileRadius, 10);
  ASSERT_EQ(game->consoleLines.size(), 1u);
  EXPECT_EQ(game->consoleLines[0], ">>>Reset game!");
  EXPECT_FLOAT_EQ(game->timeDivisor, 1000.0f);
  EXPECT_FALSE(game->quitLoop);
  EXPECT_EQ(game->corpsesStored, 0);
  EXPECT_EQ(game->cinemaScene, nullptr);
  EXPECT_TRUE(game->actors.empty());
  EXPECT_NE(game->sprites, nullptr);
  EXPECT_NE(game->map, nullptr);
  char* title = nullptr;
  SDL_WM_GetCaption(&title, nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title, "Cryobin ][");
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

// gameAssert does nothing on true and on false prints file and line and exits with code 1; the
// threadsafe style re-runs the test binary in the child instead of forking the running process.
TEST(EngineAssert, FailedAssertionEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CGame::gameAssert(true, "gameLoop", 125);  // no effect
  EXPECT_EXIT(CGame::gameAssert(false, "gameLoop", 125), ExitedWithCode(1),
              "Game assertion \\(File gameLoop, line 125\\)");
}

// A 24-bit BMP read back: its size, bit depth and the colour of stored pixel (x, row), rows
// counted from the file's first stored row (the bottom of the screen).
struct Bmp {
  // All stay zero when the file is shorter than a BMP header or lacks the "BM" mark.
  int width = 0, height = 0, bits = 0;
  std::string bytes;
  // Little-endian: bytes 20 03 00 00 give 800. The top byte is widened first so shifting it by 24
  // cannot overflow an int.
  uint32_t u32(size_t at) const {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
  }
  explicit Bmp(const std::string& file) : bytes(readFile(file)) {
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return;
    // Offsets 18, 22 and 28 are the width, height and bits-per-pixel fields of the standard BMP
    // info header.
    width = static_cast<int>(u32(18));
    height = static_cast<int>(u32(22));
    bits = static_cast<uint8_t>(bytes[28]);
  }
  // Blue, green, red as stored, packed 0xRRGGBB.
  uint32_t pixel(int x, int row) const {
    // Stored rows are padded to a multiple of four bytes: width 5 gives 15 bytes, padded to 16;
    // width 800 gives exactly 2400.
    size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    // The word at offset 10 is where the pixel data starts.
    size_t at = u32(10) + row * stride + x * 3;
    return static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at]);
  }
};

// The window is cleared blue with a red 4 by 4 square in its bottom-left corner. Red must then be
// the first stored pixel, while x 10 and the top row stay blue.
TEST_F(EngineTest, ScreenshotIsUprightAtTheWindowSize) {
  glClearColor(0, 0, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 4, 4);  // GL's origin is the bottom-left corner
  glClearColor(1, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);

  ASSERT_TRUE(game->takeScreenshot("shot.bmp"));
  Bmp bmp("shot.bmp");
  EXPECT_EQ(bmp.width, 800);
  EXPECT_EQ(bmp.height, 600);
  EXPECT_EQ(bmp.bits, 24);
  EXPECT_EQ(bmp.pixel(0, 0), 0xFF0000u) << "first stored row is the bottom of the screen";
  EXPECT_EQ(bmp.pixel(10, 0), 0x0000FFu);
  EXPECT_EQ(bmp.pixel(0, 599), 0x0000FFu);
}

TEST_F(EngineTest, ScreenshotThatCannotBeWrittenIsReported) {
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(game->takeScreenshot("no/such/folder/shot.bmp"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "takeScreenshot: Couldn't write no/such/folder/shot.bmp\n");
}

// 800 by 600 gives 10, 1024 by 768 gives 12, and swapping to 600 by 800 still gives 10. Each game
// is built on minimal data and deleted before the next.
TEST(EngineStartup, TileRadiusFollowsTheWindowSize) {
  TempDir dir;
  writeMinimalData();
  const int sizes[][3] = {{800, 600, 10}, {1024, 768, 12}, {600, 800, 10}};
  for (const auto& s : sizes) {
    CGame* g = new CGame(s[0], s[1]);
    EXPECT_EQ(g->tileRadius, s[2]) << s[0] << "x" << s[1];
    delete g;
  }
}

// With no data at all, construction still completes, reporting the missing config and each missing
// sprite set.
TEST(EngineStartup, EmptyDirectoryReportsEachMissingSetAndGoesOn) {
  TempDir dir;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  CGame* g = new CGame(800, 600);
  delete g;
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr("loadEngineVars: Engine variables file config.cfg is missing\n"));
  for (const char* set : {"sprites", "portraits", "tiles"})
    EXPECT_THAT(err, HasSubstr(std::string("Sorry, sprite data/") + set + "/0.png is missing\n"));
  // The progress lines come in start-up order.
  const char* order[] = {"Cryobin 2 Engine: Pre-Init\n", "Cryobin 2 OpenGL Engine v1.0\n",
                         "OpenGL initialization successful.\n", "Loaded 0 sprites\n",
                         "Engaging script engine.\n", "Script engine engaged.\n"};
  // Each line is searched from where the previous one was found, so the order is checked. A
  // missing line is reported without moving the position, and the rest are still checked.
  size_t at = 0;
  for (const char* line : order) {
    size_t found = out.find(line, at);
    EXPECT_NE(found, std::string::npos) << line;
    if (found != std::string::npos) at = found;
  }
}

// Three frames, then a window close; SDL_main's return value becomes the child's exit code, which
// must be zero.
TEST(EngineStartup, WindowCloseEndsTheProgramWithExitCodeZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  writeMinimalData();
  EXPECT_EXIT(
      {
        ScriptedPlatform platform;
        platform.frames(3).quit();
        std::exit(SDL_main(0, nullptr));
      },
      ExitedWithCode(0), "");
}

}  // namespace
}  // namespace cryotest
