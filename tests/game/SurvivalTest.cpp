// Survival mode: the clock, the spawn timer and its limit, where and how officers are sent,
// the result screen and the rank table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/NolBitmapFont.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "world/AIActor.h"
#include "world/Heading.h"
#include "world/Map.h"

namespace {

using cryotest::GameFixture;
using cryotest::RecordingObserver;
using cryotest::ScriptedPlatform;
using cryotest::TextPrint;

class SurvivalTest : public GameFixture {
 protected:
  // The player sits at 2000, 2000 and is the only actor, so actor counts in these tests are 1 plus
  // the officers. The survival counters start at zero.
  void SetUp() override {
    GameFixture::SetUp();
    game->player = new Actor();
    game->player->x = 2000;
    game->player->y = 2000;
    game->actors.push_back(game->player);
    game->survivalMode = true;
    game->survivalFraction = 0;
    game->survivalSeconds = 0;
    game->survivalMinutes = 0;
    game->survivalSpawnTimer = 0;
    game->survivalKills = 0;
  }
  // Survival mode is switched off again because the game object is shared with later tests.
  void TearDown() override { game->survivalMode = false; }

  void addOfficers(int n) {
    for (int i = 0; i < n; i++) game->actors.push_back(new CopActor());
  }
  // dynamic_cast yields null when the last actor is not an officer, and the tests ASSERT on that
  // before using it.
  CopActor* lastOfficer() { return dynamic_cast<CopActor*>(game->actors.back()); }
};

struct ClockCase {
  int minutes, seconds;
  float fraction;
  std::vector<float> steps;
  int wantMinutes, wantSeconds;
  float wantFraction;
};

const ClockCase CLOCKS[] = {
    {0, 0, 0.0f, {0.6f, 0.6f}, 0, 1, 0.2f},
    {0, 0, 0.0f, {0.6f}, 0, 0, 0.6f},
    {0, 59, 0.99f, {0.02f}, 1, 0, 0.01f},
    {4, 59, 0.5f, {0.5f}, 5, 0, 0.0f},
    {0, 10, 0.0f, {2.5f}, 0, 11, 1.5f},  // at most one second per call
    {0, 10, 1.5f, {0.1f}, 0, 11, 0.6f},  // the gathered rest passes on the next calls
};

TEST_F(SurvivalTest, ClockCountsSecondsAndMinutesOneSecondPerCallAtMost) {
  for (const ClockCase& c : CLOCKS) {
    SCOPED_TRACE(std::to_string(c.minutes) + "'" + std::to_string(c.seconds) + " + " +
                 std::to_string(c.steps[0]));
    game->survivalMinutes = c.minutes;
    game->survivalSeconds = c.seconds;
    game->survivalFraction = c.fraction;
    // The spawn timer is cleared for each case, so no case starts with time gathered from an
    // earlier one.
    game->survivalSpawnTimer = 0;
    for (float dt : c.steps) game->survivalUpdate(dt);
    EXPECT_EQ(game->survivalMinutes, c.wantMinutes);
    EXPECT_EQ(game->survivalSeconds, c.wantSeconds);
    // A tolerance is needed because float sums such as 0.6 + 0.6 are not exact.
    EXPECT_NEAR(game->survivalFraction, c.wantFraction, 1e-5);
  }
}

struct SpawnTimerCase {
  int officers;      // already on the map
  float gathered;    // survivalSpawnTimer before the call
  float dt;
  bool spawns;
  float wantGathered;
};

// The rows give a period of 3.5 seconds. 3.4 + 0.1 spawns and leaves 0. 3.0 + 1.0 spawns and
// leaves 0.5. 10.0 + 0.1 sends only one officer and leaves 6.6. With ten actors nothing spawns,
// and even 100 seconds simply gathers.
const SpawnTimerCase SPAWN_TIMERS[] = {
    {0, 0.0f, 3.4f, false, 3.4f},
    {0, 3.4f, 0.1f, true, 0.0f},
    {0, 3.0f, 1.0f, true, 0.5f},
    {8, 10.0f, 0.1f, true, 6.6f},   // nine actors in all: one more may come
    {9, 10.0f, 0.1f, false, 10.1f},  // ten: the time keeps gathering
    {9, 0.0f, 100.0f, false, 100.0f},
};

TEST_F(SurvivalTest, SpawnTimerSendsAnOfficerEveryPeriodUnlessTheStreetIsFull) {
  for (const SpawnTimerCase& c : SPAWN_TIMERS) {
    SCOPED_TRACE(std::to_string(c.officers) + " officers, " + std::to_string(c.gathered));
    // SetUp runs again for each case, so the count below can assume a lone player plus this case's
    // officers.
    SetUp();
    addOfficers(c.officers);
    game->survivalSpawnTimer = c.gathered;
    game->survivalUpdate(c.dt);
    EXPECT_EQ(game->actors.size(), 1u + c.officers + (c.spawns ? 1 : 0));
    EXPECT_NEAR(game->survivalSpawnTimer, c.wantGathered, 1e-4);
  }
}

TEST_F(SurvivalTest, AnOfficerComesTheFrameAfterOneDiesWhenTimeHasGathered) {
  addOfficers(9);
  // 300 frames of 0.05 gather 15 seconds with ten actors on the map, and no officer comes.
  for (int frame = 0; frame < 300; frame++) game->survivalUpdate(0.05f);
  EXPECT_EQ(game->actors.size(), 10u);
  // The officer is deleted and dropped from the list, as a dead one would be.
  delete game->actors.back();
  game->actors.pop_back();
  game->survivalUpdate(0.05f);
  EXPECT_EQ(game->actors.size(), 10u);
  // 15 + 0.05 gathered, minus one 3.5 period for the new officer, leaves 11.55.
  EXPECT_NEAR(game->survivalSpawnTimer, 15.05f - 3.5f, 1e-3);
}

// Seeds the random generator and makes the draws a new officer makes of it, so that the next
// draws are the spawner's own.
void seedPastTheOfficer(unsigned seed) {
  std::srand(seed);
  delete new CopActor();
}

// The heading and distance the spawner draws on its tries after srand([seed]).
struct Draw {
  int heading;
  int distance;
};
// This repeats the spawner's draws: each try takes a heading of rand() % 360, then a distance of
// rand() % 250 + 500, which is 500 to 749.
std::vector<Draw> drawsAfter(unsigned seed, int tries) {
  seedPastTheOfficer(seed);
  std::vector<Draw> draws;
  for (int k = 0; k < tries; k++) {
    int h = std::rand() % 360;
    int d = std::rand() % 250 + 500;
    draws.push_back({h, d});
  }
  return draws;
}

TEST_F(SurvivalTest, OfficerStartsOnTheFirstOpenPointAlongItsDrawnHeading) {
  const float px = 2000, py = 2000;
  for (unsigned seed : {1u, 7u, 42u, 1234u}) {
    SCOPED_TRACE(seed);
    // Open town: the first draw is taken, and nothing more is drawn.
    const std::vector<Draw> draws = drawsAfter(seed, 2);
    // Reseeding, spawning, then taking the next rand must match a replay of the officer's draws
    // plus exactly two more. That shows the spawner made a single try.
    std::srand(seed);
    game->survivalSpawn(px, py);
    const int nextRand = std::rand();
    seedPastTheOfficer(seed);
    for (int i = 0; i < 2; i++) std::rand();
    EXPECT_EQ(nextRand, std::rand()) << "the spawner drew more than one point";

    CopActor* cop = lastOfficer();
    ASSERT_NE(cop, nullptr);
    EXPECT_EQ(cop->getRotation(), draws[0].heading);
    EXPECT_FLOAT_EQ(cop->x, px + heading::stepX(draws[0].heading, draws[0].distance));
    EXPECT_FLOAT_EQ(cop->y, py + heading::stepY(draws[0].heading, draws[0].distance));
    const float d = std::hypot(cop->x - px, cop->y - py);
    // The lower bound sits just under 500 to allow for float rounding in the heading step.
    EXPECT_GE(d, 499.9f);
    EXPECT_LT(d, 750.0f);
  }
}

TEST_F(SurvivalTest, OfficerSkipsSolidPointsAndTakesTheFiftiethWhenAllAreSolid) {
  const float px = 2000, py = 2000;
  const unsigned seed = 99;
  // Walls everywhere: the fiftieth candidate is taken.
  for (int r = 0; r < Map::kSize; r++)
    for (int c = 0; c < Map::kSize; c++) game->map->setTileAt(c, r, 1);
  // Fifty-one draws are taken. The spawner stops at the fiftieth, which is index 49.
  std::vector<Draw> draws = drawsAfter(seed, 51);
  std::srand(seed);
  game->survivalSpawn(px, py);
  CopActor* cop = lastOfficer();
  EXPECT_EQ(cop->getRotation(), draws[49].heading);
  EXPECT_FLOAT_EQ(cop->x, px + heading::stepX(draws[49].heading, draws[49].distance));
  EXPECT_FLOAT_EQ(cop->y, py + heading::stepY(draws[49].heading, draws[49].distance));

  // Open ground only where the fifth candidate lands: the first four are skipped.
  const Draw fifth = draws[4];
  const float fx = px + heading::stepX(fifth.heading, fifth.distance);
  const float fy = py + heading::stepY(fifth.heading, fifth.distance);
  // Tiles are 48 pixels across, so only the tile under the fifth candidate is opened.
  game->map->setTileAt(static_cast<int>(fx) / 48, static_cast<int>(fy) / 48, 0);
  int firstOpen = -1;
  // The first open candidate is searched for rather than assumed to be index 4, because an earlier
  // candidate can land in the same opened tile.
  for (int k = 0; k < 50 && firstOpen < 0; k++) {
    const float x = px + heading::stepX(draws[k].heading, draws[k].distance);
    const float y = py + heading::stepY(draws[k].heading, draws[k].distance);
    if (!game->map->isSolid(x, y)) firstOpen = k;
  }
  ASSERT_GE(firstOpen, 0);
  std::srand(seed);
  game->survivalSpawn(px, py);
  cop = lastOfficer();
  EXPECT_EQ(cop->getRotation(), draws[firstOpen].heading);
  EXPECT_FALSE(game->map->isSolid(cop->x, cop->y));
}

struct OfficerHealthCase {
  int minutes, seconds, health;
};
// The rows show that only the seconds count, at 10 health each: 0:01 gives 10, 1:59 gives 590, and
// 2:00 gives 0.
const OfficerHealthCase OFFICER_HEALTH[] = {{0, 0, 0}, {0, 1, 10}, {2, 0, 0}, {1, 59, 590}};

TEST_F(SurvivalTest, OfficerIsHostileAndHasTenHealthPerClockSecond) {
  for (const OfficerHealthCase& c : OFFICER_HEALTH) {
    SCOPED_TRACE(std::to_string(c.minutes) + "'" + std::to_string(c.seconds));
    game->survivalMinutes = c.minutes;
    game->survivalSeconds = c.seconds;
    // The officer spawns at the player's own point, so its target is that point.
    game->survivalSpawn(2000, 2000);
    CopActor* cop = lastOfficer();
    ASSERT_NE(cop, nullptr);
    EXPECT_EQ(cop->getHealth(), c.health);
    EXPECT_EQ(cop->getHealthMax(), c.health);
    EXPECT_TRUE(cop->survivalMode);
    EXPECT_EQ(cop->getState(), STATE_HOSTILE);
    EXPECT_EQ(cop->getTargetX(), 2000.0f);
    EXPECT_EQ(cop->getTargetY(), 2000.0f);
    EXPECT_EQ(cop->angerTimer, 0.0f);
    EXPECT_EQ(cop->getMood(game->player->team), -510);  // -10 from the start, then -500
    EXPECT_EQ(cop->cachedMap, game->map);
    EXPECT_EQ(cop->getAttentionRange(), 1950.0f);
    ASSERT_NE(cop->getGun(), nullptr);
  }
}

struct RankCase {
  int kills;
  const char* rank;
};
// The ranks change every five kills. Anything below 5, negatives included, is LOSER, and 30 or
// more is GOD.
const RankCase RANKS[] = {
    {-3, "LOSER"},         {0, "LOSER"},           {4, "LOSER"},
    {5, "FANATIC"},        {9, "FANATIC"},         {10, "TRAINED KILLER"},
    {14, "TRAINED KILLER"}, {15, "EXPERT"},        {19, "EXPERT"},
    {20, "NATURAL BORN KILLER"}, {24, "NATURAL BORN KILLER"}, {25, "NINJA"},
    {29, "NINJA"},         {30, "GOD"},            {5000, "GOD"},
};

TEST(SurvivalRanking, RankFollowsTheKillCount) {
  for (const RankCase& c : RANKS) EXPECT_EQ(survivalRanking(c.kills), c.rank) << c.kills;
}

// The prints of one font, in order.
std::vector<TextPrint> printsOf(const RecordingObserver& seen, const NolBitmapFont* font) {
  std::vector<TextPrint> out;
  for (const TextPrint& t : seen.texts)
    if (t.font == font) out.push_back(t);
  return out;
}

struct ResultCase {
  int minutes, seconds, kills;
  const char* summary;
  const char* rank;
};
// The minutes and seconds are printed without padding, so 2 minutes 5 seconds reads 2m5s.
const ResultCase RESULTS[] = {
    {0, 12, 3, "You survived for 0m12s, with 3 total kills", "LOSER"},
    {2, 5, 17, "You survived for 2m5s, with 17 total kills", "EXPERT"},
    {11, 59, 31, "You survived for 11m59s, with 31 total kills", "GOD"},
};

TEST_F(SurvivalTest, ResultScreenShowsTimeKillsAndRankUntilAKey) {
  const int H = game->screenHeight;
  const int lhB = game->font->getLineHeight();
  const int lhS = game->smallFont->getLineHeight();
  for (const ResultCase& c : RESULTS) {
    SCOPED_TRACE(c.summary);
    game->survivalMinutes = c.minutes;
    game->survivalSeconds = c.seconds;
    game->survivalKills = c.kills;
    // The colour is set to something else first, so the checks show the screen itself sets red and
    // blue to 255.
    game->font->setFontColour(10, 20, 30);
    ScriptedPlatform platform;
    // Mouse motion and clicks do not end the screen; the key in the second pass does.
    platform.frame().mouseMotion(5, 5).mouseButton(SDL_BUTTON_LEFT, true, 5, 5);
    platform.frame().press(SDLK_a);
    RecordingObserver seen;
    game->survivalResults();

    EXPECT_EQ(platform.swaps(), 1);
    EXPECT_EQ(game->font->red, 255);
    EXPECT_EQ(game->font->blue, 255);
    const std::vector<TextPrint> big = printsOf(seen, game->font);
    const std::vector<TextPrint> small = printsOf(seen, game->smallFont);
    ASSERT_EQ(big.size(), 4u);  // two passes
    ASSERT_EQ(small.size(), 6u);
    EXPECT_EQ(big[0].text, "Survival mode ended!");
    EXPECT_EQ(big[0].x, 50);
    EXPECT_EQ(big[0].y, 50);
    EXPECT_EQ(big[1].text, c.rank);
    EXPECT_EQ(big[1].x, 125);
    // The rank sits on the same row as "Your ranking is ", at x 125, which is one big line plus
    // one small line below the heading.
    EXPECT_EQ(big[1].y, 50 + lhB + lhS);
    EXPECT_EQ(small[0].text, c.summary);
    EXPECT_EQ(small[0].x, 50);
    EXPECT_EQ(small[0].y, 50 + lhB);
    EXPECT_EQ(small[1].text, "Your ranking is ");
    EXPECT_EQ(small[1].x, 50);
    EXPECT_EQ(small[1].y, 50 + lhB + lhS);
    EXPECT_EQ(small[2].text, "Hit any key to return to the main menu...");
    EXPECT_EQ(small[2].x, 0);
    // The hint is drawn at the left edge, one small line above the bottom of the screen.
    EXPECT_EQ(small[2].y, H - lhS);
  }
}

TEST_F(SurvivalTest, WindowCloseAlsoEndsTheResultScreen) {
  ScriptedPlatform platform;
  // Three frames with no input come before the quit, so three swaps show the screen kept running
  // until the window close.
  platform.frames(3);
  platform.frame().quit();
  game->survivalResults();
  EXPECT_EQ(platform.swaps(), 3);
}

}  // namespace
