// Kills: the corpse and the dropped gun, the combo and its heal, survival kills, the kill's
// alarm; and the corpse lookups under the player.
#include <gtest/gtest.h>

#include "tests/support/ScriptedPlatform.h"
#include "tests/world/WorldScene.h"
#include "world/Weapon.h"

namespace {

// Kills actors through killActor in a scene with a player and checks what stays behind, the combo
// and its heal, the survival count and how witnesses react; CorpseLookup covers finding a corpse
// under a point. Each table case clears the world and adds the player again, so nothing carries
// over from one case to the next.
class Kills : public cryotest::PlayerScene {
 protected:
  bool inActors(const Actor* a) const { return cryotest::contains(game->actors, a); }
};

// A cop comes armed while a civilian is handed a Pistol; either way the gun lands where the victim
// died with its rotation and ammunition kept, and the corpse takes the victim's rotation, sprite
// 17 for a civilian or 33 for an officer, while sample 8 plays on channel 2.
TEST_F(Kills, AKillDropsTheGunAndLeavesTheRightCorpse) {
  struct Case {
    const char* label;
    bool cop;
    int corpseSprite;
  };
  const Case cases[] = {{"civilian with a pistol", false, 17}, {"police officer", true, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    cryotest::clearWorld(*game);
    player = addPlayer(40, 40);
    AIActor* victim = c.cop ? addCop(300, 400) : addCivilian(300, 400);
    if (!c.cop) victim->setGun(new Pistol());
    Weapon* gun = victim->getGun();
    gun->setInClip(5);
    gun->setReserve(9);
    gun->rotation = 123.0;
    victim->rotation = 77.0;
    cryotest::RecordingObserver sounds;

    game->killActor(victim, 0);
    EXPECT_FALSE(inActors(victim));
    ASSERT_EQ(game->weapons.size(), 1u);
    EXPECT_EQ(game->weapons.front(), gun);
    EXPECT_EQ(gun->x, 300);
    EXPECT_EQ(gun->y, 400);
    EXPECT_EQ(gun->rotation, 123.0);
    EXPECT_EQ(gun->getInClip(), 5);
    EXPECT_EQ(gun->getReserve(), 9);
    ASSERT_EQ(game->corpses.size(), 1u);
    const Corpse* corpse = game->corpses.front();
    EXPECT_EQ(corpse->x, 300);
    EXPECT_EQ(corpse->y, 400);
    EXPECT_EQ(corpse->rotation, 77.0);
    EXPECT_EQ(corpse->getSpriteID(), c.corpseSprite);
    EXPECT_TRUE(corpse->isActive());
    ASSERT_EQ(sounds.samples.size(), 1u);
    EXPECT_EQ(sounds.samples[0].sample, 8);
    EXPECT_EQ(sounds.samples[0].channel, 2);
  }
}

TEST_F(Kills, AnUnarmedVictimDropsNothing) {
  AIActor* victim = addCivilian(300, 400);
  game->killActor(victim, 0);
  EXPECT_TRUE(game->weapons.empty());
  EXPECT_EQ(game->corpses.size(), 1u);
}

// One kill; each row gives the killer's team, the combo so far and the kind of game.
struct ComboCase {
  const char* label;
  int killerTeam;
  int comboBefore;
  bool survival;
  int comboAfter;
  bool heals;  // sample 10 on channel 3 and 10 health back
  int survivalKillsAfter;
};

// Only team 0's kills count: the combo rises by one and its timer is set to 15. Rows ending on a
// combo of 10 or 12 heal but 9 does not, and the heal of 10 from 145 stops at 150. Survival kills
// go from 5 to 6 only in survival mode.
const ComboCase kCombo[] = {
    {"the player's first kill", 0, 0, false, 1, false, 5},
    {"the player's ninth kill", 0, 8, false, 9, false, 5},
    {"the player's tenth kill heals", 0, 9, false, 10, true, 5},
    {"the player's twelfth kill heals", 0, 11, false, 12, true, 5},
    {"a survival kill counts", 0, 3, true, 4, false, 6},
    {"a police kill counts for nothing", 2, 9, true, 9, false, 5},
    {"a civilian kill counts for nothing", 1, 9, false, 9, false, 5},
};

TEST_F(Kills, OnlyKillsByThePlayersTeamFeedTheCombo) {
  for (const ComboCase& c : kCombo) {
    SCOPED_TRACE(c.label);
    cryotest::clearWorld(*game);
    player = addPlayer(40, 40);
    player->setHealth(145);
    game->comboCount = c.comboBefore;
    // A timer of 2 makes the reset to 15 visible and shows that a kill by another team leaves it
    // as it was.
    game->comboTimer = 2.0f;
    game->survivalMode = c.survival;
    game->survivalKills = 5;  // kills so far
    const bool counts = c.killerTeam == 0;
    cryotest::RecordingObserver sounds;
    game->killActor(addCivilian(300, 400), c.killerTeam);
    EXPECT_EQ(game->comboCount, c.comboAfter);
    EXPECT_EQ(game->comboTimer, counts ? 15.0f : 2.0f);
    EXPECT_EQ(game->survivalKills, c.survivalKillsAfter);
    EXPECT_EQ(player->getHealth(), c.heals ? 150 : 145);  // never above healthMax
    int heals = 0;
    // Counts the plays of sample 10 on channel 3, the heal's sound.
    for (const cryotest::SamplePlay& s : sounds.samples) heals += s.sample == 10 && s.channel == 3;
    EXPECT_EQ(heals, c.heals ? 1 : 0);
  }
}

TEST_F(Kills, TheKillAlarmsWitnessesAgainstTheKillersTeam) {
  AIActor* witness = addCivilian(500, 400);
  CopActor* cop = addCop(350, 400);
  // After team 2's kill at (300, 400), the civilian witness flees toward x 300 and its mood toward
  // team 2 falls to −3 with team 0 untouched, while the nearby officer turns hostile with its mood
  // still 0.
  game->killActor(addCivilian(300, 400), 2);
  EXPECT_EQ(witness->getState(), STATE_FLEEING);
  EXPECT_EQ(witness->getTargetX(), 300);
  EXPECT_EQ(witness->getMood(2), -3);
  EXPECT_EQ(witness->getMood(0), 0);
  EXPECT_EQ(cop->getState(), STATE_HOSTILE);
  EXPECT_EQ(cop->getMood(2), 0);
}

TEST_F(Kills, KillingThePlayerChangesNothing) {
  player->setHealth(-5);
  game->comboCount = 3;
  // Even with health below zero, the player stays first in the list, leaves no corpse and the
  // combo is unchanged.
  game->killActor(player, 0);
  EXPECT_TRUE(inActors(player));
  EXPECT_EQ(game->actors.front(), player);
  EXPECT_EQ(game->comboCount, 3);
  EXPECT_TRUE(game->corpses.empty());
}

TEST_F(Kills, AMissingVictimFailsTheAssertion) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A null victim must end the process with code 1 and the game's assertion message.
  EXPECT_EXIT(game->killActor(nullptr, 0), testing::ExitedWithCode(1),
              "Game assertion \\(File killActor, line 31\\)");
}

class CorpseLookup : public cryotest::WorldScene {
 protected:
  Corpse* addCorpse(float x, float y, bool active) {
    Corpse* c = new Corpse();
    c->x = x;
    c->y = y;
    c->setActive(active);
    game->corpses.push_back(c);
    return c;
  }
};

TEST_F(CorpseLookup, InactiveCorpsesAreFoundButNotOffered) {
  Corpse* lying = addCorpse(100, 100, false);
  EXPECT_EQ(game->getCorpseAt(120, 120), lying);
  game->overCorpse = true;
  // getCorpseAt finds a corpse whether or not it is active, but detectOverCorpse sets overCorpse
  // only for an active one.
  game->detectOverCorpse(120, 120);
  EXPECT_FALSE(game->overCorpse);

  addCorpse(110, 110, true);
  // With an active corpse added, overCorpse is set even though getCorpseAt still returns the
  // inactive one.
  game->detectOverCorpse(120, 120);
  EXPECT_TRUE(game->overCorpse);
  EXPECT_EQ(game->getCorpseAt(120, 120), lying);  // the one appended first
}

TEST_F(CorpseLookup, BoxesThatOnlyTouchOverlap) {
  struct Case {
    float x, y;
    bool found;
  };
  // A corpse at (100, 100) is found from points up to 48 away on each axis, edge included: 148 and
  // 52 hit, 149 and 51 miss.
  const Case cases[] = {{148, 100, true}, {149, 100, false}, {100, 52, true},
                        {100, 51, false}, {52, 52, true},    {52, 148, true}};
  Corpse* c = addCorpse(100, 100, true);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << ", " << k.y);
    EXPECT_EQ(game->getCorpseAt(k.x, k.y), k.found ? c : nullptr);
    game->detectOverCorpse(k.x, k.y);
    EXPECT_EQ(game->overCorpse, k.found);
  }
}

}  // namespace
