// Sprite sets: loading with gaps, culling, the centre request, bad indices, and what a draw
// puts on screen (orientation, box size, tint), in a real GL window.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include <string>

#include "resources/SpriteManager.h"
#include "tests/resources/GlWindow.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"

using cryotest::GlWindowTest;
using cryotest::kWindowHeight;
using cryotest::kWindowWidth;
using cryotest::TempDir;
using cryotest::writeImage;

namespace {

// These colours are written as 0xRRGGBBAA; the orientation test shifts off the alpha byte to
// compare them with pixel(), which returns 0xRRGGBB.
constexpr unsigned kRed = 0xff0000ffu, kGreen = 0x00ff00ffu, kBlue = 0x0000ffffu,
                   kWhite = 0xffffffffu;

// loadSet captures stdout and stderr around the constructor so tests can check the load report.
// TearDown deletes whatever loadSet made, and set starts as null for tests that never call it.
class SpriteTest : public GlWindowTest {
 protected:
  // Loads the images written into "set" with the screen set to the window.
  SpriteManager* loadSet(bool setScreen = true) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    set = new SpriteManager("set");
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    // Without setScreenSize the set keeps the 100000 x 100000 screen that GapEndsTheSet checks.
    if (setScreen) set->setScreenSize(kWindowWidth, kWindowHeight);
    return set;
  }
  void TearDown() override { delete set; }

  TempDir dir;
  SpriteManager* set = nullptr;
  std::string out, err;
};

// Images 0 to 9 and 11 exist. Loading stops at the first missing index, 10, so 11.png is never
// read and the count is 10.
TEST_F(SpriteTest, GapEndsTheSet) {
  for (int n = 0; n < 10; n++) writeImage("set/" + std::to_string(n) + ".png", 4, 4);
  writeImage("set/11.png", 4, 4);
  loadSet(false);
  EXPECT_EQ(set->size(), 10);
  EXPECT_EQ(out, "Loaded 10 sprites\n");
  EXPECT_EQ(err, "Sorry, sprite set/10.png is missing\n");
  EXPECT_EQ(set->screenWidth, 100000);
  EXPECT_EQ(set->screenHeight, 100000);
}

// Without 0.png nothing is loaded, even though 1.png exists.
TEST_F(SpriteTest, SetWithoutImageZeroIsEmpty) {
  writeImage("set/1.png", 4, 4);
  loadSet();
  EXPECT_EQ(set->size(), 0);
  EXPECT_EQ(out, "Loaded 0 sprites\n");
  EXPECT_EQ(err, "Sorry, sprite set/0.png is missing\n");
}

// A file that fails to decode ends the set just as a missing file does.
TEST_F(SpriteTest, FileThatIsNoImageEndsTheSet) {
  writeImage("set/0.png", 4, 4);
  cryotest::writeFile("set/1.png", "not an image");
  loadSet();
  EXPECT_EQ(set->size(), 1);
  EXPECT_EQ(out, "Loaded 1 sprites\n");
}

struct CullCase {
  int x, y;
  bool drawn;
};

// With a 48-wide box, x = -48 gives a right edge of 0 and is drawn, while x = -49 gives -1 and is
// culled. On the far side, x = 799 is drawn and x = 800, the window width, is culled. The y axis
// behaves the same way against 600.
TEST_F(SpriteTest, CullingKeepsEveryBoxThatTouchesTheScreen) {
  writeImage("set/0.png", 4, 4);
  loadSet();
  const CullCase cases[] = {
      {-48, 0, true},  {-49, 0, false}, {799, 0, true},  {800, 0, false},
      {0, -48, true},  {0, -49, false}, {0, 599, true},  {0, 600, false},
      {-48, -48, true}, {799, 599, true}, {-49, 599, false}, {799, 600, false},
  };
  for (const CullCase& c : cases) {
    // A fresh observer for each case keeps draws to that case's one call.
    cryotest::RecordingObserver observer;
    set->drawSprite(0, c.x, c.y, 48, 48, 0);
    ASSERT_EQ(observer.draws.size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
    if (c.drawn) {
      EXPECT_EQ(observer.draws[0].x, c.x);
      EXPECT_EQ(observer.draws[0].y, c.y);
    }
  }
}

// Boxes at the ends of the int range are culled or drawn as any other box, their arithmetic
// worked out wide: negating the most negative width must not wrap it round to a drawn box.
TEST_F(SpriteTest, BoxesAtTheIntLimitsAreCulledWithoutOverflow) {
  // The cases keep the edge rule at the limits. -INT_MAX + INT_MAX is 0 and is drawn, INT_MIN +
  // INT_MAX is -1 and is culled, and an INT_MIN width is culled wherever the box is.
  writeImage("set/0.png", 4, 4);
  loadSet();
  struct Case {
    int x, y, w, h;
    bool drawn;
  } cases[] = {
      {10, 10, INT_MIN, 48, false},       {10, 10, 48, INT_MIN, false},
      {INT_MIN, 0, INT_MAX, 48, false},   {-INT_MAX, 0, INT_MAX, 48, true},
      {INT_MAX, 0, INT_MAX, 48, false},   {0, 0, INT_MAX, INT_MAX, true},
      {-1337, -1337, INT_MIN, 48, false}, {INT_MIN, INT_MIN, INT_MIN, INT_MIN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) +
                 "x" + std::to_string(c.h));
    cryotest::RecordingObserver observer;
    // Both the culled and the drawn paths must leave the projection stack depth as they found it.
    const int depth = matrixDepth();
    set->drawSprite(0, c.x, c.y, c.w, c.h, 0);
    EXPECT_EQ(observer.draws.size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(matrixDepth(), depth);
  }
}

// Of the four draws, only the one at 99999,99999 is kept. 100000 in either axis reaches the
// default screen edge, and x = -49 with width 48 ends before 0.
TEST_F(SpriteTest, WithoutScreenSizeOnlyTheFarSideIsCulled) {
  writeImage("set/0.png", 4, 4);
  loadSet(false);
  cryotest::RecordingObserver observer;
  set->drawSprite(0, 99999, 99999, 48, 48);
  set->drawSprite(0, 100000, 0, 48, 48);
  set->drawSprite(0, 0, 100000, 48, 48);
  set->drawSprite(0, -49, 0, 48, 48);
  ASSERT_EQ(observer.draws.size(), 1u);
  EXPECT_EQ(observer.draws[0].x, 99999);
}

// The centre request puts the top-left corner at half of 800 x 600, that is 400,300. The white
// pixel at 400,300 and the black pixel at 399,299 show that it is the corner that lands there, not
// the sprite's middle.
TEST_F(SpriteTest, CentreRequestPutsTheTopLeftCornerAtTheScreenCentre) {
  writeImage("set/0.png", 4, 4);
  loadSet();
  cryotest::RecordingObserver observer;
  set->drawSprite(0, SpriteManager::kCentreRequest, SpriteManager::kCentreRequest, 256, 256);
  // Only both coordinates together make the request.
  set->drawSprite(0, -1337, 10, 256, 256);
  ASSERT_EQ(observer.draws.size(), 1u);
  const cryotest::SpriteDraw& d = observer.draws[0];
  EXPECT_EQ(d.set, set);
  EXPECT_EQ(d.index, 0);
  EXPECT_EQ(d.x, 400);
  EXPECT_EQ(d.y, 300);
  EXPECT_EQ(d.w, 256);
  EXPECT_EQ(d.h, 256);
  EXPECT_EQ(pixel(400, 300), 0xffffffu);
  EXPECT_EQ(pixel(399, 299), 0u);
}

// The observer receives the GL current colour at the time of the draw, alpha included.
TEST_F(SpriteTest, ObserverSeesTheAngleAndTheCurrentColour) {
  writeImage("set/0.png", 4, 4);
  loadSet();
  cryotest::RecordingObserver observer;
  glColor4f(0.5f, 0.25f, 1.0f, 0.75f);
  set->drawSprite(0, 10, 10, 16, 16, 45.5f);
  ASSERT_EQ(observer.draws.size(), 1u);
  EXPECT_EQ(observer.draws[0].angle, 45.5f);
  const float* c = observer.draws[0].colour;
  EXPECT_FLOAT_EQ(c[0], 0.5f);
  EXPECT_FLOAT_EQ(c[1], 0.25f);
  EXPECT_FLOAT_EQ(c[2], 1.0f);
  EXPECT_FLOAT_EQ(c[3], 0.75f);
}

TEST_F(SpriteTest, BadIndexIsReportedDrawsNothingAndKeepsTheMatrix) {
  writeImage("set/0.png", 4, 4);
  loadSet();
  // The entry after image 0 is index 1.
  set->addSprite(static_cast<unsigned int*>(nullptr));  // an entry without a texture: index 1
  struct {
    int n;
    std::string expected;
  } cases[] = {
      {2, "Requested sprite 2 is out of bounds\nFAIL) Requested dead sprite 2 to be drawn at (400,300)\n"},
      {-1, "Requested sprite -1 is out of bounds\nFAIL) Requested dead sprite -1 to be drawn at (400,300)\n"},
      {1, "FAIL) Requested dead sprite 1 to be drawn at (400,300)\n"},
  };
  // Index 2 and index -1 print the bounds message and then the dead-sprite line, while the
  // textureless index 1 prints only the dead-sprite line. Each line reports the resolved centre
  // (400,300).
  int depth = matrixDepth();
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    set->drawSprite(c.n, SpriteManager::kCentreRequest, SpriteManager::kCentreRequest, 32, 32);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    EXPECT_EQ(matrixDepth(), depth);
  }
  EXPECT_EQ(pixel(410, 310), 0u);
  // The next draw lands where it should.
  set->drawSprite(0, 100, 100, 10, 10);
  EXPECT_EQ(pixel(105, 105), 0xffffffu);
  EXPECT_EQ(pixel(95, 95), 0u);
}

// The set is empty, yet index 7 at x = 900 is culled before its index is checked, so nothing is
// printed.
TEST_F(SpriteTest, CulledBadIndexIsSilent) {
  loadSet();
  cryotest::RecordingObserver observer;
  testing::internal::CaptureStderr();
  set->drawSprite(7, 900, 0, 48, 48);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(observer.draws.empty());
}

TEST_F(SpriteTest, GetSpriteAndAddedTextures) {
  writeImage("set/0.png", 4, 4);
  loadSet();
  // addSprite returns the new index; getSprite still reads 4242 after name is overwritten.
  unsigned int name = 4242;
  EXPECT_EQ(set->addSprite(&name), 1);
  name = 0;  // the set keeps its own copy
  ASSERT_NE(set->getSprite(1), nullptr);
  EXPECT_EQ(*set->getSprite(1), 4242u);
  testing::internal::CaptureStderr();
  EXPECT_EQ(set->getSprite(2), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Requested sprite 2 is out of bounds\n");
  set->freeSprites();
  EXPECT_EQ(set->size(), 0);
}

struct OrientationCase {
  const char* label;
  bool raw;
  float angle;
  // Screen quadrants after the draw, each the colour of the image quadrant that lands there.
  unsigned topLeft, topRight, bottomLeft, bottomRight;
};
// Cases show their label in test names and failure messages.
void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.label; }

class OrientationTest : public SpriteTest, public ::testing::WithParamInterface<OrientationCase> {
};

TEST_P(OrientationTest, QuadrantsLandWhereTheAngleTurnsThem) {
  // The image's quadrants are red at top left, green at top right, blue at bottom left and white
  // at bottom right, as the Upright case expects.
  cryotest::writeQuadrantImage("set/0.png", 64, kRed, kGreen, kBlue, kWhite);
  loadSet();
  const OrientationCase& c = GetParam();
  if (c.raw)
    set->drawRaw(set->getSprite(0), 100, 100, 64, 64);
  else
    set->drawSprite(0, 100, 100, 64, 64, c.angle);
  auto rgb = [](unsigned rgba) { return rgba >> 8; };
  // The sample points 116 and 148 are the centres of the 32-pixel quadrants of the box 100..163.
  EXPECT_EQ(pixel(116, 116), rgb(c.topLeft));
  EXPECT_EQ(pixel(148, 116), rgb(c.topRight));
  EXPECT_EQ(pixel(116, 148), rgb(c.bottomLeft));
  EXPECT_EQ(pixel(148, 148), rgb(c.bottomRight));
}

// RawIsTurnedByHalf expects the same quadrants as HalfTurn, so drawRaw shows the image turned by
// 180.
INSTANTIATE_TEST_SUITE_P(
    Sprite, OrientationTest,
    ::testing::Values(
        OrientationCase{"Upright", false, 0, kRed, kGreen, kBlue, kWhite},
        // A larger angle turns counter-clockwise on screen: at 90 the image's top is on the left.
        OrientationCase{"QuarterTurn", false, 90, kGreen, kWhite, kRed, kBlue},
        OrientationCase{"HalfTurn", false, 180, kWhite, kBlue, kGreen, kRed},
        OrientationCase{"ClockwiseQuarter", false, -90, kBlue, kRed, kWhite, kGreen},
        OrientationCase{"RawIsTurnedByHalf", true, 0, kWhite, kBlue, kGreen, kRed}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SpriteTest, OddSidesAreDrawnOnePixelSmaller) {
  writeImage("set/0.png", 4, 4);
  loadSet();
  set->drawSprite(0, 100, 100, 48, 48);
  set->drawSprite(0, 200, 100, 47, 47);
  // 48 wide covers 100..147; 47 wide covers 46 pixels centred on 223: 200..245.
  EXPECT_EQ(row(120, 98, 149), ".." + std::string(48, '#') + "..");
  EXPECT_EQ(row(120, 198, 247), ".." + std::string(46, '#') + "..");
}

TEST_F(SpriteTest, BlackSpritePixelsStayOpaque) {
  // An opaque black sprite over a blue frame stays black, so black texels are not treated as
  // transparent, while the frame outside the sprite stays blue.
  writeImage("set/0.png", 4, 4, 0x000000ffu);
  loadSet();
  glClearColor(0, 0, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  // The clear colour is restored to black because the window and its GL state outlast this test,
  // and later SetUp calls clear with it.
  glClearColor(0, 0, 0, 0);
  set->drawSprite(0, 100, 100, 16, 16);
  EXPECT_EQ(pixel(108, 108), 0u);
  EXPECT_EQ(pixel(90, 90), 0x0000ffu);
}

TEST_F(SpriteTest, CurrentColourTintsTheSprite) {
  writeImage("set/0.png", 4, 4, 0xffffffffu);
  writeImage("set/1.png", 4, 4, 0x808080ffu);
  loadSet();
  glColor3f(1, 0, 0);
  set->drawSprite(0, 100, 100, 16, 16);
  glColor3f(0, 1, 1);
  set->drawSprite(1, 200, 100, 16, 16);
  // The tint multiplies each channel: white times red gives ff0000, and 0x80 grey times (0, 1, 1)
  // gives 008080.
  EXPECT_EQ(pixel(108, 108), 0xff0000u);
  EXPECT_EQ(pixel(208, 108), 0x008080u);
}

}  // namespace
