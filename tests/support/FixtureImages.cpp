// Test support: the image fixture writers (BMP files through SDL's surfaces).
#include <SDL.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace cryotest {

// Creates the parent directories first, so that a file in a directory not yet made can be saved; a
// failed save throws.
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

// rgba is packed as 0xRRGGBBAA and written byte by byte in R, G, B, A order to match the surface
// masks, so 0xff000080 becomes ff 00 00 80. Rows are found through pitch, since a row may run past
// w * 4 bytes.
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
  // With an odd size, the right and bottom quadrants get the extra column and row: size 5 gives
  // half 2, so x 0-1 take tl or bl and x 2-4 take tr or br.
  int half = size / 2;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++)
      putPixel(s, x, y, y < half ? (x < half ? tl : tr) : (x < half ? bl : br));
  saveSurface(s, path);
  SDL_FreeSurface(s);
}

}  // namespace cryotest
