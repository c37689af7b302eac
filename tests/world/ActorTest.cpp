// Actors and corpses: movement along headings, angle arithmetic, turning toward goals, health,
// the walk cycle with its temporary frame, boxes, distance and line of sight.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "world/Actor.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

struct MoveCase {
  double rotation;
  float d;
  float newX, newY;  // from (100, 100)
};

TEST(ActorMovement, HeadingsPointRightUpLeftDown) {
  const MoveCase cases[] = {
      {0, 10, 110, 100},          {90, 10, 100, 90},           {180, 10, 90, 100},
      {270, 10, 100, 110},        {45, 10, 107.0711f, 92.9289f}, {-90, 10, 100, 110},
      {450, 10, 100, 90},         {0, -5, 95, 100},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.rotation << ", d " << c.d);
    Actor a;
    a.x = 100;
    a.y = 100;
    a.setRotation(c.rotation);
    EXPECT_NEAR(a.getNewX(c.d), c.newX, 1e-3);
    EXPECT_NEAR(a.getNewY(c.d), c.newY, 1e-3);
    EXPECT_EQ(a.getForwardX(c.d), a.getNewX(c.d));
    EXPECT_EQ(a.getForwardY(c.d), a.getNewY(c.d));
    a.step(c.d);
    EXPECT_NEAR(a.x, c.newX, 1e-3);
    EXPECT_NEAR(a.y, c.newY, 1e-3);
  }
}

TEST(ActorMovement, CorpseNeverMovesThroughTheVirtualSlots) {
  Corpse c;
  c.x = 300;
  c.y = 400;
  c.rotation = 30;
  Actor* asActor = &c;
  const float distances[] = {0, 10, -50, 1e6f};
  for (float d : distances) {
    EXPECT_EQ(asActor->getNewX(d), 300);
    EXPECT_EQ(asActor->getNewY(d), 400);
  }
  c.step(25);
  EXPECT_EQ(c.x, 300);
  // The plain forward point still moves: it is never replaced.
  EXPECT_NEAR(asActor->getForwardX(10), 300 + 10 * std::cos(30 * 3.14159265358979 / 180), 1e-3);
}

TEST(ActorAngles, ShortestTurnAndNormalising) {
  struct Turn {
    float a, b, d;
  };
  const Turn turns[] = {
      {350, 10, 20}, {10, 350, -20}, {0, 180, 180},    {190, 0, 170}, {0, 0, 0},
      {725, -355, 0}, {-90, 90, -180}, {45, 44, -1},    {360, 0, 0},   {180, 0, -180},
  };
  for (const Turn& t : turns) {
    EXPECT_FLOAT_EQ(Actor::angleDistance(t.a, t.b), t.d) << t.a << " -> " << t.b;
  }
  struct Norm {
    float in, out;
  };
  const Norm norms[] = {{360, 0}, {-10, 350}, {725, 5}, {0, 0}, {-720, 0}, {359.5f, 359.5f}};
  for (const Norm& n : norms) EXPECT_FLOAT_EQ(Actor::angleOutOf360(n.in), n.out) << n.in;
  // Far beyond any real heading the answer still comes back, inside the circle.
  const float huge[] = {1e10f, -3e9f, 4e7f};
  for (float h : huge) {
    const float r = Actor::angleOutOf360(h);
    EXPECT_GE(r, 0.0f) << h;
    EXPECT_LT(r, 360.0f) << h;
  }
  Actor a;
  a.setRotation(-450);
  EXPECT_DOUBLE_EQ(a.rotationOutOf360(), 270);
  EXPECT_DOUBLE_EQ(a.getRotation(), -450);
  EXPECT_DOUBLE_EQ(a.rotate(30), -420);
  EXPECT_NEAR(Actor::DegToRad(180), 3.141592654, 1e-6);
}

TEST(ActorAngles, AngleToAndRotateToAPoint) {
  struct Aim {
    float px, py;
    float toward;
    double away;
  };
  // From the actor's corner at (100, 100).
  const Aim aims[] = {
      {200, 100, 0, 180},  {100, 0, 90, 270},     {0, 100, -180, 0},   {100, 200, -90, 90},
      {200, 0, 45, 225},   {100, 100, -180, 0},
  };
  for (const Aim& aim : aims) {
    SCOPED_TRACE(testing::Message() << aim.px << "," << aim.py);
    Actor a;
    a.x = 100;
    a.y = 100;
    a.rotation = 77;
    EXPECT_NEAR(a.angleTo(aim.px, aim.py), aim.toward, 1e-4);
    a.rotateTo(aim.px, aim.py);
    EXPECT_NEAR(a.rotation, aim.away, 1e-4);
    EXPECT_GE(a.rotation, 0.0);
    EXPECT_LT(a.rotation, 360.0);
  }
}

TEST(ActorAngles, RotateWithGoalTurnsOneStepUnlessWithinThreeDegrees) {
  struct Goal {
    double start, step, goal, after;
  };
  const Goal goals[] = {
      {90, 5, 92, 90},    {0, 5, 270, -5},   {0, 5, 90, 5},      {350, 5, 10, 355},
      {10, 5, 350, 5},    {725, 5, 90, 730}, {0, 5, 2.9, 0},     {0, 5, 3, 5},
      {0, 5, -2.9, 0},    {0, 5, -3, -5},    {0, 5, 180, 5},     {-90, 2, 0, -88},
  };
  for (const Goal& g : goals) {
    SCOPED_TRACE(testing::Message() << g.start << " toward " << g.goal);
    Actor a;
    a.rotation = g.start;
    a.rotateWithGoal(g.step, g.goal);
    EXPECT_DOUBLE_EQ(a.rotation, g.after);
  }
  // Left turns are never folded back: the heading grows past 360.
  Actor a;
  a.rotation = 350;
  for (int i = 0; i < 4; ++i) a.rotateWithGoal(5, 90);
  EXPECT_DOUBLE_EQ(a.rotation, 370);
}

// An actor with no health left has fallen.
TEST(ActorHealth, HurtHealsUpToTheMaximumAndHasNoFloor) {
  struct Hurt {
    int health, healthMax, n, after;
  };
  const Hurt cases[] = {
      {145, 150, -10, 150}, {20, 150, 30, -10}, {150, 150, 0, 150}, {10, 5, 0, 5},
      {1, 100, 1, 0},       {INT_MIN + 5, 100, 10, INT_MIN},        {100, 100, INT_MIN, 100},
  };
  for (const Hurt& c : cases) {
    Actor a;
    a.setHealthMax(c.healthMax);
    a.setHealth(c.health);
    a.hurt(c.n);
    EXPECT_EQ(a.getHealth(), c.after) << c.health << " of " << c.healthMax << " hurt " << c.n;
    EXPECT_EQ(a.hasFallen(), c.after < 1) << c.after;
  }
}

TEST(ActorAnimation, WalkCycleAndTemporaryFrame) {
  struct Tick {
    float dt;
    int sprite;
  };
  struct Cycle {
    const char* label;
    int startSprite, numSprites;
    int temporary;  // -1: none
    std::vector<Tick> ticks;
  };
  const Cycle cycles[] = {
      {"player walking", 0, 3, -1, {{0.1f, 1}, {0.1f, 2}, {0.1f, 0}, {0.05f, 0}, {0.05f, 1}}},
      {"a tick up to 0.09 s waits", 0, 3, -1, {{0.0899999f, 0}, {0.001f, 1}}},
      {"long frame advances one frame", 0, 3, -1, {{5.0f, 1}, {0.05f, 1}}},
      {"player firing", 0, 3, 3, {{0.0f, 3}, {0.05f, 3}, {0.05f, 1}, {0.1f, 2}}},
      {"police firing", 29, 3, 32, {{0.05f, 32}, {0.06f, 29}, {0.1f, 30}}},
      // The frame after the temporary one counts on from the start sprite's number, which a
      // definition file may put at the very top of the int range.
      {"firing with the start sprite at the int limit", INT_MAX, 3, 4,
       {{0.1f, INT_MAX}, {0.1f, INT_MAX}}},
  };
  for (const Cycle& c : cycles) {
    SCOPED_TRACE(c.label);
    Actor a;
    a.setAnimation(0, c.numSprites, 0, c.startSprite);
    if (c.temporary >= 0) a.temporaryFrame(c.temporary);
    for (const Tick& t : c.ticks) {
      a.updateTimer(t.dt);
      EXPECT_EQ(a.getSpriteID(), t.sprite) << "after " << t.dt;
    }
  }
  Actor a;
  a.setAnimation(2, 4, 1, 10);
  EXPECT_EQ(a.getSpriteID(), 12);
  EXPECT_EQ(a.getPortrait(), 1);
  a.animTimer = 0.05f;
  a.stopAnimation();
  EXPECT_EQ(a.getSpriteID(), 10);
  EXPECT_EQ(a.animTimer, 0.0f);
}

// The walk cycle's and the bleed's limits are the decimal 0.09 s and 0.65 s. The frame clock's
// times are floats, and the float nearest each limit lies on one side of it: 0.09f is a little
// more than 0.09 (a frame of 90 ms advances the cycle), 0.65f a little less than 0.65.
TEST(ActorAnimation, TimerLimitsAreTheDecimalSeconds) {
  struct Limit {
    const char* label;
    bool corpse;
    std::vector<float> ticks;
    bool passed;  // the walk cycle advanced, or the corpse bled
  };
  const Limit limits[] = {
      {"a 90 ms frame", false, {90 / 1000.0f}, true},
      {"two 45 ms frames", false, {45 / 1000.0f, 45 / 1000.0f}, true},
      {"the float below 0.09", false, {std::nextafter(0.09f, 0.0f)}, false},
      {"five 130 ms frames, 0.65f in all", true, std::vector<float>(5, 130 / 1000.0f), false},
      {"thirteen 50 ms frames, just above 0.65", true, std::vector<float>(13, 50 / 1000.0f), true},
      {"the float above 0.65f", true, {std::nextafter(0.65f, 1.0f)}, true},
  };
  for (const Limit& c : limits) {
    SCOPED_TRACE(c.label);
    if (c.corpse) {
      Corpse corpse;
      for (float dt : c.ticks) corpse.updateTimer(dt);
      EXPECT_EQ(corpse.shouldBleed(), c.passed) << corpse.animTimer;
    } else {
      Actor a;
      a.setAnimation(0, 3, 0, 0);
      for (float dt : c.ticks) a.updateTimer(dt);
      EXPECT_EQ(a.getSpriteID(), c.passed ? 1 : 0);
    }
  }
}

TEST(ActorBoxes, TouchingEdgesCollide) {
  struct Box {
    float bx, by, w, h;
    bool hit;
  };
  // Against the actor's 48 x 48 box at (100, 100).
  const Box boxes[] = {
      {148, 100, 10, 10, true},  {149, 100, 10, 10, false}, {90, 100, 10, 10, true},
      {89.5f, 100, 10, 10, false}, {100, 148, 8, 8, true},  {100, 148.5f, 8, 8, false},
      {100, 92, 8, 8, true},     {100, 91, 8, 8, false},    {120, 120, 1, 1, true},
      {0, 0, 500, 500, true},
  };
  for (const Box& b : boxes) {
    Actor a;
    a.x = 100;
    a.y = 100;
    EXPECT_EQ(a.collides(b.bx, b.by, b.w, b.h), b.hit) << b.bx << "," << b.by;
    Actor other;
    other.x = b.bx;
    other.y = b.by;
    EXPECT_EQ(a.collides(&other), !(b.bx > 148 || b.by > 148 || b.bx < 52 || b.by < 52))
        << b.bx << "," << b.by;
  }
}

TEST(ActorBoxes, DistanceFromTheCorner) {
  Actor a;
  a.x = 10;
  a.y = 20;
  EXPECT_FLOAT_EQ(a.distance(13, 24), 5);
  EXPECT_FLOAT_EQ(a.distance(10, 20), 0);
  EXPECT_FLOAT_EQ(Actor::distance(-3, 0, 0, -4), 5);
}

// --- Line of sight ---

class ActorSight : public testing::Test {
 protected:
  void SetUp() override { clearMap(); }
  void clearMap() { std::memset(map.get(), 0, sizeof(Map)); }
  // The actor stands inside tile (10, 10); [dx], [dy] are tile offsets from it.
  bool seesTile(int dx, int dy) {
    Actor a;
    a.x = 10 * 48 + 5;
    a.y = 10 * 48 + 30;
    return a.canSee((10 + dx) * 48 + 20.0f, (10 + dy) * 48 + 20.0f, map.get());
  }
  void block(int dx, int dy) { map->setTileAt(10 + dx, 10 + dy, 43); }
  std::unique_ptr<Map> map = std::make_unique<Map>();
};

struct SightCase {
  const char* label;
  int dx, dy;              // the point's tile, from the actor's
  int blockDx, blockDy;    // a tile of type 43
  bool visible;
};

const SightCase kSightCases[] = {
    // Shallow octants: both end tiles and the tiles between on the line are tested.
    {"right, slightly down: on the line", 4, 2, 2, 1, false},
    {"right, slightly down: mirrored", 4, 2, 2, -1, true},
    {"right, slightly up: on the line", 4, -2, 2, -1, false},
    {"right, slightly up: mirrored", 4, -2, 2, 1, true},
    {"left, slightly down: on the line", -4, 2, -2, 1, false},
    {"left, slightly down: mirrored", -4, 2, -2, -1, true},
    {"left, slightly up: on the line", -4, -2, -2, -1, false},
    {"left, slightly up: mirrored", -4, -2, -2, 1, true},
    {"shallow: the point's own tile", 4, 2, 4, 2, false},
    {"shallow: the actor's own tile", 4, 2, 0, 0, false},
    // Steep octants: diagonal first, then straight along the end column, end tile untested.
    {"down, slightly right: diagonal part", 2, 4, 1, 1, false},
    {"down, slightly right: mirrored", 2, 4, -1, 1, true},
    {"down, slightly right: straight part", 2, 4, 2, 3, false},
    {"down, slightly right: end tile", 2, 4, 2, 4, true},
    {"up, slightly right: diagonal part", 2, -4, 1, -1, false},
    {"up, slightly right: mirrored", 2, -4, -1, -1, true},
    {"down, slightly left: diagonal part", -2, 4, -1, 3, false},
    {"down, slightly left: mirrored", -2, 4, 1, 3, true},
    {"up, slightly left: diagonal part", -2, -4, -1, -3, false},
    {"up, slightly left: mirrored", -2, -4, 1, -3, true},
    {"up, slightly left: the actor's tile is the untested end", -2, -4, 0, 0, true},
    // The straight lines and the diagonals between the octants.
    {"straight right", 5, 0, 3, 0, false},
    {"straight left", -5, 0, -3, 0, false},
    {"straight down", 0, 5, 0, 3, false},
    {"straight up", 0, -5, 0, -3, false},
    {"straight up, beside the line", 0, -5, 1, -3, true},
    {"diagonal down right", 3, 3, 2, 2, false},
    {"diagonal up left", -3, -3, -2, -2, false},
    {"diagonal up right", 3, -3, 2, -2, false},
    {"diagonal up right, mirrored", 3, -3, 2, 2, true},
    // Range: at most 16 tiles are tested.
    {"15 tiles right, open", 15, 0, 0, 30, true},
    {"16 tiles right, open", 16, 0, 0, 30, false},
    {"16 tiles down, open: the end tile is not tested", 0, 16, 30, 0, true},
    {"17 tiles down, open", 0, 17, 30, 0, false},
    {"same tile", 0, 0, 5, 5, true},
    {"same tile, blocked", 0, 0, 0, 0, false},
};

TEST_F(ActorSight, LinesAcrossBlockingTilesInEveryOctant) {
  for (const SightCase& c : kSightCases) {
    SCOPED_TRACE(c.label);
    clearMap();
    block(c.blockDx, c.blockDy);
    EXPECT_EQ(seesTile(c.dx, c.dy), c.visible);
  }
}

TEST_F(ActorSight, TilesThatLetBulletsPassLetSightPass) {
  map->setTileAt(12, 10, 22);  // blocks walking only
  EXPECT_TRUE(seesTile(4, 0));
  map->setTileAt(12, 10, 1);
  EXPECT_FALSE(seesTile(4, 0));
}

TEST_F(ActorSight, OutsideTheMapBlocksAndNegativeCoordinatesTruncateTowardZero) {
  Actor a;
  a.x = 5;
  a.y = 5;
  EXPECT_TRUE(a.canSee(-20, 10, map.get()));    // column -20/48 truncates to 0
  EXPECT_FALSE(a.canSee(-100, 10, map.get()));  // column -2 lies outside the map
  EXPECT_FALSE(a.canSee(3900, 10, map.get()));
  EXPECT_FALSE(a.canSee(std::nanf(""), 10, map.get()));
  EXPECT_FALSE(a.canSee(1e30f, 1e30f, map.get()));
}

// --- Life cycle ---

TEST(ActorLife, ConstructorValues) {
  Actor a;
  EXPECT_EQ(a.x, 45);
  EXPECT_EQ(a.y, 45);
  EXPECT_EQ(a.team, 0);
  EXPECT_EQ(a.getHealth(), 1);
  EXPECT_EQ(a.getHealthMax(), 1);
  EXPECT_EQ(a.getLevel(), 1);
  EXPECT_EQ(a.numSprites, 3);
  EXPECT_EQ(a.getSpriteID(), 0);
  EXPECT_EQ(a.getGun(), nullptr);
  EXPECT_FALSE(a.isCop());
  EXPECT_EQ(a.changeMood(2, 50), 0);
  EXPECT_EQ(a.getMood(2), 0);

  Corpse c;
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.team, -1);
  EXPECT_TRUE(c.isActive());
  EXPECT_EQ(c.numSprites, 1);
  EXPECT_EQ(c.getSpriteID(), 17);
  c.setFrame(33);
  EXPECT_EQ(c.getSpriteID(), 33);
}

TEST(ActorLife, DeletingAnArmedActorDeletesItsGun) {
  Actor* a = new Actor;
  a->setGun(new Pistol);
  CaptureStdout();
  delete a;  // the sanitizer build reports the gun if it leaks
  EXPECT_EQ(GetCapturedStdout(), "Actor: Actor still has gun on deletion, taking care of it\n");
  CaptureStdout();
  delete new Actor;
  EXPECT_EQ(GetCapturedStdout(), "");
}

TEST(ActorLife, CorpseIgnoresGunsAndTemporaryFramesAndBleedsWhileActive) {
  Corpse c;
  Pistol p;
  c.setGun(&p);
  EXPECT_EQ(c.getGun(), nullptr);
  EXPECT_EQ(c.gun, nullptr);
  c.temporaryFrame(3);
  EXPECT_EQ(c.getSpriteID(), 17);

  c.updateTimer(0.6f);
  EXPECT_FALSE(c.shouldBleed());
  EXPECT_EQ(c.getSpriteID(), 17);  // no animation, only the bleed timer
  c.updateTimer(0.1f);
  EXPECT_TRUE(c.shouldBleed());
  EXPECT_FALSE(c.shouldBleed());  // the timer restarted

  c.setActive(false);
  c.updateTimer(2.0f);
  EXPECT_FALSE(c.shouldBleed());
  c.setActive(true);
  EXPECT_TRUE(c.shouldBleed());  // bleeds at once on becoming active again
}

}  // namespace
