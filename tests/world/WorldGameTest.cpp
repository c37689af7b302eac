// The game object's world operations: whether an actor's box may stand at a point, and the
// blood, bullet hole and casing effects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/support/GameFixture.h"
#include "world/Cryobin.h"
#include "world/Effect.h"
#include "world/Map.h"

namespace {

using cryotest::GameFixture;

// Each case starts with wall tiles at column 1 of row 0 and at column 0 of row 3, and with
// cryobins at (400, 400) and (1000, 1000), so the table below can probe tiles and bins around
// fixed positions.
class PlayerCollision : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game->map->setTileAt(1, 0, 1);   // column 1 of row 0: pixels 48..95
    game->map->setTileAt(0, 3, 43);  // row 3 of column 0: pixels 144..191
    addBin(400, 400);
    addBin(1000, 1000);
  }
  void addBin(float x, float y) {
    Cryobin* bin = new Cryobin;
    bin->setX(x);
    bin->setY(y);
    game->cryobins.push_back(bin);
  }
};

// One probe of playerCollision: the point where the actor stands, whether it must be blocked, and
// a label that names the row when it fails.
struct Stand {
  const char* label;
  float x, y;
  bool blocked;
};

// By the table, the probe reaches 40 pixels right of and below the point. x=8 reaches pixel 48,
// the first of column 1, while x=7 reaches 47. y=104 reaches 144, the top of row 3. A cryobin
// blocks from 352 (400-48) through 528 (400+128).
const Stand kStands[] = {
    {"7 pixels into a wall on the right", 7, 0, false},
    {"8 pixels into a wall on the right", 8, 0, true},
    {"7 pixels into a wall below", 0, 103, false},
    {"8 pixels into a wall below", 0, 104, true},
    {"left of the map", -1, 200, true},
    {"above the map", 200, -0.5f, true},
    {"right probes inside the map", 3792, 200, false},
    {"right probes on the map's edge", 3800, 200, true},
    {"bottom probes on the map's edge", 200, 3800, true},
    {"open ground", 200, 200, false},
    {"touching a cryobin's left side", 352, 400, true},
    {"a pixel left of a cryobin", 351, 400, false},
    {"touching a cryobin's right side", 528, 400, true},
    {"a pixel right of a cryobin", 529, 400, false},
    {"touching a cryobin's bottom", 450, 528, true},
    {"a pixel below a cryobin", 450, 529, false},
    {"touching a cryobin's top", 450, 352, true},
    {"a pixel above a cryobin", 450, 351, false},
    {"inside the second cryobin", 1050, 1050, true},
};

TEST_F(PlayerCollision, TilesCoverA40PixelSquareAndCryobinsTheWholeBox) {
  for (const Stand& s : kStands) {
    // Streaming the label makes a failing row report which stand it was, since every row shares
    // this one assertion.
    EXPECT_EQ(game->playerCollision(s.x, s.y), s.blocked) << s.label;
  }
}

TEST_F(PlayerCollision, TilesThatLetBulletsPassStillBlockWalking) {
  // The same cell blocks walking with tile 22 and lets the actor stand with tile 23.
  game->map->setTileAt(5, 5, 22);
  EXPECT_TRUE(game->playerCollision(5 * 48, 5 * 48));
  game->map->setTileAt(5, 5, 23);
  EXPECT_FALSE(game->playerCollision(5 * 48, 5 * 48));
}

class Spawns : public GameFixture {
 protected:
  // The first [n] numbers rand() gives after srand([seed]), and the one after them.
  static std::vector<int> draws(unsigned seed, int n) {
    std::srand(seed);
    std::vector<int> r;
    for (int i = 0; i <= n; ++i) r.push_back(std::rand());
    std::srand(seed);
    return r;
  }
  // Every spawned effect lies still: no speed, a 16 by 16 box and a timer at 0.
  void expectStill(const Effect* e) {
    EXPECT_EQ(e->getSpeedX(), 0);
    EXPECT_EQ(e->getSpeedY(), 0);
    EXPECT_EQ(e->getWidth(), 16);
    EXPECT_EQ(e->getHeight(), 16);
    EXPECT_EQ(e->getTimer(), 0);
  }
};

TEST_F(Spawns, BloodDrawsXThenYThenSpriteForEachDrop) {
  // 0 and -3 must spawn no drop and draw no number, while 1 and 5 take three draws per drop.
  const int counts[] = {0, -3, 1, 5};
  for (int count : counts) {
    SCOPED_TRACE(count);
    cryotest::clearWorld(*game);
    // This sentinel effect must stay first, which shows spawnBlood appends to the effects list and
    // leaves what is already there.
    game->effects.push_back(new Effect(99, 0, 0, 0, 0));
    const int n = count > 0 ? count : 0;
    const std::vector<int> r = draws(77, 3 * n);
    game->spawnBlood(count, 300, 400);
    // The next number must be r[3n], so spawnBlood drew exactly three numbers per drop.
    EXPECT_EQ(std::rand(), r[3 * n]);
    ASSERT_EQ(game->effects.size(), static_cast<size_t>(n) + 1);
    EXPECT_EQ(game->effects.front()->getGraphic(), 99);
    int i = 0;
    for (auto it = std::next(game->effects.begin()); it != game->effects.end(); ++it, i += 3) {
      const Effect* e = *it;
      // Each drop consumes x, y, then sprite. With r[i]=1234, 1234%50=34, so the offset is +9 and
      // x is 309.
      EXPECT_EQ(e->getGraphic(), 10 + r[i + 2] % 3);
      EXPECT_EQ(e->getX(), 300 + (r[i] % 50 - 25));
      EXPECT_EQ(e->getY(), 400 + (r[i + 1] % 50 - 25));
      EXPECT_EQ(e->getRotation(), 0);
      expectStill(e);
    }
  }
}

TEST_F(Spawns, BloodLandsWithin25PixelsWithThreeSprites) {
  std::srand(3);
  // With 600 drops, every offset lands in -25..24 around (1000, 1000), and each of sprites 10, 11
  // and 12 is expected at least once.
  game->spawnBlood(600, 1000, 1000);
  std::vector<int> seen(3, 0);
  for (const Effect* e : game->effects) {
    EXPECT_GE(e->getX(), 975);
    EXPECT_LE(e->getX(), 1024);
    EXPECT_GE(e->getY(), 975);
    EXPECT_LE(e->getY(), 1024);
    ASSERT_GE(e->getGraphic(), 10);
    ASSERT_LE(e->getGraphic(), 12);
    ++seen[e->getGraphic() - 10];
  }
  for (int s : seen) EXPECT_GT(s, 0);
}

TEST_F(Spawns, BulletHoleLiesExactlyWhereTheBulletStoppedAndDrawsNothing) {
  // draws(5, 0) records one number, and seeing it next shows the bullet hole drew none.
  const std::vector<int> r = draws(5, 0);
  game->spawnBulletHole(-45.5, 123.25f, 456.5f);
  EXPECT_EQ(std::rand(), r[0]);
  ASSERT_EQ(game->effects.size(), 1u);
  const Effect* e = game->effects.back();
  EXPECT_EQ(e->getGraphic(), 24);
  EXPECT_EQ(e->getX(), 123.25f);
  EXPECT_EQ(e->getY(), 456.5f);
  EXPECT_EQ(e->getRotation(), -45.5);
  expectStill(e);
}

TEST_F(Spawns, CasingDrawsXThenYAndKeepsTheShootersTurn) {
  // Three numbers are recorded, and seeing r[2] next shows the casing drew exactly two.
  const std::vector<int> r = draws(21, 2);
  game->spawnBulletCasing(130.0, 500, 600);
  EXPECT_EQ(std::rand(), r[2]);
  ASSERT_EQ(game->effects.size(), 1u);
  const Effect* e = game->effects.back();
  EXPECT_EQ(e->getGraphic(), 25);
  EXPECT_EQ(e->getX(), 500 + (r[0] % 50 - 25));
  EXPECT_EQ(e->getY(), 600 + (r[1] % 50 - 25));
  EXPECT_EQ(e->getRotation(), 130.0);
  expectStill(e);
}

}  // namespace
