// TextFileCheck: a text file that scrollyText shows, read by the game's own ScrollingText and
// held against the file as it is written.
#include <fstream>
#include <iterator>

#include "game/ScrollingText.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"

namespace check {
namespace {

// The lines of [file] as a text editor shows them: split at every line feed, with a carriage
// return right before one dropped and a byte order mark at the top hidden.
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

}  // namespace

void checkTextFile(LevelReport& report, const std::string& file) {
  const std::vector<std::string> shown = shownLines(file);
  const std::vector<std::string> written = writtenLines(file);
  for (std::size_t i = 0; i < shown.size() && i < written.size(); i++) {
    const std::string at = file + ":" + std::to_string(i + 1) + ": ";
    const bool mark = i == 0 && startsWithByteOrderMark(shown[i]);
    if (mark)
      report.fault(at + byteOrderMarkFinding("the game prints its three bytes as characters at "
                                             "the start of this line"));
    const std::size_t kept = shown[i].size() - (mark ? std::string(kByteOrderMark).size() : 0);
    if (kept < written[i].size())
      report.fault(at + "this line has " + std::to_string(written[i].size()) +
                   " characters: the game shows only its first " + std::to_string(kept));
  }
}

}  // namespace check
