// Helpers of the data tests.
#include "tests/data/DataTree.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"

namespace cryodata {

std::string dataDir() { return cryotest::sourceDir() + "/data"; }

std::string dataPath(const std::string& relative) { return dataDir() + "/" + relative; }

// Rejects the empty stem and any stem with a leading zero, so "07.png" is not read as number 7,
// while "0" alone still passes.
static bool isDecimal(const std::string& s) {
  if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A bare ".png" is skipped because its name is no longer than the extension. "12.png" gives stem
// "12" and number 12. Stems of six or more digits are dropped, so every number stays at or below
// 99999.
std::vector<int> numberedFiles(const std::string& dir, const std::string& ext) {
  std::vector<int> numbers;
  DIR* d = opendir(dir.c_str());
  // A folder that cannot be opened gives an empty list rather than an error.
  if (!d) return numbers;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
      continue;
    std::string stem = name.substr(0, name.size() - ext.size());
    if (isDecimal(stem) && stem.size() < 6) numbers.push_back(std::atoi(stem.c_str()));
  }
  closedir(d);
  // readdir returns entries in no set order, so the list is sorted before callers compare it by
  // position.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// Recurses into each subfolder and collects everything else as a path relative to root. stat
// follows symlinks, so a linked folder is descended into. Entries that stat cannot read are
// skipped.
static void walk(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
  DIR* d = opendir((root + "/" + rel).c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // At the root, rel is empty, so top-level paths get no leading slash.
    std::string child = rel.empty() ? name : rel + "/" + name;
    struct stat st;
    if (stat((root + "/" + child).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode))
      walk(root, child, out);
    else
      out.push_back(child);
  }
  closedir(d);
}

std::vector<std::string> filesBelow(const std::string& root) {
  std::vector<std::string> out;
  walk(root, "", out);
  std::sort(out.begin(), out.end());
  return out;
}

// A file that cannot be opened gives an empty string, and the tests treat empty as missing.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// For example, "a\n\nb\n" gives {"a", "", "b"}, and "" gives no lines. A carriage return stays at
// the end of its line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// For example, "  a  b " gives {"a", "b"}. Tabs count as part of a token.
std::vector<std::string> splitBlanks(const std::string& line) {
  std::vector<std::string> tokens;
  std::string cur;
  for (char c : line) {
    if (c == ' ') {
      if (!cur.empty()) tokens.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) tokens.push_back(cur);
  return tokens;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& needle) {
  std::vector<std::string> out;
  for (const std::string& line : splitLines(text))
    if (line.find(needle) != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace cryodata
