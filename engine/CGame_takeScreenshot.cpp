// CGame::takeScreenshot: writes the current frame buffer, upright, to a 24-bit BMP file.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/CGame.h"

bool CGame::takeScreenshot(const char* path) {
  SDL_Surface* screen = SDL_GetVideoSurface();
  int width = screen ? screen->w : screenWidth;
  int height = screen ? screen->h : screenHeight;
  // Red, green and blue in this byte order, as glReadPixels gives them.
  SDL_Surface* shot =
      SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  if (!shot) {
    std::puts("Couldn't create rgbsurface");
    return false;
  }
  unsigned char* pixels =
      static_cast<unsigned char*>(std::malloc(static_cast<size_t>(width) * height * 3));
  if (!pixels) {
    SDL_FreeSurface(shot);
    std::puts("Couldn't malloc");
    return false;
  }
  // Rows of width * 3 bytes with no padding, so any window width reads back correctly.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);

  // GL rows run bottom-up; the surface's run top-down.
  SDL_LockSurface(shot);
  size_t rowBytes = static_cast<size_t>(width) * 3;
  for (int i = 0; i < height; i++) {
    std::memcpy(static_cast<unsigned char*>(shot->pixels) + static_cast<size_t>(i) * shot->pitch,
                pixels + static_cast<size_t>(height - 1 - i) * rowBytes, rowBytes);
  }
  SDL_UnlockSurface(shot);
  std::free(pixels);

  bool written = false;
  SDL_RWops* out = SDL_RWFromFile(path, "wb");
  if (out) written = SDL_SaveBMP_RW(shot, out, 1) == 0;
  SDL_FreeSurface(shot);
  if (!written) std::fprintf(stderr, "takeScreenshot: Couldn't write %s\n", path);
  return written;
}
