// The per-frame NPC update: who is driven, movement, turning and animation, blocked NPCs, the
// police's fire at their target point and their choice near it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/support/ScriptedPlatform.h"
#include "tests/world/WorldScene.h"
#include "world/Effect.h"
#include "world/Weapon.h"

namespace {

constexpr double kPi = 3.141592654;

class AIUpdate : public cryotest::PlayerScene {
 protected:
  // The first [n] numbers rand() gives after srand([seed]); srand([seed]) again afterwards.
  static std::vector<int> draws(unsigned seed, int n) {
    std::srand(seed);
    std::vector<int> r;
    for (int i = 0; i < n; ++i) r.push_back(std::rand());
    std::srand(seed);
    return r;
  }
};

TEST_F(AIUpdate, IdleNPCsThePlayerAndPlainActorsAreLeftAlone) {
  AIActor* idle = addCivilian(500, 500);
  idle->directionTimer = 0.2f;
  idle->animTimer = 0.05f;
  idle->rotation = 33.0;
  Actor* plain = new Actor();  // a plain actor moves along its heading if driven
  plain->x = plain->y = 700;
  game->actors.push_back(plain);
  game->frameDelta = 0.1f;
  game->handleAI();
  EXPECT_EQ(idle->x, 500);
  EXPECT_EQ(idle->directionTimer, 0.2f);
  EXPECT_EQ(idle->animTimer, 0.05f);
  EXPECT_EQ(idle->rotation, 33.0);
  EXPECT_EQ(plain->x, 700);

  // A player that is itself a walking NPC object is skipped by identity.
  AIActor* playerNPC = new AIActor();
  playerNPC->team = 0;
  playerNPC->x = playerNPC->y = 900;
  playerNPC->walkTo(1500, 900);
  game->actors.push_front(playerNPC);
  game->player = playerNPC;
  game->handleAI();
  EXPECT_EQ(playerNPC->x, 900);
  EXPECT_EQ(playerNPC->directionTimer, 0.0f);
}

TEST_F(AIUpdate, AWalkerMovesAnimatesTurnsOnItsTimerAndStopsOnArrival) {
  AIActor* walker = addCivilian(500, 500);
  walker->walkTo(1000, 500);
  walker->rotation = 90.0;
  game->frameDelta = 0.1f;
  game->handleAI();
  EXPECT_NEAR(walker->x, 525.5f, 1e-3);
  EXPECT_NEAR(walker->y, 500.0f, 1e-3);
  EXPECT_FLOAT_EQ(walker->directionTimer, 0.1f);
  EXPECT_EQ(walker->rotation, 90.0);   // not turned before 0.125 s
  EXPECT_EQ(walker->currentFrame, 1);  // 0.1 s is past one walk frame

  game->frameDelta = 0.05f;
  game->handleAI();
  EXPECT_NEAR(walker->rotation, 0.0, 1e-3);  // faces its way, to the right
  EXPECT_EQ(walker->directionTimer, 0.0f);
  EXPECT_EQ(walker->getState(), STATE_WALKING);

  walker->x = 990;
  game->frameDelta = 0.01f;
  game->handleAI();
  EXPECT_EQ(walker->getState(), STATE_IDLE);
}

TEST_F(AIUpdate, AStandingNPCTurnsToMinus180WhenItsTimerIsDue) {
  CopActor* cop = addCop(500, 500);
  cop->setState(STATE_HOLDING);
  cop->rotation = 45.0;
  cop->directionTimer = 0.12f;
  game->frameDelta = 0.01f;
  game->handleAI();
  EXPECT_EQ(cop->rotation, -180.0);
  EXPECT_EQ(cop->x, 500);
}

TEST_F(AIUpdate, ABlockedWalkerStandsStillAndAgesNothing) {
  wall(11, 10);  // pixels 528..575 across, 480..527 down
  AIActor* walker = addCivilian(487, 500);
  walker->walkTo(1000, 500);
  walker->directionTimer = 0.12f;
  walker->animTimer = 0.08f;
  walker->rotation = 90.0;
  game->frameDelta = 0.01f;
  game->handleAI();
  EXPECT_EQ(walker->x, 487);
  EXPECT_EQ(walker->y, 500);
  EXPECT_EQ(walker->directionTimer, 0.12f);
  EXPECT_EQ(walker->animTimer, 0.08f);
  EXPECT_EQ(walker->rotation, 90.0);
  EXPECT_EQ(walker->getState(), STATE_WALKING);
  EXPECT_TRUE(game->effects.empty());
}

// A fleeing civilian runs into the wall: wounded, it bleeds 0 to 5 drops at its corner; then it
// flees anew from a point at most 30 pixels off, each offset zero one time in four.
TEST_F(AIUpdate, ABlockedFleeingNPCBleedsIfWoundedAndFleesFromANearbyPoint) {
  struct Case {
    bool wounded;
    unsigned seed;
  };
  const Case cases[] = {{true, 1}, {true, 5}, {true, 11}, {false, 1}, {false, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wounded " << c.wounded << " seed " << c.seed);
    cryotest::clearWorld(*game);
    addPlayer(40, 40);
    wall(11, 10);
    AIActor* npc = addCivilian(487, 500);
    npc->alertHostile(300, 500);  // runs away to the right, into the wall
    if (c.wounded) npc->setHealth(30);
    const std::vector<int> r = draws(c.seed, 40);
    size_t next = 0;
    int drops = 0;
    if (c.wounded) {
      drops = r[next++] % 6;
      next += 3 * drops;
    }
    int offsets[2];
    for (int& o : offsets) {
      o = r[next] % 60 - 30;
      if (r[next + 1] % 4 == 1) o = 0;
      next += 2;
    }
    game->frameDelta = 0.01f;
    game->handleAI();
    EXPECT_EQ(npc->x, 487);
    EXPECT_EQ(npc->getState(), STATE_FLEEING);
    EXPECT_EQ(static_cast<int>(game->effects.size()), drops);
    for (const Effect* e : game->effects) {
      EXPECT_NEAR(e->getX(), 487, 25);
      EXPECT_NEAR(e->getY(), 500, 25);
    }
    EXPECT_EQ(npc->getTargetX(), 487 + offsets[0]);
    EXPECT_EQ(npc->getTargetY(), 500 + offsets[1]);
    EXPECT_EQ(std::rand(), r[next]);
  }
}

// A hostile officer at (1000, 1000), heading right, and its target somewhere; the frame is 10 ms.
struct FireCase {
  const char* label;
  double degreesOff;  // direction of the target, counter-clockwise from the heading
  float distance;
  bool wallBetween;
  int gunRange;
  bool gunReady;
  bool fires;
};

const FireCase kFire[] = {
    {"ahead with a clear line", 0, 200, false, 700, true, true},
    {"20 degrees off, turning while it fires", 20, 200, false, 700, true, true},
    {"30 degrees off, out of view", 30, 200, false, 700, true, false},
    {"-30 degrees off, out of view", -30, 200, false, 700, true, false},
    {"behind a wall", 0, 200, true, 700, true, false},
    {"beyond the sight of 500", 0, 520, false, 700, true, false},
    {"beyond the gun's range", 0, 200, false, 150, true, false},
    {"gun not ready", 0, 200, false, 700, false, false},
};

TEST_F(AIUpdate, PoliceFireOnlyInsideTheirViewWithAClearLineAndInRange) {
  for (const FireCase& c : kFire) {
    SCOPED_TRACE(c.label);
    cryotest::clearWorld(*game);
    addPlayer(40, 40);
    CopActor* cop = addCop(1000, 1000);
    const double a = c.degreesOff * kPi / 180.0;
    cop->becomeAngry(1000 + c.distance * std::cos(a), 1000 - c.distance * std::sin(a));
    if (c.wallBetween) wall(23, 20);
    cop->getGun()->range = c.gunRange;
    cop->getGun()->refreshTimer = c.gunReady ? 1.0f : 0.0f;
    cryotest::RecordingObserver sounds;
    game->frameDelta = 0.01f;
    game->handleAI();

    EXPECT_EQ(game->bullets.size(), c.fires ? 1u : 0u);
    EXPECT_EQ(cop->getGun()->getInClip(), c.fires ? 16 : 17);
    EXPECT_EQ(effectsOf(25), c.fires ? 1 : 0);
    ASSERT_EQ(sounds.samples.size(), c.fires ? 1u : 0u);
    if (!c.fires) continue;
    EXPECT_EQ(sounds.samples[0].sample, cop->getGun()->fireSound);
    EXPECT_EQ(sounds.samples[0].channel, 0);
    const Bullet* b = game->bullets.front();
    EXPECT_EQ(b->team, 2);
    EXPECT_FLOAT_EQ(b->x, cop->getForwardX(25));
    EXPECT_FLOAT_EQ(b->y, cop->getForwardY(25));
    if (c.degreesOff != 0) {
      EXPECT_NEAR(cop->rotation, 1.95, 1e-6);  // 195 degrees a second
    }
    const Effect* casing = game->effects.front();
    EXPECT_NEAR(casing->getX(), cop->getForwardX(25), 25);
    EXPECT_NEAR(casing->getY(), cop->getForwardY(25), 25);
    EXPECT_LE(casing->getRotation(), cop->rotation - 1);
    EXPECT_GE(casing->getRotation(), cop->rotation - 50);
  }
}

// A hostile officer 27 pixels from its alarm point, the player somewhere below it.
struct NearTargetCase {
  const char* label;
  float targetDx;
  float playerDy;
  int mood;
  ActorState after;
  bool targetsPlayer;
};

const NearTargetCase kNearTarget[] = {
    {"player beyond 1700: holds", 30, 1701, -10, STATE_HOLDING, false},
    {"player 200 away: hostile toward the player", 30, 200, -10, STATE_HOSTILE, true},
    {"player 500 away: holds by the 300 rule", 30, 500, -10, STATE_HOLDING, false},
    {"mood -5: keeps closing on its target", 30, 200, -5, STATE_HOSTILE, false},
    {"target 60 or more away: no choice yet", 100, 200, -10, STATE_HOSTILE, false},
};

TEST_F(AIUpdate, AHostileOfficerAtItsAlarmPointHoldsOrTurnsOnThePlayer) {
  for (const NearTargetCase& c : kNearTarget) {
    SCOPED_TRACE(c.label);
    cryotest::clearWorld(*game);
    Actor* p = addPlayer(2000, 2000 + c.playerDy);
    CopActor* cop = addCop(2000, 2000);
    cop->becomeAngry(2000 + c.targetDx, 2000);
    cop->moods[0] = c.mood;
    game->frameDelta = 0.01f;
    game->handleAI();
    EXPECT_EQ(cop->getState(), c.after);
    EXPECT_EQ(cop->getTargetX(), c.targetsPlayer ? p->x : 2000 + c.targetDx);
    EXPECT_EQ(cop->getTargetY(), c.targetsPlayer ? p->y : 2000);
  }
}

}  // namespace
