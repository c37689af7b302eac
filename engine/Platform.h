// Platform: the one thin layer through which every loop of the game polls events, reads the
// key state and the millisecond clock, waits and swaps buffers.
//
// In the game each call forwards to SDL. Tests install a Backend of their own (a scripted clock,
// events and keys per frame) and an Observer that is told of every sprite draw, text print and
// sample play, so that drawing and sound can be checked without comparing pixels. The observer
// is null in the game and costs one pointer test per draw.
#pragma once

#include <SDL.h>

class SpriteManager;
class NolBitmapFont;
class CGame;

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual int pollEvent(SDL_Event* event) = 0;
  virtual Uint8* getKeyState(int* numKeys) = 0;
  virtual Uint32 getTicks() = 0;
  virtual void delay(Uint32 ms) = 0;
  virtual void swapBuffers() = 0;
};

class Observer {
 public:
  virtual ~Observer() = default;
  // [colour] is the current GL colour (red, green, blue, alpha) that tints the sprite.
  virtual void spriteDrawn(const SpriteManager* set, int index, int x, int y, int w, int h,
                           float angle, const float colour[4]) = 0;
  virtual void textPrinted(const NolBitmapFont* font, const char* text, int x, int y,
                           float alpha) = 0;
  virtual void samplePlayed(int sample, int channel) = 0;
};

int pollEvent(SDL_Event* event);
Uint8* getKeyState(int* numKeys);
Uint32 getTicks();
void delay(Uint32 ms);
void swapBuffers();

// Installs [backend] for every later call; null goes back to SDL.
void setBackend(Backend* backend);
Backend* backend();

// The current observer, null when nothing watches.
Observer* observer();
void setObserver(Observer* observer);

// The game object the program's entry made, null before and after it lives. An observer that
// plays the whole program reads the world through it as a player reads the screen; nothing in
// the game reads it.
CGame* runningGame();
void setRunningGame(CGame* game);

}  // namespace platform
