// tools/check-level's warnings, the traps of the game's rules, on the small level: the exact
// report and exit status, and the trap played out by the game's own talk and area code on the
// same files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "resources/NolBitmapFont.h"
#include "tests/support/GameFixture.h"
#include "tests/tools/SmallLevel.h"
#include "tools/check/CheckedFile.h"
#include "world/AIActor.h"
#include "world/StaticEntity.h"

namespace {

using cryotest::LevelCaseTest;
using cryotest::LevelCase;
using cryotest::massLoad;
using cryotest::SmallLevel;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

const std::string kTalkTrap = " px away and comes first: where SPACE reaches both, ";
const std::string kAnswersInstead = kTalkTrap + "that person answers in place of this one";
const std::string kOfficerRefuses =
    kTalkTrap + "the officer refuses to talk and this person is never asked";
const std::string kAreaTrap =
    "data/entities.txt:7: warning: this area script's circle overlaps the area message of line "
    "6: where the player moves inside both, the message replaces what the script says in the "
    "next frame";
const char* const kCivilianDialogue = "Good morning.\\Fine weather.";
const char* const kGateSays = "The gate is open.";
const char* const kList = "data/entities.txt";
const std::string kEarlierMessage =
    "data/entities.txt:9: warning: this area message's circle overlaps the area message of line "
    "6, which comes first: where the player moves inside both, only that one shows";
const std::string kEarlierScript =
    "data/entities.txt:9: warning: this area script's circle overlaps the area script of line "
    "7, which comes first: where the player moves inside both, only that one runs";

std::string ok(const char* label) { return std::string("level-") + label + ": ok"; }

// Moves the NPC of actor file [number] from where the small level has it to ([x], [y]).
void moveNpc(const SmallLevel& l, int number, const std::string& from, int x, int y) {
  l.replace("data/actors/" + std::to_string(number) + ".def", from,
            "x=" + std::to_string(x) + "\ny=" + std::to_string(y));
}

// Swaps the police officer of 2.def with the civilian of 0.def, so that the officer comes
// first.
void officerFirst(const SmallLevel& l) {
  l.rename("data/actors/0.def", "data/actors/swap.def");
  l.rename("data/actors/2.def", "data/actors/0.def");
  l.rename("data/actors/swap.def", "data/actors/2.def");
}

// Makes the area script say a line on its first run instead of showing the note.
void gateSays(const SmallLevel& l) {
  l.replace("data/scripts/gate.vesk", "scrollyText(\"data/texts/note.txt\", 23);",
            std::string("say(5, \"") + kGateSays + "\");");
}

// Moves the area script to ([x], 48), level with the area message at (144, 48), and makes it
// say a line on its first run instead of showing the note.
void scriptAt(const SmallLevel& l, int x) {
  l.replace("data/entities.txt", "areascript 600 600", "areascript " + std::to_string(x) + " 48");
  gateSays(l);
}

// The level's actors loaded into the game, and a player at ([x], [y]) in front of them.
std::vector<Actor*> withPlayerAt(CGame& game, const SmallLevel& l, float x, float y) {
  std::vector<Actor*> npcs = massLoad(game, l);
  Actor* player = new Actor();
  player->x = x;
  player->y = y;
  game.actors.push_front(player);
  game.player = player;
  return npcs;
}

// What the talk box holds after SPACE's talk at ([x], [y]), which the test first fills with a
// text of its own.
std::string talkAt(CGame& game, float x, float y) {
  game.talkText = "(the box before)";
  game.talkShown = true;
  game.talkToNPC(x, y, CGame::kTalkRange);
  return game.talkShown ? game.talkText : "(closed)";
}

// The game run in the level's folder, as it is when started there, with the level's markers.
class InLevel {
 public:
  InLevel(const SmallLevel& l, CGame& game)
      : game(game), previous(std::filesystem::current_path()) {
    std::filesystem::current_path(l.root);
    quietly([&] { game.staticEntities.load("data/entities.txt", game.weapons, game.cryobins); });
  }
  ~InLevel() { std::filesystem::current_path(previous); }
  InLevel(const InLevel&) = delete;
  InLevel& operator=(const InLevel&) = delete;

  // The area message's text, as the game keeps it.
  std::string message() const {
    const StaticEntity* m = game.staticEntities.getEntity(144, 48, ENTITY_AREAMESSAGE);
    return m ? m->getString() : "(no message)";
  }
  // What the talk box holds after one frame's detectEntities at ([x], [y]).
  std::string frameAt(float x, float y) {
    quietly([&] { game.detectEntities(x, y); });
    return game.talkText;
  }

 private:
  // Runs [act] with what the game prints kept out of the test's output.
  template <class Act>
  static void quietly(Act act) {
    CaptureStdout();
    CaptureStderr();
    act();
    GetCapturedStdout();
    GetCapturedStderr();
  }

  CGame& game;
  const std::filesystem::path previous;
};

// Adds an area message at (200, 48), whose circle overlaps the small level's message, with
// [text].
void secondMessage(const SmallLevel& l, const std::string& text) {
  l.append(kList, "areamessage 200 48 40 " + text + "\n");
}

// Adds an area script at (650, 600), whose circle overlaps the small level's script, that runs
// [script]; the small level's script says a line instead of showing the note.
void secondScript(const SmallLevel& l, const std::string& script) {
  gateSays(l);
  l.append(kList, "areascript 650 600 40 " + script + "\n");
}

// Two frames inside both circles at ([x], [y]): the script's line shows for the first only.
void sayLastsOneFrame(const SmallLevel& l, CGame& game, float x, float y) {
  InLevel level(l, game);
  ASSERT_NE(level.message(), "(no message)");
  EXPECT_EQ(level.frameAt(x, y), kGateSays);
  EXPECT_EQ(level.frameAt(x, y), level.message());
}

// Area messages all at (200, 48), each overlapping the small level's message and every one
// before it: more than the report lists one by one.
constexpr int kStackedMessages = check::kListedLineFindings + 2;

void stackMessages(const SmallLevel& l) {
  for (int n = 0; n < kStackedMessages; n++) secondMessage(l, "Tip " + std::to_string(n));
}

// The warnings on them: each names the earliest message it overlaps and counts the others,
// up to the limit; the rest are counted.
std::vector<std::string> stackedMessagesReport() {
  std::vector<std::string> lines;
  for (int n = 0; n < check::kListedLineFindings; n++) {
    std::string line = "data/entities.txt:" + std::to_string(9 + n) +
                       ": warning: this area message's circle overlaps the area message of line "
                       "6, which comes first: where the player moves inside both, only that one "
                       "shows";
    if (n == 1) line += "; the circle of 1 more earlier area message overlaps it too";
    if (n > 1)
      line += "; the circles of " + std::to_string(n) + " more earlier area messages overlap it too";
    lines.push_back(line);
  }
  lines.push_back("data/entities.txt: warning: " +
                  std::to_string(kStackedMessages - check::kListedLineFindings) +
                  " more area messages' circles overlap an earlier area message's, which this "
                  "report does not list one by one");
  lines.push_back(ok("MessagesOverManyEarlierOnes"));
  return lines;
}

const LevelCase WARNING_CASES[] = {
    {"TalkerNearAnEarlierCivilian",
     [](const SmallLevel& l) { moveNpc(l, 1, "x=2000\ny=1000", 1100, 1100); },
     {"data/actors/1.def:16: warning: \"data/actors/0.def\" stands 141" + kAnswersInstead,
      ok("TalkerNearAnEarlierCivilian")},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> npcs = withPlayerAt(game, l, 1050, 1050);
       ASSERT_EQ(npcs.size(), cryotest::kSmallActors);
       EXPECT_LE(npcs[1]->distance(1050, 1050), CGame::kTalkRange);
       EXPECT_EQ(talkAt(game, 1050, 1050), kCivilianDialogue);
       EXPECT_FALSE(game.cinemaActive);
     },
     0},
    {"TalkerNearAnEarlierCivilianWithoutDialogue",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", std::string("dialogue=") + kCivilianDialogue + "\n", "");
       moveNpc(l, 1, "x=2000\ny=1000", 1100, 1100);
     },
     {"data/actors/1.def:16: warning: \"data/actors/0.def\" stands 141" + kAnswersInstead,
      ok("TalkerNearAnEarlierCivilianWithoutDialogue")},
     [](const SmallLevel& l, CGame& game) {
       withPlayerAt(game, l, 1050, 1050);
       EXPECT_EQ(talkAt(game, 1050, 1050), AIActor().getDialogue());
     },
     0},
    {"TalkerNearAnEarlierOfficer",
     [](const SmallLevel& l) {
       officerFirst(l);
       moveNpc(l, 2, "x=1000\ny=1000", 3000, 2800);
     },
     {"data/actors/2.def:16: warning: \"data/actors/0.def\", a police officer, stands 200" +
          kOfficerRefuses,
      ok("TalkerNearAnEarlierOfficer")},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> npcs = withPlayerAt(game, l, 3000, 2900);
       ASSERT_EQ(npcs.size(), cryotest::kSmallActors);
       ASSERT_NE(asAIActor(npcs[0]), nullptr);
       EXPECT_TRUE(npcs[0]->isCop());
       EXPECT_LE(npcs[2]->distance(3000, 2900), CGame::kTalkRange);
       // The officer refuses: the box is emptied and nobody else is asked.
       EXPECT_EQ(talkAt(game, 3000, 2900), "");
     },
     0},
    {"TalkerExactlyTwiceTheReachAway",
     [](const SmallLevel& l) { moveNpc(l, 1, "x=2000\ny=1000", 1300, 1000); },
     {"data/actors/1.def:16: warning: \"data/actors/0.def\" stands 300" + kAnswersInstead,
      ok("TalkerExactlyTwiceTheReachAway")},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> npcs = withPlayerAt(game, l, 1150, 1000);
       ASSERT_EQ(npcs.size(), cryotest::kSmallActors);
       EXPECT_EQ(npcs[1]->distance(1150, 1000), CGame::kTalkRange);
       EXPECT_EQ(talkAt(game, 1150, 1000), kCivilianDialogue);
     },
     0},
    {"TalkerJustBeyondTwiceTheReach",
     [](const SmallLevel& l) { moveNpc(l, 1, "x=2000\ny=1000", 1301, 1000); },
     {ok("TalkerJustBeyondTwiceTheReach")},
     [](const SmallLevel& l, CGame& game) {
       // The midpoint is the spot nearest to both at once: from there neither is in reach.
       const std::vector<Actor*> npcs = withPlayerAt(game, l, 1150.5f, 1000);
       ASSERT_EQ(npcs.size(), cryotest::kSmallActors);
       EXPECT_GT(npcs[0]->distance(1150.5f, 1000), CGame::kTalkRange);
       EXPECT_GT(npcs[1]->distance(1150.5f, 1000), CGame::kTalkRange);
       EXPECT_EQ(talkAt(game, 1150.5f, 1000), "(closed)");
     },
     0},
    {"OfficerNearAnEarlierTalker",
     [](const SmallLevel& l) { moveNpc(l, 2, "x=3000\ny=3000", 1100, 1000); },
     {ok("OfficerNearAnEarlierTalker")},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> npcs = withPlayerAt(game, l, 1050, 1000);
       ASSERT_EQ(npcs.size(), cryotest::kSmallActors);
       EXPECT_LE(npcs[2]->distance(1050, 1000), CGame::kTalkRange);
       EXPECT_EQ(talkAt(game, 1050, 1000), kCivilianDialogue);
     },
     0},
    {"ScriptCircleOverlapsMessage", [](const SmallLevel& l) { scriptAt(l, 200); },
     {kAreaTrap, ok("ScriptCircleOverlapsMessage")},
     [](const SmallLevel& l, CGame& game) { sayLastsOneFrame(l, game, 172, 48); },
     0},
    {"ScriptCircleOverlapsTwoMessages",
     [](const SmallLevel& l) {
       scriptAt(l, 200);
       secondMessage(l, "Another tip.");
     },
     {kEarlierMessage, kAreaTrap + "; the circle of 1 more area message overlaps it too",
      ok("ScriptCircleOverlapsTwoMessages")},
     [](const SmallLevel& l, CGame& game) { sayLastsOneFrame(l, game, 172, 48); },
     0},
    {"ScriptCircleTouchesMessage", [](const SmallLevel& l) { scriptAt(l, 224); },
     {kAreaTrap, ok("ScriptCircleTouchesMessage")},
     [](const SmallLevel& l, CGame& game) { sayLastsOneFrame(l, game, 184, 48); },
     0},
    {"ScriptCircleApartFromMessage", [](const SmallLevel& l) { scriptAt(l, 225); },
     {ok("ScriptCircleApartFromMessage")},
     [](const SmallLevel& l, CGame& game) {
       // The message's edge point nearest the script, and the script's nearest the message.
       InLevel level(l, game);
       EXPECT_EQ(level.frameAt(184, 48), level.message());
       EXPECT_EQ(level.frameAt(185, 48), kGateSays);
       EXPECT_EQ(level.frameAt(185, 48), kGateSays);
     },
     0},
    {"NegativeRadiusLeavesTheCirclesApart",
     [](const SmallLevel& l) {
       scriptAt(l, 200);
       l.replace("data/entities.txt", "areamessage 144 48 40", "areamessage 144 48 -40");
     },
     {"data/entities.txt:6: negative radius -40: the game keeps radius 0"},
     [](const SmallLevel& l, CGame& game) {
       InLevel level(l, game);
       EXPECT_EQ(level.frameAt(144, 48), level.message());
       EXPECT_EQ(level.frameAt(160, 48), kGateSays);
       EXPECT_EQ(level.frameAt(160, 48), kGateSays);
     }},
    {"MessageOverAnEarlierMessage",
     [](const SmallLevel& l) { secondMessage(l, "Another tip."); },
     {kEarlierMessage, ok("MessageOverAnEarlierMessage")},
     [](const SmallLevel& l, CGame& game) {
       // Inside both circles the earlier message shows; the later one only outside it.
       InLevel level(l, game);
       EXPECT_EQ(level.frameAt(172, 48), level.message());
       EXPECT_EQ(level.frameAt(230, 48), "Another tip. ");
     },
     0},
    {"MessagesOverManyEarlierOnes", stackMessages, stackedMessagesReport(),
     [](const SmallLevel& l, CGame& game) {
       // Where the circles all overlap the earliest message shows, and beyond it the first tip.
       InLevel level(l, game);
       EXPECT_EQ(level.frameAt(172, 48), level.message());
       EXPECT_EQ(level.frameAt(230, 48), "Tip 0 ");
     },
     0},
    {"MessageOverAnEarlierMessageWithTheSameText",
     [](const SmallLevel& l) { secondMessage(l, "Stand on the pistol\\and press SPACE."); },
     {ok("MessageOverAnEarlierMessageWithTheSameText")},
     [](const SmallLevel& l, CGame& game) {
       InLevel level(l, game);
       EXPECT_EQ(level.frameAt(172, 48), level.message());
       EXPECT_EQ(level.frameAt(230, 48), level.message());
     },
     0},
    {"ScriptOverAnEarlierScript",
     [](const SmallLevel& l) {
       l.write("data/scripts/other.vesk", "say(5, \"The other script.\");\n");
       secondScript(l, "data/scripts/other.vesk");
     },
     {kEarlierScript, ok("ScriptOverAnEarlierScript")},
     [](const SmallLevel& l, CGame& game) {
       InLevel level(l, game);
       EXPECT_EQ(level.frameAt(625, 600), kGateSays);
       EXPECT_EQ(level.frameAt(680, 600), "The other script.");
     },
     0},
    // Two names of one file run the same script.
    {"ScriptOverAnEarlierScriptOfTheSameFile",
     [](const SmallLevel& l) { secondScript(l, "./data/scripts/gate.vesk"); },
     {ok("ScriptOverAnEarlierScriptOfTheSameFile")},
     [](const SmallLevel& l, CGame& game) {
       // The later marker runs the gate's script where it alone holds the player.
       InLevel level(l, game);
       EXPECT_EQ(level.frameAt(680, 600), kGateSays);
     },
     0},
    // An area script without a file says and runs nothing: its circle overlaps the area message
    // and the earlier area script, and neither loses anything there.
    {"ScriptWithoutAFileOverlapsNothing",
     [](const SmallLevel& l) {
       gateSays(l);
       l.append(kList, "areascript 372 324 400\n");
     },
     {"data/entities.txt:9: area script without a script file: the game makes the marker with no "
      "script to run"},
     [](const SmallLevel& l, CGame& game) {
       InLevel level(l, game);
       EXPECT_EQ(level.frameAt(144, 48), level.message());
       EXPECT_EQ(level.frameAt(144, 48), level.message());
       EXPECT_EQ(level.frameAt(600, 600), kGateSays);
       game.talkText = "(the box before)";
       EXPECT_EQ(level.frameAt(372, 324), "(the box before)");
     }},
    {"MessageWithoutText",
     [](const SmallLevel& l) {
       l.replace(kList, "areamessage 144 48 40 Stand on the pistol\\and press SPACE.",
                 "areamessage 144 48 40");
     },
     {"data/entities.txt:6: warning: this area message has no text: where the player moves "
      "inside its circle, the game shows an empty talk box with the guide's face",
      ok("MessageWithoutText")},
     [](const SmallLevel& l, CGame& game) {
       InLevel level(l, game);
       game.talkShown = false;
       EXPECT_EQ(level.frameAt(144, 48), "");
       EXPECT_TRUE(game.talkShown);
       EXPECT_EQ(game.talkPortrait, 3);
     },
     0},
    // A text of a carriage return that the line keeps before its line feed: the talk box's font
    // draws nothing for it, so the box opens as empty as for no text.
    {"MessageThatShowsNothing",
     [](const SmallLevel& l) {
       l.replace(kList, "areamessage 144 48 40 Stand on the pistol\\and press SPACE.",
                 "areamessage 144 48 40 \r\r");
     },
     {"data/entities.txt:6: warning: this area message's text \"\\x0d \" shows nothing: the talk "
      "box's font draws nothing for any of its characters, so where the player moves inside its "
      "circle, the game shows an empty talk box with the guide's face",
      ok("MessageThatShowsNothing")},
     [](const SmallLevel& l, CGame& game) {
       const std::unique_ptr<NolBitmapFont> talk =
           cryotest::levelFont(l, CGame::kSmallFontPage, CGame::kSmallFontDefinition);
       ASSERT_TRUE(talk->ready);
       InLevel level(l, game);
       game.talkShown = false;
       const std::string shown = level.frameAt(144, 48);
       EXPECT_EQ(shown, "\r ");
       EXPECT_TRUE(game.talkShown);
       EXPECT_EQ(cryotest::screenOf(game, *talk, shown), cryotest::screenOf(game, *talk, ""));
     },
     0},
    {"NegativeRadiusStillTouches",
     [](const SmallLevel& l) {
       scriptAt(l, 184);
       l.replace("data/entities.txt", "areamessage 144 48 40", "areamessage 144 48 -40");
     },
     {"data/entities.txt:6: negative radius -40: the game keeps radius 0", kAreaTrap},
     [](const SmallLevel& l, CGame& game) { sayLastsOneFrame(l, game, 144, 48); }},
};

INSTANTIATE_TEST_SUITE_P(Warnings, LevelCaseTest, ::testing::ValuesIn(WARNING_CASES),
                         cryotest::caseName);

}  // namespace
