// The scrolling text screen: reading its file into lines, how the lines rise and when the
// screen ends, and that it polls into an event record of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ScrollingText.h"
#include "resources/NolBitmapFont.h"
#include "tests/game/PlayScene.h"
#include "tests/support/FixtureData.h"

namespace {

using cryotest::PlayScene;
using cryotest::TextPrint;
using cryotest::writeFile;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

class ScrollingTextTest : public PlayScene {
 protected:
  // Screen size and sprite set come from the game; sprite 23 is the background.
  ScrollingText* make(const char* file) {
    return new ScrollingText(game->font, file, game->screenWidth, game->screenHeight,
                             game->sprites, 23);
  }
  // The lines [file] reads as.
  std::vector<std::string> linesOf(const std::string& content) {
    writeFile("data/text.txt", content);
    ScrollingText* text = make("data/text.txt");
    // The lines are copied before the object is deleted.
    std::vector<std::string> lines = text->lines;
    delete text;
    return lines;
  }
};

TEST_F(ScrollingTextTest, ReadsEveryLineVerbatimUpToTheEndOfTheFile) {
  const std::string longLine(250, 'x');
  const struct {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"an empty file", "", {""}},
      {"one line without a line feed", "a", {"a"}},
      {"a final line feed gives a final empty line", "a\nb\n", {"a", "b", ""}},
      {"empty lines are kept", "\n\n", {"", "", ""}},
      {"a carriage return before the line feed ends the line", "a\r\nb", {"a", "b"}},
      {"a carriage return elsewhere is text", "a\rb", {"a\rb"}},
      {"blanks are kept", "  two  words ", {"  two  words "}},
      {"a long line keeps its first 199 characters, the next line follows", longLine + "\nnext",
       {std::string(199, 'x'), "next"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linesOf(c.content), c.lines);
  }
}

TEST_F(ScrollingTextTest, AMissingFileIsReportedAndShowsTheBackgroundOnce) {
  CaptureStderr();
  ScrollingText* text = make("data/nothing.txt");
  // The file name appears inside the message.
  EXPECT_EQ(GetCapturedStderr(), "ScrollingText: File data/nothing.txt doesn't appear to exist.\n");
  EXPECT_TRUE(text->lines.empty());
  CaptureStdout();
  // The loop still runs and ends at once, because there are no lines to scroll.
  text->displayLoop();
  EXPECT_EQ(GetCapturedStdout(), "No more lines appear to be on screen.\n");
  delete text;
  EXPECT_EQ(platform.swaps(), 1);
  // The only draw is the full-screen background, sprite 23, and no text is printed.
  ASSERT_EQ(observer.draws.size(), 1u);
  EXPECT_EQ(observer.draws[0].index, 23);
  EXPECT_EQ(observer.draws[0].w, 800);
  EXPECT_EQ(observer.draws[0].h, 600);
  EXPECT_TRUE(observer.texts.empty());
}

TEST_F(ScrollingTextTest, WithoutAFontNothingIsReadOrShown) {
  writeFile("data/text.txt", "a\nb\n");
  CaptureStderr();
  ScrollingText* text =
      new ScrollingText(nullptr, "data/text.txt", 800, 600, game->sprites, 23);
  EXPECT_EQ(GetCapturedStderr(), "ScrollingText: Can't create ScrollingText with NULL font.\n");
  EXPECT_TRUE(text->lines.empty());
  text->displayLoop();
  delete text;
  // With no font, the display loop neither swaps nor draws.
  EXPECT_EQ(platform.swaps(), 0);
  EXPECT_TRUE(observer.draws.empty());
}

TEST_F(ScrollingTextTest, LinesRiseFromTheBottomUntilTheLastHasLeftTheTop) {
  ASSERT_EQ(game->font->getLineHeight(), cryotest::kFixtureLineHeight);  // 14
  const struct {
    const char* name;
    const char* content;
    int swaps;
  } cases[] = {
      // 100 ms frames rise 7 pixels. The last line (y = top + 14 (n - 1)) must fall below -14:
      // with top = 580 - 7k, three lines stay until k = 88, four until k = 90.
      {"three lines", "one\ntwo\nthree", 90},
      {"a final line feed scrolls one empty line more", "one\ntwo\nthree\n", 92},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    observer.clear();
    // A fresh platform is used for each case, so the swap count starts from zero and each frame
    // advances the clock by 100 ms.
    cryotest::FramedPlatform p(observer);
    p.setMsPerSwap(100);
    writeFile("data/text.txt", c.content);
    ScrollingText* text = make("data/text.txt");
    CaptureStdout();
    text->displayLoop();
    EXPECT_EQ(GetCapturedStdout(), "No more lines appear to be on screen.\n");
    delete text;
    // A final line feed adds one empty line, and it takes two more frames to leave the top.
    EXPECT_EQ(p.swaps(), c.swaps);
  }
}

TEST_F(ScrollingTextTest, TheFirstFrameShowsTheLinesThatFitOnScreen) {
  writeFile("data/text.txt", "one\ntwo\nthree");
  ScrollingText* text = make("data/text.txt");
  platform.frame().press(SDLK_SPACE);  // ends the screen after this frame
  text->displayLoop();
  delete text;
  EXPECT_EQ(platform.swaps(), 1);
  // y 580 and 594 are on screen; the third line, at 608, lies below it.
  ASSERT_EQ(observer.texts.size(), 2u);
  EXPECT_EQ(observer.texts[0].text, "one");
  EXPECT_EQ(observer.texts[0].x, 20);
  EXPECT_EQ(observer.texts[0].y, 580);
  EXPECT_EQ(observer.texts[1].text, "two");
  EXPECT_EQ(observer.texts[1].y, 594);
  // The background comes first, full screen.
  ASSERT_FALSE(observer.draws.empty());
  EXPECT_EQ(observer.draws[0].index, 23);
}

TEST_F(ScrollingTextTest, AnyKeyOrWindowCloseEndsItWithoutTouchingTheGameEvents) {
  writeFile("data/text.txt", "one\ntwo\nthree");
  for (bool close : {false, true}) {
    SCOPED_TRACE(close ? "window close" : "key");
    cryotest::ScriptedPlatform p;
    p.frames(3);
    if (close)
      p.frame().quit();
    else
      p.frame().keyDown(SDLK_a);
    // A marker is set in the game's event record, and it must still be there afterwards, because
    // the screen polls into a record of its own.
    game->event.type = SDL_USEREVENT;
    ScrollingText* text = make("data/text.txt");
    text->displayLoop();
    delete text;
    EXPECT_EQ(p.swaps(), 4);  // the frame of the event is still drawn
    EXPECT_EQ(game->event.type, SDL_USEREVENT);
  }
}

}  // namespace
