// Texture upload shared by the sprite sets and the font pages.
#include "resources/TextureUpload.h"

#include <GL/gl.h>
#include <GL/glu.h>

SDL_Surface* newRgbaSurface(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000,
                              0xff000000);
}

void uploadRgbaTexture(unsigned int texture, SDL_Surface* rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // The minification filter is plain linear: the mipmap levels are built but not sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  SDL_LockSurface(rgba);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 4, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  SDL_UnlockSurface(rgba);
}
