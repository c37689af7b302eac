// CheckedFile: a file's readability looked at without waiting on it, and the report's escapes.
#include "tools/check/CheckedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace check {
namespace {

// The characters of dropped text that a finding shows before it gives only the length.
constexpr std::size_t kDroppedShownChars = 40;

}  // namespace

bool isDanglingLink(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) != 0 && errno == ENOENT && lstat(path.c_str(), &info) == 0 &&
         S_ISLNK(info.st_mode);
}

std::string danglingLinkReason(const std::string& path) {
  std::vector<char> target(PATH_MAX + 1);
  const ssize_t length = readlink(path.c_str(), target.data(), target.size() - 1);
  const std::string named = length < 0 ? "" : std::string(target.data(), length);
  return "a symbolic link to " + quoted(named) + ", which does not exist";
}

std::string unreadableReason(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    const int error = errno;
    if (isDanglingLink(path)) return danglingLinkReason(path);
    return std::strerror(error);
  }
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(info.st_mode)) return kNotRegularFile;
  // Opened once without blocking, so that a file swapped for a FIFO since the stat still
  // cannot make the checker wait.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  return "";
}

bool isFifo(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

bool startsWithByteOrderMark(const std::string& text) { return text.rfind(kByteOrderMark, 0) == 0; }

bool fileStartsWithByteOrderMark(const std::string& path) {
  if (!unreadableReason(path).empty()) return false;
  std::ifstream file(path, std::ios::binary);
  char head[3] = {};
  file.read(head, sizeof head);
  return file.gcount() == 3 && startsWithByteOrderMark(std::string(head, 3));
}

namespace {

// The length of the well-formed UTF-8 sequence that starts [text] at [at], or 0 when the bytes
// there are not one to print as it is: no overlong form, no surrogate, nothing beyond U+10FFFF,
// no C1 control character (U+0080 to U+009F), which a terminal may act on as it does on a control
// byte, and no byte order mark (U+FEFF), which shows as nothing.
std::size_t utf8Sequence(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  const unsigned lead = byte(0);
  std::size_t length;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; i++)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  if (text.compare(at, length, kByteOrderMark) == 0) return 0;
  return length;
}

}  // namespace

std::vector<std::string> editorLines(const std::string& line) {
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = std::min(line.find('\r', at), line.size());
    lines.push_back(line.substr(at, end - at));
    if (end == line.size()) return lines;
    at = end + 1;
  }
}

std::string byteOrderMarkFinding(const std::string& effect) {
  return "the file begins with a UTF-8 byte order mark (bytes EF BB BF): " + effect +
         "; save it as UTF-8 without BOM, or as ASCII";
}

std::string fifoFinding(const std::string& path, const std::string& when) {
  return located(path) + ": cannot be read: it is a FIFO, which the game opens " + when +
         " and then waits on forever";
}

std::string escaped(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (const std::size_t sequence = c >= 0x80 ? utf8Sequence(text, i) : 0) {
      shown.append(text, i, sequence);
      i += sequence;
      continue;
    }
    if (c == '\0') {
      shown += "\\0";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      shown += escape;
    } else {
      shown += static_cast<char>(c);
    }
    i++;
  }
  return shown;
}

std::string quoted(const std::string& text) { return "\"" + escaped(text) + "\""; }

std::string located(const std::string& file, int line) {
  const bool plain = !file.empty() && escaped(file) == file &&
                     file.find_first_of(" \":") == std::string::npos;
  const std::string name = plain ? file : quoted(file);
  return line > 0 ? name + ":" + std::to_string(line) : name;
}

std::string droppedText(const std::string& text) {
  if (text.size() <= kDroppedShownChars) return quoted(text);
  return std::to_string(text.size()) + " characters, starting " +
         quoted(text.substr(0, kDroppedShownChars));
}

void printLine(const std::string& line) {
  const std::string shown = escaped(line) + "\n";
  std::fwrite(shown.data(), 1, shown.size(), stdout);
}

}  // namespace check
