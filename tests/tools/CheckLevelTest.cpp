// tools/check-level run as a level author runs it, on copies of the shipped level with one
// fault each: the exact report and exit status, and that the game's own loaders, run on the
// same copy, do what the report says.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "bindings/CinemaScene.h"
#include "bindings/HostFunctions.h"
#include "engine/CGame.h"
#include "script/ScriptManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"
#include "world/AIActor.h"
#include "world/Cryobin.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// What the shipped entity list places.
constexpr std::size_t kShippedMarkers = 19;
constexpr std::size_t kShippedWeapons = 16;
constexpr std::size_t kShippedCryobins = 5;
constexpr std::size_t kShippedActors = 26;

// A copy of the parts of the shipped data/ that a level check reads, in a folder of its own.
class Level {
 public:
  explicit Level(const std::string& name) : root("level-" + name) {
    namespace fs = std::filesystem;
    fs::create_directories(root + "/data");
    for (const char* part : {"entities.txt", "actors", "scripts", "cinema", "texts"})
      fs::copy(cryotest::sourceDir() + "/data/" + part, root + "/data/" + part,
               fs::copy_options::recursive);
  }
  ~Level() { std::filesystem::remove_all(root); }

  // A path of the copy, as the working directory sees it.
  std::string path(const std::string& file) const { return root + "/" + file; }
  // Replaces the first [from] in [file] by [to]; the text must be there.
  void replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = cryotest::readFile(path(file));
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    cryotest::writeFile(path(file), text.replace(at, from.size(), to));
  }
  void write(const std::string& file, const std::string& text) const {
    cryotest::writeFile(path(file), text);
  }
  void remove(const std::string& file) const { std::filesystem::remove(path(file)); }
  void rename(const std::string& from, const std::string& to) const {
    std::filesystem::rename(path(from), path(to));
  }

  const std::string root;
};

// What StaticEntityManager::load makes of the copy's entity list.
struct EntityLoad {
  explicit EntityLoad(const Level& level) {
    CaptureStdout();
    CaptureStderr();
    markers.load(level.path("data/entities.txt").c_str(), weapons, cryobins);
    GetCapturedStdout();
    err = GetCapturedStderr();
  }
  ~EntityLoad() {
    for (Weapon* w : weapons) delete w;
    for (Cryobin* c : cryobins) delete c;
  }
  std::vector<StaticEntity*> ofType(StaticEntityType type) const {
    std::vector<StaticEntity*> found;
    for (StaticEntity* e : markers.entities)
      if (e->getType() == type) found.push_back(e);
    return found;
  }

  StaticEntityManager markers;
  std::list<Weapon*> weapons;
  std::list<Cryobin*> cryobins;
  std::string err;
};

// The actors CGame::ActorMassLoader loads from the copy, in file-number order (the game owns
// them until the next case empties its world).
std::vector<Actor*> massLoad(CGame& game, const Level& level) {
  CaptureStdout();
  CaptureStderr();
  game.ActorMassLoader(level.path("data/actors").c_str());
  GetCapturedStdout();
  GetCapturedStderr();
  return std::vector<Actor*>(game.actors.begin(), game.actors.end());
}

AIActor* npc(CGame& game, const Level& level, std::size_t number) {
  std::vector<Actor*> actors = massLoad(game, level);
  if (number >= actors.size()) return nullptr;
  return asAIActor(actors[number]);
}

// What the game's script manager prints when it compiles [file] of the copy as a general
// script, or as a cinema scene.
std::string gameCompile(CGame& game, const Level& level, const std::string& file, bool cinema) {
  CaptureStdout();
  game.scriptManager->reset();
  bindings::registerHostFunctions(game.scriptManager, bindings::GENERAL_HOST_FUNCTIONS,
                                  bindings::GENERAL_HOST_FUNCTION_COUNT);
  if (cinema)
    bindings::registerHostFunctions(game.scriptManager, bindings::CINEMA_HOST_FUNCTIONS,
                                    bindings::CINEMA_HOST_FUNCTION_COUNT);
  GetCapturedStdout();
  CaptureStdout();
  game.scriptManager->loadScript(level.path(file).c_str());
  return GetCapturedStdout();
}

// The scene the game's run of the copy's [file] asks for.
std::string sceneRequested(CGame& game, const Level& level, const std::string& file) {
  CaptureStdout();
  CaptureStderr();
  game.scriptManager->reset();
  game.scriptEngineInterface();
  game.scriptManager->execScript(level.path(file).c_str(), false);
  GetCapturedStdout();
  GetCapturedStderr();
  const std::string scene = game.cinemaRequested ? game.cinemaFile : "";
  game.cinemaRequested = false;
  game.cinemaFile = "";
  return scene;
}

bool exists(const Level& level, const std::string& file) {
  return std::filesystem::exists(level.path(file));
}

struct LevelCase {
  const char* label;
  void (*breakIt)(const Level& level);
  std::vector<std::string> expected;  // standard output, line by line
  void (*agree)(const Level& level, CGame& game);
};

const LevelCase LEVEL_CASES[] = {
    {"EmptyLineEndsTheList",
     [](const Level& l) { l.replace("data/entities.txt", "spawn 40 40 0\n", "spawn 40 40 0\n\n"); },
     {"data/entities.txt:4: this empty line ends the entity list: the game does not read the 44 "
      "lines after it (39 of them place something)"},
     [](const Level& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.markers.entities.size(), 1u);
       EXPECT_EQ(load.weapons.size(), 0u);
       EXPECT_EQ(load.cryobins.size(), 0u);
     }},
    {"CommentSignWithoutSpace",
     [](const Level& l) { l.replace("data/entities.txt", "# Cryobins:", "#Cryobins:"); },
     {"data/entities.txt:21: unknown keyword \"#Cryobins:\": the game skips this line; only "
      "\"# \" (with a space) starts a comment"},
     [](const Level& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.err, "StaticEntityManager: Unknown entity type '#Cryobins:'\n");
       EXPECT_EQ(load.cryobins.size(), kShippedCryobins);
     }},
    {"KeywordInCapitals",
     [](const Level& l) { l.replace("data/entities.txt", "pistol 152 56 0", "Pistol 152 56 0"); },
     {"data/entities.txt:5: unknown keyword \"Pistol\": the game skips this line; keywords are "
      "lower case (\"pistol\")"},
     [](const Level& l, CGame&) { EXPECT_EQ(EntityLoad(l).weapons.size(), kShippedWeapons - 1); }},
    {"TabAfterKeyword",
     [](const Level& l) { l.replace("data/entities.txt", "smg 1256 1208 0", "smg\t1256 1208 0"); },
     {"data/entities.txt:11: unknown keyword \"smg\\t1256\": the game skips this line; fields are "
      "separated by spaces only, not tabs"},
     [](const Level& l, CGame&) { EXPECT_EQ(EntityLoad(l).weapons.size(), kShippedWeapons - 1); }},
    {"AreaScriptWithoutFile",
     [](const Level& l) {
       l.replace("data/entities.txt", "40 data/scripts/notice_board.vesk", "40");
     },
     {"data/entities.txt:40: area script without a script file: the game makes the marker with "
      "no script to run"},
     [](const Level& l, CGame&) {
       EntityLoad load(l);
       const std::vector<StaticEntity*> scripts = load.ofType(ENTITY_AREASCRIPT);
       ASSERT_EQ(scripts.size(), 2u);
       EXPECT_EQ(scripts[1]->getString(), "");
     }},
    {"AreaScriptMissing",
     [](const Level& l) { l.replace("data/entities.txt", "station_alarm.vesk", "station.vesk"); },
     {"data/entities.txt:39: area script data/scripts/station.vesk cannot be read",
      "data/scripts/station.vesk: cannot be read: No such file or directory"},
     [](const Level& l, CGame&) {
       EntityLoad load(l);
       ASSERT_FALSE(load.ofType(ENTITY_AREASCRIPT).empty());
       EXPECT_EQ(load.ofType(ENTITY_AREASCRIPT)[0]->getString(), "data/scripts/station.vesk");
       EXPECT_FALSE(exists(l, "data/scripts/station.vesk"));
     }},
    {"AreaScriptDoesNotCompile",
     [](const Level& l) {
       l.write("data/scripts/notice_board.vesk", "scrollyText(\"data/texts/notices.txt\");\n");
     },
     {"data/entities.txt:40: area script data/scripts/notice_board.vesk does not compile",
      "data/scripts/notice_board.vesk:1: Error, line 1: 'scrollytext()' doesn't take 1 "
      "parameters"},
     [](const Level& l, CGame& game) {
       EXPECT_EQ(gameCompile(game, l, "data/scripts/notice_board.vesk", false),
                 "ScriptIO: Error, line 1: 'scrollytext()' doesn't take 1 parameters\r\n");
     }},
    {"CinemaFunctionInAreaScript",
     [](const Level& l) { l.write("data/scripts/station_alarm.vesk", "\nsnapCamera(0, 0);\n"); },
     {"data/entities.txt:39: area script data/scripts/station_alarm.vesk does not compile",
      "data/scripts/station_alarm.vesk:2: Error, line 2: 'snapcamera' is not a function",
      "data/scripts/station_alarm.vesk:2: snapCamera() works only in a cinema scene, a script "
      "started by playCinema"},
     [](const Level& l, CGame& game) {
       EXPECT_EQ(gameCompile(game, l, "data/scripts/station_alarm.vesk", false),
                 "ScriptIO: Error, line 2: 'snapcamera' is not a function\r\n");
     }},
    {"NegativeRadius",
     [](const Level& l) {
       l.replace("data/entities.txt", "light 2232 2088 160", "light 2232 2088 -160");
     },
     {"data/entities.txt:42: negative radius -160: the game keeps radius 0"},
     [](const Level& l, CGame&) {
       EntityLoad load(l);
       ASSERT_FALSE(load.ofType(ENTITY_LIGHT).empty());
       EXPECT_EQ(load.ofType(ENTITY_LIGHT)[0]->getRadius(), 0.0f);
       EXPECT_EQ(load.markers.entities.size(), kShippedMarkers);
     }},
    {"NoEntityList", [](const Level& l) { l.remove("data/entities.txt"); },
     {"data/entities.txt: cannot be opened: the game prints \"StaticEntityManager can't load "
      "from data/entities.txt\" and the level has no markers, guns, power-ups or cryobins"},
     [](const Level& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.err, "StaticEntityManager can't load from " + l.path("data/entities.txt") +
                               "\n");
       EXPECT_TRUE(load.markers.entities.empty() && load.weapons.empty() && load.cryobins.empty());
     }},
    {"GapInTheActorNumbers",
     [](const Level& l) { l.rename("data/actors/25.def", "data/actors/27.def"); },
     {"data/actors/27.def: never loads: the game stops at the first missing number, "
      "data/actors/25.def"},
     [](const Level& l, CGame& game) { EXPECT_EQ(massLoad(game, l).size(), kShippedActors - 1); }},
    {"WordForANumber",
     [](const Level& l) { l.replace("data/actors/10.def", "hasScript=1", "hasScript=true"); },
     {"data/actors/10.def:3: \"hasScript=true\": \"true\" is not a whole number: the game reads "
      "0, so hasScript is false"},
     [](const Level& l, CGame& game) {
       AIActor* informant = npc(game, l, 10);
       ASSERT_NE(informant, nullptr);
       EXPECT_FALSE(informant->hasScript());
     }},
    {"TextAfterANumber",
     [](const Level& l) { l.replace("data/actors/3.def", "x=1348", "x=12px"); },
     {"data/actors/3.def:16: \"x=12px\": the game reads 12 and ignores \"px\""},
     [](const Level& l, CGame& game) {
       ASSERT_NE(npc(game, l, 3), nullptr);
       EXPECT_EQ(npc(game, l, 3)->x, 12.0f);
     }},
    {"LineThatBeginsWithAKey",
     [](const Level& l) { l.replace("data/actors/3.def", "x=1348", "xoffset=500\nx=1348"); },
     {"data/actors/3.def:16: \"xoffset=500\" counts for x only because it begins with \"x\": the "
      "game reads 500 for x",
      "data/actors/3.def:17: the game reads nothing from \"x=1348\": no key it looks up matches "
      "this line"},
     [](const Level& l, CGame& game) {
       ASSERT_NE(npc(game, l, 3), nullptr);
       EXPECT_EQ(npc(game, l, 3)->x, 500.0f);
     }},
    {"SpaceBeforeTheEqualsSign",
     [](const Level& l) { l.replace("data/actors/3.def", "x=1348", "x =5"); },
     {"data/actors/3.def:16: \"x =5\" counts for x only because it begins with \"x\": the game "
      "reads 5 for x"},
     [](const Level& l, CGame& game) {
       ASSERT_NE(npc(game, l, 3), nullptr);
       EXPECT_EQ(npc(game, l, 3)->x, 5.0f);
     }},
    {"MissingKey", [](const Level& l) { l.replace("data/actors/3.def", "hp=60\n", ""); },
     {"data/actors/3.def: hp is missing: the game prints \"Couldn't find identifier hp\" and "
      "reads 0"},
     [](const Level& l, CGame& game) {
       ASSERT_NE(npc(game, l, 3), nullptr);
       EXPECT_EQ(npc(game, l, 3)->getHealth(), 0);
     }},
    {"KeyNoLoaderReads",
     [](const Level& l) { l.replace("data/actors/0.def", "dialogue=", "dialog="); },
     {"data/actors/0.def:4: the game reads nothing from \"dialog=Lovely night for a walk.\\They "
      "say it will snow again.\": no key it looks up matches this line"},
     [](const Level& l, CGame& game) {
       ASSERT_NE(npc(game, l, 0), nullptr);
       EXPECT_EQ(npc(game, l, 0)->getDialogue(), AIActor().getDialogue());
     }},
    {"TalkScriptMissing",
     [](const Level& l) { l.replace("data/actors/10.def", "informant.vesk", "informer.vesk"); },
     {"data/actors/10.def:8: talk script data/scripts/informer.vesk cannot be read",
      "data/scripts/informer.vesk: cannot be read: No such file or directory"},
     [](const Level& l, CGame& game) {
       AIActor* informant = npc(game, l, 10);
       ASSERT_NE(informant, nullptr);
       EXPECT_TRUE(informant->hasScript());
       EXPECT_EQ(informant->script, "data/scripts/informer.vesk");
       EXPECT_FALSE(exists(l, informant->script));
     }},
    {"TalkScriptNotNamed",
     [](const Level& l) {
       l.replace("data/actors/10.def", "script=data/scripts/informant.vesk\n", "");
     },
     {"data/actors/10.def:3: hasScript is set but no script is named: talking to this NPC runs "
      "nothing"},
     [](const Level& l, CGame& game) {
       AIActor* informant = npc(game, l, 10);
       ASSERT_NE(informant, nullptr);
       EXPECT_TRUE(informant->hasScript());
       EXPECT_EQ(informant->script, "");
     }},
    {"TalkScriptDoesNotCompile",
     [](const Level& l) {
       l.replace("data/scripts/informant.vesk", "getTile(0, 79)", "getTile(0)");
     },
     {"data/actors/10.def:8: talk script data/scripts/informant.vesk does not compile",
      "data/scripts/informant.vesk:3: Error, line 3: 'gettile()' doesn't take 1 parameters"},
     [](const Level& l, CGame& game) {
       EXPECT_EQ(gameCompile(game, l, "data/scripts/informant.vesk", false),
                 "ScriptIO: Error, line 3: 'gettile()' doesn't take 1 parameters\r\n");
     }},
    {"SceneMissing", [](const Level& l) { l.remove("data/cinema/east_bank.vesk"); },
     {"data/scripts/informant.vesk:5: scene data/cinema/east_bank.vesk cannot be read",
      "data/cinema/east_bank.vesk: cannot be read: No such file or directory"},
     [](const Level& l, CGame& game) {
       EXPECT_EQ(sceneRequested(game, l, "data/scripts/informant.vesk"),
                 "data/cinema/east_bank.vesk");
       EXPECT_FALSE(exists(l, "data/cinema/east_bank.vesk"));
     }},
    {"SceneDoesNotCompile",
     [](const Level& l) {
       l.replace("data/cinema/east_bank.vesk", "npcTurn(informant, 1356, 1252)",
                 "npcTurn(informant, 1356)");
     },
     {"data/scripts/informant.vesk:5: scene data/cinema/east_bank.vesk does not compile",
      "data/cinema/east_bank.vesk:4: Error, line 4: 'npcturn()' doesn't take 2 parameters"},
     [](const Level& l, CGame& game) {
       EXPECT_EQ(gameCompile(game, l, "data/cinema/east_bank.vesk", true),
                 "ScriptIO: Error, line 4: 'npcturn()' doesn't take 2 parameters\r\n");
     }},
    {"SceneNamedByAScene",
     [](const Level& l) {
       l.replace("data/cinema/east_bank.vesk", "done();",
                 "playCinema(\"data/cinema/after.vesk\");\ndone();");
     },
     {"data/cinema/east_bank.vesk:8: scene data/cinema/after.vesk cannot be read",
      "data/cinema/after.vesk: cannot be read: No such file or directory"},
     [](const Level& l, CGame& game) {
       EXPECT_EQ(gameCompile(game, l, "data/cinema/east_bank.vesk", true),
                 "Script loading successful from " + l.path("data/cinema/east_bank.vesk") + "\n");
       EXPECT_FALSE(exists(l, "data/cinema/after.vesk"));
     }},
    {"WinSceneDoesNotCompile",
     [](const Level& l) { l.replace("data/cinema/win.vesk", "done();", "done(1);"); },
     {"data/cinema/win.vesk:16: Error, line 16: 'done()' doesn't take 1 parameters"},
     [](const Level& l, CGame& game) {
       EXPECT_EQ(gameCompile(game, l, "data/cinema/win.vesk", true),
                 "ScriptIO: Error, line 16: 'done()' doesn't take 1 parameters\r\n");
     }},
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.label; }

class CheckLevel : public cryotest::GameFixture,
                   public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CheckLevel, ReportsWhatTheGameDoesWithTheFault) {
  const Level level(GetParam().label);
  GetParam().breakIt(level);
  const cryotest::ToolRun run = cryotest::runTool("check-level", {level.root});
  EXPECT_EQ(run.lines(), GetParam().expected);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
  GetParam().agree(level, *game);
}

INSTANTIATE_TEST_SUITE_P(Levels, CheckLevel, ::testing::ValuesIn(LEVEL_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

// The copy itself, and the level the game ships, check clean.
TEST(CheckLevelClean, TheShippedLevelIsOk) {
  cryotest::TempDir dir;
  const Level copy("unchanged");
  const cryotest::ToolRun copied = cryotest::runTool("check-level", {copy.root});
  EXPECT_EQ(copied.lines(), std::vector<std::string>{copy.root + ": ok"});
  EXPECT_EQ(copied.status, 0);
  const cryotest::ToolRun shipped = cryotest::runTool("check-level", {cryotest::sourceDir()});
  EXPECT_EQ(shipped.lines(), std::vector<std::string>{cryotest::sourceDir() + ": ok"});
  EXPECT_EQ(shipped.status, 0);
  EXPECT_EQ(shipped.err, "");
}

TEST(CheckLevelUsage, AFolderThatCannotBeEnteredOrTwoFoldersFail) {
  cryotest::TempDir dir;
  const cryotest::ToolRun missing = cryotest::runTool("check-level", {"nowhere"});
  EXPECT_EQ(missing.out, "nowhere: cannot be read: No such file or directory\n");
  EXPECT_EQ(missing.status, 1);
  const cryotest::ToolRun two = cryotest::runTool("check-level", {".", "."});
  EXPECT_EQ(two.out, "");
  EXPECT_EQ(two.err, "usage: tools/check-level [FOLDER]\n");
  EXPECT_EQ(two.status, 1);
}

}  // namespace
