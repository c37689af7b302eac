// A real 800 x 600 OpenGL window with the game's 2-D projection for the drawing tests of this
// program, and pixel read-back helpers (screen coordinates, y down).
#pragma once

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace cryotest {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

class GlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  // Clears the frame to black and the GL colour to opaque white.
  void SetUp() override;

  // The colour at screen pixel (x, y) as 0xRRGGBB.
  static unsigned pixel(int x, int y);
  // Row y from x0 to x1 (both included): '#' where the pixel is bright, '.' where it is dark.
  static std::string row(int y, int x0, int x1);
  static int matrixDepth();

  static bool windowOpen;
};

}  // namespace cryotest
