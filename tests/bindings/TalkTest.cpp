// Talking to NPCs: the first NPC in range answers with its line, its script, or a refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bindings/CinemaScene.h"
#include "engine/CGame.h"
#include "tests/bindings/BindingsFixture.h"
#include "tests/support/TempDir.h"
#include "world/AIActor.h"

namespace cryotest {
namespace {

// kRange is the radius passed to talkToNPC. Every NPC starts at kStartHeading, so an NPC that did
// not turn still reads 45.
class TalkTest : public BindingsTest {
 protected:
  static constexpr float kRange = 150.0f;
  static constexpr double kStartHeading = 45.0;
};

// CIVILIAN builds an AIActor, COP a CopActor, and PLAIN a bare Actor.
enum Kind { CIVILIAN, COP, PLAIN };

struct Npc {
  Kind kind;
  float dx;  // offset from the player's corner
  float dy;
  int mood = 0;  // toward the player's team
  // The state set before talking. Fleeing and busy refuse; walking and holding still talk.
  ActorState state = STATE_IDLE;
};

struct TalkCase {
  const char* name;
  std::vector<Npc> npcs;
  bool shown;  // the talk box afterwards (it starts open on "before")
  const char* text;
  int talker;  // index of the NPC that faces the player, -1 for none
};

// Only the first NPC in list order within kRange counts, at a distance of at most 150. It either
// answers, which sets text, portrait 3 and timer 6.5 and turns it to the player, or refuses, which
// empties the text but keeps the box, portrait and timer. A plain Actor is passed over, not
// refused. A NaN distance is never in range.
TEST_F(TalkTest, TheFirstNpcInRangeAnswersOrRefusesAndNoOtherIsTried) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const TalkCase cases[] = {
      {"nobody in range", {{CIVILIAN, 151, 0}}, false, "before", -1},
      {"civilian in range", {{CIVILIAN, 100, 0}}, true, "Go away, I am hungry.", 0},
      {"range edge counts", {{CIVILIAN, 0, 150}}, true, "Go away, I am hungry.", 0},
      {"out of range first",
       {{CIVILIAN, 0, 149}, {CIVILIAN, 300, 0}},
       true,
       "Go away, I am hungry.",
       0},
      {"list order, not nearness",
       {{CIVILIAN, 140, 0}, {CIVILIAN, 10, 0}},
       true,
       "Go away, I am hungry.",
       0},
      {"cop refuses, next not tried", {{COP, 50, 0}, {CIVILIAN, 60, 0}}, true, "", -1},
      {"angry civilian", {{CIVILIAN, 50, 0, -1}}, true, "", -1},
      {"fleeing", {{CIVILIAN, 50, 0, 0, STATE_FLEEING}}, true, "", -1},
      {"busy", {{CIVILIAN, 50, 0, 0, STATE_BUSY}}, true, "", -1},
      {"walking talks", {{CIVILIAN, 50, 0, 0, STATE_WALKING}}, true, "Go away, I am hungry.", 0},
      {"holding talks", {{CIVILIAN, 50, 0, 0, STATE_HOLDING}}, true, "Go away, I am hungry.", 0},
      {"plain actor passed over",
       {{PLAIN, 50, 0}, {CIVILIAN, 60, 0}},
       true,
       "Go away, I am hungry.",
       1},
      {"plain actor alone in range", {{PLAIN, 50, 0}, {CIVILIAN, 151, 0}}, false, "before", -1},
      {"distance that does not compare", {{CIVILIAN, nan, 0}}, false, "before", -1},
      {"player alone", {}, false, "before", -1},
  };
  for (const TalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again because every case shares one test body and must start from fresh fixture
    // state.
    SetUp();
    std::vector<Actor*> made;
    for (const Npc& n : c.npcs) {
      Actor* actor = nullptr;
      if (n.kind == PLAIN) {
        actor = new Actor();
      } else {
        AIActor* npc = n.kind == COP ? new CopActor() : new AIActor();
        // A mood of -1 makes a civilian refuse.
        npc->changeMood(0, n.mood);
        npc->state = n.state;
        npc->setAnimation(0, 3, 3, 0);  // portrait 3
        actor = npc;
      }
      game->actors.push_back(actor);
      // Offsets are measured from the player's corner.
      actor->x = kPlayerX + n.dx;
      actor->y = kPlayerY + n.dy;
      actor->setRotation(kStartHeading);
      made.push_back(actor);
    }
    // The box starts open with set values, so each field shows whether the talk changed it.
    game->talkShown = true;
    game->talkText = "before";
    game->talkPortrait = 1;
    game->talkTimer = 2.0f;
    game->talkToNPC(kPlayerX, kPlayerY, kRange);

    EXPECT_EQ(game->talkShown, c.shown);
    EXPECT_EQ(game->talkText, c.text);
    // Only an answer sets portrait 3 and timer 6.5; a refusal or no NPC in range keeps 1 and 2.0.
    const bool answered = c.talker >= 0;
    EXPECT_EQ(game->talkPortrait, answered ? 3 : 1);
    EXPECT_EQ(game->talkTimer, answered ? 6.5f : 2.0f);
    for (size_t i = 0; i < made.size(); i++) {
      // Every NPC except the one that answers keeps heading 45, including one that refused.
      if (static_cast<int>(i) != c.talker) {
        EXPECT_EQ(made[i]->getRotation(), kStartHeading) << "NPC " << i << " turned";
        continue;
      }
      // Facing the player means the heading points from the NPC's corner to the player's.
      double toPlayer =
          std::atan2(-(kPlayerY - made[i]->y), kPlayerX - made[i]->x) * 180.0 / 3.141592654;
      // Adding 720 keeps the fmod argument positive. min(off, 360 - off) is the angle between the
      // two headings, so 359.99 counts as near 0.
      double off = std::fmod(made[i]->rotationOutOf360() - toPlayer + 720.0, 360.0);
      EXPECT_NEAR(std::min(off, 360.0 - off), 0.0, 0.01);
    }
  }
}

// A scripted NPC runs its script and never shows its dialogue. The talk box holds the script's say
// with "@" turned into a backslash, and the cinema the script requested starts once it has run.
TEST_F(TalkTest, AnNpcWithAScriptRunsItInsteadOfItsLine) {
  writeFile("npc.vesk", "say(2, \"from@script\");\nplayCinema(\"scene.vesk\");");
  writeFile("scene.vesk", "done();");
  AIActor* npc = addCivilian(kPlayerX + 100, kPlayerY);
  npc->script = "npc.vesk";
  npc->setHasScript(true);
  npc->setDialogue("never shown");
  game->talkToNPC(kPlayerX, kPlayerY, kRange);
  EXPECT_TRUE(game->talkShown);
  EXPECT_EQ(game->talkText, "from\\script");
  EXPECT_EQ(game->talkPortrait, 2);
  EXPECT_NEAR(npc->rotationOutOf360(), 180.0, 0.01);  // faces the player on its left
  ASSERT_NE(game->cinemaScene, nullptr);              // the script's request started
  EXPECT_EQ(game->cinemaScene->scriptFile, "scene.vesk");
}

// Both the player and nullptr are refused: the text is emptied while the box stays open.
TEST_F(TalkTest, TalkingToThePlayerOrANullActorIsRefused) {
  game->talkShown = true;
  game->talkText = "before";
  game->talkToNPC(player);
  EXPECT_EQ(game->talkText, "");
  game->talkText = "before";
  game->talkToNPC(static_cast<Actor*>(nullptr));
  EXPECT_EQ(game->talkText, "");
  EXPECT_TRUE(game->talkShown);
}

}  // namespace
}  // namespace cryotest
