// The bullet pass: held guns ageing, bullets moving, what they hit and what a hit does, walls,
// range and bullet holes, and the one hit a frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/ScriptedPlatform.h"
#include "tests/world/WorldScene.h"
#include "world/Effect.h"
#include "world/Weapon.h"

namespace {

// Effect sprite that the end-of-flight test counts to see whether a bullet hole was left behind.
constexpr int kHoleSprite = 24;

class Shots : public cryotest::PlayerScene {
 protected:
  // A bullet still in the game's list is still flying, so the tests read its removal from the list
  // as the bullet having ended or hit.
  bool inFlight(const Bullet* b) const { return cryotest::contains(game->bullets, b); }
};

// Both gun timers start at zero. Reading 0.2 after one pass with a frameDelta of 0.2 shows that
// the player's gun and the officer's gun each gain exactly one frame's time per pass.
TEST_F(Shots, HeldGunsAgeWithTheFrame) {
  player->setGun(new Pistol());
  CopActor* cop = addCop(500, 500);
  addCivilian(600, 600);
  game->frameDelta = 0.2f;
  game->handleShots();
  EXPECT_FLOAT_EQ(player->getGun()->refreshTimer, 0.2f);
  EXPECT_FLOAT_EQ(cop->getGun()->refreshTimer, 0.2f);
}

// A bullet that does not move this frame, put somewhere among a civilian pair and an officer.
struct TargetCase {
  const char* label;
  float x, y;
  int team;
  int victim;  // index into the scene's actors: 0 player, 1 and 2 civilians, 3 officer; -1 none
};

// Civilians stand at x 500 and 520 and the officer at x 800, all at y 500. The rows show that the
// officer's box runs from 800 to 848 and that its edges count: a bullet at x 792 or at (848, 548)
// hurts him, and one half a pixel further out does not. Team 0 is the player's, 1 the civilians'
// and 2 the police's, and in these rows no bullet hurts its own team.
const TargetCase kTargets[] = {
    {"over two civilians: the first in the list", 530, 510, 0, 1},
    {"civilians' own bullet", 530, 510, 1, -1},
    {"police bullet over an officer", 810, 510, 2, -1},
    {"player's bullet over an officer", 810, 510, 0, 3},
    {"touching the officer's bottom-right corner", 848, 548, 0, 3},
    {"half a pixel right of the officer", 848.5f, 500, 0, -1},
    {"touching the officer's left side", 792, 500, 0, 3},
    {"half a pixel left of the officer", 791.5f, 500, 0, -1},
    {"police bullet on the player", 50, 50, 2, 0},
    {"player's own bullet on the player", 50, 50, 0, -1},
};

TEST_F(Shots, ABulletHitsTheFirstActorOfAnotherTeamThatItsBoxTouches) {
  for (const TargetCase& c : kTargets) {
    SCOPED_TRACE(c.label);
    cryotest::clearWorld(*game);
    // The array order matches the victim indices in kTargets, so scene[i] is actor i.
    Actor* scene[] = {addPlayer(40, 40), addCivilian(500, 500), addCivilian(520, 500),
                      addCop(800, 500)};
    Bullet* b = addBullet(c.x, c.y, 0.0, c.team, 7);
    game->handleShots();
    for (int i = 0; i < 4; ++i) {
      // The player starts at 100 health and the others at 50, and only the victim loses the
      // bullet's 7 points.
      const int full = i == 0 ? 100 : 50;
      EXPECT_EQ(scene[i]->getHealth(), i == c.victim ? full - 7 : full) << "actor " << i;
    }
    // The bullet leaves the list exactly when it has hurt someone.
    EXPECT_EQ(inFlight(b), c.victim < 0);
  }
}

TEST_F(Shots, AHitHurtsAlarmsBleedsSoundsAndFlashesForThePlayer) {
  // The first seed whose first draw gives no blood, and two that give some.
  unsigned dry = 1;
  // Searches upward from seed 1 for the first seed whose first rand() is a multiple of 10, which
  // by the drop count below means no blood.
  for (;; ++dry) {
    std::srand(dry);
    if (std::rand() % 10 == 0) break;
  }
  const unsigned seeds[] = {dry, 2, 3};
  // Whether the flash was 0 or 2, a hit on the player leaves it at 0.35, so the hit sets the flash
  // rather than adding to it.
  const float flashes[] = {0.0f, 2.0f};
  for (unsigned seed : seeds) {
    for (float flashBefore : flashes) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " flash " << flashBefore);
      cryotest::clearWorld(*game);
      player = addPlayer(1000, 1000);
      AIActor* witness = addCivilian(1200, 1000);
      Bullet* b = addBullet(1010, 1010, 30.0, 2, 12);
      // The blood is expected around the point ten pixels along the bullet's path, shifted by 24
      // on each axis, and within 25 pixels of it either way.
      const float bloodX = b->getNewX(10) + 24;
      const float bloodY = b->getNewY(10) + 24;
      game->damageFlash = flashBefore;
      // Predicts the first draw, then reseeds so that handleShots makes that same draw for the
      // blood count.
      std::srand(seed);
      const int drops = std::rand() % 10;
      std::srand(seed);
      cryotest::RecordingObserver sounds;
      game->handleShots();

      // A police bullet of 12 on the player leaves 100 - 12 = 88, and the bullet is gone from the
      // list.
      EXPECT_EQ(player->getHealth(), 88);
      EXPECT_EQ(game->damageFlash, 0.35f);
      EXPECT_TRUE(game->bullets.empty());
      // The civilian 200 pixels away flees toward the victim's x of 1000, and its mood toward team
      // 2, the shooter's team, drops to -1.
      EXPECT_EQ(witness->getState(), STATE_FLEEING);
      EXPECT_EQ(witness->getTargetX(), 1000);
      EXPECT_EQ(witness->getMood(2), -1);
      EXPECT_EQ(static_cast<int>(game->effects.size()), drops);
      for (const Effect* e : game->effects) {
        EXPECT_NEAR(e->getX(), bloodX, 25);
        EXPECT_NEAR(e->getY(), bloodY, 25);
      }
      // Exactly one sound plays for the hit.
      ASSERT_EQ(sounds.samples.size(), 1u);
      EXPECT_EQ(sounds.samples[0].sample, 5);
      EXPECT_EQ(sounds.samples[0].channel, 1);
    }
  }
}

// Damage 5 takes the civilian from 50 to 45. It flees toward its own x of 500 and sours on team 0,
// and the damage flash keeps its 0.1.
TEST_F(Shots, AnNPCHitReactsToItsOwnPositionAndLeavesTheFlashAlone) {
  AIActor* victim = addCivilian(500, 500);
  addBullet(510, 510, 0.0, 0, 5);
  game->damageFlash = 0.1f;
  game->handleShots();
  EXPECT_EQ(victim->getHealth(), 45);
  EXPECT_EQ(victim->getState(), STATE_FLEEING);
  EXPECT_EQ(victim->getTargetX(), 500);
  EXPECT_EQ(victim->getMood(0), -1);
  EXPECT_EQ(game->damageFlash, 0.1f);
}

TEST_F(Shots, AnActorLeftWithNoHealthIsKilled) {
  struct Case {
    int health;
    bool killed;
  };
  // With damage 10, health 10 ends at 0 and health 3 ends below 0, and both count as killed;
  // health 11 keeps 1.
  const Case cases[] = {{10, true}, {11, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    cryotest::clearWorld(*game);
    addPlayer(40, 40);
    AIActor* victim = addCivilian(500, 500);
    victim->setHealth(c.health);
    game->comboCount = 0;
    addBullet(510, 510, 0.0, 0, 10);
    game->handleShots();
    // A killed actor leaves the actor list, so only the player is left. It also adds one corpse
    // and raises the combo count from 0 to 1.
    EXPECT_EQ(game->actors.size(), c.killed ? 1u : 2u);
    EXPECT_EQ(game->corpses.size(), c.killed ? 1u : 0u);
    EXPECT_EQ(game->comboCount, c.killed ? 1 : 0);
    if (!c.killed) {
      EXPECT_EQ(victim->getHealth(), 1);
    }
  }
}

// Bullets are handled in list order, and the first hit ends the pass: the bullets after it neither
// move nor gain distance that frame. The bullet at x 2000 moves 4.5 pixels (450 px/s for 0.01 s)
// only on the third pass, once no bullet before it hits.
TEST_F(Shots, OneHitEndsThePassAndTheNextBulletWaitsUnmoved) {
  AIActor* victim = addCivilian(500, 500);
  addBullet(510, 510, 0.0, 0, 5);
  Bullet* second = addBullet(515, 515, 0.0, 0, 5);
  Bullet* behind = addBullet(2000, 2000, 0.0, 0, 5);
  game->frameDelta = 0.01f;
  game->handleShots();
  EXPECT_EQ(victim->getHealth(), 45);
  // Three bullets minus the one that hit.
  EXPECT_EQ(game->bullets.size(), 2u);
  EXPECT_EQ(second->x, 515);
  EXPECT_EQ(second->distanceFlown, 0);
  EXPECT_EQ(behind->x, 2000);

  game->handleShots();
  EXPECT_EQ(victim->getHealth(), 40);
  EXPECT_FALSE(inFlight(second));
  EXPECT_EQ(behind->x, 2000);  // still waiting behind the second hit
  game->handleShots();
  EXPECT_FLOAT_EQ(behind->x, 2004.5f);
}

// A bullet at (1000, 1000) heading 30 degrees flies 45 pixels this frame (450 px/s, 0.1 s).
struct EndCase {
  const char* label;
  float x;
  int range;
  bool wallAhead;
  bool stays;
  bool hole;
};

// Each row flies 45 pixels. A range of 45 is used up in this very frame, so that bullet ends and
// leaves a hole. A wall on the end tile ends the bullet without a hole, but the row whose range of
// 10 runs out inside the wall still leaves one. Starting at x 3830 carries the bullet past the
// map's right edge, which ends it without a hole.
const EndCase kEnds[] = {
    {"in flight in the open", 1000, 700, false, true, false},
    {"range used up in the open", 1000, 45, false, false, true},
    {"a wall before the range is used up", 1000, 700, true, false, false},
    {"range used up inside a wall", 1000, 10, true, false, true},
    {"out of the map's right edge", 3830, 700, false, false, false},
};

TEST_F(Shots, WallsAndTheRangeEndABulletAndOnlyTheRangeLeavesAHole) {
  for (const EndCase& c : kEnds) {
    SCOPED_TRACE(c.label);
    cryotest::clearWorld(*game);
    addPlayer(40, 40);
    Bullet* b = addBullet(c.x, 1000, 30.0, 0, 5, 450.0f, c.range);
    const float endX = b->getNewX(45);
    const float endY = b->getNewY(45);
    // The wall goes on the 48-pixel tile that holds the end point, so the bullet's step ends
    // inside it.
    if (c.wallAhead) wall(static_cast<int>(endX) / 48, static_cast<int>(endY) / 48);
    game->frameDelta = 0.1f;
    game->handleShots();
    EXPECT_EQ(inFlight(b), c.stays);
    ASSERT_EQ(effectsOf(kHoleSprite), c.hole ? 1 : 0);
    if (c.stays) {
      EXPECT_FLOAT_EQ(b->distanceFlown, 45.0f);
    }
    if (!c.hole) continue;
    const Effect* hole = game->effects.front();
    EXPECT_EQ(hole->getX(), endX);
    EXPECT_EQ(hole->getY(), endY);
    // A heading of 30 degrees gives the hole a rotation of -60.
    EXPECT_EQ(hole->getRotation(), -60.0);
  }
}

// Wall tile (25, 20) covers x 1200 to 1247 and y 960 to 1007, so the bullet from (1190, 980) ends
// inside it after 45 pixels, and the bullet with range 10 is spent. Both are removed, and the pass
// still reaches the last bullet, which moves once: 2000 + 45.
TEST_F(Shots, AnEndedBulletDoesNotStopThePassAndNoBulletMovesTwice) {
  wall(25, 20);
  addBullet(1000, 1000, 0.0, 0, 5, 450.0f, 10);  // spent
  addBullet(1190, 980, 0.0, 0, 5);               // into the wall
  Bullet* last = addBullet(2000, 2000, 0.0, 0, 5);
  game->frameDelta = 0.1f;
  game->handleShots();
  ASSERT_EQ(game->bullets.size(), 1u);
  EXPECT_EQ(game->bullets.front(), last);
  EXPECT_FLOAT_EQ(last->x, 2045.0f);
  EXPECT_FLOAT_EQ(last->distanceFlown, 45.0f);
}

TEST_F(Shots, TheSpeedMultiplierScalesEveryStep) {
  struct Case {
    float multiplier;
    float firstStep;
    int framesToRange;  // a range of 700 in frames of 0.1 s
  };
  // At 450 px/s and 0.1 s a step is 45 pixels: 15 steps reach 675 and the 16th passes 700.
  // Doubled, steps of 90 reach 630 after 7 and pass 700 on the 8th.
  const Case cases[] = {{1.0f, 45.0f, 16}, {2.0f, 90.0f, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    cryotest::clearWorld(*game);
    addPlayer(40, 40);
    setBulletSpeedMultiplier(c.multiplier);
    Bullet* b = addBullet(100, 1000, 0.0, 0, 5, 450.0f, 700);
    game->frameDelta = 0.1f;
    game->handleShots();
    EXPECT_FLOAT_EQ(b->distanceFlown, c.firstStep);
    int frames = 1;
    // The cap of 100 passes keeps a bullet that never ends from hanging the test.
    while (!game->bullets.empty() && frames < 100) {
      game->handleShots();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToRange);
  }
}

}  // namespace
