// CGame::deathAnimation: the player's death, a modal fade from black to full red and back.
#include <GL/gl.h>

#include "engine/CGame.h"
#include "engine/Platform.h"
#include "resources/SoundEffectManager.h"

namespace {

constexpr float kMillisecondsPerSecond = 1000.0f;
constexpr int kPeakSample = 8;  // sounds on channel 0 in each pass that starts at full red

}  // namespace

// The level rises and falls by one unit per real second, whatever the slow motion. Every event
// that arrives meanwhile is thrown away, key presses and window closes alike, and the fade's
// time is kept from the world by leaving frameDelta at 0.
void CGame::deathAnimation() {
  float level = 0.0f;
  bool falling = false;
  bool done = false;
  while (!done) {
    const Uint32 start = platform::getTicks();
    glClearColor(level, 0.0f, 0.0f, level);
    clearScreen();
    if (level >= 1.0f) {
      falling = true;
      sounds->playSample(kPeakSample, true);
    } else if (level < 0.0f) {
      done = true;
    }
    platform::delay(0);
    platform::swapBuffers();
    const float elapsed = (platform::getTicks() - start) / kMillisecondsPerSecond;
    level += falling ? -elapsed : elapsed;
    while (platform::pollEvent(&event)) {
    }
  }
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glColor3f(1.0f, 1.0f, 1.0f);
  frameDelta = 0.0f;
}
