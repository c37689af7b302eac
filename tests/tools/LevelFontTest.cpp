// The checker's reading of a level's font definition is the game's own: the glyphs it reads are
// those of the game's font, and where it finds none the game's font has none either, or the game
// ends as it loads it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "resources/NolBitmapFont.h"
#include "tests/support/FixtureData.h"
#include "tests/support/TempDir.h"
#include "tools/check/LevelFont.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// A definition for the checker to read: its text, or none at all, and what the reading finds.
struct FontCase {
  const char* label;
  bool written;
  std::string text;
  bool endsGame;        // the game's loading of it ends the process
  std::string problem;  // "" where the font is read
};
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.label; }

const FontCase FONT_CASES[] = {
    {"Read", true, cryotest::fontFixtureDefinition(), false, ""},
    {"Missing", false, "", false, "cannot be read: No such file or directory"},
    {"Malformed", true, "info\ncommon lineHeight=32", true,
     "makes the game end as it starts, with \"FAIL) Line \"common\" does not contain enough "
     "tokens to be a commons definition\""},
};

class LevelFontRead : public ::testing::TestWithParam<FontCase> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The font the game makes of the page "none.png", which is never there, and the definition.
std::unique_ptr<NolBitmapFont> gameFont() {
  CaptureStdout();
  CaptureStderr();
  auto font = std::make_unique<NolBitmapFont>("none.png", "a.fnt");
  GetCapturedStdout();
  GetCapturedStderr();
  return font;
}

TEST_P(LevelFontRead, ReadsWhatTheGameReads) {
  const FontCase& c = GetParam();
  const cryotest::TempDir dir;
  if (c.written) cryotest::writeFile("a.fnt", c.text);
  const check::LevelFont read = check::readLevelFont("a.fnt");
  EXPECT_EQ(read.problem, c.problem);
  ASSERT_EQ(read.font != nullptr, c.problem.empty());
  if (c.endsGame) {
    EXPECT_EXIT(gameFont(), ::testing::ExitedWithCode(1), "");
    return;
  }
  const std::unique_ptr<NolBitmapFont> game = gameFont();
  if (!read.font) {
    EXPECT_EQ(game->lineHeight, 0);
    return;
  }
  EXPECT_EQ(read.font->lineHeight, game->lineHeight);
  for (int code = 0; code < NolBitmapFont::kGlyphCount; code++) {
    const BitmapFontChar& a = read.font->glyphs[code];
    const BitmapFontChar& b = game->glyphs[code];
    EXPECT_TRUE(a.width == b.width && a.height == b.height && a.xoffset == b.xoffset &&
                a.yoffset == b.yoffset && a.xadvance == b.xadvance && a.id == b.id)
        << code;
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, LevelFontRead, ::testing::ValuesIn(FONT_CASES),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
