// Printing with a bitmap font in a real GL window: glyph placement, line breaks, right
// alignment, colour, and what the observer is told.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include <memory>
#include <string>

#include "resources/NolBitmapFont.h"
#include "tests/resources/GlWindow.h"
#include "tests/support/FixtureData.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"

using cryotest::GlWindowTest;
using cryotest::kWindowHeight;
using cryotest::kWindowWidth;
using cryotest::TempDir;

namespace {

// A white page; A and B are 4 x 4 boxes with different offsets and advances, code 200 is 2 x 2.
const char* const kDefinition =
    "info face=t size=4\n"
    "common lineHeight=10 base=8 scaleW=256 scaleH=256 pages=1\n"
    "char id=65 x=0 y=0 width=4 height=4 xoffset=1 yoffset=2 xadvance=9 page=0\n"
    "char id=66 x=8 y=0 width=4 height=4 xoffset=3 yoffset=0 xadvance=5 page=0\n"
    "char id=200 x=16 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=3 page=0";

class FontPrintTest : public GlWindowTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first, so its GL window is in place when the font loads its page.
    GlWindowTest::SetUp();
    cryotest::writeImage("page.png", 256, 256);
    cryotest::writeFile("t.fnt", kDefinition);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Output is kept rather than dropped, so LoadsReady can check the startup report.
    font = std::make_unique<NolBitmapFont>("page.png", "t.fnt");
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
  }

  TempDir dir;
  std::unique_ptr<NolBitmapFont> font;
  std::string out, err;
};

TEST_F(FontPrintTest, LoadsReady) {
  EXPECT_TRUE(font->ready);
  EXPECT_EQ(err, "");
  EXPECT_NE(out.find("PASS) Startup sequence completed in "), std::string::npos);
  EXPECT_NE(out.find(" ms using page.png, t.fnt\n"), std::string::npos);
  EXPECT_EQ(font->pages.size(), 1u);
}

// row returns one character per pixel from rowX0 to rowX1 inclusive on rowY; '#' marks a drawn
// pixel. For example, 100 to 116 gives 17 characters.
struct PrintCase {
  const char* label;
  bool rightAligned;
  std::string text;
  int x, y;
  int rowY, rowX0, rowX1;
  const char* pattern;
};
// Cases show their label in test names and failure messages.
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.label; }

class GlyphPlacementTest : public FontPrintTest,
                           public ::testing::WithParamInterface<PrintCase> {};

TEST_P(GlyphPlacementTest, BoxesLandAtCursorPlusOffset) {
  const PrintCase& c = GetParam();
  if (c.rightAligned)
    font->rightAlignPrint(c.text, c.x, c.y);
  else
    font->print(c.text, c.x, c.y);
  EXPECT_EQ(row(c.rowY, c.rowX0, c.rowX1), c.pattern);
}

// Each case prints with the white page of kDefinition and checks one pixel row.
INSTANTIATE_TEST_SUITE_P(
    Font, GlyphPlacementTest,
    ::testing::Values(
        // A at 101..104 (rows 52..55), B at 100 + 9 + 3 = 112..115 (rows 50..53).
        PrintCase{"TwoGlyphs", false, "AB", 100, 50, 52, 100, 116, ".####.......####."},
        PrintCase{"UndefinedCharacterDoesNotMoveTheCursor", false, "A\x01" "B", 100, 50, 52, 100,
                  116, ".####.......####."},
        // After the backslash B starts the next line: x 103..106, rows 60..63.
        PrintCase{"BackslashStartsANewLine", false, "A\\B", 100, 50, 61, 100, 108, "...####.."},
        PrintCase{"BackslashDrawsNothing", false, "A\\B", 100, 50, 53, 100, 108, ".####...."},
        // B ends at 200 + 3, A ends at 200 - 5 + 1.
        PrintCase{"RightAligned", true, "AB", 200, 50, 52, 190, 204, "..####...####.."},
        // The last line is at y; A, on the line before it, one line lower.
        PrintCase{"RightAlignedLines", true, "A\\B", 200, 50, 62, 195, 203, "..####..."},
        PrintCase{"CodeAbove127", false, "\xC8", 100, 50, 50, 99, 103, ".##.."}),
    [](const auto& info) { return std::string(info.param.label); });

// Text placed at the ends of the int range lies far off screen: no glyph box may wrap round
// into a quad across the screen, whatever the alignment, and lines below the last int row
// draw nothing either.
TEST_F(FontPrintTest, TextAtTheIntLimitsDrawsNothing) {
  struct Case {
    const char* label;
    bool rightAligned;
    std::string text;
    int x, y;
  } cases[] = {
      {"box past the right end", false, "AB", INT_MAX - 2, 50},
      {"cursor past the right end", false, std::string(40, 'A'), INT_MAX - 100, 50},
      {"box past the bottom", false, "A", 100, INT_MAX - 3},
      {"lines past the bottom", false, "A\\A\\A", 100, INT_MAX - 12},
      {"right-aligned past the left end", true, "AB", INT_MIN + 2, 50},
      {"right-aligned lines past the bottom", true, "A\\B", 200, INT_MAX - 5},
  };
  // The expected row is fully dark across the whole window width.
  const std::string dark(kWindowWidth, '.');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Cleared per case, so a failing case cannot leave pixels behind for the next one to blame.
    glClear(GL_COLOR_BUFFER_BIT);
    if (c.rightAligned)
      font->rightAlignPrint(c.text, c.x, c.y);
    else
      font->print(c.text, c.x, c.y);
    for (int y : {0, 52, 300, kWindowHeight - 1}) EXPECT_EQ(row(y, 0, kWindowWidth - 1), dark) << y;
  }
}

TEST_F(FontPrintTest, ColourTintsAndPrintLeavesOpaqueWhite) {
  // The font colour wins over the blue colour set just before: the white page is drawn red. After
  // print, the current GL colour is opaque white whatever it was before.
  font->setFontColour(255, 0, 0);
  glColor4f(0, 0, 1, 0.5f);
  font->print("A", 100, 50);
  EXPECT_EQ(pixel(102, 53), 0xff0000u);
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f);
  EXPECT_EQ(colour[1], 1.0f);
  EXPECT_EQ(colour[2], 1.0f);
  EXPECT_EQ(colour[3], 1.0f);
}

TEST_F(FontPrintTest, BlackOnThePageIsTransparent) {
  // K's box lies in the black part of the page and W's in the white part. Black has full alpha
  // here, yet K must let the blue background show through.
  cryotest::writeQuadrantImage("keyed.png", 256, 0x000000ffu, 0xffffffffu, 0xffffffffu,
                               0xffffffffu);
  cryotest::writeFile("keyed.fnt",
                      "info\ncommon lineHeight=10 base=8 scaleW=256 scaleH=256 pages=1\n"
                      "char id=75 x=8 y=8 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0\n"
                      "char id=87 x=200 y=8 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0");
  testing::internal::CaptureStdout();
  NolBitmapFont keyed("keyed.png", "keyed.fnt");
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(keyed.ready);
  glClearColor(0, 0, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  // Restored after the blue clear, so later clears in this window are black again.
  glClearColor(0, 0, 0, 0);
  keyed.print("K", 100, 100);
  keyed.print("W", 300, 100);
  EXPECT_EQ(pixel(104, 104), 0x0000ffu);
  EXPECT_EQ(pixel(304, 104), 0xffffffu);
}

TEST_F(FontPrintTest, AlphaBlendsTheText) {
  // Alpha 0 draws nothing. Alpha 0.5 blends the red channel of white over black to about 128,
  // within a tolerance of 2 either way.
  font->print("A", 100, 50, 0.0f);
  EXPECT_EQ(pixel(102, 53), 0u);
  font->print("A", 200, 50, 0.5f);
  unsigned red = pixel(202, 53) >> 16;
  EXPECT_NEAR(static_cast<int>(red), 128, 2);
}

TEST_F(FontPrintTest, ObserverIsToldOfEveryPrint) {
  cryotest::RecordingObserver observer;
  font->print("Hi", 1, 2);
  font->print("Fade", 3, 4, 0.25f);
  font->rightAlignPrint("End", 5, 6);
  // Both print and rightAlignPrint report once per call, with the font, text, position and alpha;
  // print without an alpha reports 1.0.
  ASSERT_EQ(observer.texts.size(), 3u);
  EXPECT_EQ(observer.texts[0].font, font.get());
  EXPECT_EQ(observer.texts[0].text, "Hi");
  EXPECT_EQ(observer.texts[0].x, 1);
  EXPECT_EQ(observer.texts[0].y, 2);
  EXPECT_EQ(observer.texts[0].alpha, 1.0f);
  EXPECT_EQ(observer.texts[1].alpha, 0.25f);
  EXPECT_EQ(observer.texts[2].text, "End");
  EXPECT_EQ(observer.texts[2].x, 5);
  // The call that printed "Fade" satisfies printed("Fad").
  EXPECT_TRUE(observer.printed("Fad"));
}

TEST_F(FontPrintTest, FixtureFontIsReadyWithoutReports) {
  cryotest::writeFontFixture("f.png", "f.fnt");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  NolBitmapFont fixture("f.png", "f.fnt");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(fixture.ready);
  fixture.print("|", 10, 10);
  // The '|' glyph printed at x 10 lights kFixtureGlyphWidth pixels on row 15, starting at x 10.
  EXPECT_EQ(row(15, 9, 19), "." + std::string(cryotest::kFixtureGlyphWidth, '#') + "..");
}

}  // namespace
