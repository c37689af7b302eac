// The alarms that reach NPCs: gunfire, a shot actor, a killed actor, and the player seen
// carrying a corpse; who is in range, how civilians and police react, and the mood changes.
#include <gtest/gtest.h>

#include "tests/world/WorldScene.h"
#include "world/Actor.h"

namespace {

using cryotest::WorldScene;

class Alarms : public WorldScene {};

// A shot at (1000, 1000); each row puts one NPC somewhere and in some state.
struct GunfireCase {
  const char* label;
  bool cop;
  float dx;         // distance to the right of the shot
  float attention;  // the NPC's attention range
  ActorState before;
  bool walks;  // walks to the shot afterwards; otherwise keeps its state and target
};

const GunfireCase kGunfire[] = {
    {"idle civilian just inside its range", false, 999.0f, 1000.0f, STATE_IDLE, true},
    {"idle civilian at exactly its range", false, 1000.0f, 1000.0f, STATE_IDLE, true},
    {"idle civilian beyond its range", false, 1001.0f, 1000.0f, STATE_IDLE, false},
    {"officer beyond a short range", true, 500.0f, 400.0f, STATE_IDLE, false},
    {"fleeing civilian keeps fleeing", false, 100.0f, 1000.0f, STATE_FLEEING, false},
    {"holding officer", true, 100.0f, 1000.0f, STATE_HOLDING, true},
    {"hostile officer", true, 100.0f, 1000.0f, STATE_HOSTILE, true},
    {"walking civilian", false, 100.0f, 1000.0f, STATE_WALKING, true},
};

TEST_F(Alarms, GunfireCallsNPCsInRangeThatAreNotFleeing) {
  for (const GunfireCase& c : kGunfire) {
    SCOPED_TRACE(c.label);
    cryotest::clearWorld(*game);
    addPlayer(1000, 1000);
    AIActor* npc = c.cop ? addCop(1000 + c.dx, 1000) : addCivilian(1000 + c.dx, 1000);
    npc->setAttentionRange(c.attention);
    npc->setState(c.before);
    npc->targetX = 7;
    npc->targetY = 8;
    game->AI_gunFired(1000, 1000);
    if (c.walks) {
      EXPECT_EQ(npc->getState(), STATE_WALKING);
      EXPECT_EQ(npc->getTargetX(), 1000);
      EXPECT_EQ(npc->getTargetY(), 1000);
    } else {
      EXPECT_EQ(npc->getState(), c.before);
      EXPECT_EQ(npc->getTargetX(), 7);
      EXPECT_EQ(npc->getTargetY(), 8);
    }
  }
}

TEST_F(Alarms, OnlyNPCsOtherThanThePlayerAreReached) {
  // A player that is itself an NPC object is still skipped, by identity.
  AIActor* playerNPC = new AIActor();
  playerNPC->team = 0;
  playerNPC->x = playerNPC->y = 1000;
  game->actors.push_back(playerNPC);
  game->player = playerNPC;
  Actor* bystander = new Actor();  // a plain actor that is no NPC
  bystander->x = bystander->y = 1010;
  game->actors.push_back(bystander);
  AIActor* civilian = addCivilian(1020, 1000);

  game->AI_gunFired(1000, 1000);
  EXPECT_EQ(playerNPC->getState(), STATE_IDLE);
  EXPECT_EQ(civilian->getState(), STATE_WALKING);
  game->AI_actorShot(1000, 1000, 2, 0);
  EXPECT_EQ(playerNPC->getState(), STATE_IDLE);
  EXPECT_EQ(playerNPC->getMood(2), 0);
  EXPECT_EQ(civilian->getState(), STATE_FLEEING);
}

// A shot or a kill at (1000, 1000) by team 0; each row is one NPC. The alarm kind picks the
// mood penalty.
struct DangerCase {
  const char* label;
  bool cop;
  float dx;
  ActorState after;
  bool targetsSpot;  // its target becomes the spot
  bool moodChanges;  // toward the shooter's team 0
};

const DangerCase kDanger[] = {
    {"civilian flees the spot", false, 200.0f, STATE_FLEEING, true, true},
    {"the victim itself, at the spot", false, 0.0f, STATE_FLEEING, true, true},
    {"officer just under 300 away turns hostile", true, 299.0f, STATE_HOSTILE, true, true},
    {"officer 300 away holds", true, 300.0f, STATE_HOLDING, false, true},
    {"civilian out of range", false, 1001.0f, STATE_IDLE, false, false},
};

TEST_F(Alarms, ShotsAndKillsAlarmNPCsInRangeAndSpoilTheirMood) {
  struct Kind {
    const char* label;
    bool kill;
    int penalty;
  };
  const Kind kinds[] = {{"shot", false, 1}, {"kill", true, 3}};
  for (const Kind& k : kinds) {
    for (const DangerCase& c : kDanger) {
      SCOPED_TRACE(std::string(k.label) + ": " + c.label);
      cryotest::clearWorld(*game);
      addPlayer(3000, 3000);
      AIActor* npc = c.cop ? addCop(1000 + c.dx, 1000) : addCivilian(1000 + c.dx, 1000);
      npc->targetX = 7;
      npc->targetY = 8;
      const int mood = npc->getMood(0);
      if (k.kill) {
        game->AI_actorKilled(1000, 1000, 0, 1);
      } else {
        game->AI_actorShot(1000, 1000, 0, 1);
      }
      EXPECT_EQ(npc->getState(), c.after);
      EXPECT_EQ(npc->getTargetX(), c.targetsSpot ? 1000 : 7);
      EXPECT_EQ(npc->getMood(0), mood - (c.moodChanges ? k.penalty : 0));
      EXPECT_EQ(npc->getMood(1), 0);
    }
  }
}

TEST_F(Alarms, NPCsOfTheCulpritsTeamKeepTheirMood) {
  addPlayer(3000, 3000);
  CopActor* cop = addCop(1100, 1000);
  AIActor* civilian = addCivilian(900, 1000);
  game->AI_actorKilled(1000, 1000, 2, 1);  // a police kill
  EXPECT_EQ(cop->getMood(2), 0);
  EXPECT_EQ(cop->getMood(0), -10);
  EXPECT_EQ(civilian->getMood(2), -3);
  EXPECT_EQ(civilian->getMood(0), 0);
  game->AI_actorShot(1000, 1000, 2, 1);
  EXPECT_EQ(cop->getMood(2), 0);
  EXPECT_EQ(civilian->getMood(2), -4);
}

class CorpseViewers : public WorldScene {
 protected:
  void SetUp() override {
    WorldScene::SetUp();
    addPlayer(1000, 1000);
    seer = addCivilian(1000, 1300);    // straight below, clear line
    hidden = addCivilian(1300, 1000);  // behind the wall to the right
    nearCop = addCop(1000, 800);       // 200 above, clear line
    farCop = addCop(600, 1000);        // 400 to the left, clear line
    hiddenCop = addCop(1400, 1000);    // 400 to the right, behind the wall
    wall(25, 20);                      // pixels 1200..1247 across, row of the player
  }
  AIActor* seer = nullptr;
  AIActor* hidden = nullptr;
  CopActor* nearCop = nullptr;
  CopActor* farCop = nullptr;
  CopActor* hiddenCop = nullptr;
};

TEST_F(CorpseViewers, NothingHappensWithoutACarriedCorpse) {
  game->carryingCorpse = false;
  game->checkCorpseViewers(1000, 1000, false);
  game->checkCorpseViewers(1000, 1000, true);
  for (Actor* actor : game->actors) {
    if (AIActor* npc = asAIActor(actor)) {
      EXPECT_EQ(npc->getState(), STATE_IDLE);
    }
  }
}

TEST_F(CorpseViewers, ThoseWithAClearLineAreAlarmedWithoutAnyMoodChange) {
  game->carryingCorpse = true;
  game->checkCorpseViewers(1000, 1000, false);
  EXPECT_EQ(seer->getState(), STATE_FLEEING);
  EXPECT_EQ(seer->getTargetY(), 1000);
  EXPECT_EQ(hidden->getState(), STATE_IDLE);
  EXPECT_EQ(hiddenCop->getState(), STATE_IDLE);
  EXPECT_EQ(nearCop->getState(), STATE_HOSTILE);
  EXPECT_EQ(nearCop->getTargetX(), 1000);
  EXPECT_EQ(farCop->getState(), STATE_HOLDING);
  EXPECT_EQ(seer->getMood(0), 0);
  EXPECT_EQ(nearCop->getMood(0), -10);
}

TEST_F(CorpseViewers, AngerReachesEveryoneInRangeSeenOrNot) {
  game->carryingCorpse = true;
  game->checkCorpseViewers(1000, 1000, true);
  EXPECT_EQ(hidden->getState(), STATE_FLEEING);
  EXPECT_EQ(hiddenCop->getState(), STATE_HOSTILE);  // angry at any distance
  EXPECT_EQ(hiddenCop->getTargetX(), 1000);
  EXPECT_EQ(farCop->getState(), STATE_HOLDING);  // angry, then seen from 400 away: it holds
}

}  // namespace
