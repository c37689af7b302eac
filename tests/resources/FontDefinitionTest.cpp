// Bitmap font definitions: the common line, char lines, the lines that end the process, and
// a font whose files are missing. No GL: the page image is never found here.
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <regex>
#include <string>

#include "resources/NolBitmapFont.h"
#include "tests/support/FixtureData.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"

using cryotest::TempDir;
using cryotest::writeFile;

namespace {

const char* const kHeader = "info face=x size=12\ncommon lineHeight=20 base=16 scaleW=256 scaleH=256 pages=1\n";

// Flattens a glyph into its nine fields in the order id x y width height xoffset yoffset xadvance
// page, so a whole glyph is compared as one string and a failure shows every field, e.g. "65 10 20
// 8 12 1 2 9 0".
std::string describe(const BitmapFontChar& g) {
  return std::to_string(g.id) + " " + std::to_string(g.x) + " " + std::to_string(g.y) + " " +
         std::to_string(g.width) + " " + std::to_string(g.height) + " " +
         std::to_string(g.xoffset) + " " + std::to_string(g.yoffset) + " " +
         std::to_string(g.xadvance) + " " + std::to_string(g.page);
}

// Counts the entries of glyphs that differ in some field from a value-initialized BitmapFontChar,
// so an entry whose fields all match that default is not counted.
int glyphsDefined(const NolBitmapFont& font) {
  int count = 0;
  for (const BitmapFontChar& g : font.glyphs)
    if (describe(g) != describe(BitmapFontChar{})) count++;
  return count;
}

// A font whose page and definition are both missing, so that loadDefinition can be run on it
// alone.
class FontDefinitionTest : public ::testing::Test {
 protected:
  // The constructor reports the missing page and definition on both streams; capturing and
  // dropping that output here keeps it out of what each test checks.
  void SetUp() override {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    font = std::make_unique<NolBitmapFont>("none.png", "none.fnt");
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
  }

  // Loads [text] as a definition; [out] and [err] get what it printed.
  int load(const std::string& text) {
    // The file is rewritten on every call, so one fixture can load several bodies in turn. Both
    // streams are captured before the call and read after it, because loadDefinition reports on
    // standard output and standard error.
    writeFile("a.fnt", text);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int result = font->loadDefinition("a.fnt");
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return result;
  }

  // Declared before font, so it is constructed before font and destroyed after it.
  TempDir dir;
  std::unique_ptr<NolBitmapFont> font;
  std::string out, err;
};

// The common line carries a sixth token, packed=0: it is reported on standard error, yet the four
// values are still set and loadDefinition still returns 0.
TEST_F(FontDefinitionTest, CommonLineSetsFourValues) {
  ASSERT_EQ(load("info\ncommon lineHeight=32 base=26 scaleW=256 scaleH=128 pages=1 packed=0"), 0);
  EXPECT_EQ(font->lineHeight, 32);
  EXPECT_EQ(font->getLineHeight(), 32);
  EXPECT_EQ(font->base, 26);
  EXPECT_EQ(font->scaleW, 256);
  EXPECT_EQ(font->scaleH, 128);
  EXPECT_EQ(out,
            "setting lineHeight\nsetting base\nsetting scaleW\nsetting scaleH\n"
            "ignoring pages for now\n");
  EXPECT_EQ(err, "FAIL) Too many tokens in this line.\n");
}

// The trailing chnl=0 is one token more than a char line takes; it is reported, but the glyph is
// still stored at index 65 and no other entry is defined.
TEST_F(FontDefinitionTest, CharLineStoresItsGlyph) {
  ASSERT_EQ(load(std::string(kHeader) +
                 "char id=65 x=10 y=20 width=8 height=12 xoffset=1 yoffset=2 xadvance=9 page=0 "
                 "chnl=0"),
            0);
  EXPECT_EQ(describe(font->glyphs[65]), "65 10 20 8 12 1 2 9 0");
  EXPECT_EQ(err, "FAIL) Too many tokens in this line.\n");
  EXPECT_EQ(glyphsDefined(*font), 1);
}

// One char line, with where its glyph should land and how describe should render it.
struct GlyphCase {
  const char* label;
  const char* line;
  int index;             // where the glyph should be, -1 when nothing is stored
  const char* expected;  // the stored glyph
};
// Cases show their label in test names and failure messages.
void PrintTo(const GlyphCase& c, std::ostream* os) { *os << c.label; }

class GlyphLineTest : public FontDefinitionTest,
                      public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(GlyphLineTest, StoresByPosition) {
  ASSERT_EQ(load(std::string(kHeader) + GetParam().line), 0);
  EXPECT_EQ(err, "");
  // A negative index means the line must leave every entry at its default.
  if (GetParam().index < 0) {
    EXPECT_EQ(glyphsDefined(*font), 0);
  } else {
    EXPECT_EQ(describe(font->glyphs[GetParam().index]), GetParam().expected);
    EXPECT_EQ(glyphsDefined(*font), 1);
  }
}

// Each case follows kHeader. Values are taken by position after the word char; keys are ignored,
// and one-character tokens are skipped. In the last case the tokens are 69, "x=" read as 0, 12 as
// y, 3, 4, "=" skipped, "=5" as xoffset, then 7 and 0 move up one slot, so page keeps its default
// 0. Ids 0, -5 and 300 store nothing, while 200 does, so the table reaches at least index 200. No
// case reports anything.
INSTANTIATE_TEST_SUITE_P(
    Font, GlyphLineTest,
    ::testing::Values(
        GlyphCase{"IdZeroIsDropped",
                  "char id=0 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 page=0", -1,
                  ""},
        GlyphCase{"IdBeyondTheTableIsDropped",
                  "char id=300 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 page=0", -1,
                  ""},
        GlyphCase{"NegativeIdIsDropped",
                  "char id=-5 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 page=0", -1,
                  ""},
        GlyphCase{"CodeAbove127",
                  "char id=200 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 page=0",
                  200, "200 1 2 3 4 5 6 7 0"},
        GlyphCase{"OneCharacterTokensAreDropped",
                  "char id=66 x=1 y=2 a width=3 height=4 xoffset=-5 yoffset=6 xadvance=7 page=0 b",
                  66, "66 1 2 3 4 -5 6 7 0"},
        GlyphCase{"KeysPlayNoPart", "char q=68 r=1 s=2 t=3 u=4 v=5 w=6 z=7 p=0", 68,
                  "68 1 2 3 4 5 6 7 0"},
        GlyphCase{"ShortLineLeavesTheRestZero", "char id=67 x=1 y=2 width=3 a b c d", 67,
                  "67 1 2 3 0 0 0 0 0"},
        GlyphCase{"TokenWithoutValueOrEquals", "char id=69 x= 12 width=3 height=4 = =5 xadvance=7 page=0",
                  69, "69 0 12 3 4 5 7 0 0"}),
    [](const auto& info) { return std::string(info.param.label); });

// Two glyphs split by various blank lines. Each case expects its own number of blank-line
// warnings, and both glyphs are still stored.
TEST_F(FontDefinitionTest, BlankLinesAreReportedAndSkipped) {
  const char* glyphA = "char id=65 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0";
  const char* glyphB = "char id=66 x=2 y=2 width=2 height=2 xoffset=0 yoffset=0 xadvance=2 page=0";
  struct {
    std::string body;
    int warnings;
  } cases[] = {
      {std::string(glyphA) + "\n" + glyphB, 0},
      {std::string(glyphA) + "\n" + glyphB + "\n", 1},  // the empty remainder after the break
      {std::string(glyphA) + "\n\n" + glyphB, 1},
      {std::string(glyphA) + "\r\n\r\n" + glyphB + "\r\n", 2},
  };
  // The same font is reused across cases; every case writes the same values to entries 65 and 66,
  // so leftover state cannot change the result.
  for (const auto& c : cases) {
    // kHeader is a const char*, and c.body is a std::string, so this + concatenates.
    ASSERT_EQ(load(kHeader + c.body), 0);
    std::string expected;
    for (int i = 0; i < c.warnings; i++) expected += "WARN) Blank line encountered\n";
    EXPECT_EQ(err, expected) << c.body;
    EXPECT_EQ(font->glyphs[65].xadvance, 1);
    EXPECT_EQ(font->glyphs[66].xadvance, 2);
  }
}

// The kerning line is reported with the char-line message and ends reading without ending the
// process; loadDefinition still returns 0. Entry 66 keeps its default id 0, so the char line after
// the kerning line is never read.
TEST_F(FontDefinitionTest, KerningLineEndsTheDefinition) {
  ASSERT_EQ(load(std::string(kHeader) +
                 "char id=65 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"
                 "kerning first=32 second=65 amount=-1\n"
                 "char id=66 x=2 y=2 width=2 height=2 xoffset=0 yoffset=0 xadvance=2 page=0\n"
                 "page id=0 file=x.png\n"),
            0);
  EXPECT_EQ(err, "FAIL) Line \"kerning\" does not contain enough tokens to be a character ID\n");
  EXPECT_EQ(font->glyphs[65].id, 65);
  EXPECT_EQ(font->glyphs[66].id, 0);
}

// The first line runs past 199 characters and ends in chnl=0.
TEST_F(FontDefinitionTest, OverlongLinesDoNotStopTheReading) {
  std::string longLine =
      "char id=65 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0" +
      std::string(300, ' ') + "chnl=0";
  // The part of the long line past the cut is not read as a line of its own: it would fail the
  // char check, and glyph 66 on the following line would be lost.
  ASSERT_EQ(load(std::string(kHeader) + longLine + "\n" +
                 "char id=66 x=2 y=2 width=2 height=2 xoffset=0 yoffset=0 xadvance=2 page=0"),
            0);
  // The line's text past 199 characters is never looked at: no extra-token report.
  EXPECT_EQ(err, "");
  EXPECT_EQ(font->glyphs[65].id, 65);
  EXPECT_EQ(font->glyphs[66].id, 66);
}

TEST_F(FontDefinitionTest, FixtureDefinitionLoadsWithoutAReport) {
  ASSERT_EQ(load(cryotest::fontFixtureDefinition()), 0);
  EXPECT_EQ(err, "");
  EXPECT_EQ(font->lineHeight, cryotest::kFixtureLineHeight);
  // Every code from the first to the last fixture glyph, inclusive, is defined, and nothing else
  // is.
  EXPECT_EQ(glyphsDefined(*font), cryotest::kFixtureLastGlyph - cryotest::kFixtureFirstGlyph + 1);
  EXPECT_EQ(font->glyphs[static_cast<int>('~')].width, cryotest::kFixtureGlyphWidth);
}

// One definition that must end reading, with the message expected on standard error.
struct FatalCase {
  const char* label;
  std::string content;
  const char* message;  // a regular expression for standard error
};
// Cases show their label in test names and failure messages.
void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.label; }

class FatalDefinitionTest : public FontDefinitionTest,
                            public ::testing::WithParamInterface<FatalCase> {
 protected:
  void SetUp() override {
    // Set in SetUp so it holds for every case of this suite before EXPECT_EXIT runs. With this
    // style the death-test child runs the test binary again rather than forking the current
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FontDefinitionTest::SetUp();
  }
};

TEST_P(FatalDefinitionTest, EndsTheProcessWithExitCode1) {
  writeFile("a.fnt", GetParam().content);
  // The process must exit with code 1, and its standard error must contain a match for message.
  EXPECT_EXIT(font->loadDefinition("a.fnt"), ::testing::ExitedWithCode(1), GetParam().message);
}

// readDefinition stops at the same line with the same message, and leaves the ending to its
// caller: a checker reads a level's font with it.
TEST_P(FatalDefinitionTest, ReadDefinitionStopsThereWithTheMessage) {
  writeFile("a.fnt", GetParam().content);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Unlike loadDefinition, this returns a status and the process keeps running, so the result and
  // the printed text can be checked directly.
  const NolBitmapFont::DefinitionRead read = font->readDefinition("a.fnt");
  testing::internal::GetCapturedStdout();
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(read == NolBitmapFont::DefinitionRead::Malformed);
  // regex_search finds a match anywhere in the text, as EXPECT_EXIT does with its pattern.
  EXPECT_TRUE(std::regex_search(printed, std::regex(GetParam().message))) << printed;
}

// A std::string, so kGoodHeader + "..." below concatenates; two const char* operands could not be
// added.
const std::string kGoodHeader = kHeader;

// The cases show that a line with too few tokens gets the token-count message whatever its first
// word is, e.g. "page id=0 file=x.png" with three tokens. Only long enough lines, such as the
// six-token "kommon" line or the ten-token "glyph" line, are checked for their leading word. An
// empty file and a line of blanks both produce an empty first token.
INSTANTIATE_TEST_SUITE_P(
    Font, FatalDefinitionTest,
    ::testing::Values(
        FatalCase{"CommonLineTooShort", "info\ncommon lineHeight=32",
                  "FAIL\\) Line \"common\" does not contain enough tokens to be a commons "
                  "definition"},
        FatalCase{"EmptyFile", "", "Line \"\" does not contain enough tokens to be a commons"},
        FatalCase{"CommonWordMissing", "info\nkommon a=1 b=2 c=3 d=4 e=5",
                  "FAIL\\) Line \"kommon\" does not contain magic word 'common' at start\\. Not "
                  "commons definition\\."},
        FatalCase{"PageLine", kGoodHeader + "page id=0 file=x.png",
                  "Line \"page\" does not contain enough tokens to be a character ID"},
        FatalCase{"KerningsCountLine", kGoodHeader + "kernings count=3",
                  "Line \"kernings\" does not contain enough tokens to be a character ID"},
        FatalCase{"BlanksOnlyLine", kGoodHeader + "   ",
                  "Line \"\" does not contain enough tokens to be a character ID"},
        FatalCase{"LongLineThatIsNoCharLine",
                  kGoodHeader + "glyph id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 "
                                "xadvance=7 page=0",
                  "FAIL NolBitmapFont:191\\) Line \"glyph\" does not contain magic word 'char' "
                  "at start\\. Not character id\\."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Font, DrawingAGlyphWithoutPageEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  NolBitmapFont font("none.png", "none.fnt");
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  // No page was loaded, so drawing glyph 0 must end the process with code 1 and the page message.
  EXPECT_EXIT(font.drawChar(0, 0, 4, 4, 10, 10, 4, 4, 255, 255, 255, 1.0f),
              ::testing::ExitedWithCode(1), "Page #0 is gone!");
}

TEST(Font, MissingFilesLeaveTheFontNotReadyWithZeroMetrics) {
  TempDir dir;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  NolBitmapFont font("none.png", "none.fnt");
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  // The family-free constructor names both paths as given, without adding extensions.
  EXPECT_EQ(out, "INFO) Initializing bitmap font load (tga:none.png fnt:none.fnt)\n");
  EXPECT_EQ(err,
            "FAIL) Image file none.png not found\n"
            "FAIL) Bitmap font bitmap file none.png not found or unusable\n"
            "[none.fnt] wasn't found\n"
            "FAIL) Bitmap font definition file none.fnt not found or unusable\n");
  // With neither file read, every metric stays 0, the colour keeps its default red of 255, and no
  // glyph is defined.
  EXPECT_FALSE(font.ready);
  EXPECT_EQ(font.lineHeight, 0);
  EXPECT_EQ(font.base, 0);
  EXPECT_EQ(font.scaleW, 0);
  EXPECT_EQ(font.scaleH, 0);
  EXPECT_EQ(font.red, 255);
  EXPECT_EQ(glyphsDefined(font), 0);
}

TEST(Font, DefinitionWithoutPageIsNotReadyAndPrintsNothing) {
  TempDir dir;
  writeFile("a.fnt", cryotest::fontFixtureDefinition());
  cryotest::RecordingObserver observer;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The definition is read, but the page is missing, so the font is built without becoming ready.
  NolBitmapFont font("none.png", "a.fnt");
  font.print("Hello", 10, 10);
  font.rightAlignPrint("Hello", 10, 10, 0.5f);
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(font.ready);
  EXPECT_EQ(font.lineHeight, cryotest::kFixtureLineHeight);
  EXPECT_EQ(out.find("PASS)"), std::string::npos);
  const std::string notReady =
      "FAIL) This font isn't ready to print to. Didn't complete construction\n";
  // Each of the two print calls reports once, so the message appears twice in a row. Neither call
  // reaches the observer.
  EXPECT_NE(err.find(notReady + notReady), std::string::npos);
  EXPECT_TRUE(observer.texts.empty());
}

TEST(Font, FamilyConstructorFormsBothPaths) {
  TempDir dir;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // One family name yields both paths: ".tga" is appended for the page and ".fnt" for the
  // definition.
  NolBitmapFont font("fonts/big");
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "INFO) Initializing bitmap font load (family: fonts/big)\n");
  EXPECT_NE(err.find("Image file fonts/big.tga not found"), std::string::npos);
  EXPECT_NE(err.find("[fonts/big.fnt] wasn't found"), std::string::npos);
  EXPECT_FALSE(font.ready);
}

}  // namespace
