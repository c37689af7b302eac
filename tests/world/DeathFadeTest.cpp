// The death fade: its length in real time, the sample at full red, the events it swallows and
// the state it leaves behind.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "tests/support/ScriptedPlatform.h"
#include "tests/world/WorldScene.h"

namespace {

using cryotest::WorldScene;

class DeathFade : public WorldScene {};

TEST_F(DeathFade, LastsAboutTwoSecondsWhateverTheFrameLength) {
  const Uint32 frameLengths[] = {16, 50, 100};
  for (Uint32 ms : frameLengths) {
    SCOPED_TRACE(ms);
    cryotest::ScriptedPlatform platform(ms);
    cryotest::RecordingObserver sounds;
    game->frameDelta = 0.5f;
    game->deathAnimation();
    EXPECT_GE(platform.now(), 2000u);
    EXPECT_LE(platform.now(), 2000u + 2 * ms);
    EXPECT_EQ(game->frameDelta, 0.0f);
    ASSERT_EQ(sounds.samples.size(), 1u);  // one pass starts at full red
    EXPECT_EQ(sounds.samples[0].sample, 8);
    EXPECT_EQ(sounds.samples[0].channel, 0);
  }
}

TEST_F(DeathFade, SwallowsEveryEventAndPutsTheColoursBack) {
  cryotest::ScriptedPlatform platform(16);
  platform.frame().press(SDLK_ESCAPE).frames(10).press(SDLK_SPACE).frame().quit();
  platform.frames(3).press(SDLK_RETURN);
  game->deathAnimation();
  SDL_Event e;
  EXPECT_EQ(platform::pollEvent(&e), 0);
  EXPECT_GT(platform.swaps(), 100);  // it did not stop at the window close

  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(clear[i], 0.0f) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(colour[i], 1.0f) << i;
}

}  // namespace
