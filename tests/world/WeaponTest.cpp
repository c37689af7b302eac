// Weapons and power-ups: each kind's defaults, the refresh wait, firing with its random
// damage and spread, running dry, reloading and the pickup box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "world/Bullet.h"
#include "world/Weapon.h"

namespace {

struct Kind {
  // make returns a new weapon of the row's class, which the test then owns.
  const char* name;
  std::function<Weapon*()> make;
  int rotationDraws;  // rand() calls the constructors make, one per constructor in the chain
  int graphic, fireSound, range, minDamage, maxDamage;
  float refreshTime;
  int clipSize, inClip, inReserve, type, numProjectiles, spread, bulletGraphic;
  bool powerup;
};

// Powerups have no range, a damage of exactly 1, a clip of 1 with none loaded, and no projectiles.
// The HealthPill's constructors make one more draw than the others.
const Kind kKinds[] = {
    // name            make                                    draws gfx snd range  min   max  refresh clip in resv type proj spr bgfx pwr
    {"Pistol",        [] { return new Pistol; },        2,  35,  7,  700,  20,  110, 0.35f, 17, 17,  60,  4, 1,  2,  9, false},
    {"Revolver",      [] { return new Revolver; },      2,  16,  1, 1300, 200, 1800, 0.6f,   6,  6,  60,  0, 1,  0,  9, false},
    {"Shotgun",       [] { return new Shotgun; },       2,  14,  2,  150,  20,   60, 0.95f,  8,  8, 100,  2, 8, 10,  9, false},
    {"SubMachineGun", [] { return new SubMachineGun; }, 2,  15,  0,  600,   2,   40, 0.12f, 30, 30, 400,  0, 2,  5,  9, false},
    {"MicroAR",       [] { return new MicroAR; },       2,  22,  3,  650,  10,  120, 0.1f,  15, 15, 350,  0, 3, 10,  9, false},
    {"Nailgun",       [] { return new Nailgun; },       2,  28,  9,  350,  20,   35, 0.3f,  16, 16,  80,  2, 1,  5, 27, false},
    {"DrugPill",      [] { return new DrugPill; },      2,  26,  2,    0,   1,    1, 0.95f,  1,  0,   0, 17, 0,  0,  9, true},
    {"HealthPill",    [] { return new HealthPill; },    3,  34,  2,    0,   1,    1, 0.95f,  1,  0,   0, 18, 0,  0,  9, true},
};

TEST(WeaponDefaults, EachKindHasItsValues) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    // The lying rotation is the last constructor's draw; count the draws by what follows.
    std::srand(41);
    // Records the first four draws from seed 41, then reseeds so the constructors make the same
    // draws. For the Pistol, two draws mean its rotation is draws[1] % 360 and the next call after
    // construction returns draws[2].
    int draws[4];
    for (int& d : draws) d = std::rand();
    std::srand(41);
    std::unique_ptr<Weapon> w(k.make());
    EXPECT_EQ(std::rand(), draws[k.rotationDraws]);
    EXPECT_EQ(w->rotation, draws[k.rotationDraws - 1] % 360);

    EXPECT_EQ(w->graphic, k.graphic);
    EXPECT_EQ(w->fireSound, k.fireSound);
    EXPECT_EQ(w->getRange(), k.range);
    EXPECT_EQ(w->minDamage, k.minDamage);
    EXPECT_EQ(w->maxDamage, k.maxDamage);
    EXPECT_FLOAT_EQ(w->refreshTime, k.refreshTime);
    EXPECT_EQ(w->getClipSize(), k.clipSize);
    EXPECT_EQ(w->getInClip(), k.inClip);
    EXPECT_EQ(w->getReserve(), k.inReserve);
    EXPECT_EQ(w->getType(), k.type);
    EXPECT_EQ(w->getNumProjectiles(), k.numProjectiles);
    EXPECT_EQ(w->spread, k.spread);
    EXPECT_EQ(w->getBulletGraphic(), k.bulletGraphic);
    EXPECT_EQ(w->isPowerup(), k.powerup);
    // Every kind here starts at speed 450 with a zero refresh timer. It is dry exactly when its
    // clip starts empty, which in this table is true only of the two pills.
    EXPECT_EQ(w->speed, 450.0f);
    EXPECT_EQ(w->refreshTimer, 0.0f);
    EXPECT_EQ(w->isDry(), k.inClip == 0);
  }
}

TEST(WeaponDefaults, BaseWeapon) {
  std::srand(8);
  const int first = std::rand();
  std::srand(8);
  Weapon w;
  // The base constructor makes one draw, so its rotation is the first draw % 360.
  EXPECT_EQ(w.rotation, first % 360);
  EXPECT_EQ(w.fireSound, 0);
  EXPECT_EQ(w.getRange(), 0);
  EXPECT_EQ(w.maxDamage, 1);
  EXPECT_EQ(w.minDamage, 0);
  EXPECT_EQ(w.getNumProjectiles(), 1);
  EXPECT_FALSE(w.isPowerup());
  EXPECT_EQ(w.speed, 450.0f);
  EXPECT_EQ(w.refreshTime, 0.0f);
  EXPECT_EQ(w.getClipSize(), 0);
  EXPECT_EQ(w.getBulletGraphic(), 9);
  EXPECT_EQ(w.getType(), 0);
  // With an empty clip the base weapon cannot fire.
  EXPECT_FALSE(w.canFire());
}

TEST(WeaponFiring, CanFireNeedsTheRefreshTimeAndACartridge) {
  struct Ready {
    float refreshTime, refreshTimer;
    int inClip;
    bool canFire;
  };
  // The timer must reach the refresh time, and equal values count (0.35 of 0.35); the clip must
  // also hold at least one round. A clip of 0 or -1 blocks firing however long the wait has been.
  const Ready cases[] = {
      {0.35f, 0.35f, 1, true}, {0.35f, 0.34f, 17, false}, {0.35f, 9.0f, 0, false},
      {0.0f, 0.0f, 1, true},   {0.35f, 9.0f, -1, false},  {0.6f, 0.7f, 6, true},
  };
  for (const Ready& c : cases) {
    Weapon w;
    w.refreshTime = c.refreshTime;
    w.refreshTimer = c.refreshTimer;
    w.setInClip(c.inClip);
    EXPECT_EQ(w.canFire(), c.canFire) << c.refreshTimer << " of " << c.refreshTime << ", clip "
                                      << c.inClip;
  }
  Pistol p;
  // update adds to the timer: 0.3 falls short of the pistol's 0.35, and another 0.1 brings it to
  // 0.4.
  p.update(0.3f);
  EXPECT_FALSE(p.canFire());
  p.update(0.1f);
  EXPECT_TRUE(p.canFire());
}

TEST(WeaponFiring, EachBulletDrawsItsDamageThenItsSpreadInOrder) {
  for (const Kind& k : kKinds) {
    if (k.powerup) continue;
    SCOPED_TRACE(k.name);
    std::unique_ptr<Weapon> w(k.make());
    // Five seconds clear every kind's wait, so the first shot is not held back.
    w->update(5.0f);
    std::srand(1234);
    struct Expected {
      int damage;
      double angle;
    };
    std::vector<Expected> expected;
    for (int i = 0; i < k.numProjectiles; ++i) {
      // Each bullet draws its damage as min + rand() % (max - min). Then, only when there is a
      // spread, it draws an offset rand() % (2 × spread) - spread, which is added to the 30-degree
      // aim. The Revolver, with spread 0, makes one draw per bullet.
      const int damage = k.minDamage + std::rand() % (k.maxDamage - k.minDamage);
      const int offset = k.spread > 0 ? std::rand() % (2 * k.spread) - k.spread : 0;
      expected.push_back({damage, 30.0 + offset});
    }
    // The draw after the predicted ones, used to prove the gun made no further calls.
    const int next = std::rand();

    std::srand(1234);
    for (const Expected& e : expected) {
      std::unique_ptr<Bullet> b(w->fireGun(30.0, true));
      EXPECT_EQ(b->damage, e.damage);
      EXPECT_DOUBLE_EQ(b->angle, e.angle);
      EXPECT_EQ(b->range, k.range);
      EXPECT_EQ(b->graphic, k.bulletGraphic);
      EXPECT_EQ(b->speed, 450.0f);
      EXPECT_EQ(b->distanceFlown, 0.0f);
    }
    EXPECT_EQ(std::rand(), next);
    // A free pull leaves the clip to the caller; the wait restarts either way.
    EXPECT_EQ(w->getInClip(), k.inClip);
    EXPECT_EQ(w->refreshTimer, 0.0f);
    EXPECT_FALSE(w->canFire());
    w->update(5.0f);
    // A pull that is not free takes one round from the clip.
    delete w->fireGun(0.0, false);
    EXPECT_EQ(w->getInClip(), k.inClip - 1);
  }
}

// Shotgun damage 20 + rand() % 40 gives 20 to 59, which is 40 values, and spread 10 gives offsets
// from -10 to 9, which is 20 values. Four thousand shots from seed 99 reach every one of them, so
// the bounds and counts checked below are exact.
TEST(WeaponFiring, ShotgunDamageAndSpreadStayInsideTheirBounds) {
  Shotgun s;
  std::srand(99);
  std::set<int> damages, offsets;
  for (int i = 0; i < 4000; ++i) {
    std::unique_ptr<Bullet> b(s.fireGun(100.0, true));
    damages.insert(b->damage);
    offsets.insert(static_cast<int>(b->angle - 100.0));
  }
  EXPECT_EQ(*damages.begin(), 20);
  EXPECT_EQ(*damages.rbegin(), 59);
  EXPECT_EQ(damages.size(), 40u);
  EXPECT_EQ(*offsets.begin(), -10);
  EXPECT_EQ(*offsets.rbegin(), 9);
  EXPECT_EQ(offsets.size(), 20u);
}

TEST(WeaponFiring, EmptyOrInvertedDamageRangeGivesTheMinimumWithoutADraw) {
  // Equal bounds, an inverted pair and zero: in each case the damage is the minimum and no rand()
  // call is made.
  const int ranges[][2] = {{1, 1}, {50, 50}, {70, 20}, {0, 0}};
  for (const auto& r : ranges) {
    Weapon w;
    w.minDamage = r[0];
    w.maxDamage = r[1];
    std::srand(5);
    const int first = std::rand();
    std::srand(5);
    std::unique_ptr<Bullet> b(w.fireGun(0.0, true));
    EXPECT_EQ(b->damage, r[0]);
    EXPECT_EQ(std::rand(), first);  // the base weapon has no spread either
  }
}

// Each round waits a second, more than the revolver's 0.6, so only the clip stops the loop: 6
// shots empty it, and the reserve of 60 is left untouched.
TEST(WeaponFiring, ShotsEmptyTheClipUntilItIsDry) {
  Revolver r;
  int shots = 0;
  while (true) {
    r.update(1.0f);
    if (!r.canFire()) break;
    delete r.fireGun(0.0, false);
    ++shots;
  }
  EXPECT_EQ(shots, 6);
  EXPECT_TRUE(r.isDry());
  EXPECT_EQ(r.getInClip(), 0);
  EXPECT_EQ(r.getReserve(), 60);
}

TEST(WeaponReload, FillsTheClipFromTheReserve) {
  struct Reload {
    int clipSize, inClip, inReserve;
    int clipAfter, reserveAfter;
  };
  // 17 - 5 leaves room for 12: a reserve of 7 gives a clip of 12 and an empty reserve, and a
  // reserve of 60 fills the clip to 17 and leaves 48. A full clip moves nothing. A clip of -3 with
  // no reserve reads 0 after the reload.
  const Reload cases[] = {
      {17, 5, 7, 12, 0},   {17, 5, 60, 17, 48}, {17, 17, 60, 17, 60}, {17, 0, 0, 0, 0},
      {17, 0, 17, 17, 0},  {6, -3, 0, 0, 0},    {30, 29, 1, 30, 0},
  };
  for (const Reload& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inClip << " of " << c.clipSize << ", reserve "
                                    << c.inReserve);
    Weapon w;
    w.clipSize = c.clipSize;
    w.setInClip(c.inClip);
    w.setReserve(c.inReserve);
    // The timer is set high so the test can see reload reset it.
    w.refreshTimer = 3.0f;
    w.reload();
    EXPECT_EQ(w.getInClip(), c.clipAfter);
    EXPECT_EQ(w.getReserve(), c.reserveAfter);
    EXPECT_EQ(w.refreshTimer, 0.0f);  // always, even when nothing moved
  }
}

TEST(WeaponBox, TouchingThePlayersBoxCounts) {
  struct Box {
    float px, py;
    bool hit;
  };
  // A 48 x 48 box against the weapon's 32 x 32 box at (100, 100).
  const Box boxes[] = {
      {132, 100, true},  {132.5f, 100, false}, {52, 100, true},  {51.5f, 100, false},
      {100, 132, true},  {100, 133, false},    {100, 52, true},  {100, 51, false},
      {110, 110, true},  {60, 60, true},
  };
  // The weapon's box spans 100 to 132, and a 48-wide box at px spans px to px + 48. So px 132 and
  // px 52 just touch and count, while 132.5 and 51.5 miss; on y, 133 and 51 miss in the same way.
  for (const Box& b : boxes) {
    Weapon w;
    w.x = 100;
    w.y = 100;
    EXPECT_EQ(w.collides(b.px, b.py, 48, 48), b.hit) << b.px << "," << b.py;
  }
}

// Each setter stores its value, and the getter reads it back unchanged.
TEST(WeaponAccessors, SettersStore) {
  Weapon w;
  w.setNumProjectiles(4);
  w.setBulletGraphic(27);
  EXPECT_EQ(w.getNumProjectiles(), 4);
  EXPECT_EQ(w.getBulletGraphic(), 27);
}

}  // namespace
