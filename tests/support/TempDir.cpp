// Test support: temporary working directories and the writers of text and sound fixtures.
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace cryotest {

namespace {

// A directory a TempDir made, and the process that made it.
struct MadeDir {
  std::string path;
  pid_t owner;
};

std::vector<MadeDir>& madeDirs();

// Runs at exit: a program that leaves through exit (a failed game assertion, the entry point's
// return inside a death test) unwinds nothing, so its TempDirs would stay. Only this process's
// own are removed: a forked child shares its parent's list, and the parent still uses them.
void removeLeftDirs() {
  std::error_code ec;
  for (const MadeDir& made : madeDirs())
    if (made.owner == getpid()) fs::remove_all(made.path, ec);
}

// The directories made and not yet removed; the first use sets the exit handler. The list is
// never freed, so that it is still there when the handler runs after the static objects are gone.
std::vector<MadeDir>& madeDirs() {
  static std::vector<MadeDir>* made = [] {
    std::atexit(removeLeftDirs);
    return new std::vector<MadeDir>;
  }();
  return *made;
}

}  // namespace

TempDir::TempDir() {
  oldCwd = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "cryotest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir = pattern;
  madeDirs().push_back({dir, getpid()});
  fs::current_path(dir);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::current_path(oldCwd, ec);
  fs::remove_all(dir, ec);
  std::vector<MadeDir>& made = madeDirs();
  made.erase(std::remove_if(made.begin(), made.end(),
                            [this](const MadeDir& m) { return m.path == dir; }),
             made.end());
}

void makeDirs(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
}

void writeFile(const std::string& path, const std::string& content) {
  fs::path p(path);
  if (p.has_parent_path()) makeDirs(p.parent_path().string());
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool fileExists(const std::string& path) { return fs::exists(path); }

static void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

static void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}

void writeWav(const std::string& path, int frames) {
  std::string w = "RIFF";
  uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
  put32(w, 36 + dataBytes);
  w += "WAVEfmt ";
  put32(w, 16);
  put16(w, 1);      // PCM
  put16(w, 1);      // mono
  put32(w, 22050);  // rate
  put32(w, 22050 * 2);
  put16(w, 2);
  put16(w, 16);
  w += "data";
  put32(w, dataBytes);
  w.append(dataBytes, '\0');
  writeFile(path, w);
}

std::string sourceDir() {
  const char* env = std::getenv("CRYO_SOURCE_DIR");
  return env ? env : CRYO_SOURCE_DIR;
}

}  // namespace cryotest
