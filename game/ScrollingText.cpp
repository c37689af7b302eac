// ScrollingText: the scrolling text screen of the credits and of scripts.
#include "game/ScrollingText.h"

#include <GL/gl.h>

#include <cstdio>

#include "engine/Platform.h"
#include "game/FrameClock.h"
#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"

namespace {

constexpr float kScrollSpeed = 70.0f;  // pixels per second
constexpr float kFirstLineAboveBottom = 20.0f;
constexpr float kMillisecondsPerSecond = 1000.0f;

// Reads one line into [line]: up to the next line feed, which is consumed and not kept, with a
// carriage return right before it dropped. Returns false once the end of the file was met.
bool readLine(std::FILE* file, std::string& line) {
  line.clear();
  bool lastStoredIsCR = false;
  for (;;) {
    const int c = std::getc(file);
    if (c == EOF) return false;
    if (c == '\n') {
      if (lastStoredIsCR) line.pop_back();
      return true;
    }
    const bool store = static_cast<int>(line.size()) < ScrollingText::kMaxLineLength;
    if (store) line += static_cast<char>(c);
    lastStoredIsCR = store && c == '\r';
  }
}

}  // namespace

ScrollingText::ScrollingText(NolBitmapFont* font, const char* file, int width, int height,
                             SpriteManager* sprites, int background)
    : screenHeight(height), screenWidth(width), background(background), sprites(sprites) {
  if (!font) {
    std::fprintf(stderr, "%s: Can't create ScrollingText with NULL font.\n", "ScrollingText");
    return;
  }
  this->font = font;
  loadLines(file);
}

ScrollingText::~ScrollingText() = default;

// A file that ends with a line feed yields a final empty line, and an empty file one empty line:
// every read up to the end of the file makes a line, however little it found.
void ScrollingText::loadLines(const char* file) {
  std::FILE* in = file ? std::fopen(file, "r") : nullptr;
  if (!in) {
    std::fprintf(stderr, "%s: File %s doesn't appear to exist.\n", "ScrollingText",
                 file ? file : "(null)");
    return;
  }
  std::string line;
  bool more = true;
  while (more) {
    more = readLine(in, line);
    lines.push_back(line);
  }
  std::fclose(in);
}

void ScrollingText::displayLoop() {
  if (!font) return;
  const float lineHeight = static_cast<float>(font->getLineHeight());
  float top = static_cast<float>(screenHeight) - kFirstLineAboveBottom;
  float dt = 0.0f;
  bool end = false;
  SDL_Event ownEvent;
  while (!end) {
    const Uint32 start = platform::getTicks();
    while (platform::pollEvent(&ownEvent))
      if (ownEvent.type == SDL_QUIT || ownEvent.type == SDL_KEYDOWN) end = true;

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (sprites) sprites->drawSprite(background, 0, 0, screenWidth, screenHeight);
    top -= kScrollSpeed * dt;
    int shown = 0;
    for (size_t i = 0; i < lines.size(); i++) {
      const float y = lineHeight * static_cast<float>(i) + top;
      if (y < -lineHeight || y > static_cast<float>(screenHeight)) continue;
      font->print(lines[i], kTextX, static_cast<int>(y));
      shown++;
    }
    platform::delay(0);
    platform::swapBuffers();
    if (shown == 0) {
      std::puts("No more lines appear to be on screen.");
      end = true;
    }
    dt = (platform::getTicks() - start) / kMillisecondsPerSecond;
  }
  // Shown from inside a play frame (a script's scrolling text), the screen's time must not
  // reach the world.
  frameclock::restart();
}
