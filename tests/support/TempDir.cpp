// Test support: temporary working directories and fixture file writers.
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace cryotest {

TempDir::TempDir() {
  oldCwd = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "cryotest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir = pattern;
  fs::current_path(dir);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::current_path(oldCwd, ec);
  fs::remove_all(dir, ec);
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

static void saveSurface(SDL_Surface* s, const std::string& path) {
  fs::path p(path);
  if (p.has_parent_path()) makeDirs(p.parent_path().string());
  if (SDL_SaveBMP(s, path.c_str()) != 0) throw std::runtime_error("SDL_SaveBMP failed");
}

// A 32-bit surface with alpha, bytes in R, G, B, A order.
static SDL_Surface* newRgbaSurface(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000,
                              0xff000000);
}

static void putPixel(SDL_Surface* s, int x, int y, unsigned rgba) {
  Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
  Uint8* px = row + x * 4;
  px[0] = (rgba >> 24) & 0xff;
  px[1] = (rgba >> 16) & 0xff;
  px[2] = (rgba >> 8) & 0xff;
  px[3] = rgba & 0xff;
}

void writeImage(const std::string& path, int w, int h, unsigned rgba) {
  SDL_Surface* s = newRgbaSurface(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) putPixel(s, x, y, rgba);
  saveSurface(s, path);
  SDL_FreeSurface(s);
}

void writeQuadrantImage(const std::string& path, int size, unsigned tl, unsigned tr, unsigned bl,
                        unsigned br) {
  SDL_Surface* s = newRgbaSurface(size, size);
  int half = size / 2;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++)
      putPixel(s, x, y, y < half ? (x < half ? tl : tr) : (x < half ? bl : br));
  saveSurface(s, path);
  SDL_FreeSurface(s);
}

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
