// The level reset and the two game set-ups: what a reset clears and what it leaves, the story
// game's player and level contents, and the survival game's lone armed player.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "bindings/CinemaScene.h"
#include "tests/support/GameFixture.h"
#include "world/AIActor.h"
#include "world/Bullet.h"
#include "world/Cryobin.h"
#include "world/Effect.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

using cryotest::GameFixture;
using cryotest::makeDirs;
using cryotest::writeFile;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// Fills every list of the world with one object, the carried corpse included.
void populateWorld(CGame& g) {
  // The player gets a gun so that deleting it during the reset prints the actor destructor's
  // notice about a gun still held, which the reset test looks for on standard output. The same
  // object is stored as both the player and the first actor.
  Actor* hero = new Actor();
  hero->setGun(new Pistol());
  g.player = hero;
  g.actors.push_back(hero);
  g.actors.push_back(new CopActor());
  g.corpses.push_back(new Corpse());
  g.bullets.push_back(new Bullet());
  g.effects.push_back(new Effect(10, 0, 0, 0, 0));
  g.weapons.push_back(new Shotgun());
  g.cryobins.push_back(new Cryobin());
  // The carried corpse is held apart from the corpse list, so the reset test checks it separately
  // and expects it to be null afterwards.
  g.carriedCorpse = new Corpse();
  // One static entity goes in so that an emptied entity list after the reset shows the reset
  // cleared it.
  g.staticEntities.newEntity(ENTITY_SPAWN, 1, 2, 3);
  // A scene without a manager: nothing to compile, but it owns an actor of its own.
  g.cinemaScene = new CinemaScene("data/cinema/none.vesk", nullptr);
  g.cinemaScene->actors.push_back(new AIActor());
  // The flag is set together with the scene, and the reset test expects both the scene pointer to
  // be null and the flag to be false.
  g.cinemaActive = true;
}

// A field the reset leaves alone: [dirty] gives it a value no reset gives, [holdsDirty] says
// whether it still holds that value.
struct FieldCase {
  // The name is streamed after a failed expectation, so a failure names the field that went wrong.
  const char* name;
  std::function<void(CGame&)> dirty;
  std::function<bool(const CGame&)> holdsDirty;
};

// A field the reset names: [holdsReset] says whether it holds the value the reset gives it.
struct ClearedCase {
  const char* name;
  std::function<void(CGame&)> dirty;
  std::function<bool(const CGame&)> holdsReset;
};

// Each dirty value differs from the value the reset gives, so a passing check shows the reset
// wrote the field. Not every reset value is zero: timeDivisor returns to 1000, and frenzyRed and
// pulseLevel return to 1.
const ClearedCase CLEARED[] = {
    {"fps", [](CGame& g) { g.fps = 61; }, [](const CGame& g) { return g.fps == 0; }},
    {"frameCount", [](CGame& g) { g.frameCount = 9; }, [](const CGame& g) { return g.frameCount == 0; }},
    {"frameDelta", [](CGame& g) { g.frameDelta = 0.5f; }, [](const CGame& g) { return g.frameDelta == 0.0f; }},
    {"damageFlash", [](CGame& g) { g.damageFlash = 0.3f; }, [](const CGame& g) { return g.damageFlash == 0.0f; }},
    {"quitLoop", [](CGame& g) { g.quitLoop = true; }, [](const CGame& g) { return !g.quitLoop; }},
    {"mouseX", [](CGame& g) { g.mouseX = 17; }, [](const CGame& g) { return g.mouseX == 0; }},
    {"mouseY", [](CGame& g) { g.mouseY = 18; }, [](const CGame& g) { return g.mouseY == 0; }},
    {"fpsTicks", [](CGame& g) { g.fpsTicks = 1234; }, [](const CGame& g) { return g.fpsTicks == 0; }},
    {"carryingCorpse", [](CGame& g) { g.carryingCorpse = true; }, [](const CGame& g) { return !g.carryingCorpse; }},
    {"pickupIsPowerUp", [](CGame& g) { g.pickupIsPowerUp = true; }, [](const CGame& g) { return !g.pickupIsPowerUp; }},
    {"overCorpse", [](CGame& g) { g.overCorpse = true; }, [](const CGame& g) { return !g.overCorpse; }},
    {"fireHeld", [](CGame& g) { g.fireHeld = true; }, [](const CGame& g) { return !g.fireHeld; }},
    {"corpsesStored", [](CGame& g) { g.corpsesStored = 4; }, [](const CGame& g) { return g.corpsesStored == 0; }},
    {"cinemaActive", [](CGame& g) { g.cinemaActive = true; }, [](const CGame& g) { return !g.cinemaActive; }},
    {"cinemaRequested", [](CGame& g) { g.cinemaRequested = true; }, [](const CGame& g) { return !g.cinemaRequested; }},
    {"cinemaFile", [](CGame& g) { g.cinemaFile = "x.vesk"; }, [](const CGame& g) { return g.cinemaFile.empty(); }},
    {"comboCount", [](CGame& g) { g.comboCount = 6; }, [](const CGame& g) { return g.comboCount == 0; }},
    {"comboTimer", [](CGame& g) { g.comboTimer = 12.0f; }, [](const CGame& g) { return g.comboTimer == 0.0f; }},
    {"talkText", [](CGame& g) { g.talkText = "hi"; }, [](const CGame& g) { return g.talkText.empty(); }},
    {"talkShown", [](CGame& g) { g.talkShown = true; }, [](const CGame& g) { return !g.talkShown; }},
    {"slowmoTimer", [](CGame& g) { g.slowmoTimer = 20.0f; }, [](const CGame& g) { return g.slowmoTimer == 0.0f; }},
    {"timeDivisor", [](CGame& g) { g.timeDivisor = 1800.0f; }, [](const CGame& g) { return g.timeDivisor == 1000.0f; }},
    {"frenzyRed", [](CGame& g) { g.frenzyRed = 0.25f; }, [](const CGame& g) { return g.frenzyRed == 1.0f; }},
    {"pulseLevel", [](CGame& g) { g.pulseLevel = 0.4f; }, [](const CGame& g) { return g.pulseLevel == 1.0f; }},
    {"comboFrenzy", [](CGame& g) { g.comboFrenzy = true; }, [](const CGame& g) { return !g.comboFrenzy; }},
    {"survivalMode", [](CGame& g) { g.survivalMode = true; }, [](const CGame& g) { return !g.survivalMode; }},
    {"survivalSeconds", [](CGame& g) { g.survivalSeconds = 33; }, [](const CGame& g) { return g.survivalSeconds == 0; }},
    {"survivalMinutes", [](CGame& g) { g.survivalMinutes = 2; }, [](const CGame& g) { return g.survivalMinutes == 0; }},
    {"survivalFraction", [](CGame& g) { g.survivalFraction = 0.7f; }, [](const CGame& g) { return g.survivalFraction == 0.0f; }},
    {"survivalSpawnTimer", [](CGame& g) { g.survivalSpawnTimer = 2.0f; }, [](const CGame& g) { return g.survivalSpawnTimer == 0.0f; }},
    {"survivalKills", [](CGame& g) { g.survivalKills = 12; }, [](const CGame& g) { return g.survivalKills == 0; }},
};

// Fields the reset leaves as they were.
const FieldCase KEPT[] = {
    {"overPickup", [](CGame& g) { g.overPickup = true; }, [](const CGame& g) { return g.overPickup; }},
    {"talkPortrait", [](CGame& g) { g.talkPortrait = 3; }, [](const CGame& g) { return g.talkPortrait == 3; }},
    {"talkTimer", [](CGame& g) { g.talkTimer = 2.5f; }, [](const CGame& g) { return g.talkTimer == 2.5f; }},
    {"pulseFalling", [](CGame& g) { g.pulseFalling = true; }, [](const CGame& g) { return g.pulseFalling; }},
    {"consoleInput", [](CGame& g) { g.consoleInput = "heal"; }, [](const CGame& g) { return g.consoleInput == "heal"; }},
    {"lastCommand", [](CGame& g) { g.lastCommand = "healme"; }, [](const CGame& g) { return g.lastCommand == "healme"; }},
    {"helpShown", [](CGame& g) { g.helpShown = true; }, [](const CGame& g) { return g.helpShown; }},
    {"frameDelay", [](CGame& g) { g.frameDelay = true; }, [](const CGame& g) { return g.frameDelay; }},
    {"editor", [](CGame& g) { g.editor.mapNumber = 4; }, [](const CGame& g) { return g.editor.mapNumber == 4; }},
};

// The tests reach the game through the fixture's shared game object, which the lambdas use without
// capturing it. State left by one test would therefore carry into the next unless SetUp and
// TearDown put it back.
class SetupTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The entity list is emptied first so that the counts start from nothing. For example, after
    // newGame the level test expects exactly one static entity.
    game->staticEntities.clear();
  }
  // TearDown puts back fields that a reset leaves as they are, so that later tests on the shared
  // game do not inherit them. These are some of the fields in KEPT, plus the leftover cinema
  // request.
  void TearDown() override {
    game->frameDelay = false;
    game->helpShown = false;
    game->overPickup = false;
    game->cinemaRequested = false;
    game->cinemaFile = "";
  }
  // Runs [step] with both streams captured; returns standard output.
  std::string quietly(const std::function<void()>& step) {
    // Standard output is captured before standard error, and the two are read back in the reverse
    // order.
    CaptureStdout();
    CaptureStderr();
    step();
    // Standard error is read only to end its capture, and its text is dropped.
    GetCapturedStderr();
    // The returned text is what the tests search for the program's own notices.
    return GetCapturedStdout();
  }
};

TEST_F(SetupTest, ResetClearsTheNamedFieldsAndLeavesTheOthers) {
  for (const ClearedCase& c : CLEARED) c.dirty(*game);
  for (const FieldCase& c : KEPT) c.dirty(*game);
  // The world is filled under capture, so anything the constructors print stays out of the output
  // and out of the text the reset returns.
  quietly([] { populateWorld(*game); });
  // The count is taken after the world is filled, so only lines added by the reset are counted.
  const size_t linesBefore = game->consoleLines.size();

  const std::string out = quietly([] { game->resetGame(0); });

  for (const ClearedCase& c : CLEARED) EXPECT_TRUE(c.holdsReset(*game)) << c.name;
  for (const FieldCase& c : KEPT) EXPECT_TRUE(c.holdsDirty(*game)) << c.name;
  EXPECT_TRUE(game->actors.empty());
  EXPECT_TRUE(game->corpses.empty());
  EXPECT_TRUE(game->bullets.empty());
  EXPECT_TRUE(game->effects.empty());
  EXPECT_TRUE(game->weapons.empty());
  EXPECT_TRUE(game->cryobins.empty());
  EXPECT_TRUE(game->staticEntities.entities.empty());
  EXPECT_EQ(game->carriedCorpse, nullptr);
  EXPECT_EQ(game->player, nullptr);
  EXPECT_EQ(game->cinemaScene, nullptr);
  // The armed player went through its own destructor.
  EXPECT_NE(out.find("Actor: Actor still has gun on deletion, taking care of it"),
            std::string::npos);
  // ASSERT stops the test when the count is off, so back() is never called on a scroll-back that
  // did not grow.
  ASSERT_EQ(game->consoleLines.size(), linesBefore + 1);
  EXPECT_EQ(game->consoleLines.back(), ">>>Reset game!");
}

TEST_F(SetupTest, ACinemaRequestLeftByAnEndedGameStartsNoSceneInTheNext) {
  // The scene script exists on disk, so a request that survived the new game would have a file to
  // start.
  writeFile("data/cinema/left.vesk", "done();");
  writeFile("data/first.vesk", "changeTile(0, 0, 3);");
  // A cinema script's request waits for the next script run, which the ended game never made.
  game->cinemaRequested = true;
  game->cinemaFile = "data/cinema/left.vesk";
  quietly([] {
    game->newGame();
    // The tile change checked below proves this script ran. The missing scene therefore comes from
    // the cleared request, not from a script that never ran.
    game->runScript("data/first.vesk");  // the next game's first script
  });
  EXPECT_EQ(game->map->getTileAt(0, 0), 3);
  EXPECT_EQ(game->cinemaScene, nullptr);
  EXPECT_FALSE(game->cinemaActive);
  EXPECT_FALSE(game->cinemaRequested);
}

// Two resets in a row must each append exactly one notice, with no merging of repeats.
TEST_F(SetupTest, EachResetAddsOneNoticeToTheScrollBack) {
  const std::vector<std::string> before = game->consoleLines;
  quietly([] {
    game->resetGame(0);
    game->resetGame(0);
  });
  ASSERT_EQ(game->consoleLines.size(), before.size() + 2);
  // std::equal shows the old scroll-back is an unchanged prefix of the new one, so the notices are
  // appended and nothing earlier is trimmed or replaced.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), game->consoleLines.begin()));
  EXPECT_EQ(game->consoleLines[before.size()], ">>>Reset game!");
  EXPECT_EQ(game->consoleLines[before.size() + 1], ">>>Reset game!");
}

TEST_F(SetupTest, ResetLoadsTheNumberedMapAndKeepsTheTilesWhenItIsMissing) {
  // Each row is 80 characters. The checks below read 'A' back as tile 0 and 'M' at column 3 as
  // tile 12.
  std::string row(80, 'A');
  row[3] = 'M';  // type 12
  std::string file;
  // The file has 80 rows, each ended by a newline, so the whole map is given.
  for (int r = 0; r < 80; r++) file += row + "\n";
  writeFile("data/map7.dat", file);

  quietly([] { game->resetGame(7); });
  // Column 3 is checked in the first row (0) and the last row (79), and column 4 beside it must
  // stay 0. This shows the arguments are read as column, then row.
  EXPECT_EQ(game->map->getTileAt(3, 0), 12);
  EXPECT_EQ(game->map->getTileAt(3, 79), 12);
  EXPECT_EQ(game->map->getTileAt(4, 0), 0);

  // map8.dat is never written. The tile that stays 12 shows the old tiles are kept, and the kill
  // count going back to 0 shows the reset carried on past the missing file.
  game->survivalKills = 5;
  quietly([] { game->resetGame(8); });
  EXPECT_EQ(game->map->getTileAt(3, 0), 12);
  EXPECT_EQ(game->survivalKills, 0);  // the reset went on after the missing file
}

// A level of two NPCs (a civilian, then an officer) and an entity list of a pistol, a cryobin
// and a hospital spawn point.
void writeLevel() {
  // The actors directory has to exist before the definition files can be written into it.
  makeDirs("data/actors");
  // Civilian 0.def has isCop=0 and starts at x=300. Officer 1.def has isCop=1 and starts at x=900.
  // The level test tells them apart by type and by x.
  writeFile("data/actors/0.def",
            "isAI=1\nisCop=0\nhp=60\nmax_hp=60\nx=300\ny=400\nteam=1\nheading=0\n");
  writeFile("data/actors/1.def",
            "isAI=1\nisCop=1\nhp=80\nmax_hp=80\nx=900\ny=100\nteam=2\nheading=0\n");
  // Of the three entities, the pistol ends up among the weapons and the cryobin among the
  // cryobins. Only the hospital spawn point stays in the static entity list, as the level test
  // checks.
  writeFile("data/entities.txt",
            "pistol 152 56 0\ncryobin 384 288 0\nhospitalspawn 1200 336 0\n");
}

TEST_F(SetupTest, NewGamePlacesThePlayerFirstThenTheLevel) {
  writeLevel();
  // The mode is set beforehand so that the check after newGame shows the story game turns survival
  // off.
  game->survivalMode = true;
  const std::string out = quietly([] { game->newGame(); });

  // Three actors means the player plus the two NPCs.
  ASSERT_EQ(game->actors.size(), 3u);
  Actor* hero = game->actors.front();
  EXPECT_EQ(hero, game->player);
  // typeid demands the plain Actor class, not a subclass.
  EXPECT_EQ(typeid(*hero), typeid(Actor));
  // The story player starts at 40, 40 with 100 of 150 health, unarmed and at level 1.
  EXPECT_EQ(hero->x, 40.0f);
  EXPECT_EQ(hero->y, 40.0f);
  EXPECT_EQ(hero->getHealth(), 100);
  EXPECT_EQ(hero->getHealthMax(), 150);
  EXPECT_EQ(hero->getGun(), nullptr);
  EXPECT_EQ(hero->getRotation(), 0.0);
  EXPECT_EQ(hero->getLevel(), 1);
  EXPECT_EQ(hero->getSpriteID(), 0);
  EXPECT_EQ(hero->getPortrait(), 0);
  EXPECT_EQ(hero->numSprites, 3);

  // The NPCs follow the player in file order, 0.def before 1.def.
  auto npc = std::next(game->actors.begin());
  EXPECT_EQ(typeid(**npc), typeid(AIActor));
  EXPECT_EQ((*npc)->x, 300.0f);
  EXPECT_EQ(typeid(**std::next(npc)), typeid(CopActor));
  EXPECT_EQ((*std::next(npc))->x, 900.0f);

  EXPECT_EQ(game->weapons.size(), 1u);
  EXPECT_EQ(game->cryobins.size(), 1u);
  ASSERT_EQ(game->staticEntities.entities.size(), 1u);
  EXPECT_EQ(game->staticEntities.entities[0]->getType(), ENTITY_HOSPITALSPAWN);
  EXPECT_FALSE(game->survivalMode);
  // The entities line is searched for only after the actors line, so the test requires the actors
  // to be loaded before the entities.
  const size_t actorsLine = out.find("Massloading actors.\n");
  ASSERT_NE(actorsLine, std::string::npos);
  EXPECT_NE(out.find("Massloading entities and weapons\n", actorsLine), std::string::npos);
}

TEST_F(SetupTest, NewSurvivalGivesAnArmedPlayerAnEmptyTown) {
  writeLevel();
  // A story game is set up first, so the world holds NPCs, a weapon, a cryobin and an entity, and
  // the checks below show newSurvival clears all of them.
  quietly([] { game->newGame(); });
  game->survivalKills = 3;
  quietly([] { game->newSurvival(); });

  ASSERT_EQ(game->actors.size(), 1u);
  Actor* hero = game->actors.front();
  EXPECT_EQ(hero, game->player);
  EXPECT_EQ(hero->x, 2000.0f);
  EXPECT_EQ(hero->y, 2000.0f);
  EXPECT_EQ(hero->getHealth(), 200);
  EXPECT_EQ(hero->getHealthMax(), 200);
  EXPECT_EQ(hero->getSpriteID(), 0);
  ASSERT_NE(hero->getGun(), nullptr);
  // The survival player holds a MicroAR with 4500 rounds in reserve.
  EXPECT_EQ(typeid(*hero->getGun()), typeid(MicroAR));
  EXPECT_EQ(hero->getGun()->getReserve(), 4500);
  // The clip is compared with a freshly built MicroAR rather than a fixed number, so it stays
  // right if the gun's clip size changes.
  EXPECT_EQ(hero->getGun()->getInClip(), MicroAR().getInClip());
  EXPECT_TRUE(game->weapons.empty());
  EXPECT_TRUE(game->cryobins.empty());
  EXPECT_TRUE(game->staticEntities.entities.empty());
  EXPECT_TRUE(game->survivalMode);
  EXPECT_EQ(game->survivalKills, 0);
}

}  // namespace
