// Texture upload shared by the sprite sets and the font pages: an image converted to RGBA and
// handed to GL with mipmaps (which also scales sides that are not powers of two).
#pragma once

#include <SDL.h>

// Makes a texture of [image]: a new cell holding its GL name, which the caller owns. The
// image's own alpha channel (or its colour key) decides what is transparent; an image with
// neither is opaque. Null when the conversion surface cannot be made (out of memory). The
// image itself stays the caller's.
unsigned int* imageToTexture(SDL_Surface* image);
