// Texture upload shared by the sprite sets and the font pages: an image converted to RGBA and
// handed to GL with mipmaps (which also scales sides that are not powers of two).
#pragma once

#include <SDL.h>

// A 32-bit surface whose pixel bytes are red, green, blue, alpha in this order; null when it
// cannot be made.
SDL_Surface* newRgbaSurface(int w, int h);

// Binds [texture] and uploads the pixels of [rgba] with linear filtering.
void uploadRgbaTexture(unsigned int texture, SDL_Surface* rgba);
