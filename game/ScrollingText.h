// ScrollingText: a modal screen that scrolls the lines of a text file upward over a full-screen
// background picture, used for the credits and by scripts.
//
// The screen ends once no line is left on screen, or at any key or window close (which ends only
// this screen). It polls into an event record of its own, so the caller's event buffer is left as
// it was. The font and the sprite set belong to the caller.
#pragma once

#include <string>
#include <vector>

class NolBitmapFont;
class SpriteManager;

class ScrollingText {
 public:
  // Lines longer than this are cut to it; the rest of such a line is skipped.
  static constexpr int kMaxLineLength = 199;
  // Every line is printed from this x, with the font's own left-aligned print.
  static constexpr int kTextX = 20;

  // Reads [file] at once; without a [font] nothing is read and displayLoop shows nothing.
  ScrollingText(NolBitmapFont* font, const char* file, int width, int height,
                SpriteManager* sprites, int background);
  ScrollingText(const ScrollingText&) = delete;
  ScrollingText& operator=(const ScrollingText&) = delete;

  // Runs the screen until it ends.
  virtual void displayLoop();
  // Declared after displayLoop so that it takes the last slots of the table.
  virtual ~ScrollingText();
  // Appends the lines of [file] to lines, in file order; a missing file is reported.
  void loadLines(const char* file);

  std::vector<std::string> lines;
  NolBitmapFont* font = nullptr;
  int screenHeight;
  int screenWidth;
  int background;
  SpriteManager* sprites;
};
