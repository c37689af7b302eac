// LevelFont: a font definition of the level read by the game's own reader, for where the game's
// print places a text and what it draws of it. No window is opened and no page image loaded.
#pragma once

#include <memory>
#include <string>

#include "resources/NolBitmapFont.h"

namespace check {

// Deletes a font without the lines its destructor prints reaching the report.
struct QuietFontDelete {
  void operator()(NolBitmapFont* font) const;
};

// A font definition of the working directory's level, as the game reads it at start-up.
struct LevelFont {
  // The font with the common values and glyphs read; null when the game cannot read them.
  std::unique_ptr<NolBitmapFont, QuietFontDelete> font;
  // Why not, said after the definition's name: "cannot be read: REASON", or how the game ends
  // as it starts on a malformed line.
  std::string problem;
};

// Reads the definition at [path] with the fonts' own reader. A FIFO is not opened.
LevelFont readLevelFont(const char* path);

// Whether [glyph] draws nothing where it is printed: its box has no width or no height. A
// character that the font lacks has such a glyph, all zero.
bool drawsNothing(const BitmapFontChar& glyph);

// [text] without the characters at its end that [font] draws nothing for.
std::string withoutUnseenEnd(std::string text, const NolBitmapFont& font);

// The small font, which the talk box prints area messages with, read from the level when it is
// first asked for; null when the game cannot read it.
class TalkFont {
 public:
  const NolBitmapFont* get();

 private:
  std::unique_ptr<LevelFont> read;
};

}  // namespace check
