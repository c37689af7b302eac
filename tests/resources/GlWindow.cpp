// The drawing tests' window and pixel read-back.
#include "tests/resources/GlWindow.h"

#include <algorithm>

#include "engine/CGame.h"

namespace cryotest {

bool GlWindowTest::windowOpen = false;

// The window is opened once and stays open until the process ends: closing it would unload
// the GL driver, and what the driver still holds could then no longer be told apart from
// leaks of ours.
void GlWindowTest::SetUpTestSuite() {
  if (windowOpen) return;
  windowOpen = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
               SDL_SetVideoMode(kWindowWidth, kWindowHeight, 0, SDL_OPENGL) != nullptr;
  if (!windowOpen) return;
  testing::internal::CaptureStdout();
  initGL(kWindowWidth, kWindowHeight);
  testing::internal::GetCapturedStdout();
}

void GlWindowTest::SetUp() {
  ASSERT_TRUE(windowOpen) << "no OpenGL window: " << SDL_GetError();
  glClear(GL_COLOR_BUFFER_BIT);
  glColor4f(1, 1, 1, 1);
}

unsigned GlWindowTest::pixel(int x, int y) {
  glFinish();
  unsigned char rgb[3] = {0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, kWindowHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
}

std::string GlWindowTest::row(int y, int x0, int x1) {
  std::string pattern;
  for (int x = x0; x <= x1; x++) {
    unsigned p = pixel(x, y);
    int brightest = std::max({(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff});
    pattern += brightest > 127 ? '#' : '.';
  }
  return pattern;
}

int GlWindowTest::matrixDepth() {
  GLint depth = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
  return depth;
}

}  // namespace cryotest
