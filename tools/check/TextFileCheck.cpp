// TextFileCheck: a text file that scrollyText shows, read by the game's own ScrollingText and
// held against the file as it is written, and laid out on the screen by the level's big font.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/CGame.h"
#include "game/ScrollingText.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"
#include "tools/check/LevelFont.h"

namespace check {
namespace {

// The lines of [file] as the game splits it, each as it is written: split at every line feed,
// with a carriage return right before one dropped and a byte order mark at the top hidden.
// Carriage returns without a line feed stay in their lines.
std::vector<std::string> writtenLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (startsWithByteOrderMark(text)) text.erase(0, std::string(kByteOrderMark).size());
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    const bool crlf = end > start && text[end - 1] == '\r';
    lines.push_back(text.substr(start, end - start - (crlf ? 1 : 0)));
    start = end + 1;
  }
}

// The lines the game shows: ScrollingText's own reading of [file]. The screen is made without a
// font, so that nothing is drawn; its complaint about the font stays out of the report.
std::vector<std::string> shownLines(const std::string& file) {
  CapturedOutput quiet;
  ScrollingText screen(nullptr, file.c_str(), 0, 0, nullptr, 0);
  screen.loadLines(file.c_str());
  return screen.lines;
}

// Whether [text], a part of a line, would show nothing: it holds only blanks, and where nothing
// of the file follows it on the screen ([atEnd]) carriage returns too.
bool showsNothing(const std::string& text, bool atEnd) {
  return text.find_first_not_of(atEnd ? " \t\r" : " \t") == std::string::npos;
}

// For each of the file's lines [written], whether nothing after it in the file shows anything:
// the lines after it hold only blanks and carriage returns, or there are none.
std::vector<bool> linesAtTheEnd(const std::vector<std::string>& written) {
  std::vector<bool> atEnd(written.size());
  bool nothingAfter = true;
  for (std::size_t i = written.size(); i-- > 0;) {
    atEnd[i] = nothingAfter;
    nothingAfter = nothingAfter && showsNothing(written[i], true);
  }
  return atEnd;
}

// The lines a text editor shows for [kept], what the game keeps of one line. Where nothing of
// the file follows them on the screen ([atEnd]), lines at its end that show nothing are left
// out: the carriage returns before them show as nothing too. Where the game cuts the line right
// after a carriage return ([cutAfterReturn]), the line that return starts is left out: it is
// the part the game drops.
std::vector<std::string> linesInEditor(const std::string& kept, bool atEnd, bool cutAfterReturn) {
  std::vector<std::string> lines = editorLines(kept);
  while (atEnd && lines.size() > 1 && showsNothing(lines.back(), false)) lines.pop_back();
  if (cutAfterReturn && lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// Reports the lines an editor shows after the first of [lines], which the game shows as part of
// that one at [at] ("FILE:LINE: ").
void reportJoinedLines(LevelReport& report, const std::string& at,
                       const std::vector<std::string>& lines) {
  const std::size_t after = lines.size() - 1;
  if (after == 1)
    report.fault(at + "a carriage return without a line feed ends no line for the game: it "
                      "shows " + droppedText(lines[1]) + " after it as part of this line, and "
                      "draws nothing for the carriage return");
  else if (after > 1)
    report.fault(at + std::to_string(after) +
                 " carriage returns without a line feed end no line for the game: it shows the " +
                 std::to_string(after) + " lines they start as part of this line, and draws "
                 "nothing for the carriage returns");
}

// --- where a line lies on the screen ---

// The screen the game opens, which a line leaves at its right edge.
constexpr long long kScreenRight = CGame::kScreenWidth;
// The characters of a word a finding names before it gives only the word's length.
constexpr std::size_t kNamedWordChars = 40;

// One character of a line as the scrolling screen prints it: the part of the line it is in (a
// backslash starts the next part on a new line of the screen, at the same x), whether its glyph
// draws anything, and where the glyph's box lies across the screen.
struct PlacedChar {
  int part = 0;
  bool drawn = false;
  long long left = 0;
  long long right = 0;

  // Whether the screen shows some of it: its box reaches in between the screen's edges.
  bool shows() const { return drawn && left < kScreenRight && right > 0; }
};

// The characters of [line] where [font] places them, printed from the screen's x for text as
// the scrolling screen prints every line. A backslash is placed in the part it starts.
std::vector<PlacedChar> placedLine(const NolBitmapFont& font, const std::string& line) {
  std::vector<PlacedChar> placed(line.size());
  font.layOut(line, ScrollingText::kTextX, 0, false, [&](const PlacedGlyph& glyph) {
    const BitmapFontChar& g = *glyph.glyph;
    placed[glyph.index] = {glyph.line, !drawsNothing(g), glyph.left, glyph.left + g.width};
  });
  for (std::size_t i = 0; i < line.size(); i++)
    if (line[i] == '\\') placed[i].part = i == 0 ? 1 : placed[i - 1].part + 1;
  return placed;
}

// Whether the game, had it kept all of a line that it keeps only the first [kept] characters of,
// would show some of what it drops; [placed] is the whole line.
bool dropsWhatShows(const std::vector<PlacedChar>& placed, std::size_t kept) {
  return std::any_of(placed.begin() + static_cast<std::ptrdiff_t>(kept), placed.end(),
                     [](const PlacedChar& c) { return c.shows(); });
}

// "1st", "2nd", "3rd", "4th", ... "11th", "21st".
std::string ordinal(int n) {
  const int tens = n % 100, ones = n % 10;
  const char* suffix = tens >= 11 && tens <= 13 ? "th"
                       : ones == 1              ? "st"
                       : ones == 2              ? "nd"
                       : ones == 3              ? "rd"
                                                : "th";
  return std::to_string(n) + suffix;
}

// The word of [line] that holds its character [at]: the run of characters around it up to a
// blank, a backslash or a carriage return, named as a finding names it.
std::string wordAt(const std::string& line, std::size_t at) {
  const char* const ends = " \t\\\r";
  const std::size_t before = line.find_last_of(ends, at);
  const std::size_t start = before == std::string::npos ? 0 : before + 1;
  const std::string word = line.substr(start, line.find_first_of(ends, at) - start);
  if (word.size() <= kNamedWordChars) return "the word " + quoted(word);
  return "the " + std::to_string(word.size()) + "-character word starting " +
         quoted(word.substr(0, kNamedWordChars));
}

// One part of a line that runs past the screen's right edge: where it starts in the line,
// its first character whose glyph leaves the screen there, and the x it reaches.
struct TooWide {
  int part = 0;
  std::size_t start = 0;
  std::size_t leaves = 0;
  long long reach = 0;
};

// The parts of a line, its characters [placed], that run past the screen's right edge.
std::vector<TooWide> tooWideParts(const std::vector<PlacedChar>& placed) {
  std::vector<TooWide> parts;
  bool partLeaves = false;
  TooWide part;
  for (std::size_t i = 0; i < placed.size(); i++) {
    const PlacedChar& c = placed[i];
    if (c.part != part.part) {
      if (partLeaves) parts.push_back(part);
      part = {c.part, i + 1, 0, 0};
      partLeaves = false;
      continue;
    }
    if (!c.drawn) continue;
    part.reach = std::max(part.reach, c.right);
    if (c.right > kScreenRight && !partLeaves) {
      part.leaves = i;
      partLeaves = true;
    }
  }
  if (partLeaves) parts.push_back(part);
  return parts;
}

// Warns of each part of the line [written] at [where] ("FILE:LINE") that runs past the screen's
// right edge, [placed] where the game prints its characters. The line is measured as written:
// where the game cuts it, what it drops lies past the edge or has a finding of its own.
void reportTooWide(LevelReport& report, const std::string& where, const std::string& written,
                   const std::vector<PlacedChar>& placed) {
  for (const TooWide& part : tooWideParts(placed)) {
    const std::string what = part.part == 0 ? "this line"
                                            : "the part of this line after its " +
                                                  ordinal(part.part) +
                                                  " backslash (which starts a new line on the "
                                                  "screen)";
    report.warning(where, what + " is too wide for the screen: printed from x " +
                              std::to_string(ScrollingText::kTextX) + ", it reaches x " +
                              std::to_string(part.reach) + ", past the right edge at " +
                              std::to_string(kScreenRight) + ", so only its first " +
                              std::to_string(part.leaves - part.start) +
                              " characters show and it leaves the screen in " +
                              wordAt(written, part.leaves));
  }
}

// --- what the cut of a long line drops ---

// Whether [dropped], the end of a line that the game cuts, holds what an editor shows as a line
// of its own: after a carriage return in it or right before it ([cutAfterReturn]), anything but
// blanks; and where more of the file follows on the screen (not [atEnd]), any such carriage
// return, since the line it starts sits between this line and the next.
bool dropsEditorLine(const std::string& dropped, bool atEnd, bool cutAfterReturn) {
  const std::vector<std::string> lines = editorLines(dropped);
  for (std::size_t i = cutAfterReturn ? 0 : 1; i < lines.size(); i++)
    if (!showsNothing(lines[i], false)) return true;
  return !atEnd && (cutAfterReturn || lines.size() > 1);
}

}  // namespace

// The cut of a long line is a fault only where what it drops would show: a carriage return that
// starts a line in an editor, or a glyph on the screen (after a backslash, or after characters the
// font draws nothing for and does not move on). Where all it drops lies past the screen's right
// edge, the cut changes nothing on the screen and is told of by nothing: the warning on the line's
// width says how much of it shows. Without the level's big font nothing can be placed, and
// everything the cut drops that is not blank counts as shown.
void checkTextFile(LevelReport& report, const std::string& file) {
  const LevelFont big = readLevelFont(CGame::kFontDefinition);
  if (!big.font)
    report.warning(located(file), "its lines are not measured against the screen's width: the "
                                  "big font's definition " + quoted(CGame::kFontDefinition) +
                                  " " + big.problem);
  const std::vector<std::string> shown = shownLines(file);
  const std::vector<std::string> written = writtenLines(file);
  const std::size_t markBytes = std::string(kByteOrderMark).size();
  const std::vector<bool> atEnd = linesAtTheEnd(written);
  for (std::size_t i = 0; i < shown.size() && i < written.size(); i++) {
    const std::string where = located(file, static_cast<int>(i) + 1);
    const std::string at = where + ": ";
    // The font has no picture for the mark's bytes, so it shows as nothing; it still takes
    // its three bytes of the line.
    const bool mark = i == 0 && startsWithByteOrderMark(shown[i]);
    if (mark)
      report.warning(where, byteOrderMarkFinding("the game reads its three bytes as part of "
                                                 "line 1 and draws nothing for them"));
    const std::string kept = shown[i].substr(mark ? markBytes : 0);
    const bool cut = kept.size() < written[i].size();
    // Cut right after a carriage return, the line drops what an editor shows as a line of its
    // own, blanks or not, unless nothing shows after it either way.
    const bool cutAfterReturn = cut && !kept.empty() && kept.back() == '\r';
    reportJoinedLines(report, at, linesInEditor(kept, atEnd[i], cutAfterReturn));
    const std::string dropped = written[i].substr(kept.size());
    const std::vector<PlacedChar> placed =
        big.font ? placedLine(*big.font, written[i]) : std::vector<PlacedChar>();
    const bool shownDropped = big.font ? dropsWhatShows(placed, kept.size())
                                       : !showsNothing(dropped, true);
    if (cut && (dropsEditorLine(dropped, atEnd[i], cutAfterReturn) || shownDropped))
      report.fault(at + "this line has " + std::to_string(written[i].size()) +
                   " characters: the game shows only its first " + std::to_string(kept.size()));
    if (big.font) reportTooWide(report, where, written[i], placed);
  }
}

}  // namespace check
