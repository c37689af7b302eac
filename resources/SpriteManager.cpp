// SpriteManager: loads a numbered image set into textures and draws its sprites.
#include "resources/SpriteManager.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "engine/Platform.h"
#include "resources/TextureUpload.h"

namespace {

const char* const kModule = "SpriteManager";
constexpr int kUnsetScreenSide = 100000;
constexpr int kPathChars = 200;

// Binds [texture] and draws it as one quad centred on the current origin. The corners
// carry the texture turned by 180 degrees, which the caller's rotation undoes or keeps.
void drawTexturedQuad(unsigned int texture, int w, int h) {
  int w2 = w / 2;
  int h2 = h / 2;
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2i(w2, h2);
  glTexCoord2f(1, 0);
  glVertex2i(-w2, h2);
  glTexCoord2f(1, 1);
  glVertex2i(-w2, -h2);
  glTexCoord2f(0, 1);
  glVertex2i(w2, -h2);
  glEnd();
}

// Pushes the matrix and moves the origin to the centre of the box, turned by [rotation]. The
// centre is worked out wide, so a box at the ends of the int range cannot overflow it.
void beginSpriteTransform(int x, int y, int w, int h, float rotation) {
  glPushMatrix();
  glTranslatef(static_cast<float>(static_cast<long long>(x) + w / 2),
               static_cast<float>(static_cast<long long>(y) + h / 2), 0.0f);
  glRotatef(rotation, 0.0f, 0.0f, 1.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void tellObserver(const SpriteManager* set, int n, int x, int y, int w, int h, float angle) {
  platform::Observer* observer = platform::observer();
  if (!observer) return;
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  observer->spriteDrawn(set, n, x, y, w, h, angle, colour);
}

}  // namespace

std::string SpriteManager::imagePath(const char* dir, int n) {
  char path[kPathChars];
  std::snprintf(path, sizeof path, "%s/%i.png", dir, n);
  return path;
}

int SpriteManager::countImages(const char* dir) {
  int n = 0;
  for (;; n++) {
    SDL_Surface* image = IMG_Load(imagePath(dir, n).c_str());
    if (!image) return n;
    SDL_FreeSurface(image);
  }
}

SpriteManager::SpriteManager(const char* dir) {
  int n = 0;
  while (addSprite(imagePath(dir, n).c_str()) == 0) n++;
  std::printf("Loaded %i sprites\n", n);
  screenWidth = kUnsetScreenSide;
  screenHeight = kUnsetScreenSide;
}

SpriteManager::~SpriteManager() { freeSprites(); }

void SpriteManager::setScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

int SpriteManager::size() const { return static_cast<int>(textures.size()); }

int SpriteManager::addSprite(const char* path) {
  SDL_Surface* image = IMG_Load(path);
  if (!image) {
    std::fprintf(stderr, "Sorry, sprite %s is missing\n", path);
    return -1;
  }
  unsigned int* cell = imageToTexture(image);
  if (!cell) {
    std::fprintf(stderr,
                 "FAIL %s, %i) New surface couldn't be created for %s. Likely cause: out of RAM\n",
                 kModule, 46, path);
    std::exit(1);
  }
  SDL_FreeSurface(image);
  textures.push_back(cell);
  return 0;
}

int SpriteManager::addSprite(unsigned int* texture) {
  textures.push_back(texture ? new unsigned int(*texture) : nullptr);
  return size() - 1;
}

unsigned int* SpriteManager::getSprite(int n) {
  if (n < 0 || n >= size()) {
    std::fprintf(stderr, "%s\n", outOfBoundsReport(n).c_str());
    return nullptr;
  }
  return textures[n];
}

std::string SpriteManager::outOfBoundsReport(int n) {
  return "Requested sprite " + std::to_string(n) + " is out of bounds";
}

std::string SpriteManager::deadSpriteReport(int n, const std::string& place) {
  return "FAIL) Requested dead sprite " + std::to_string(n) + " to be drawn at (" + place + ")";
}

void SpriteManager::drawSprite(int n, int x, int y, int w, int h) {
  drawSprite(n, x, y, w, h, 0.0f);
}

void SpriteManager::drawSprite(int n, int x, int y, int w, int h, float angle) {
  if (x == kCentreRequest && y == kCentreRequest) {
    x = screenWidth / 2;
    y = screenHeight / 2;
  }
  // Off-screen boxes are dropped before any GL call: this runs for every tile of every frame.
  // The sides are negated wide: the most negative int has no int negative.
  const long long wide = w, high = h;
  if (!(-wide <= x && x < screenWidth && -high <= y && y < screenHeight)) return;
  tellObserver(this, n, x, y, w, h, angle);

  beginSpriteTransform(x, y, w, h, 180.0f - angle);
  unsigned int* cell = getSprite(n);
  if (!cell) {
    const std::string place = std::to_string(x) + "," + std::to_string(y);
    std::fprintf(stderr, "%s\n", deadSpriteReport(n, place).c_str());
    glPopMatrix();
    return;
  }
  drawTexturedQuad(*cell, w, h);
  glPopMatrix();
}

void SpriteManager::drawRaw(unsigned int* texture, int x, int y, int w, int h) {
  if (!texture) return;
  beginSpriteTransform(x, y, w, h, 0.0f);
  drawTexturedQuad(*texture, w, h);
  glPopMatrix();
}

void SpriteManager::freeSprites() {
  for (unsigned int* cell : textures) delete cell;
  textures.clear();
}
