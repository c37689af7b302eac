// TextFileCheck: a text file that scrollyText shows, read by the game's own ScrollingText and
// held against the file as it is written.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/ScrollingText.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"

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

}  // namespace

void checkTextFile(LevelReport& report, const std::string& file) {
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
    if (cut && (!showsNothing(written[i].substr(kept.size()), atEnd[i]) ||
                (cutAfterReturn && !atEnd[i])))
      report.fault(at + "this line has " + std::to_string(written[i].size()) +
                   " characters: the game shows only its first " + std::to_string(kept.size()));
  }
}

}  // namespace check
