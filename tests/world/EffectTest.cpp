// Bullets in flight, effects and cryobins: movement, ageing, the lid animation, the box and
// the distance to a cryobin's centre.
#include <gtest/gtest.h>

#include <climits>

#include "world/Bullet.h"
#include "world/Cryobin.h"
#include "world/Effect.h"
#include "world/Heading.h"

namespace {

// Drives Bullet, Effect and Cryobin with fixed inputs and compares each result with numbers worked
// out by hand. A bullet starts at (45, 45) with its angle in degrees, y shrinking as the angle
// turns toward 90, and its look-ahead getters and step must agree. An effect moves by its speed
// times each update's time and adds that time to its age. A cryobin animates its lid only after a
// freeze, collides with boxes whose edges just touch, and measures squared distance from its
// centre at (x + 64, y + 64) truncated to whole numbers.
TEST(BulletFlight, StepsAlongItsAngleAndCountsTheDistance) {
  struct Flight {
    double angle;
    float d;
    float x, y;  // from (45, 45)
  };
  // At −45 degrees a step of 10 moves 10·cos 45° ≈ 7.0711 along each axis, both growing, which
  // gives 52.0711.
  const Flight flights[] = {
      {0, 10, 55, 45}, {90, 10, 45, 35}, {180, 20, 25, 45}, {270, 5, 45, 50}, {-45, 10, 52.0711f, 52.0711f},
  };
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.angle);
    Bullet b;
    b.angle = f.angle;
    EXPECT_NEAR(b.getNewX(f.d), f.x, 1e-3);
    EXPECT_NEAR(b.getNewY(f.d), f.y, 1e-3);
    EXPECT_EQ(b.x, 45);  // looking ahead does not move it
    b.step(f.d);
    b.step(f.d);
    // Two steps land at twice the look-ahead offset: at 180 degrees with d 20 that is 45 + 2·(25 −
    // 45) = 5.
    EXPECT_NEAR(b.x, 45 + 2 * (f.x - 45), 1e-3);
    EXPECT_NEAR(b.y, 45 + 2 * (f.y - 45), 1e-3);
    EXPECT_FLOAT_EQ(b.distanceFlown, 2 * f.d);
  }
  Bullet b;
  EXPECT_EQ(b.graphic, 9);
  EXPECT_EQ(b.team, 0);
  EXPECT_EQ(b.angle, 0);
  EXPECT_NEAR(DegToRad(90), 1.5707963, 1e-6);
}

TEST(EffectAgeing, MovesBySpeedAndCountsItsAge) {
  // Going by the checks below, the arguments are graphic, x, y, x speed and y speed: two
  // half-second updates move x by 10 to 110 and y by −70 to 130.
  Effect e(40, 100, 200, 10, -70);
  EXPECT_EQ(e.getWidth(), 16);
  EXPECT_EQ(e.getHeight(), 16);
  EXPECT_EQ(e.getRotation(), 0);
  EXPECT_EQ(e.getTimer(), 0);
  e.update(0.5f);
  e.update(0.5f);
  EXPECT_FLOAT_EQ(e.getX(), 110);
  EXPECT_FLOAT_EQ(e.getY(), 130);
  EXPECT_FLOAT_EQ(e.getTimer(), 1.0f);
  EXPECT_EQ(e.getGraphic(), 40);

  // A sixth argument sets the rotation, and after setSpeed(4, 8) a quarter-second update moves the
  // effect by (1, 2).
  Effect turned(24, 1, 2, 0, 0, 33.5);
  EXPECT_EQ(turned.getRotation(), 33.5);
  turned.setSpeed(4, 8);
  turned.setLoc(0, 0);
  turned.update(0.25f);
  EXPECT_FLOAT_EQ(turned.getX(), 1);
  EXPECT_FLOAT_EQ(turned.getY(), 2);
  EXPECT_EQ(turned.getSpeedX(), 4);
}

TEST(CryobinAnimation, EachDropShowsThreeLidSpritesAndEndsOnTheFirst) {
  Cryobin bin;
  bin.update(1.0f);
  EXPECT_EQ(bin.getFrame(), 37);  // still until something goes in
  bin.freeze(nullptr);
  EXPECT_EQ(bin.numFrozen(), 0);
  EXPECT_FALSE(bin.animating);

  bin.freeze(reinterpret_cast<Corpse*>(&bin));  // only its presence counts; it is never used
  EXPECT_EQ(bin.numFrozen(), 1);
  struct Tick {
    float dt;
    int frame;
    bool animating;
  };
  // The lid goes 37, 38, 39 and back to 37, where animating ends; 0.3 seconds in reaches 38, and a
  // 5-second update still advances only one sprite.
  const Tick ticks[] = {{0.2f, 37, true}, {0.1f, 38, true}, {5.0f, 39, true},
                        {0.25f, 37, false}, {1.0f, 37, false}};
  for (const Tick& t : ticks) {
    bin.update(t.dt);
    EXPECT_EQ(bin.getFrame(), t.frame);
    EXPECT_EQ(bin.animating, t.animating);
  }
  // A drop during the animation starts it over.
  bin.freeze(reinterpret_cast<Corpse*>(&bin));
  bin.update(0.3f);
  EXPECT_EQ(bin.getFrame(), 38);
  // A freeze shows sprite 37 at once, without waiting for an update.
  bin.freeze(reinterpret_cast<Corpse*>(&bin));
  EXPECT_EQ(bin.getFrame(), 37);
  EXPECT_EQ(bin.numFrozen(), 3);
}

TEST(CryobinBox, TouchingEdgesCollide) {
  struct Box {
    float px, py;
    bool hit;
  };
  // A 48 x 48 box against the cryobin's 128 x 128 box at (640, 480).
  const Box boxes[] = {
      {768, 480, true}, {768.5f, 480, false}, {592, 480, true}, {591, 480, false},
      {640, 608, true}, {640, 609, false},    {640, 432, true}, {640, 431.5f, false},
      {700, 520, true},
  };
  for (const Box& b : boxes) {
    Cryobin bin;
    bin.setX(640);
    bin.setY(480);
    EXPECT_EQ(bin.collides(b.px, b.py, 48, 48), b.hit) << b.px << "," << b.py;
  }
}

TEST(CryobinDistance, SquaredDistanceToTheTruncatedCentre) {
  struct Dist {
    float binX, binY;
    int px, py;
    long long squared;
  };
  const Dist cases[] = {
      {0, 0, 194, 64, 16900},
      {0, 0, 195, 64, 17161},
      {10.9f, 0.5f, 74, 64, 0},  // the centre (74.9, 64.5) truncates to (74, 64)
      {0, 0, 64, -66, 16900},
      {0, 0, INT_MAX, 64, 4611685739254517889LL},  // (2^31 - 65)^2 needs more than an int
      {-1e30f, 0, 0, 0, LLONG_MAX},
  };
  for (const Dist& c : cases) {
    Cryobin bin;
    bin.setX(c.binX);
    bin.setY(c.binY);
    EXPECT_EQ(bin.getSquaredDistance(c.px, c.py), c.squared) << c.px << "," << c.py;
  }
  Cryobin bin;
  bin.setRotation(90);
  EXPECT_EQ(bin.getRotation(), 90);
  EXPECT_EQ(bin.getX(), 0);
}

}  // namespace
