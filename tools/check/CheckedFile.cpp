// CheckedFile: a file's readability looked at without waiting on it, and the report's escapes.
#include "tools/check/CheckedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace check {
namespace {

// The characters of dropped text that a finding shows before it gives only the length.
constexpr std::size_t kDroppedShownChars = 40;

}  // namespace

std::string unreadableReason(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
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

std::string escaped(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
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
  }
  return shown;
}

std::string quoted(const std::string& text) { return "\"" + escaped(text) + "\""; }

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
