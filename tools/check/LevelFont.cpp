// LevelFont: a level's font definition read by the game's fonts' own reader.
#include "tools/check/LevelFont.h"

#include "engine/CGame.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/CheckedFile.h"

namespace check {
namespace {

// The last line of [text], which holds some.
std::string lastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.find_last_of('\n') + 1);
}

}  // namespace

LevelFont readLevelFont(const char* path) {
  LevelFont read;
  const std::string reason = unreadableReason(path);
  if (!reason.empty()) {
    read.problem = "cannot be read: " + reason;
    return read;
  }
  std::unique_ptr<NolBitmapFont, QuietFontDelete> font(new NolBitmapFont);
  CapturedOutput printed;
  const NolBitmapFont::DefinitionRead result = font->readDefinition(path);
  const std::string text = printed.text();
  if (result == NolBitmapFont::DefinitionRead::Read)
    read.font = std::move(font);
  else if (result == NolBitmapFont::DefinitionRead::Malformed)
    // The reader's last words before the game ends are on the line it could not take.
    read.problem = "makes the game end as it starts, with " + quoted(lastLine(text));
  else
    read.problem = "cannot be read: the game prints " + quoted(lastLine(text));
  return read;
}

void QuietFontDelete::operator()(NolBitmapFont* font) const {
  const CapturedOutput quiet;
  delete font;
}

bool drawsNothing(const BitmapFontChar& glyph) { return glyph.width <= 0 || glyph.height <= 0; }

std::string withoutUnseenEnd(std::string text, const NolBitmapFont& font) {
  while (!text.empty() && drawsNothing(font.glyphs[static_cast<unsigned char>(text.back())]))
    text.pop_back();
  return text;
}

const NolBitmapFont* TalkFont::get() {
  if (!read) read = std::make_unique<LevelFont>(readLevelFont(CGame::kSmallFontDefinition));
  return read->font.get();
}

}  // namespace check
