// NPCs and police: construction, moods, states and their movement, arrival, the officer's
// anger, reload, field of view and firing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <typeinfo>

#include "world/AIActor.h"
#include "world/Bullet.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

// Factor that turns degrees into radians; the expected positions below pass headings through it
// into std::cos and std::sin.
constexpr double kDeg = 3.141592654 / 180.0;
constexpr int kWall = 1;  // a tile type that stops bullets and sight

// Zeroes the whole Map so that every tile is type 0, which the sight and shooting tests treat as
// open ground; a test then sets single tiles to kWall, indexing tiles[row][column] with row = y /
// 48 and column = x / 48.
struct OpenMap {
  OpenMap() { std::memset(&map, 0, sizeof map); }
  Map map;
};

TEST(AIActorTest, ConstructedCivilianHasItsDefaults) {
  AIActor a;
  EXPECT_EQ(a.team, 1);
  EXPECT_EQ(a.getState(), STATE_IDLE);
  EXPECT_EQ(a.runAwayAngle, -15.0);
  EXPECT_EQ(a.getDialogue(), "Go away, I am hungry.");
  EXPECT_EQ(a.script, "");
  EXPECT_EQ(a.getTargetX(), 0.0f);
  EXPECT_EQ(a.getTargetY(), 0.0f);
  EXPECT_EQ(a.getAttentionRange(), 1000.0f);
  EXPECT_EQ(a.directionTimer, 0.0f);
  EXPECT_FALSE(a.hasScript());
  EXPECT_FALSE(a.isCop());
  for (int t = 0; t < 4; ++t) EXPECT_EQ(a.getMood(t), 0);
  EXPECT_EQ(a.x, 45.0f);  // the actor's own defaults stay
  EXPECT_EQ(a.getGun(), nullptr);
}

TEST(AIActorTest, ConstructedOfficerHasItsDefaultsAndAFullPistol) {
  CopActor c;
  EXPECT_EQ(c.team, 2);
  EXPECT_TRUE(c.isCop());
  EXPECT_EQ(c.getDialogue(), "Go about your business, citizen.");
  EXPECT_EQ(c.runAwayAngle, -17.0);
  EXPECT_EQ(c.getState(), STATE_IDLE);
  EXPECT_EQ(c.getAttentionRange(), 1000.0f);
  EXPECT_EQ(c.currentFrame, 0);
  EXPECT_EQ(c.numSprites, 3);
  EXPECT_EQ(c.portrait, 2);
  EXPECT_EQ(c.startSprite, 29);
  EXPECT_EQ(c.getMood(0), -10);
  for (int t = 1; t < 4; ++t) EXPECT_EQ(c.getMood(t), 0);
  ASSERT_NE(c.getGun(), nullptr);
  // typeid on the dereferenced gun compares dynamic types, so this passes only if the officer's
  // gun is exactly a Pistol and not some type derived from it.
  EXPECT_TRUE(typeid(*c.getGun()) == typeid(Pistol));
  EXPECT_EQ(c.getGun()->getInClip(), 17);
  EXPECT_EQ(c.getGun()->getReserve(), 50);
  EXPECT_FALSE(c.survivalMode);
  EXPECT_EQ(c.angerTimer, 0.0f);
  EXPECT_EQ(c.cachedMap, nullptr);
}

// changeMood adds to the stored mood and returns the new value, for example -3 and then -1 gives
// -4. For a team outside 0 to 3 it stores nothing and returns 0, and getMood also returns 0 for
// such a team.
TEST(AIActorTest, MoodsExistOnlyForTeamsZeroToThree) {
  AIActor a;
  EXPECT_EQ(a.changeMood(0, -3), -3);
  EXPECT_EQ(a.changeMood(0, -1), -4);
  EXPECT_EQ(a.changeMood(3, 5), 5);
  EXPECT_EQ(a.changeMood(-1, -3), 0);
  EXPECT_EQ(a.changeMood(4, 7), 0);
  EXPECT_EQ(a.getMood(0), -4);
  EXPECT_EQ(a.getMood(3), 5);
  EXPECT_EQ(a.getMood(-1), 0);
  EXPECT_EQ(a.getMood(4), 0);
  EXPECT_EQ(a.getMood(1), 0);
}

// The talk refusal: a mood below 0 toward the asker's team, fleeing or busy. An officer refuses
// the player from the start; a civilian talks to anybody until a mood drops.
TEST(AIActorTest, RefusesToTalkBelowMoodZeroOrWhileFleeingOrBusy) {
  struct Refusal {
    int mood;
    ActorState state;
    bool refuses;
  };
  const Refusal cases[] = {
      {0, STATE_IDLE, false},    {-1, STATE_IDLE, true},    {5, STATE_FLEEING, true},
      {0, STATE_BUSY, true},     {0, STATE_WALKING, false}, {0, STATE_HOSTILE, false},
      {0, STATE_HOLDING, false}, {-1, STATE_WALKING, true},
  };
  // Each case starts from a fresh civilian and sets a mood only toward team 2. Team 1 therefore
  // stays at mood 0, and its refusal depends on the state alone.
  for (const Refusal& c : cases) {
    AIActor a;
    a.changeMood(2, c.mood);
    a.state = c.state;
    EXPECT_EQ(a.refusesToTalk(2), c.refuses) << c.mood << " in state " << c.state;
    EXPECT_EQ(a.refusesToTalk(1), c.state == STATE_FLEEING || c.state == STATE_BUSY);
  }
  CopActor cop;
  EXPECT_TRUE(cop.refusesToTalk(Actor::kPlayerTeam));
  EXPECT_FALSE(cop.refusesToTalk(1));
  EXPECT_FALSE(AIActor().refusesToTalk(Actor::kPlayerTeam));
  EXPECT_EQ(Actor().team, Actor::kPlayerTeam);
}

// One movement query: an NPC at (100, 100) with heading 45, over 0.1 s.
struct MoveCase {
  const char* name;
  ActorState state;
  float targetX, targetY;
  double moveHeading;  // the heading it moves along; NaN: it stands
};

// Each moving case covers 25.5 pixels in 0.1 s, which is 255 pixels a second. For "fleeing from
// below", the target (100, 500) lies at -90 degrees because y grows downward; facing away gives
// 90, and runAwayAngle -15 then gives 75.
const MoveCase MOVES[] = {
    {"idle", STATE_IDLE, 300, 100, NAN},
    {"holding", STATE_HOLDING, 300, 100, NAN},
    {"walking right", STATE_WALKING, 300, 100, 0},
    {"walking up", STATE_WALKING, 100, -300, 90},
    {"hostile left", STATE_HOSTILE, -300, 100, 180},
    {"busy", STATE_BUSY, 300, 100, 0},
    // Fleeing faces away from the point, turned by runAwayAngle (-15).
    {"fleeing from the left", STATE_FLEEING, -300, 100, -15},
    {"fleeing from below", STATE_FLEEING, 100, 500, 75},
};

// getNewX and getNewY only compute a position. The rotation check shows they move along the
// direction toward or away from the target, not along the actor's heading, and that they leave
// rotation at 45.
TEST(AIActorTest, EachStateMovesOrStandsWithoutTurning) {
  for (const MoveCase& c : MOVES) {
    SCOPED_TRACE(c.name);
    AIActor a;
    a.x = 100;
    a.y = 100;
    a.rotation = 45;
    a.targetX = c.targetX;
    a.targetY = c.targetY;
    a.setState(c.state);
    float nx = a.getNewX(0.1f);
    float ny = a.getNewY(0.1f);
    if (std::isnan(c.moveHeading)) {
      EXPECT_EQ(nx, 100.0f);
      EXPECT_EQ(ny, 100.0f);
    } else {
      // The y offset is subtracted because screen y grows downward while a heading of 90 points
      // up.
      EXPECT_NEAR(nx, 100 + std::cos(c.moveHeading * kDeg) * 25.5, 1e-3);
      EXPECT_NEAR(ny, 100 - std::sin(c.moveHeading * kDeg) * 25.5, 1e-3);
    }
    EXPECT_EQ(a.rotation, 45.0);
  }
}

TEST(AIActorTest, OrdersSetStateAndTarget) {
  AIActor a;
  a.walkTo(10, 20);
  EXPECT_EQ(a.getState(), STATE_WALKING);
  EXPECT_EQ(a.getTargetX(), 10.0f);
  EXPECT_EQ(a.getTargetY(), 20.0f);
  a.alertHostile(30, 40);
  EXPECT_EQ(a.getState(), STATE_FLEEING);
  EXPECT_EQ(a.getTargetX(), 30.0f);
  a.walkTo(0, 0);
  // A civilian treats becomeAngry like alertHostile: it flees from the point instead of turning
  // hostile.
  a.becomeAngry(50, 60);  // a civilian flees
  EXPECT_EQ(a.getState(), STATE_FLEEING);
  EXPECT_EQ(a.getTargetY(), 60.0f);
}

// The actor's corner against its target: whole pixels, at most 10 on each axis.
struct ArrivalCase {
  float dx, dy;
  bool arrived;
};

// Each axis offset is truncated to whole pixels before the limit of 10 is checked, so 10.9 arrives
// and 11 does not. The 3.0e9 case ensures that an offset too large for an int does not count as
// arriving.
const ArrivalCase ARRIVALS[] = {
    {0, 0, true},       {10, 10, true},    {10.9f, 0, true},  {-10.9f, 10.9f, true},
    {11, 0, false},     {0, -11, false},   {10.9f, 11.5f, false},
    {3.0e9f, 0, false},  // a target from a file far beyond the int range
};

TEST(AIActorTest, ReachedDestinationTruncatesEachAxis) {
  for (const ArrivalCase& c : ARRIVALS) {
    AIActor a;
    a.x = 500;
    a.y = 500;
    a.targetX = 500 + c.dx;
    a.targetY = 500 + c.dy;
    EXPECT_EQ(a.reachedDestination(), c.arrived) << c.dx << "," << c.dy;
  }
}

TEST(AIActorTest, DirectionTimerFiresEveryEighthOfASecond) {
  AIActor a;
  a.update(0.124f);
  EXPECT_FALSE(a.readyToChangeDirection());
  a.update(0.001f);
  EXPECT_TRUE(a.readyToChangeDirection());
  EXPECT_EQ(a.directionTimer, 0.0f);
  EXPECT_FALSE(a.readyToChangeDirection());
  a.update(0.5f);
  EXPECT_TRUE(a.readyToChangeDirection());
}

// headToRandomLocation draws three numbers from rand() in this order: a column modulo 80, a row
// modulo 80, and an angle modulo 100 minus 50. Reseeding with 7 makes the actor draw the same
// three numbers the test drew.
TEST(AIActorTest, RandomLocationIsATileCornerAndAngleWithinFifty) {
  std::srand(7);
  const int column = std::rand() % 80, row = std::rand() % 80, angle = std::rand() % 100 - 50;
  std::srand(7);
  AIActor a;
  a.headToRandomLocation();
  EXPECT_EQ(a.getTargetX(), column * 48.0f);
  EXPECT_EQ(a.getTargetY(), row * 48.0f);
  EXPECT_EQ(a.runAwayAngle, angle);
}

// A shot needs four things: a gun, a gun that is ready (a new pistol needs 0.35 s), a target
// within range (700 pixels, counting 700 itself) and a clear line. The wall at row 10, column 12
// covers x 576 to 623 on y 480, which lies between the actor and x 700.
TEST(AIActorTest, CanShootAtNeedsAReadyGunInRangeAndInSight) {
  OpenMap open;
  AIActor a;
  a.x = 480;
  a.y = 480;
  EXPECT_FALSE(a.canShootAt(600, 480, &open.map));  // no gun
  a.setGun(new Pistol());
  EXPECT_FALSE(a.canShootAt(600, 480, &open.map));  // not ready before 0.35 s
  a.getGun()->update(0.35f);
  EXPECT_TRUE(a.canShootAt(600, 480, &open.map));
  EXPECT_TRUE(a.canShootAt(480 + 700, 480, &open.map));
  EXPECT_FALSE(a.canShootAt(480 + 701, 480, &open.map));  // beyond the pistol's range
  open.map.tiles[10][12] = kWall;
  EXPECT_FALSE(a.canShootAt(700, 480, &open.map));
}

// --- Police ---

struct AlertCase {
  float distance;
  ActorState state;
  bool takesTarget;
};

// The distance limit is strict, so 299.9 turns the officer hostile while 300 only makes it hold. A
// holding officer keeps its old target and leaves its anger timer as it was.
const AlertCase ALERTS[] = {
    {0, STATE_HOSTILE, true},
    {299, STATE_HOSTILE, true},
    {299.9f, STATE_HOSTILE, true},
    {300, STATE_HOLDING, false},
    {1000, STATE_HOLDING, false},
};

TEST(CopActorTest, AlarmNearerThan300MakesHostileElseHolds) {
  for (const AlertCase& c : ALERTS) {
    SCOPED_TRACE(c.distance);
    CopActor cop;
    cop.x = 1000;
    cop.y = 1000;
    cop.targetX = 1;
    cop.targetY = 2;
    cop.angerTimer = 0.5f;
    cop.alertHostile(1000 + c.distance, 1000);
    EXPECT_EQ(cop.getState(), c.state);
    EXPECT_EQ(cop.getTargetX(), c.takesTarget ? 1000 + c.distance : 1.0f);
    EXPECT_EQ(cop.getTargetY(), c.takesTarget ? 1000.0f : 2.0f);
    EXPECT_EQ(cop.angerTimer, c.takesTarget ? 0.0f : 0.5f);
  }
}

// Unlike alertHostile, becomeAngry ignores distance. It always takes the point and restarts the
// anger timer.
TEST(CopActorTest, BecomeAngryIsHostileAtAnyDistance) {
  CopActor cop;
  cop.angerTimer = 0.7f;
  cop.becomeAngry(5000, 6000);
  EXPECT_EQ(cop.getState(), STATE_HOSTILE);
  EXPECT_EQ(cop.getTargetX(), 5000.0f);
  EXPECT_EQ(cop.getTargetY(), 6000.0f);
  EXPECT_EQ(cop.angerTimer, 0.0f);
}

// Hostility ends once the timer reaches one second of updates: 0.5 + 0.49 stays hostile, and the
// further 0.01 makes the officer hold and resets the timer to 0.
TEST(CopActorTest, AngerLastsOneSecondOutsideSurvival) {
  CopActor cop;
  cop.becomeAngry(10, 10);
  cop.update(0.5f);
  cop.update(0.49f);
  EXPECT_EQ(cop.getState(), STATE_HOSTILE);
  cop.update(0.01f);
  EXPECT_EQ(cop.getState(), STATE_HOLDING);
  EXPECT_EQ(cop.angerTimer, 0.0f);

  // Made hostile again in between, it holds a second after that.
  cop.becomeAngry(10, 10);
  cop.update(0.6f);
  // becomeAngry restarts the timer, so the officer has had only 0.6 s since the restart and not
  // 1.2 s.
  cop.becomeAngry(10, 10);
  cop.update(0.6f);
  EXPECT_EQ(cop.getState(), STATE_HOSTILE);

  // The timer runs in every state: a walker holds too.
  CopActor walker;
  walker.walkTo(100, 100);
  walker.update(1.0f);
  EXPECT_EQ(walker.getState(), STATE_HOLDING);
}

// In survival mode the anger timer never ends hostility; here five seconds of updates leave the
// officer hostile.
TEST(CopActorTest, SurvivalOfficerStaysHostile) {
  CopActor cop;
  cop.setSurvivalMode(true);
  cop.becomeAngry(10, 10);
  for (int i = 0; i < 10; ++i) cop.update(0.5f);
  EXPECT_EQ(cop.getState(), STATE_HOSTILE);
}

// update refills an empty clip from the reserve, 17 rounds, leaving 50 - 17 = 33. The same 0.2 s
// also passes the 0.125 s direction limit.
TEST(CopActorTest, UpdateReloadsAnEmptyClipAndCountsTheDirectionTimer) {
  CopActor cop;
  cop.getGun()->setInClip(0);
  cop.update(0.2f);
  EXPECT_EQ(cop.getGun()->getInClip(), 17);
  EXPECT_EQ(cop.getGun()->getReserve(), 33);
  EXPECT_TRUE(cop.readyToChangeDirection());

  cop.getGun()->setInClip(5);
  cop.update(0.01f);
  EXPECT_EQ(cop.getGun()->getInClip(), 5);  // only an empty clip is reloaded

  delete cop.getGun();
  cop.setGun(nullptr);
  cop.update(0.01f);  // no gun, no reload
  EXPECT_EQ(cop.getGun(), nullptr);
}

// A point seen from an officer at (1000, 1000) facing heading 0.
struct SightCase {
  const char* name;
  double angle;  // degrees from the heading
  float distance;
  bool wall;
  bool seen;
};

const SightCase SIGHTS[] = {
    {"ahead", 0, 300, false, true},
    {"24 degrees left at 499", 24, 499, false, true},
    {"24 degrees right at 499", -24, 499, false, true},
    {"26 degrees left", 26, 300, false, false},
    {"behind", 180, 300, false, false},
    {"at 500", 0, 500, false, true},
    {"at 501", 0, 501, false, false},
    {"behind a wall", 0, 300, true, false},
};

TEST(CopActorTest, FieldOfViewIs500PixelsAnd25DegreesWithAClearLine) {
  for (const SightCase& c : SIGHTS) {
    SCOPED_TRACE(c.name);
    OpenMap open;
    if (c.wall) open.map.tiles[1000 / 48][1150 / 48] = kWall;
    CopActor cop;
    cop.x = 1000;
    cop.y = 1000;
    cop.rotation = 0;
    float px = 1000 + static_cast<float>(std::cos(c.angle * kDeg) * c.distance);
    float py = 1000 - static_cast<float>(std::sin(c.angle * kDeg) * c.distance);
    // A point straight ahead is placed exactly, so 500 and 501 test the distance limit without
    // rounding from cos and sin.
    if (c.angle == 0) {
      px = 1000 + c.distance;
      py = 1000;
    }
    EXPECT_EQ(cop.canSeeHostile(px, py, &open.map), c.seen);
  }
}

// A point exactly 25 degrees off the heading is outside the view, while 24 degrees is inside.
TEST(CopActorTest, FieldOfViewEdgeIsStrict) {
  OpenMap open;
  CopActor cop;
  cop.x = 1000;
  cop.y = 1000;
  const float px = 1300, py = 700;  // about 45 degrees up and to the right
  const float toPoint = Actor::angleOutOf360(cop.angleTo(px, py));
  ASSERT_GT(toPoint, 32.0f);
  ASSERT_LT(toPoint, 64.0f);  // here both subtractions below are exact
  cop.rotation = toPoint - 24.0f;
  EXPECT_TRUE(cop.canSeeHostile(px, py, &open.map));
  cop.rotation = toPoint - 25.0f;
  EXPECT_FALSE(cop.canSeeHostile(px, py, &open.map));
  cop.rotation = toPoint + 25.0f;
  EXPECT_FALSE(cop.canSeeHostile(px, py, &open.map));
}

// fireAt appends newly allocated bullets to the fixture's list, so TearDown deletes them. SetUp
// places the officer at (1000, 1000) facing heading 0, so pointX and pointY give a target relative
// to that heading.
class FireTest : public testing::Test {
 protected:
  void SetUp() override {
    cop.x = 1000;
    cop.y = 1000;
    cop.rotation = 0;
  }
  void TearDown() override {
    for (Bullet* b : bullets) delete b;
  }
  // A point [angle] degrees off heading 0, 300 pixels away.
  static float pointX(double angle) { return 1000 + float(std::cos(angle * kDeg) * 300); }
  static float pointY(double angle) { return 1000 - float(std::sin(angle * kDeg) * 300); }

  CopActor cop;
  std::list<Bullet*> bullets;
};

// A target more than the no-turn angle away makes the officer turn at 195 degrees a second, here
// 1.95 in 0.01 s, and the bullet then follows the new heading. The bullet starts 25 pixels ahead.
// Sprite 32 is the temporary firing frame, three past the start sprite 29.
TEST_F(FireTest, TurnsTowardAPoint20DegreesOffAndFiresAlongTheNewHeading) {
  cop.getGun()->update(1.0f);
  EXPECT_EQ(cop.fireAt(pointX(20), pointY(20), bullets, 0.01f), 1);
  EXPECT_NEAR(cop.rotation, 1.95, 1e-6);
  ASSERT_EQ(bullets.size(), 1u);
  Bullet* b = bullets.front();
  EXPECT_FLOAT_EQ(b->x, cop.getForwardX(25));
  EXPECT_FLOAT_EQ(b->y, cop.getForwardY(25));
  EXPECT_EQ(b->team, 2);
  EXPECT_GE(b->angle, cop.rotation - 2);  // the pistol's spread: -2 to +1 degrees
  EXPECT_LE(b->angle, cop.rotation + 1);
  EXPECT_EQ(cop.getSpriteID(), 32);
  EXPECT_EQ(cop.getGun()->getInClip(), 17);  // the caller takes the cartridge

  cop.rotation = 0;
  cop.fireAt(pointX(-20), pointY(-20), bullets, 0.01f);
  EXPECT_NEAR(cop.rotation, -1.95, 1e-6);
}

// A target 10 degrees off leaves the heading unchanged, while one 11.5 degrees off starts a turn.
// The gun is updated again before the second shot so that it is ready.
TEST_F(FireTest, TenDegreesOffNeedsNoTurn) {
  cop.getGun()->update(1.0f);
  EXPECT_EQ(cop.fireAt(pointX(10), pointY(10), bullets, 0.01f), 1);
  EXPECT_EQ(cop.rotation, 0.0);
  cop.getGun()->update(1.0f);
  cop.fireAt(pointX(11.5), pointY(11.5), bullets, 0.01f);
  EXPECT_NEAR(cop.rotation, 1.95, 1e-6);
}

// The turn happens even when no bullet is made: 19.5 degrees in 0.1 s, the same 195 degrees a
// second. Without a gun the officer still turns and reaches 39 degrees.
TEST_F(FireTest, GunNotReadyOrMissingTurnsButMakesNoBullet) {
  EXPECT_EQ(cop.fireAt(pointX(90), pointY(90), bullets, 0.1f), 0);  // fresh pistol: not ready
  EXPECT_NEAR(cop.rotation, 19.5, 1e-6);
  EXPECT_TRUE(bullets.empty());
  EXPECT_NE(cop.getSpriteID(), 32);

  delete cop.getGun();
  cop.setGun(nullptr);
  EXPECT_EQ(cop.fireAt(pointX(90), pointY(90), bullets, 0.1f), 0);
  EXPECT_NEAR(cop.rotation, 39.0, 1e-6);
}

// The loop plays the caller's part by taking one cartridge per shot. The update then reloads the
// empty clip from the reserve, so the 17 rounds in the clip plus the 50 in reserve give 67 shots
// before both run out.
TEST_F(FireTest, PistolFires67ShotsInAll) {
  int shots = 0;
  for (int frame = 0; frame < 500; ++frame) {
    cop.getGun()->update(1.0f);
    if (cop.fireAt(1300, 1000, bullets, 0.01f) > 0) {
      ++shots;
      cop.getGun()->setInClip(cop.getGun()->getInClip() - 1);
    }
    cop.update(0.01f);
  }
  EXPECT_EQ(shots, 67);
}

// asAIActor returns the same pointer for a civilian and for an officer, and returns null for a
// plain Actor and for null.
TEST(AIActorKindTest, AsAIActorTellsNPCsFromPlainActors) {
  std::unique_ptr<Actor> plain(new Actor());
  std::unique_ptr<Actor> civilian(new AIActor());
  std::unique_ptr<Actor> officer(new CopActor());
  EXPECT_EQ(asAIActor(plain.get()), nullptr);
  EXPECT_EQ(asAIActor(civilian.get()), civilian.get());
  EXPECT_EQ(asAIActor(officer.get()), officer.get());
  EXPECT_EQ(asAIActor(nullptr), nullptr);
}

}  // namespace
