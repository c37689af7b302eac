// tools/check-level on actor definition files that the game reads otherwise than written: the
// exact report for each way, and what CGame::ActorMassLoader makes of the same files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/NolFile.h"
#include "resources/SpriteManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"
#include "tests/tools/SmallLevel.h"
#include "tools/check/ActorFileCheck.h"
#include "tools/check/LoadedActor.h"
#include "world/AIActor.h"
#include "world/WholeNumber.h"

namespace {

using cryotest::LevelCaseTest;
using cryotest::LevelPictures;
using cryotest::kSmallActors;
using cryotest::LevelCase;
using cryotest::massLoad;
using cryotest::SmallLevel;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// A dialogue longer than the reader takes: its line is 250 characters, 9 of them "dialogue=".
std::string longDialogue() {
  std::string text;
  while (text.size() < 241) text += "The snow came early that year. ";
  return text.substr(0, 241);
}
const std::string kLongText = longDialogue();
// A dialogue whose line fills the reader's 199 characters exactly.
const std::string kFullText = kLongText.substr(0, 190);

// [text] with every line end written as CR LF.
std::string withCarriageReturns(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The actors the mass loader makes of the level, in file-number order; a test failure unless
// it makes [count].
std::vector<Actor*> loadAll(CGame& game, const SmallLevel& l, std::size_t count = kSmallActors) {
  std::vector<Actor*> actors = massLoad(game, l);
  EXPECT_EQ(actors.size(), count);
  return actors;
}

// Actor [number] of [actors]; a test failure, and a plain figure as built, when there is none.
Actor& actorOf(const std::vector<Actor*>& actors, std::size_t number) {
  static Actor none;
  if (number < actors.size()) return *actors[number];
  ADD_FAILURE() << "no actor " << number;
  return none;
}

// The same for an NPC: a test failure, and an NPC as built, when actor [number] is not one.
AIActor& npcOf(const std::vector<Actor*>& actors, std::size_t number) {
  static AIActor none;
  if (AIActor* npc = asAIActor(&actorOf(actors, number))) return *npc;
  ADD_FAILURE() << "actor " << number << " is no NPC";
  return none;
}


// What one frame of the game's sprite layer prints on standard error, with the camera on
// [actor] and the level's own sprites.
std::string spriteLayerErrors(CGame& game, const SmallLevel& l, const Actor& actor) {
  LevelPictures sprites(game, game.sprites, l, "data/sprites");
  CaptureStderr();
  game.drawSpriteLayer(truncateToInt(actor.x), truncateToInt(actor.y));
  return GetCapturedStderr();
}

// The lines SpriteManager::drawSprite prints for picture [n], which its set lacks, up to the
// place it names.
std::string missingPicture(int n) {
  return "Requested sprite " + std::to_string(n) + " is out of bounds\nFAIL) Requested dead sprite " +
         std::to_string(n) + " to be drawn at (";
}

// A player at ([x], [y]) put first in the game's actors, as a new game puts it.
void playerAt(CGame& game, float x, float y) {
  Actor* player = new Actor();
  player->x = x;
  player->y = y;
  game.actors.push_front(player);
  game.player = player;
}

// [frames] frames of the game's AI, each of [seconds].
void runAI(CGame& game, int frames, float seconds) {
  game.frameDelta = seconds;
  for (int i = 0; i < frames; i++) game.handleAI();
}

// A file of [count] lines that no key matches, and [longCount] more of 250 characters.
std::string notes(int count, int longCount) {
  std::string text;
  for (int i = 0; i < count; i++) text += "note " + std::to_string(i) + "\n";
  for (int i = 0; i < longCount; i++) text += std::string(250, 'n') + "\n";
  return text;
}

// The report on the civilian's file with [count] notes after its 18 lines, and [longCount] long
// ones: the first notes listed, the rest counted.
std::vector<std::string> notesReported(int count, int longCount) {
  std::vector<std::string> lines;
  for (int i = 0; i < check::kListedLineFindings; i++)
    lines.push_back("data/actors/0.def:" + std::to_string(19 + i) +
                    ": the game reads nothing from \"note " + std::to_string(i) +
                    "\": no key it looks up matches this line");
  const int unread = count + longCount - check::kListedLineFindings;
  lines.push_back("data/actors/0.def: the game reads nothing from " + std::to_string(unread) +
                  " more lines, which this report does not list one by one");
  lines.push_back("data/actors/0.def: " + std::to_string(longCount) +
                  " more lines are longer than the 199 characters the game reads, which this "
                  "report does not list one by one");
  return lines;
}
constexpr int kNotes = check::kListedLineFindings + 5;
constexpr int kLongNotes = 3;

const LevelCase ACTOR_CASES[] = {
    // Values of 0 or less: a field read straight keeps what the actor was built with ...
    {"ValuesKeptByTheirField",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "hp=60", "hp=0");
       l.replace("data/actors/2.def", "portrait=2", "portrait=-1");
       l.replace("data/actors/2.def", "team=2", "team=0");
     },
     {"data/actors/0.def:9: \"hp=0\": the game takes no value of 0 or less for hp and keeps 1",
      "data/actors/2.def:14: \"portrait=-1\": the game takes no value of 0 or less for portrait "
      "and keeps 2",
      "data/actors/2.def:17: \"team=0\": the game takes no value of 0 or less for team and keeps "
      "2"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(npcOf(actors, 0).getHealth(), 1);
       EXPECT_EQ(npcOf(actors, 2).getPortrait(), 2);
       EXPECT_EQ(npcOf(actors, 2).team, 2);
     }},
    // ... one read through a temporary ends at 0, the flight turn at 15; so does a missing one.
    {"ValuesReadThroughATemporary",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "targetX=0", "targetX=-3");
       l.replace("data/actors/0.def", "heading=0", "heading=-90");
       l.replace("data/actors/0.def", "x=1000", "x=-5");
       l.replace("data/actors/1.def", "runAwayAngle=20\n", "");
       l.replace("data/actors/2.def", "runAwayAngle=17", "runAwayAngle=0");
     },
     {"data/actors/0.def:7: \"targetX=-3\": the game takes no value of 0 or less for targetX and "
      "makes it 0",
      "data/actors/0.def:12: \"heading=-90\": the game takes no value of 0 or less for heading "
      "and makes it 0",
      "data/actors/0.def:16: \"x=-5\": the game takes no value of 0 or less for x and makes it 0",
      "data/actors/1.def: runAwayAngle is missing: the game prints \"Couldn't find identifier "
      "runAwayAngle\" and reads 0, so runAwayAngle is 15",
      "data/actors/2.def:4: \"runAwayAngle=0\": the game takes no value of 0 or less for "
      "runAwayAngle and makes it 15"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(npcOf(actors, 0).getTargetX(), 0.0f);
       EXPECT_EQ(npcOf(actors, 0).getRotation(), 0.0);
       EXPECT_EQ(npcOf(actors, 0).x, 0.0f);
       EXPECT_EQ(npcOf(actors, 1).runAwayAngle, 15.0);
       EXPECT_EQ(npcOf(actors, 2).runAwayAngle, 15.0);
     }},
    {"StateOtherThanIdle",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "state=0", "state=3");
       l.replace("data/actors/2.def", "state=0", "state=-1");
     },
     {"data/actors/0.def:6: \"state=3\": the game does not keep 3 for state: it looks state up "
      "but stores nothing from it, so state is 0",
      "data/actors/2.def:5: \"state=-1\": the game does not keep -1 for state: it looks state up "
      "but stores nothing from it, so state is 0"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(npcOf(actors, 0).getState(), STATE_IDLE);
       EXPECT_EQ(npcOf(actors, 2).getState(), STATE_IDLE);
     }},
    {"EmptyDialogue",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "dialogue=Good morning.\\Fine weather.", "dialogue=");
       l.replace("data/actors/2.def", "hasScript=0\n", "hasScript=0\ndialogue=\n");
     },
     {"data/actors/0.def:4: \"dialogue=\": the game takes no empty text for dialogue and keeps "
      "\"Go away, I am hungry.\"",
      "data/actors/2.def:4: \"dialogue=\": the game takes no empty text for dialogue and keeps "
      "\"Go about your business, citizen.\""},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(npcOf(actors, 0).getDialogue(), "Go away, I am hungry.");
       EXPECT_EQ(npcOf(actors, 2).getDialogue(), "Go about your business, citizen.");
     }},
    {"DialogueLongerThanALine",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "Good morning.\\Fine weather.", kLongText);
     },
     {"data/actors/0.def:4: \"dialogue=The snow came early that year. \"... is 250 characters "
      "long: the game reads only its first 199, so dialogue is the first 190 characters of its "
      "text, and drops \"snow came early that year. The snow came\"..."},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(npcOf(loadAll(game, l), 0).getDialogue(), kLongText.substr(0, 190));
     }},
    // A long line of a number whose end holds only blanks, or more zeros in front of a 0, reads
    // the same number whole or cut, and so as written; so does a long blank line.
    {"LongNumberLinesReadAsWritten",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "targetY=0", "targetY=" + std::string(230, '0'));
       l.replace("data/actors/0.def", "hp=60", "hp=60" + std::string(200, ' '));
       l.append("data/actors/2.def", std::string(250, ' ') + "\n");
     },
     {"level-LongNumberLinesReadAsWritten: ok"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(npcOf(actors, 0).getTargetY(), 0.0f);
       EXPECT_EQ(npcOf(actors, 0).getHealth(), 60);
       EXPECT_EQ(npcOf(actors, 2).getHealth(), 120);
     },
     0},
    // A fraction of zeros reads as written whether the limit cuts it or the digits before it.
    {"LongNumberLinesWithAZeroFraction",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "state=0", "state=0." + std::string(230, '0'));
       l.replace("data/actors/1.def", "targetY=0",
                 "targetY=" + std::string(200, '0') + "." + std::string(20, '0'));
       l.replace("data/actors/2.def", "hp=120", "hp=120." + std::string(200, '0') + "  ");
     },
     {"level-LongNumberLinesWithAZeroFraction: ok"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(npcOf(actors, 0).getState(), STATE_IDLE);
       EXPECT_EQ(npcOf(actors, 1).getTargetY(), 0.0f);
       EXPECT_EQ(npcOf(actors, 2).getHealth(), 120);
     },
     0},
    // ... but a number whose digits run past the limit is read cut.
    {"NumberCutByTheLimit",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "max_hp=60", "max_hp=" + std::string(191, '0') + "60");
     },
     {"data/actors/0.def:10: \"max_hp=000000000000000000000000000000000\"... is 200 characters "
      "long: the game reads only its first 199, so max_hp is 6, and drops \"0\""},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(npcOf(loadAll(game, l), 0).getHealthMax(), 6);
     }},
    // A key is read from the first line that begins with it, and never from a later one.
    {"KeyGivenTwice",
     [](const SmallLevel& l) {
       l.append("data/actors/0.def", "x=7\n");
       l.replace("data/actors/1.def", "x=2000", "xoffset=-5\nx=2000");
       l.append("data/actors/2.def", "hp=5\n");
     },
     {"data/actors/0.def:19: the game reads nothing from \"x=7\": line 16 gives x first",
      "data/actors/1.def:16: \"xoffset=-5\" counts for x only because it begins with \"x\": the "
      "game takes no value of 0 or less for x and makes it 0",
      "data/actors/1.def:17: the game reads nothing from \"x=2000\": line 16 gives x first",
      "data/actors/2.def:18: the game reads nothing from \"hp=5\": line 8 gives hp first"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(npcOf(actors, 0).x, 1000.0f);
       EXPECT_EQ(npcOf(actors, 1).x, 0.0f);
       EXPECT_EQ(npcOf(actors, 2).getHealth(), 120);
     }},
    // Without isAI=1 the game makes a plain figure, which reads the actor keys only.
    {"PlainFigures",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "isAI=1", "isAI=0");
       l.replace("data/actors/2.def", "isAI=1\n", "");
     },
     {"data/actors/0.def:3: the game reads nothing from \"hasScript=0\": it reads hasScript only "
      "when isAI is 1, and isAI is 0 here",
      "data/actors/0.def:4: the game reads nothing from \"dialogue=Good morning.\\Fine "
      "weather.\": it reads dialogue only when isAI is 1, and isAI is 0 here",
      "data/actors/0.def:5: the game reads nothing from \"runAwayAngle=20\": it reads "
      "runAwayAngle only when isAI is 1, and isAI is 0 here",
      "data/actors/0.def:6: the game reads nothing from \"state=0\": it reads state only when "
      "isAI is 1, and isAI is 0 here",
      "data/actors/0.def:7: the game reads nothing from \"targetX=0\": it reads targetX only "
      "when isAI is 1, and isAI is 0 here",
      "data/actors/0.def:8: the game reads nothing from \"targetY=0\": it reads targetY only "
      "when isAI is 1, and isAI is 0 here",
      "data/actors/2.def:1: \"isCop=1\": the game makes a police officer only when isAI is 1, "
      "and isAI is missing here: it makes a plain figure",
      "data/actors/2.def:2: the game reads nothing from \"hasScript=0\": it reads hasScript only "
      "when isAI is 1, and isAI is missing here",
      "data/actors/2.def:3: the game reads nothing from \"runAwayAngle=17\": it reads "
      "runAwayAngle only when isAI is 1, and isAI is missing here",
      "data/actors/2.def:4: the game reads nothing from \"state=0\": it reads state only when "
      "isAI is 1, and isAI is missing here",
      "data/actors/2.def:5: the game reads nothing from \"targetX=0\": it reads targetX only "
      "when isAI is 1, and isAI is missing here",
      "data/actors/2.def:6: the game reads nothing from \"targetY=0\": it reads targetY only "
      "when isAI is 1, and isAI is missing here",
      "data/actors/2.def: isAI is missing: the game prints \"Couldn't find identifier isAI\" and "
      "reads 0"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(asAIActor(&actorOf(actors, 0)), nullptr);
       EXPECT_EQ(asAIActor(&actorOf(actors, 2)), nullptr);
       EXPECT_FALSE(actorOf(actors, 2).isCop());
       EXPECT_EQ(actorOf(actors, 2).x, 3000.0f);
     }},
    // Numbers the game reads otherwise: one line for all it does with one.
    {"NumbersReadOtherwise",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "runAwayAngle=20", "runAwayAngle=15.2");
       l.replace("data/actors/0.def", "hp=60", "hp=-5.5");
       l.replace("data/actors/0.def", "max_hp=60", std::string("max_hp=60\0junk", 14));
       l.replace("data/actors/0.def", "level=1", "level=1 star");
       l.replace("data/actors/0.def", "startSprite=45", "startSprite=0x98");
     },
     {"data/actors/0.def:5: \"runAwayAngle=15.2\": the game reads 15 and ignores \".2\"",
      "data/actors/0.def:9: \"hp=-5.5\": the game reads -5 and ignores \".5\"; it takes no value "
      "of 0 or less for hp and keeps 1",
      "data/actors/0.def:10: \"max_hp=60\\0junk\": the game reads 60 and ignores \"\\0junk\"",
      "data/actors/0.def:11: \"level=1 star\": the game reads 1 and ignores \" star\"",
      "data/actors/0.def:14: \"startSprite=0x98\": the game reads 0 and ignores \"x98\""},
     [](const SmallLevel& l, CGame& game) {
       const AIActor& civilian = npcOf(loadAll(game, l), 0);
       EXPECT_EQ(civilian.runAwayAngle, 15.0);
       EXPECT_EQ(civilian.getHealth(), 1);
       EXPECT_EQ(civilian.getHealthMax(), 60);
       EXPECT_EQ(civilian.getLevel(), 1);
       EXPECT_EQ(civilian.startSprite, 0);
     }},
    {"NumbersBeyondTheRange",
     [](const SmallLevel& l) {
       l.replace("data/actors/2.def", "hp=120", "hp=99999999999");
       l.replace("data/actors/2.def", "x=3000", "x=99999999999");
       l.replace("data/actors/2.def", "y=3000", "y=-99999999999");
     },
     {"data/actors/2.def:8: \"hp=99999999999\": \"99999999999\" is beyond the whole numbers the "
      "game reads: it reads 2147483647",
      "data/actors/2.def:15: \"x=99999999999\": \"99999999999\" is beyond the whole numbers the "
      "game reads: it reads 2147483647; it does not keep 2147483647 for x: x is 2147483648",
      "data/actors/2.def:16: \"y=-99999999999\": \"-99999999999\" is beyond the whole numbers the "
      "game reads: it reads -2147483648; it takes no value of 0 or less for y and makes it 0"},
     [](const SmallLevel& l, CGame& game) {
       const AIActor& officer = npcOf(loadAll(game, l), 2);
       EXPECT_EQ(officer.getHealth(), INT_MAX);
       EXPECT_EQ(officer.x, 2147483648.0f);
       EXPECT_EQ(officer.y, 0.0f);
     }},
    // What reads as written: a value equal to the field's own, a flag of 0 or less, a sign or
    // spaces before a number, a fraction of zeros after one, an empty script, CR LF line ends
    // and a line that fills the reader.
    {"ReadAsWritten",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "hasScript=0", "hasScript=-1");
       l.replace("data/actors/0.def", "Good morning.\\Fine weather.", kFullText);
       l.replace("data/actors/0.def", "startSprite=45", "startSprite=0");
       l.replace("data/actors/0.def", "x=1000", "x=+1000\nscript=");
       l.replace("data/actors/0.def", "y=1000", "y=  1000");
       l.replace("data/actors/0.def", "team=1", "team=1.0");
       l.write("data/actors/0.def", withCarriageReturns(cryotest::readFile(
                                        l.path("data/actors/0.def"))));
     },
     {"level-ReadAsWritten: ok"},
     [](const SmallLevel& l, CGame& game) {
       AIActor& civilian = npcOf(loadAll(game, l), 0);
       EXPECT_FALSE(civilian.hasScript());
       EXPECT_EQ(civilian.getDialogue(), kFullText);
       EXPECT_EQ(civilian.startSprite, 0);
       EXPECT_EQ(civilian.x, 1000.0f);
       EXPECT_EQ(civilian.y, 1000.0f);
       EXPECT_EQ(civilian.script, "");
       EXPECT_EQ(civilian.team, 1);
     },
     0},
    {"ByteOrderMark",
     [](const SmallLevel& l) {
       l.write("data/actors/0.def",
               "\xEF\xBB\xBF" + cryotest::readFile(l.path("data/actors/0.def")));
     },
     {"data/actors/0.def: the file begins with a UTF-8 byte order mark (bytes EF BB BF): the "
      "game reads it as part of the first line, so no key matches that line; save it as UTF-8 "
      "without BOM, or as ASCII"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(asAIActor(&actorOf(actors, 0)), nullptr);
       EXPECT_EQ(actorOf(actors, 0).x, 1000.0f);
     }},
    // Files the game cannot read as a file.
    {"DirectoryForAFile",
     [](const SmallLevel& l) {
       l.remove("data/actors/1.def");
       std::filesystem::create_directory(l.path("data/actors/1.def"));
     },
     {"data/actors/1.def: cannot be read: Is a directory: the game reads it as a file without "
      "lines, so every key is missing, and makes a plain figure at (0, 0) with hp 0; the files "
      "after it still load"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(asAIActor(&actorOf(actors, 1)), nullptr);
       EXPECT_EQ(actorOf(actors, 1).x, 0.0f);
       EXPECT_EQ(actorOf(actors, 1).y, 0.0f);
       EXPECT_EQ(actorOf(actors, 1).getHealth(), 0);
       EXPECT_TRUE(actorOf(actors, 2).isCop());
     }},
    // The game's loader would wait on the FIFO for ever, so it is left out: the report above
    // shows that the checker did not, and the FIFO is still there as made.
    {"FifoForAFile",
     [](const SmallLevel& l) {
       l.remove("data/actors/1.def");
       ASSERT_EQ(mkfifo(l.path("data/actors/1.def").c_str(), 0600), 0);
     },
     {"data/actors/1.def: cannot be read: it is a FIFO, which the game opens at New Game and "
      "then waits on forever",
      "data/actors/2.def: never loads: the game waits forever on \"data/actors/1.def\""},
     [](const SmallLevel& l, CGame&) { EXPECT_TRUE(l.isFifo("data/actors/1.def")); }},
    // What a device gives is its own (here nothing, and the game goes on): the checker tells
    // nothing about the files after it.
    {"DeviceForAFile",
     [](const SmallLevel& l) {
       l.remove("data/actors/1.def");
       std::filesystem::create_symlink("/dev/null", l.path("data/actors/1.def"));
     },
     {"data/actors/1.def: cannot be read: not a regular file (a device or socket): the game "
      "cannot take it for a definition file; the files after it go unchecked"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(asAIActor(&actorOf(actors, 1)), nullptr);
       EXPECT_TRUE(actorOf(actors, 2).isCop());
     }},
    // A file that cannot be opened, as a link to itself (a file without read permission is
    // the same to the game, but not to a test run as root).
    {"FileThatCannotBeOpened",
     [](const SmallLevel& l) {
       l.remove("data/actors/1.def");
       std::filesystem::create_symlink("1.def", l.path("data/actors/1.def"));
     },
     {"data/actors/1.def: cannot be read: Too many levels of symbolic links: the game cannot "
      "open it and stops loading actors here, as at a missing number",
      "data/actors/2.def: never loads: the game stops at \"data/actors/1.def\", which it cannot "
      "open"},
     [](const SmallLevel& l, CGame& game) { loadAll(game, l, 1); }},
    {"NoActorFolder", [](const SmallLevel& l) { l.remove("data/actors"); },
     {"data/actors: missing: the game loads no actors"},
     [](const SmallLevel& l, CGame& game) { loadAll(game, l, 0); }},
    {"ActorFolderIsAFile",
     [](const SmallLevel& l) {
       l.remove("data/actors");
       l.write("data/actors", "isAI=1\n");
     },
     {"data/actors: not a folder: the game loads no actors"},
     [](const SmallLevel& l, CGame& game) { loadAll(game, l, 0); }},
    // Blanks between a key and its "=" are no part of the key: the numbers read as written; a
    // text keeps the blank after the "=", which a dialogue only shows.
    {"BlanksAroundTheEqualsSign",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "hp=60", "hp = 60");
       l.replace("data/actors/0.def", "max_hp=60", "max_hp\t=60");
       l.replace("data/actors/0.def", "dialogue=", "dialogue = ");
       l.replace("data/actors/2.def", "x=3000", "x =3000 ");
     },
     {"data/actors/0.def:4: warning: \"dialogue = Good morning.\\Fine weather.\": the game keeps "
      "the blank after \"=\", so dialogue is \" Good morning.\\Fine weather.\", which the talk "
      "box shows with a blank at its start",
      "level-BlanksAroundTheEqualsSign: ok"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       EXPECT_EQ(npcOf(actors, 0).getHealth(), 60);
       EXPECT_EQ(npcOf(actors, 0).getHealthMax(), 60);
       EXPECT_EQ(npcOf(actors, 0).getDialogue(), " Good morning.\\Fine weather.");
       EXPECT_EQ(npcOf(actors, 2).x, 3000.0f);
     },
     0},
    // A script name that begins with a blank names no file there is.
    {"BlankBeforeTheTalkScript",
     [](const SmallLevel& l) { l.replace("data/actors/1.def", "script=", "script = "); },
     {"data/actors/1.def:8: talk script \" data/scripts/talk.vesk\" cannot be read",
      "\" data/scripts/talk.vesk\": cannot be read: No such file or directory"},
     [](const SmallLevel& l, CGame& game) {
       const AIActor& talker = npcOf(loadAll(game, l), 1);
       EXPECT_EQ(talker.script, " data/scripts/talk.vesk");
       EXPECT_FALSE(l.exists(talker.script));
     }},
    // The police refuse the player before any script runs, so an officer's talk script, even
    // one that does not compile, is never run nor checked.
    {"OfficersWithTalkScripts",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "isCop=0", "isCop=1");
       l.replace("data/actors/0.def", "hasScript=0", "hasScript=1");
       l.replace("data/actors/2.def", "hasScript=0", "hasScript=1\nscript=data/scripts/cop.vesk");
       l.write("data/scripts/cop.vesk", "say(2, \"Move along.\"\n");
     },
     {"data/actors/0.def:3: warning: hasScript is set, but this police officer refuses to talk "
      "to the player, so it runs no talk script",
      "data/actors/2.def:4: warning: this police officer refuses to talk to the player, so the "
      "game never runs its talk script \"data/scripts/cop.vesk\"",
      "level-OfficersWithTalkScripts: ok"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       AIActor& officer = npcOf(actors, 2);
       EXPECT_TRUE(officer.isCop() && npcOf(actors, 0).isCop());
       EXPECT_TRUE(officer.hasScript());
       EXPECT_EQ(officer.script, "data/scripts/cop.vesk");
       EXPECT_TRUE(officer.refusesToTalk(Actor::kPlayerTeam));
       // The officer refuses: the box is emptied, and it neither turns to the player nor runs
       // the script, whose say would fill the box.
       playerAt(game, officer.x + 50, officer.y);
       const double heading = officer.getRotation();
       game.talkText = "(the box before)";
       game.talkToNPC(officer.x + 50, officer.y, CGame::kTalkRange);
       EXPECT_EQ(game.talkText, "");
       EXPECT_EQ(officer.getRotation(), heading);
     },
     0},
    // A symbolic link to nothing fails every open, as a missing file does.
    {"LinkToNothingForAFile",
     [](const SmallLevel& l) {
       l.rename("data/actors/2.def", "data/actors/3.def");
       std::filesystem::create_symlink("nothing.def", l.path("data/actors/2.def"));
     },
     {"data/actors/2.def: cannot be read: a symbolic link to \"nothing.def\", which does not "
      "exist: the game stops loading actors here, as at a missing number",
      "data/actors/3.def: never loads: the game stops at \"data/actors/2.def\", which it cannot "
      "open"},
     [](const SmallLevel& l, CGame& game) { loadAll(game, l, 2); }},
    // A sprite the set lacks: the figure's first, or a later frame of an NPC's walk cycle.
    {"SpritesTheGameDoesNotHave",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "startSprite=45", "startSprite=63");
       l.replace("data/actors/2.def", "startSprite=29", "startSprite=61");
     },
     {"data/actors/0.def:14: \"startSprite=63\": the game has sprites 0 to 62 only, so this "
      "person is drawn from sprite 63, which it does not have: it is invisible, and every frame "
      "it is on screen the game prints \"Requested sprite 63 is out of bounds\" and \"FAIL) "
      "Requested dead sprite 63 to be drawn at (X,Y)\" on standard error, X and Y its place on "
      "the screen",
      "data/actors/2.def:12: \"numSprites=3\": while this police officer walks, its walk cycle "
      "shows sprites 61 to 63, and the game has sprites 0 to 62 only: at sprite 63 it is "
      "invisible, and every such frame it is on screen the game prints \"Requested sprite 63 is "
      "out of bounds\" and \"FAIL) Requested dead sprite 63 to be drawn at (X,Y)\" on standard "
      "error, X and Y its place on the screen"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       AIActor& civilian = npcOf(actors, 0);
       AIActor& officer = npcOf(actors, 2);
       EXPECT_EQ(civilian.startSprite, 63);
       EXPECT_EQ(officer.startSprite, 61);
       EXPECT_EQ(officer.numSprites, 3);
       playerAt(game, 40, 40);
       EXPECT_EQ(LevelPictures(game, game.sprites, l, "data/sprites").size(), 63);
       EXPECT_NE(spriteLayerErrors(game, l, civilian).find(missingPicture(63)), std::string::npos);
       // Two frames of walking show the cycle's third sprite.
       officer.walkTo(officer.x + 1000, officer.y);
       runAI(game, 2, 0.1f);
       EXPECT_EQ(officer.getSpriteID(), 63);
       EXPECT_NE(spriteLayerErrors(game, l, officer).find(missingPicture(63)), std::string::npos);
     }},
    // A plain figure never walks: it shows its first sprite only.
    {"PlainFigureNeverWalks",
     [](const SmallLevel& l) {
       l.write("data/actors/3.def",
               "isAI=0\nisCop=0\nhp=60\nmax_hp=60\nlevel=1\nheading=0\nnumSprites=3\n"
               "startSprite=61\nportrait=4\nx=500\ny=500\nteam=1\n");
     },
     {"level-PlainFigureNeverWalks: ok"},
     [](const SmallLevel& l, CGame& game) {
       Actor& figure = actorOf(loadAll(game, l, kSmallActors + 1), 3);
       EXPECT_EQ(asAIActor(&figure), nullptr);
       EXPECT_EQ(figure.startSprite + figure.numSprites - 1, 63);
       playerAt(game, 40, 40);
       runAI(game, 5, 0.1f);
       EXPECT_EQ(figure.getSpriteID(), 61);
       EXPECT_EQ(spriteLayerErrors(game, l, figure).find("Requested"), std::string::npos);
     },
     0},
    // A portrait the set lacks, where the talk box shows it: a civilian's own dialogue. A
    // script talker's box shows the script's portrait; an officer never talks.
    {"PortraitTheGameDoesNotHave",
     [](const SmallLevel& l) {
       l.replace("data/actors/0.def", "portrait=4", "portrait=10");
       l.replace("data/actors/1.def", "portrait=5", "portrait=12");
       l.replace("data/actors/2.def", "portrait=2", "portrait=11");
     },
     {"data/actors/0.def:15: \"portrait=10\": the game has portraits 0 to 9 only: when this "
      "person talks, the talk box shows no face, and every frame the box is open the game prints "
      "\"Requested sprite 10 is out of bounds\" and \"FAIL) Requested dead sprite 10 to be drawn "
      "at (X,Y)\" on standard error, X and Y the face's place on the screen"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<Actor*> actors = loadAll(game, l);
       AIActor& civilian = npcOf(actors, 0);
       EXPECT_EQ(npcOf(actors, 1).getPortrait(), 12);
       EXPECT_TRUE(npcOf(actors, 1).hasScript());
       EXPECT_EQ(npcOf(actors, 2).getPortrait(), 11);
       EXPECT_TRUE(npcOf(actors, 2).refusesToTalk(Actor::kPlayerTeam));
       playerAt(game, civilian.x + 50, civilian.y);
       game.talkToNPC(civilian.x + 50, civilian.y, CGame::kTalkRange);
       ASSERT_TRUE(game.talkShown);
       EXPECT_EQ(game.talkPortrait, 10);
       LevelPictures portraits(game, game.portraits, l, "data/portraits");
       EXPECT_EQ(portraits.size(), 10);
       CaptureStderr();
       game.drawHUD();
       EXPECT_NE(GetCapturedStderr().find(missingPicture(10)), std::string::npos);
     }},
    // A file of many lines nothing reads lists the first of them and counts the rest.
    {"ManyLinesNothingReads",
     [](const SmallLevel& l) { l.append("data/actors/0.def", notes(kNotes, kLongNotes)); },
     notesReported(kNotes, kLongNotes),
     [](const SmallLevel& l, CGame& game) {
       AIActor& civilian = npcOf(loadAll(game, l), 0);
       EXPECT_EQ(civilian.x, 1000.0f);
       EXPECT_EQ(civilian.getDialogue(), "Good morning.\\Fine weather.");
     }},
};

INSTANTIATE_TEST_SUITE_P(ActorFiles, LevelCaseTest, ::testing::ValuesIn(ACTOR_CASES),
                         cryotest::caseName);

// The checker reads each line whole, in bulk, as the game's line reader splits them.
TEST(ActorLineReading, SplitsTheLinesAsTheGameDoes) {
  const std::string texts[] = {
      "",           "a",          "a\n",       "a\r\nb\r\n", "a\rb\n",     "\r",
      "a\r",        "a\r\r\n",    "\n\n",      "a\nb",       "\r\n\r\n",   std::string("a\0b\n", 4),
      std::string(300, 'x') + "\r\n" + std::string(5, 'y'),
  };
  for (const std::string& text : texts) {
    std::istringstream game(text), checker(text);
    std::vector<std::string> read, whole;
    for (std::string line; readTextLine(game, line, std::string::npos - 1);) read.push_back(line);
    for (std::string line; check::readWholeLine(checker, line);) whole.push_back(line);
    EXPECT_EQ(whole, read) << check::quoted(text);
  }
}

// The checker knows every key the game's loaders look up, in the order they look them up, from
// the game's own tables.
TEST(ActorKeyTables, TheLoadersLookUpTheKeysOfTheTablesInOrder) {
  cryotest::TempDir dir;
  cryotest::writeFile("npc.def", "isAI=1\nisCop=1\n");
  cryotest::writeFile("plain.def", "isAI=0\n");
  const check::LoadedFile npc("npc.def");
  const check::LoadedFile plain("plain.def");
  std::vector<std::string> all, actorOnly;
  for (const check::ActorKey& key : check::actorKeys()) {
    all.push_back(key.key);
    if (!key.npcRow) actorOnly.push_back(key.key);
  }
  const auto keys = [](const check::LoadedFile& file) {
    std::vector<std::string> looked;
    for (const NolLookup& lookup : file.lookups) looked.push_back(lookup.key);
    return looked;
  };
  EXPECT_EQ(keys(npc), all);
  EXPECT_EQ(keys(plain), actorOnly);
  // The attention range is written, but no loader reads it.
  EXPECT_EQ(check::actorKey("attentionRange"), nullptr);
  EXPECT_EQ(check::npcKeyOf(&AIActor::attentionRange), "attentionRange");
  EXPECT_EQ(check::actorKeyOf(&Actor::x), "x");
}

}  // namespace
