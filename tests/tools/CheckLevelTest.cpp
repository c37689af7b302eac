// tools/check-level run as a level author runs it, on a small level with one fault each: the
// exact report and exit status, and that the game's own loaders, run on the same level, do what
// the report says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CGame.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"
#include "tests/tools/SmallLevel.h"
#include "tests/tools/ToolRun.h"
#include "tools/check/CheckedFile.h"
#include "world/AIActor.h"
#include "world/StaticEntity.h"

namespace {

using cryotest::LevelCaseTest;
using cryotest::EntityLoad;
using cryotest::gameCompile;
using cryotest::kSmallActors;
using cryotest::kSmallCryobins;
using cryotest::kSmallMarkers;
using cryotest::kSmallWeapons;
using cryotest::LevelCase;
using cryotest::loadedNpc;
using cryotest::massLoad;
using cryotest::sceneRequested;
using cryotest::SmallLevel;

// Each case names itself, edits a fresh copy of the small level, lists the exact report lines the
// tool must print, and then runs the game's own loaders on the edited copy to show the report is
// true. The one case whose report is "ok" also passes a trailing 0, which every other case leaves
// out.
const LevelCase LEVEL_CASES[] = {
    {"EmptyLineEndsTheList",
     [](const SmallLevel& l) {
       // Doubling the newline after the spawn line puts an empty line third in the file. The
       // report counts the 6 lines below it, and 6 of them place something.
       l.replace("data/entities.txt", "spawn 40 40 0\n", "spawn 40 40 0\n\n");
     },
     {"data/entities.txt:3: this empty line ends the entity list: the game does not read the 6 "
      "lines after it (6 of them place something)"},
     [](const SmallLevel& l, CGame&) {
       // Only the spawn marker above the empty line loads, so the list holds 1 entity and no
       // weapon or cryobin is read.
       EntityLoad load(l);
       EXPECT_EQ(load.markers.entities.size(), 1u);
       EXPECT_EQ(load.weapons.size(), 0u);
       EXPECT_EQ(load.cryobins.size(), 0u);
     }},
    {"CommentSignWithoutSpace",
     [](const SmallLevel& l) { l.replace("data/entities.txt", "# The small", "#The small"); },
     {"data/entities.txt:1: unknown keyword \"#The\": the game skips this line; only \"# \" "
      "(with a space) starts a comment"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       // The loader prints the unknown word as it stands, "#The", on the error stream that
       // EntityLoad keeps in err. The marker count is unchanged because the header line placed
       // nothing.
       EXPECT_EQ(load.err, "StaticEntityManager: Unknown entity type '#The'\n");
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers);
     }},
    {"KeywordInCapitals",
     [](const SmallLevel& l) { l.replace("data/entities.txt", "pistol 152", "Pistol 152"); },
     {"data/entities.txt:3: unknown keyword \"Pistol\": the game skips this line; keywords are "
      "lower case (\"pistol\")"},
     [](const SmallLevel& l, CGame&) { EXPECT_EQ(EntityLoad(l).weapons.size(), kSmallWeapons - 1); }},
    {"TabAfterKeyword",
     [](const SmallLevel& l) { l.replace("data/entities.txt", "health 600", "health\t600"); },
     {"data/entities.txt:4: unknown keyword \"health\\t600\": the game skips this line; fields "
      "are separated by spaces only, not tabs"},
     [](const SmallLevel& l, CGame&) { EXPECT_EQ(EntityLoad(l).weapons.size(), kSmallWeapons - 1); }},
    {"AreaScriptWithoutFile",
     [](const SmallLevel& l) { l.replace("data/entities.txt", " data/scripts/gate.vesk", ""); },
     {"data/entities.txt:7: area script without a script file: the game makes the marker with no "
      "script to run"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       // The marker is still made, and exactly one exists, but its string is empty, so there is no
       // file for it to run.
       const std::vector<StaticEntity*> scripts = load.ofType(ENTITY_AREASCRIPT);
       ASSERT_EQ(scripts.size(), 1u);
       EXPECT_EQ(scripts[0]->getString(), "");
     }},
    {"AreaScriptMissing",
     [](const SmallLevel& l) { l.replace("data/entities.txt", "gate.vesk", "gates.vesk"); },
     {"data/entities.txt:7: area script \"data/scripts/gates.vesk\" cannot be read",
      "data/scripts/gates.vesk: cannot be read: No such file or directory"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.ofType(ENTITY_AREASCRIPT).size(), 1u);
       // The marker keeps the misspelt path as written, and that file is absent, which matches
       // both report lines.
       EXPECT_EQ(load.ofType(ENTITY_AREASCRIPT)[0]->getString(), "data/scripts/gates.vesk");
       EXPECT_FALSE(l.exists("data/scripts/gates.vesk"));
     }},
    {"AreaScriptDoesNotCompile",
     [](const SmallLevel& l) {
       // Rewrites the gate script so that scrollyText gets a single argument. The second report
       // line repeats the compiler's own message behind the script's file and line.
       l.write("data/scripts/gate.vesk", "scrollyText(\"data/texts/note.txt\");\n");
     },
     {"data/entities.txt:7: area script \"data/scripts/gate.vesk\" does not compile",
      "data/scripts/gate.vesk:1: Error, line 1: 'scrollytext()' doesn't take 1 parameters"},
     [](const SmallLevel& l, CGame& game) {
       // The game's compiler prints "ScriptIO: " and the message with a CRLF ending. The false
       // flag compiles the file the way area and talk scripts are compiled, while scenes pass true
       // further down.
       EXPECT_EQ(gameCompile(game, l, "data/scripts/gate.vesk", false),
                 "ScriptIO: Error, line 1: 'scrollytext()' doesn't take 1 parameters\r\n");
     }},
    {"CinemaFunctionInAreaScript",
     [](const SmallLevel& l) { l.write("data/scripts/gate.vesk", "\nsnapCamera(0, 0);\n"); },
     {"data/entities.txt:7: area script \"data/scripts/gate.vesk\" does not compile",
      "data/scripts/gate.vesk:2: Error, line 2: 'snapcamera' is not a function",
      "data/scripts/gate.vesk:2: snapCamera() works only in a cinema scene, a script started by "
      "playCinema"},
     [](const SmallLevel& l, CGame& game) {
       // Under the non-cinema compile, snapCamera is not a known function. The report adds a third
       // line that says where it does work.
       EXPECT_EQ(gameCompile(game, l, "data/scripts/gate.vesk", false),
                 "ScriptIO: Error, line 2: 'snapcamera' is not a function\r\n");
     }},
    {"NegativeRadius",
     [](const SmallLevel& l) {
       // Only the sign of the message's radius changes, so the marker stays and only its size is
       // in question.
       l.replace("data/entities.txt", "areamessage 144 48 40", "areamessage 144 48 -40");
     },
     {"data/entities.txt:6: negative radius -40: the game keeps radius 0"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.ofType(ENTITY_AREAMESSAGE).size(), 1u);
       // The loader stores 0 rather than -40, exactly as the report says.
       EXPECT_EQ(load.ofType(ENTITY_AREAMESSAGE)[0]->getRadius(), 0.0f);
       // No marker is dropped for the negative radius: the count matches the unchanged level.
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers);
     }},
    {"NoEntityList", [](const SmallLevel& l) { l.remove("data/entities.txt"); },
     {"data/entities.txt: cannot be opened: the game prints \"StaticEntityManager can't load "
      "from data/entities.txt\" and the level has no markers, guns, power-ups or cryobins"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       // The game's message names the full path from l.path, while the report names the path
       // relative to the level.
       EXPECT_EQ(load.err, "StaticEntityManager can't load from " + l.path("data/entities.txt") +
                               "\n");
       // With the file gone, all three lists stay empty: markers, weapons and cryobins.
       EXPECT_TRUE(load.markers.entities.empty() && load.weapons.empty() && load.cryobins.empty());
     }},
    {"GapInTheActorNumbers",
     [](const SmallLevel& l) { l.rename("data/actors/2.def", "data/actors/3.def"); },
     {"data/actors/3.def: never loads: the game stops at the first missing number, "
      "\"data/actors/2.def\""},
     [](const SmallLevel& l, CGame& game) { EXPECT_EQ(massLoad(game, l).size(), kSmallActors - 1); }},
    {"WordForANumber",
     [](const SmallLevel& l) { l.replace("data/actors/1.def", "hasScript=1", "hasScript=true"); },
     {"data/actors/1.def:3: \"hasScript=true\": \"true\" is not a whole number: the game reads "
      "0, so hasScript is false"},
     [](const SmallLevel& l, CGame& game) {
       // NPC 1 is the one with a talk script. "true" parses as 0, so hasScript() comes back false.
       AIActor* talker = loadedNpc(game, l, 1);
       ASSERT_NE(talker, nullptr);
       EXPECT_FALSE(talker->hasScript());
     }},
    {"TextAfterANumber",
     [](const SmallLevel& l) { l.replace("data/actors/0.def", "x=1000", "x=12px"); },
     {"data/actors/0.def:16: \"x=12px\": the game reads 12 and ignores \"px\""},
     [](const SmallLevel& l, CGame& game) {
       // The number parse stops at the first non-digit, so "12px" gives x = 12.
       ASSERT_NE(loadedNpc(game, l, 0), nullptr);
       EXPECT_EQ(loadedNpc(game, l, 0)->x, 12.0f);
     }},
    {"LineThatBeginsWithAKey",
     [](const SmallLevel& l) { l.replace("data/actors/0.def", "x=1000", "xoffset=500\nx=1000"); },
     {"data/actors/0.def:16: \"xoffset=500\" counts for x only because it begins with \"x\": the "
      "game reads 500 for x",
      "data/actors/0.def:17: the game reads nothing from \"x=1000\": line 16 gives x first"},
     [](const SmallLevel& l, CGame& game) {
       // Keys are matched by prefix and the first matching line wins, so "xoffset=500" supplies x
       // before the real "x=1000" line is reached.
       ASSERT_NE(loadedNpc(game, l, 0), nullptr);
       EXPECT_EQ(loadedNpc(game, l, 0)->x, 500.0f);
     }},
    // The key and blanks before the "=" name the key: the line is read as written.
    {"SpaceBeforeTheEqualsSign",
     [](const SmallLevel& l) { l.replace("data/actors/0.def", "x=1000", "x =5"); },
     {"level-SpaceBeforeTheEqualsSign: ok"},
     [](const SmallLevel& l, CGame& game) {
       // "x =5" still sets x to 5. This is the only case in the list whose report is "ok" and
       // whose exit status is 0.
       ASSERT_NE(loadedNpc(game, l, 0), nullptr);
       EXPECT_EQ(loadedNpc(game, l, 0)->x, 5.0f);
     },
     0},
    {"MissingKey", [](const SmallLevel& l) { l.replace("data/actors/0.def", "hp=60\n", ""); },
     {"data/actors/0.def: hp is missing: the game prints \"Couldn't find identifier hp\" and "
      "reads 0"},
     [](const SmallLevel& l, CGame& game) {
       ASSERT_NE(loadedNpc(game, l, 0), nullptr);
       // With the hp line removed, the NPC's health reads as 0.
       EXPECT_EQ(loadedNpc(game, l, 0)->getHealth(), 0);
     }},
    {"KeyNoLoaderReads",
     [](const SmallLevel& l) { l.replace("data/actors/0.def", "dialogue=", "dialog="); },
     {"data/actors/0.def:4: the game reads nothing from \"dialog=Good morning.\\Fine weather.\": "
      "no key it looks up matches this line"},
     [](const SmallLevel& l, CGame& game) {
       ASSERT_NE(loadedNpc(game, l, 0), nullptr);
       // The misspelt key leaves the dialogue at whatever a default-constructed AIActor holds.
       EXPECT_EQ(loadedNpc(game, l, 0)->getDialogue(), AIActor().getDialogue());
     }},
    {"TalkScriptMissing",
     [](const SmallLevel& l) { l.replace("data/actors/1.def", "talk.vesk", "talks.vesk"); },
     {"data/actors/1.def:8: talk script \"data/scripts/talks.vesk\" cannot be read",
      "data/scripts/talks.vesk: cannot be read: No such file or directory"},
     [](const SmallLevel& l, CGame& game) {
       // The flag is still set and the path is kept as written, but no file exists at that path.
       AIActor* talker = loadedNpc(game, l, 1);
       ASSERT_NE(talker, nullptr);
       EXPECT_TRUE(talker->hasScript());
       EXPECT_EQ(talker->script, "data/scripts/talks.vesk");
       EXPECT_FALSE(l.exists(talker->script));
     }},
    {"TalkScriptNotNamed",
     [](const SmallLevel& l) {
       l.replace("data/actors/1.def", "script=data/scripts/talk.vesk\n", "");
     },
     {"data/actors/1.def:3: hasScript is set but no script is named: talking to this NPC runs "
      "nothing"},
     [](const SmallLevel& l, CGame& game) {
       AIActor* talker = loadedNpc(game, l, 1);
       ASSERT_NE(talker, nullptr);
       EXPECT_TRUE(talker->hasScript());
       // The script path is empty even though hasScript() is true, so talking runs nothing.
       EXPECT_EQ(talker->script, "");
     }},
    {"TalkScriptDoesNotCompile",
     [](const SmallLevel& l) { l.replace("data/scripts/talk.vesk", "getTile(1, 79)", "getTile(1)"); },
     {"data/actors/1.def:8: talk script \"data/scripts/talk.vesk\" does not compile",
      "data/scripts/talk.vesk:2: Error, line 2: 'gettile()' doesn't take 1 parameters"},
     [](const SmallLevel& l, CGame& game) {
       // This talk-script error is again checked with the non-cinema compile, which prints the
       // same message as the report.
       EXPECT_EQ(gameCompile(game, l, "data/scripts/talk.vesk", false),
                 "ScriptIO: Error, line 2: 'gettile()' doesn't take 1 parameters\r\n");
     }},
    {"SceneMissing", [](const SmallLevel& l) { l.remove("data/cinema/talk.vesk"); },
     {"data/scripts/talk.vesk:4: scene \"data/cinema/talk.vesk\" cannot be read",
      "data/cinema/talk.vesk: cannot be read: No such file or directory"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(sceneRequested(game, l, "data/scripts/talk.vesk"), "data/cinema/talk.vesk");
       EXPECT_FALSE(l.exists("data/cinema/talk.vesk"));
     }},
    {"SceneDoesNotCompile",
     [](const SmallLevel& l) {
       l.replace("data/cinema/talk.vesk", "sayLock(5, \"Hello.\")", "sayLock(5)");
     },
     {"data/scripts/talk.vesk:4: scene \"data/cinema/talk.vesk\" does not compile",
      "data/cinema/talk.vesk:3: Error, line 3: 'saylock()' doesn't take 1 parameters"},
     [](const SmallLevel& l, CGame& game) {
       // Scenes are compiled with true, as cinema scripts.
       EXPECT_EQ(gameCompile(game, l, "data/cinema/talk.vesk", true),
                 "ScriptIO: Error, line 3: 'saylock()' doesn't take 1 parameters\r\n");
     }},
    {"SceneNamedByAScene",
     [](const SmallLevel& l) {
       // Inserts, before done(), a playCinema call that names a scene the level does not have.
       l.replace("data/cinema/talk.vesk", "done();",
                 "playCinema(\"data/cinema/after.vesk\");\ndone();");
     },
     {"data/cinema/talk.vesk:4: scene \"data/cinema/after.vesk\" cannot be read",
      "data/cinema/after.vesk: cannot be read: No such file or directory"},
     [](const SmallLevel& l, CGame& game) {
       // The scene itself compiles, which the success message with its full path shows. The only
       // fault is the missing file it names.
       EXPECT_EQ(gameCompile(game, l, "data/cinema/talk.vesk", true),
                 "Script loading successful from " + l.path("data/cinema/talk.vesk") + "\n");
       EXPECT_FALSE(l.exists("data/cinema/after.vesk"));
     }},
    {"WinSceneDoesNotCompile",
     [](const SmallLevel& l) { l.replace("data/cinema/win.vesk", "done();", "done(1);"); },
     {"data/cinema/win.vesk:3: Error, line 3: 'done()' doesn't take 1 parameters"},
     [](const SmallLevel& l, CGame& game) {
       // The report has one line for this scene and no line naming a script that refers to it,
       // unlike the talk scene above.
       EXPECT_EQ(gameCompile(game, l, "data/cinema/win.vesk", true),
                 "ScriptIO: Error, line 3: 'done()' doesn't take 1 parameters\r\n");
     }},
};

// Each entry becomes one parameterised test of LevelCaseTest, named by caseName from the case's
// first field.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCaseTest, ::testing::ValuesIn(LEVEL_CASES),
                         cryotest::caseName);

// The small level of the cases, and the level the game ships, check clean.
TEST(CheckLevelClean, TheSmallAndTheShippedLevelAreOk) {
  cryotest::TempDir dir;
  // The level's root appears to take the form "level-" plus the label, as the quoted report below
  // shows.
  const SmallLevel small("unchanged");
  const cryotest::ToolRun checked = cryotest::runTool("check-level", {small.root});
  // A level with no faults gives exactly one line, its root followed by ": ok".
  EXPECT_EQ(checked.lines(), std::vector<std::string>{small.root + ": ok"});
  EXPECT_EQ(checked.status, 0);
  const cryotest::ToolRun shipped = cryotest::runTool("check-level", {cryotest::sourceDir()});
  EXPECT_EQ(shipped.lines(),
            std::vector<std::string>{check::located(cryotest::sourceDir()) + ": ok"});
  EXPECT_EQ(shipped.status, 0);
  // The shipped level must also leave the error stream empty.
  EXPECT_EQ(shipped.err, "");
  // A folder whose name holds a blank is named between quotes.
  const SmallLevel spaced("with a blank");
  const cryotest::ToolRun quoted = cryotest::runTool("check-level", {spaced.root});
  // Because the name contains a space, the whole name sits between double quotes before ": ok".
  EXPECT_EQ(quoted.lines(), std::vector<std::string>{"\"level-with a blank\": ok"});
}

TEST(CheckLevelUsage, AFolderThatCannotBeEnteredOrTwoFoldersFail) {
  cryotest::TempDir dir;
  const cryotest::ToolRun missing = cryotest::runTool("check-level", {"nowhere"});
  // An unreadable folder is reported on standard output with the system's error text, and the exit
  // status is 1.
  EXPECT_EQ(missing.out, "nowhere: cannot be read: No such file or directory\n");
  EXPECT_EQ(missing.status, 1);
  // Two folder arguments print nothing on standard output, write the usage line to standard error
  // and exit with status 1.
  const cryotest::ToolRun two = cryotest::runTool("check-level", {".", "."});
  EXPECT_EQ(two.out, "");
  EXPECT_EQ(two.err, "usage: tools/check-level [--] [FOLDER]\n");
  EXPECT_EQ(two.status, 1);
}

}  // namespace
