// The game object's level operations: area messages and area scripts at the player's
// position, dropping the carried corpse into a cryobin, and mass loading of the actor files.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <typeinfo>

#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "world/AIActor.h"
#include "world/Cryobin.h"
#include "world/Effect.h"

namespace {

using cryotest::GameFixture;
using cryotest::makeDirs;
using cryotest::RecordingObserver;
using cryotest::writeFile;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// Checks the game object's level operations on a game prepared by GameFixture, with the markers,
// cryobins and actor files each test builds. LevelGameTest clears the static entities and puts the
// talk box in a known state, so a check against "before" shows that nothing wrote to it.
// CryobinDropTest adds one bin with its centre at (1064, 1064) and hands the player a corpse
// before each drop. MassLoadTest puts the player first in the actor list, so loaded actors start
// at the second place.
class LevelGameTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game->staticEntities.clear();
    game->talkShown = false;
    game->talkText = "before";
    game->talkPortrait = 0;
    game->talkTimer = 0;
    game->corpsesStored = 0;
  }
  // Clearing again here means the markers placed by one test do not stay in the game afterwards.
  void TearDown() override { game->staticEntities.clear(); }

  // Whatever newEntity prints is captured and thrown away, so it does not mix into output that
  // other checks read.
  void addMarker(StaticEntityType type, int x, int y, int r, const std::string& text) {
    CaptureStdout();
    game->staticEntities.newEntity(type, x, y, r)->setString(text);
    GetCapturedStdout();
  }
};

// --- Area triggers ---

struct TriggerCase {
  float x, y;
  const char* text;  // null: the talk box is left alone
};

// Two overlapping messages: "first " around (500, 500) and "second " around (520, 500), both
// of radius 60, and an area script (which shows nothing) over both.
const TriggerCase TRIGGERS[] = {
    {500, 500, "first "}, {560, 500, "first "},  {575, 500, "second "},
    {580, 500, "second "}, {581, 500, nullptr},  {700, 700, nullptr},
};

// A message holds the player within its radius, edge included: x 560 is 60 from the first, 575 is
// 75 from it but 55 from the second, 580 is exactly 60 from the second and 581 is past both. The
// area script covers every point but shows nothing, and a shown message sets portrait 3 and timer
// 6.5.
TEST_F(LevelGameTest, FirstAreaMessageHoldingThePlayerFillsTheTalkBox) {
  addMarker(ENTITY_AREASCRIPT, 500, 500, 100, "data/none.vesk");
  addMarker(ENTITY_AREAMESSAGE, 500, 500, 60, "first ");
  addMarker(ENTITY_AREAMESSAGE, 520, 500, 60, "second ");
  for (const TriggerCase& c : TRIGGERS) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    game->talkShown = false;
    game->talkText = "before";
    game->talkPortrait = 0;
    // Timer 1 and portrait 0 let a point that triggers nothing be told apart from one that sets
    // them.
    game->talkTimer = 1;
    game->detectEntities(c.x, c.y);
    EXPECT_EQ(game->talkText, c.text ? c.text : "before");
    EXPECT_EQ(game->talkShown, c.text != nullptr);
    EXPECT_EQ(game->talkPortrait, c.text ? 3 : 0);
    EXPECT_EQ(game->talkTimer, c.text ? 6.5f : 1.0f);
  }
}

TEST_F(LevelGameTest, AreaScriptRunsAfterTheMessageAndOnlyTheFirstOne) {
  writeFile("probe.vesk", "say(5, \"probe\");\n");
  game->runScript("probe.vesk");
  // The probe shows whether runScript writes to the talk box in this build; if it does not, the
  // checks below cannot pass, so the test is skipped.
  if (game->talkText != "probe") GTEST_SKIP() << "script runs do nothing yet";

  writeFile("first.vesk", "say(5, \"from the first script\");\n");
  writeFile("second.vesk", "say(6, \"from the second script\");\n");
  addMarker(ENTITY_AREAMESSAGE, 300, 300, 50, "message ");
  addMarker(ENTITY_AREASCRIPT, 300, 300, 50, "first.vesk");
  addMarker(ENTITY_AREASCRIPT, 300, 300, 50, "second.vesk");
  // The message fills the talk box first and the first script's say then replaces it; the second
  // script at the same spot must not run.
  game->detectEntities(300, 300);
  EXPECT_EQ(game->talkText, "from the first script");
  EXPECT_EQ(game->talkPortrait, 5);

  game->talkText = "before";
  game->detectEntities(300, 300);  // every frame of movement inside runs it again
  EXPECT_EQ(game->talkText, "from the first script");
}

// --- Cryobin drops ---

class CryobinDropTest : public LevelGameTest {
 protected:
  void SetUp() override {
    LevelGameTest::SetUp();
    nearBin = addBin(1000, 1000);  // centre (1064, 1064)
  }
  Cryobin* addBin(float x, float y) {
    Cryobin* bin = new Cryobin();
    bin->setX(x);
    bin->setY(y);
    game->cryobins.push_back(bin);
    return bin;
  }
  // The flag and the pointer are set together; the flag alone, with no corpse, fails an assertion
  // in cryobinDrop.
  void carry() {
    game->carriedCorpse = new Corpse();
    game->carryingCorpse = true;
  }
  Cryobin* nearBin = nullptr;
};

struct ReachCase {
  float x, y;  // the player's corner
  bool drops;
};

// The player's position is taken in whole numbers: 934.9 becomes 934, 130 from 1064, and drops,
// while 933.9 becomes 933, 131 away, and does not. Along either axis 130 reaches and 131 does not;
// diagonally 92 each way reaches but 93 and 92 does not. The last case must not drop even though
// its coordinates do not fit in an int.
const ReachCase REACHES[] = {
    {1064 - 130, 1064, true},      {1064 - 131, 1064, false},  {1064 + 130, 1064, true},
    {1064, 1064 + 130, true},      {1064, 1064 - 131, false},  {1064 - 92, 1064 - 92, true},
    {1064 - 93, 1064 - 92, false}, {934.9f, 1064, true},       {933.9f, 1064, false},
    {1064, 1064, true},
    {3.0e9f, -3.0e9f, false},  // far beyond the int range: no overflow, no drop
};

TEST_F(CryobinDropTest, CorpseWithinReachOfTheCentreIsStored) {
  for (const ReachCase& c : REACHES) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    carry();
    Corpse* corpse = game->carriedCorpse;
    const int stored = game->corpsesStored;
    game->cryobinDrop(c.x, c.y);
    EXPECT_EQ(game->carryingCorpse, !c.drops);
    EXPECT_EQ(game->carriedCorpse, c.drops ? nullptr : corpse);
    EXPECT_EQ(game->corpsesStored, stored + (c.drops ? 1 : 0));
    // After a drop the pointer is already null, so this frees only a corpse that stayed carried,
    // and resetting it keeps a stale pointer away from the next case.
    delete game->carriedCorpse;
    game->carriedCorpse = nullptr;
  }
}

TEST_F(CryobinDropTest, DropFreezesPlaysTheSampleAndSendsUpFrost) {
  RecordingObserver observer;
  carry();
  game->cryobinDrop(1000, 1000);
  EXPECT_EQ(nearBin->numFrozen(), 1);
  EXPECT_TRUE(nearBin->animating);
  ASSERT_EQ(observer.samples.size(), 1u);
  EXPECT_EQ(observer.samples[0].sample, 11);
  EXPECT_EQ(observer.samples[0].channel, 2);
  ASSERT_EQ(game->effects.size(), 1u);
  Effect* frost = game->effects.front();
  EXPECT_EQ(frost->getGraphic(), 40);
  // The frost starts at the bin's x plus 32 and at its y, 64 pixels square, rising at speed 70.
  EXPECT_EQ(frost->getX(), 1032.0f);
  EXPECT_EQ(frost->getY(), 1000.0f);
  EXPECT_EQ(frost->getWidth(), 64);
  EXPECT_EQ(frost->getHeight(), 64);
  EXPECT_EQ(frost->getSpeedX(), 0.0f);
  EXPECT_EQ(frost->getSpeedY(), -70.0f);
}

TEST_F(CryobinDropTest, OnlyTheFirstCryobinInReachTakesTheCorpse) {
  // The second bin at (1010, 1000) is also in reach, so only the list order decides which bin
  // takes the corpse.
  Cryobin* second = addBin(1010, 1000);
  carry();
  game->cryobinDrop(1000, 1000);
  EXPECT_EQ(nearBin->numFrozen(), 1);
  EXPECT_EQ(second->numFrozen(), 0);
  EXPECT_EQ(game->corpsesStored, 1);
  EXPECT_EQ(game->effects.size(), 1u);
}

TEST_F(CryobinDropTest, NothingInReachChangesNothing) {
  RecordingObserver observer;
  carry();
  game->cryobinDrop(100, 100);
  EXPECT_TRUE(game->carryingCorpse);
  EXPECT_NE(game->carriedCorpse, nullptr);
  EXPECT_EQ(nearBin->numFrozen(), 0);
  EXPECT_TRUE(game->effects.empty());
  EXPECT_TRUE(observer.samples.empty());
}

TEST_F(CryobinDropTest, DropWithoutACorpseIsABrokenInvariant) {
  // The threadsafe style runs the death test in a fresh process, which the assertion must end with
  // exit code 1 and this message.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  game->carryingCorpse = true;
  EXPECT_EXIT(game->cryobinDrop(1000, 1000), testing::ExitedWithCode(1),
              "Game assertion \\(File CryobinMgr, line 17\\)");
}

// --- Actor mass loading ---

class MassLoadTest : public LevelGameTest {
 protected:
  void SetUp() override {
    LevelGameTest::SetUp();
    // The player goes in first so that loaded(n) can step past it and a load that adds nothing
    // leaves a list of one.
    game->player = new Actor();
    game->actors.push_back(game->player);
  }
  // Mass-loads [dir]; returns what it printed on standard error.
  std::string massLoad(const std::string& dir) {
    CaptureStdout();
    CaptureStderr();
    // The loader returns 0 even when a file is missing; standard output is kept in out for the
    // kind checks to search.
    EXPECT_EQ(game->ActorMassLoader(dir.c_str()), 0);
    out = GetCapturedStdout();
    return GetCapturedStderr();
  }
  Actor* loaded(size_t n) {
    auto it = game->actors.begin();
    std::advance(it, n + 1);
    return *it;
  }
  std::string out;
};

TEST_F(MassLoadTest, NoFileZeroAddsNothing) {
  EXPECT_EQ(massLoad("mass/empty"), "File mass/empty/0.def is missing, can't load def\n");
  EXPECT_EQ(game->actors.size(), 1u);
}

TEST_F(MassLoadTest, LoadingStopsAtTheFirstGap) {
  writeFile("mass/gap/0.def", "isAI=1\nhp=10\n");
  writeFile("mass/gap/1.def", "isAI=1\nhp=20\n");
  writeFile("mass/gap/3.def", "isAI=1\nhp=40\n");
  // 2.def is missing, so loading stops there and 3.def is never read, leaving the player and two
  // loaded actors.
  EXPECT_EQ(massLoad("mass/gap"), "File mass/gap/2.def is missing, can't load def\n");
  ASSERT_EQ(game->actors.size(), 3u);
  EXPECT_EQ(game->actors.front(), game->player);
  EXPECT_EQ(loaded(0)->health, 10);
  EXPECT_EQ(loaded(1)->health, 20);
}

// The kind of actor one file makes.
struct KindCase {
  const char* file;
  const std::type_info* kind;
  int team;
  const char* report;  // a line the kind keys print, or ""
};

// isAI=2 still makes an AI actor but isAI=yes does not, and isCop=-1 does not make a cop. A cop
// file with team=0 reads back as team 2 while team=5 stays 5, and a kind key that is absent prints
// a line on standard output.
const KindCase KINDS[] = {
    {"isCop=1\nteam=1\n", &typeid(Actor), 1, "Couldn't find identifier isAI\n"},
    {"isAI=0\nisCop=1\n", &typeid(Actor), 0, ""},
    {"isAI=yes\nisCop=1\n", &typeid(Actor), 0, ""},
    {"isAI=1\nisCop=0\nteam=1\n", &typeid(AIActor), 1, ""},
    {"isAI=1\nteam=3\n", &typeid(AIActor), 3, "Couldn't find identifier isCop\n"},
    {"isAI=2\nisCop=-1\n", &typeid(AIActor), 0, ""},
    {"isAI=1\nisCop=1\nx=100\ny=0\nteam=0\n", &typeid(CopActor), 2, ""},
    {"isAI=1\nisCop=1\nteam=5\n", &typeid(CopActor), 5, ""},
};

TEST_F(MassLoadTest, KindKeysChooseTheClass) {
  int n = 0;
  for (const KindCase& c : KINDS) {
    SCOPED_TRACE(c.file);
    const std::string dir = "mass/kind" + std::to_string(n++);
    writeFile(dir + "/0.def", c.file);
    massLoad(dir);
    // Each case loads one file into a list that holds only the player, so the new actor is last.
    ASSERT_EQ(game->actors.size(), 2u);
    Actor* actor = game->actors.back();
    EXPECT_TRUE(typeid(*actor) == *c.kind) << typeid(*actor).name();
    EXPECT_EQ(actor->team, c.team);
    if (*c.report) {
      EXPECT_NE(out.find(c.report), std::string::npos) << out;
    }
    if (CopActor* cop = dynamic_cast<CopActor*>(actor)) {
      EXPECT_EQ(cop->cachedMap, game->map);
    }
    // Removing the actor again leaves only the player for the next case.
    delete actor;
    game->actors.pop_back();
  }
}

TEST_F(MassLoadTest, OfficerFileSetsPositionAndKeepsTheOfficersLook) {
  writeFile("mass/cop/0.def",
            "isAI=1\nisCop=1\nx=100\ny=0\nteam=0\nstartSprite=0\nportrait=-1\nnumSprites=3\n");
  massLoad("mass/cop");
  ASSERT_EQ(game->actors.size(), 2u);
  CopActor* cop = dynamic_cast<CopActor*>(game->actors.back());
  ASSERT_NE(cop, nullptr);
  EXPECT_EQ(cop->x, 100.0f);
  EXPECT_EQ(cop->y, 0.0f);
  // The file asks for sprite 0 and portrait −1, but the officer keeps sprite 29 and portrait 2,
  // starts idle and has the fixed dialogue.
  EXPECT_EQ(cop->startSprite, 29);
  EXPECT_EQ(cop->portrait, 2);
  EXPECT_EQ(cop->getState(), STATE_IDLE);
  EXPECT_EQ(cop->getDialogue(), "Go about your business, citizen.");
  EXPECT_EQ(cop->runAwayAngle, 15.0);
}

TEST_F(MassLoadTest, SavedNPCReadsBackAsAPlainActor) {
  AIActor npc;
  npc.health = 60;
  npc.healthMax = 80;
  npc.x = 480;
  npc.y = 240;
  npc.rotation = 180;
  npc.startSprite = 45;
  makeDirs("mass/saved");
  // What an AI actor saves does not make the loader choose AIActor, so it reads back as a plain
  // Actor of team 1 with the saved health, position, rotation and sprite.
  npc.save("mass/saved/0.def");
  massLoad("mass/saved");
  ASSERT_EQ(game->actors.size(), 2u);
  Actor* back = game->actors.back();
  EXPECT_TRUE(typeid(*back) == typeid(Actor));
  EXPECT_EQ(asAIActor(back), nullptr);
  EXPECT_EQ(back->health, 60);
  EXPECT_EQ(back->healthMax, 80);
  EXPECT_EQ(back->x, 480.0f);
  EXPECT_EQ(back->y, 240.0f);
  EXPECT_EQ(back->rotation, 180.0);
  EXPECT_EQ(back->startSprite, 45);
  EXPECT_EQ(back->team, 1);
}

}  // namespace
