// Texture upload shared by the sprite sets and the font pages.
#include "resources/TextureUpload.h"

#include <GL/gl.h>
#include <GL/glu.h>

unsigned int* imageToTexture(SDL_Surface* image) {
  unsigned int* cell = new unsigned int(0);
  glGenTextures(1, cell);
  // Without per-surface alpha the blit copies the image's own alpha channel; a pixel that the
  // colour key marks is not copied and stays transparent black.
  SDL_SetAlpha(image, 0, 255);
  // Pixel bytes red, green, blue, alpha in this order, as GL reads them.
  SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 32, 0x000000ff,
                                           0x0000ff00, 0x00ff0000, 0xff000000);
  if (!rgba) {
    delete cell;
    return nullptr;
  }
  SDL_BlitSurface(image, nullptr, rgba, nullptr);

  glBindTexture(GL_TEXTURE_2D, *cell);
  // The minification filter is plain linear: the mipmap levels are built but not sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  SDL_LockSurface(rgba);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 4, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return cell;
}
