// Test support: the seeded changes of the differential run, one table of the kinds of change.
#include "tests/tools/LevelMutation.h"

#include <algorithm>
#include <iterator>

#include "tools/check/CheckedFile.h"

namespace cryotest {

std::uint64_t Random::next() {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::size_t Random::below(std::size_t n) { return n == 0 ? 0 : next() % n; }

namespace {

// The bytes a change puts in: those that the readers of the game treat in a way of their own
// (digits, signs, separators, line ends, comment and key marks, NUL, the escape, the bytes of a
// byte order mark), letters that look like digits; and now and then a byte of 128 or more.
const std::string kBytes = std::string("0123456789Ol.x-+ \t\r\n=#\\") + '\0' + "\xEF\xBB\xBF";
// One change in this many puts in a byte of 128 or more instead.
constexpr std::size_t kHighByteOdds = 5;
// The length a lengthened line gets: past the 199 characters the game reads, by up to this.
constexpr std::size_t kLongLineMin = 200;
constexpr std::size_t kLongLineSpread = 60;
// Numbers a written number is replaced with: the ends of the int range and the first whole
// numbers a float cannot hold.
const char* const kEdgeNumbers[] = {"2147483647", "2147483648",  "-2147483648", "-2147483649",
                                    "16777217",   "-16777217",   "16777216",    "99999999999",
                                    "0000000001", "+2147483647", "4294967296",  "33554431"};

char pickByte(Random& r) {
  if (r.below(kHighByteOdds) == 0) return static_cast<char>(0x80 + r.below(0x80));
  return kBytes[r.below(kBytes.size())];
}

std::string shown(const std::string& text) { return check::quoted(text); }

// The lines of [text], each with its line feed (the last one may have none).
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size() - 1);
    lines.push_back(text.substr(at, end + 1 - at));
    at = end + 1;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// The text of [line] without its line feed.
std::string body(const std::string& line) {
  return !line.empty() && line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
}
std::string ending(const std::string& line) {
  return !line.empty() && line.back() == '\n' ? "\n" : "";
}

std::string lineNumber(std::size_t index) { return "line " + std::to_string(index + 1); }

// --- the changes: each makes one in [text] and says what it made ---

std::string replaceByte(std::string& text, Random& r) {
  if (text.empty()) return "nothing to replace";
  const std::size_t at = r.below(text.size());
  const char was = text[at];
  text[at] = pickByte(r);
  return "byte " + std::to_string(at) + ": " + shown(std::string(1, was)) + " replaced by " +
         shown(std::string(1, text[at]));
}

std::string insertByte(std::string& text, Random& r) {
  const std::size_t at = r.below(text.size() + 1);
  text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), pickByte(r));
  return "byte " + std::to_string(at) + ": " + shown(std::string(1, text[at])) + " inserted";
}

std::string deleteByte(std::string& text, Random& r) {
  if (text.empty()) return "nothing to delete";
  const std::size_t at = r.below(text.size());
  const std::string was(1, text[at]);
  text.erase(at, 1);
  return "byte " + std::to_string(at) + ": " + shown(was) + " deleted";
}

std::string duplicateLine(std::string& text, Random& r) {
  std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) return "no line to duplicate";
  const std::size_t i = r.below(lines.size());
  const std::string copy = body(lines[i]) + "\n";
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), copy);
  text = joined(lines);
  return lineNumber(i) + " duplicated";
}

std::string deleteLine(std::string& text, Random& r) {
  std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) return "no line to delete";
  const std::size_t i = r.below(lines.size());
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
  text = joined(lines);
  return lineNumber(i) + " deleted";
}

std::string swapLines(std::string& text, Random& r) {
  std::vector<std::string> lines = splitLines(text);
  if (lines.size() < 2) return "no lines to swap";
  const std::size_t i = r.below(lines.size() - 1);
  const std::size_t j = r.below(2) == 0 ? i + 1 : i + 1 + r.below(lines.size() - i - 1);
  const std::string first = body(lines[i]), second = body(lines[j]);
  lines[i] = second + ending(lines[i]);
  lines[j] = first + ending(lines[j]);
  text = joined(lines);
  return lineNumber(i) + " and " + lineNumber(j) + " swapped";
}

// Joins a line to the next, with nothing or a space between.
std::string joinLines(std::string& text, Random& r) {
  std::vector<std::size_t> feeds;
  for (std::size_t at = 0; at + 1 < text.size(); at++)
    if (text[at] == '\n') feeds.push_back(at);
  if (feeds.empty()) return "no lines to join";
  const std::size_t at = feeds[r.below(feeds.size())];
  const bool space = r.below(2) == 0;
  text.replace(at, 1, space ? " " : "");
  return "the line feed at byte " + std::to_string(at) + (space ? " made a space" : " deleted");
}

// Fills a line past what the game reads, at its end or at its start.
std::string longLine(std::string& text, Random& r) {
  std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) lines.push_back("");
  const std::size_t i = r.below(lines.size());
  const std::string was = body(lines[i]);
  const std::size_t length = kLongLineMin + r.below(kLongLineSpread);
  const std::string fillers[] = {" ", "x", "0", " more words", was.empty() ? "A" : was};
  const std::string& filler = fillers[r.below(std::size(fillers))];
  std::string fill;
  while (was.size() + fill.size() < length) fill += filler;
  const bool atStart = r.below(3) == 0;
  lines[i] = (atStart ? fill + was : was + fill) + ending(lines[i]);
  text = joined(lines);
  return lineNumber(i) + " made " + std::to_string(body(lines[i]).size()) + " characters long " +
         (atStart ? "at its start" : "at its end") + " with " + shown(filler);
}

// Where the key of [line] ends: at its "=", else at its first space, else at its end.
std::size_t keyEnd(const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals != std::string::npos) return equals;
  return std::min(line.find(' '), line.size());
}

// Lengthens a line's key in place ("x=5" to "xoffset=5"), or puts a line with the longer key
// before it.
std::string lengthenKey(std::string& text, Random& r) {
  static const char* const kSuffixes[] = {"offset", "s", "_", "2", "Max", "Sprite", "X"};
  std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) return "no key to lengthen";
  const std::size_t i = r.below(lines.size());
  std::string line = body(lines[i]);
  const std::string suffix = kSuffixes[r.below(std::size(kSuffixes))];
  line.insert(keyEnd(line), suffix);
  const bool before = r.below(2) == 0;
  if (before)
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), line + "\n");
  else
    lines[i] = line + ending(lines[i]);
  text = joined(lines);
  return lineNumber(i) + (before ? ": put " + shown(line) + " before it" : " made " + shown(line));
}

// Blanks a line's value: all after its "=", else one of its fields after the first, else the
// whole line.
std::string blankValue(std::string& text, Random& r) {
  std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) return "no value to blank";
  const std::size_t i = r.below(lines.size());
  std::string line = body(lines[i]);
  std::vector<std::pair<std::size_t, std::size_t>> fields;
  for (std::size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at)) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    at = std::min(line.find(' ', start), line.size());
    fields.push_back({start, at - start});
  }
  if (line.find('=') != std::string::npos)
    line.erase(line.find('=') + 1);
  else if (!fields.empty()) {
    const auto [start, size] = fields[r.below(fields.size())];
    line.erase(start, size);
  } else
    line.clear();
  lines[i] = line + ending(lines[i]);
  text = joined(lines);
  return lineNumber(i) + " made " + shown(line);
}

std::string byteOrderMark(std::string& text, Random&) {
  text = check::kByteOrderMark + text;
  return "a byte order mark put at the top";
}

// Ends every line with CR LF, or one line.
std::string carriageReturns(std::string& text, Random& r) {
  std::vector<std::string> lines = splitLines(text);
  const bool all = r.below(3) != 0;
  const std::size_t one = r.below(lines.size());
  for (std::size_t i = 0; i < lines.size(); i++)
    if ((all || i == one) && ending(lines[i]) == "\n") lines[i] = body(lines[i]) + "\r\n";
  text = joined(lines);
  return all ? "every line ended with CR LF" : lineNumber(one) + " ended with CR LF";
}

// Makes a line feed a carriage return, which ends a line in an editor but not for the game: one
// of them, or every one, as an editor that ends lines with CR alone writes them.
std::string loneCarriageReturns(std::string& text, Random& r) {
  std::vector<std::size_t> feeds;
  for (std::size_t at = 0; at < text.size(); at++)
    if (text[at] == '\n') feeds.push_back(at);
  if (feeds.empty()) return "no line feed to change";
  if (r.below(3) == 0) {
    for (std::size_t at : feeds) text[at] = '\r';
    return "every line feed made a carriage return";
  }
  const std::size_t at = feeds[r.below(feeds.size())];
  text[at] = '\r';
  return "the line feed at byte " + std::to_string(at) + " made a carriage return";
}

// Ends the file otherwise: without its last line feed, with a carriage return for it (after
// the last line's last character, or in its place) or after it, or with one more line, empty or
// of spaces.
std::string fileEnd(std::string& text, Random& r) {
  const bool feed = !text.empty() && text.back() == '\n';
  switch (r.below(6)) {
    case 0:
      if (feed) text.pop_back();
      return "the last line feed deleted";
    case 1:
      if (feed) text.back() = '\r';
      return "the last line feed made a carriage return";
    case 2:
      if (feed) text.pop_back();
      if (!text.empty() && text.back() != '\n') text.back() = '\r';
      return "the last line feed deleted and the last character made a carriage return";
    case 3:
      text += "\r";
      return "a carriage return put at the end";
    case 4:
      text += "\n";
      return "an empty line put at the end";
  }
  text += "   \n";
  return "a line of spaces put at the end";
}

// Where the runs of digits of [text] start, and how long each is.
std::vector<std::pair<std::size_t, std::size_t>> numbersIn(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> numbers;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_of("0123456789", at);
    if (start == std::string::npos) break;
    at = std::min(text.find_first_not_of("0123456789", start), text.size());
    numbers.push_back({start, at - start});
  }
  return numbers;
}

// Replaces a written number by a long one or one at an edge of what the game holds.
std::string longNumber(std::string& text, Random& r) {
  const std::vector<std::pair<std::size_t, std::size_t>> numbers = numbersIn(text);
  if (numbers.empty()) return "no number to lengthen";
  const auto [start, size] = numbers[r.below(numbers.size())];
  std::string number;
  if (r.below(2) == 0) {
    number = kEdgeNumbers[r.below(std::size(kEdgeNumbers))];
  } else {
    const std::size_t digits = 8 + r.below(5);
    for (std::size_t i = 0; i < digits; i++) number += static_cast<char>('0' + r.below(10));
  }
  const std::string was = text.substr(start, size);
  text.replace(start, size, number);
  return "the number " + shown(was) + " at byte " + std::to_string(start) + " made " +
         shown(number);
}

// The kinds of change, each as likely as the others.
//   what it changes           the change
struct Change {
  const char* name;
  std::string (*make)(std::string& text, Random& r);
};
const Change CHANGES[] = {
    {"replace a byte",         replaceByte},
    {"insert a byte",          insertByte},
    {"delete a byte",          deleteByte},
    {"duplicate a line",       duplicateLine},
    {"delete a line",          deleteLine},
    {"swap two lines",         swapLines},
    {"join two lines",         joinLines},
    {"lengthen a line",        longLine},
    {"lengthen a key",         lengthenKey},
    {"blank a value",          blankValue},
    {"byte order mark",        byteOrderMark},
    {"CR LF line ends",        carriageReturns},
    {"CR line ends",           loneCarriageReturns},
    {"long or edge number",    longNumber},
    {"end of the file",        fileEnd},
};
constexpr std::size_t CHANGE_COUNT = 15;
static_assert(std::size(CHANGES) == CHANGE_COUNT, "one row per kind of change");

// How many changes a level gets: one in most, up to three.
std::size_t changeCount(Random& r) {
  const std::size_t roll = r.below(10);
  return roll < 6 ? 1 : roll < 9 ? 2 : 3;
}

}  // namespace

namespace {

// What a script's number becomes: the edges of the shipped sets (10 portraits, 12 sounds, 52
// tiles, 63 sprites) and of the map's 80 columns and rows, numbers the host functions cut or
// hold, and expressions that make such numbers when the script runs.
const char* const kScriptNumbers[] = {
    "-1",  "9",    "10",   "11",  "12",      "51",          "52",          "62",      "63",
    "79",  "80",   "22",   "35",  "7-9",     "2*40",        "0x40",        "010",     "9.9",
    "-0.5", "\"12\"", "1e9", "99999999999", "(3 . 2) * 2", "64 % 60", "-(-80)", "~-11"};

}  // namespace

std::string mutateScriptNumber(std::string& text, Random& random) {
  const std::vector<std::pair<std::size_t, std::size_t>> numbers = numbersIn(text);
  if (numbers.empty()) return "no number to change";
  const auto [start, size] = numbers[random.below(numbers.size())];
  const std::string was = text.substr(start, size);
  const std::string made = kScriptNumbers[random.below(std::size(kScriptNumbers))];
  text.replace(start, size, made);
  return "the number " + shown(was) + " at byte " + std::to_string(start) + " made " + shown(made);
}

std::vector<std::string> mutate(std::string& text, Random& random) {
  std::vector<std::string> made;
  for (std::size_t n = changeCount(random); n > 0; n--) {
    const Change& change = CHANGES[random.below(CHANGE_COUNT)];
    made.push_back(std::string(change.name) + ": " + change.make(text, random));
  }
  return made;
}

}  // namespace cryotest
