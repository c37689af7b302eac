// tools/check-level on a small level whose entity list the game reads otherwise than written:
// numbers that are not the whole number the game reads, missing fields, lines longer than the
// game reads, carriage returns that end no line, a list it cannot read, a byte order mark. Each report is compared with what the
// game's own entity-list loader makes of the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "resources/NolBitmapFont.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"
#include "tests/tools/SmallLevel.h"
#include "world/Cryobin.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

namespace {

using cryotest::LevelCaseTest;
using cryotest::EntityLoad;
using cryotest::kSmallCryobins;
using cryotest::kSmallMarkers;
using cryotest::kSmallWeapons;
using cryotest::LevelCase;
using cryotest::SmallLevel;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

const char* const kList = "data/entities.txt";

// The small level's weapons in file order: the pistol (line 3), then the health pack (line 4).
const Weapon& pistol(const EntityLoad& load) { return *load.weapons.front(); }
const Weapon& healthPack(const EntityLoad& load) { return *load.weapons.back(); }

// The one marker of [type] that the small level has.
const StaticEntity& only(const EntityLoad& load, StaticEntityType type) {
  static const StaticEntity none(ENTITY_NULL);
  const std::vector<StaticEntity*> found = load.ofType(type);
  EXPECT_EQ(found.size(), 1u) << "markers of type " << type;
  return found.empty() ? none : *found[0];
}

// The small level's message (line 6) with 160 characters after its text: 218 in all.
const std::string kLongMessage = std::string(160, '!');

// The small level's message as the game reads it from a line that ends in two carriage returns
// before its line feed: it keeps one.
const std::string kMessageKeepingAReturn = "Stand on the pistol\\and press SPACE.\r ";

// Whether the talk box, printing with the level's small font, shows [message] on the game's
// window as it shows the message written on the line.
bool talkBoxShowsAsWritten(CGame& game, const SmallLevel& l, const std::string& message) {
  const std::unique_ptr<NolBitmapFont> talk =
      cryotest::levelFont(l, CGame::kSmallFontPage, CGame::kSmallFontDefinition);
  EXPECT_TRUE(talk->ready);
  const std::vector<unsigned char> shown = cryotest::screenOf(game, *talk, message);
  EXPECT_NE(shown, cryotest::screenOf(game, *talk, "")) << "the font draws";
  return shown == cryotest::screenOf(game, *talk, "Stand on the pistol\\and press SPACE. ");
}

const LevelCase ENTITY_LIST_CASES[] = {
    // --- numbers the game reads otherwise than written ---
    {"LetterOForAZero",
     [](const SmallLevel& l) { l.replace(kList, "health 600 200 0", "health 6O0 200 0"); },
     {"data/entities.txt:4: \"6O0\" is not a whole number: the game reads x as 6"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(healthPack(load).x, 6.0f);
       EXPECT_EQ(healthPack(load).y, 200.0f);
     }},
    {"DecimalPoint",
     [](const SmallLevel& l) { l.replace(kList, "pistol 152 56 0", "pistol 15.2 56 0"); },
     {"data/entities.txt:3: \"15.2\" is not a whole number: the game reads x as 15"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(pistol(load).x, 15.0f);
     }},
    {"HexadecimalNumber",
     [](const SmallLevel& l) { l.replace(kList, "cryobin 336 400", "cryobin 0x150 400"); },
     {"data/entities.txt:5: \"0x150\" is not a whole number: the game reads x as 0"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.cryobins.size(), kSmallCryobins);
       EXPECT_EQ(load.cryobins.front()->getX(), 0.0f);
       EXPECT_EQ(load.cryobins.front()->getY(), 400.0f);
     }},
    {"NumberTooLarge",
     [](const SmallLevel& l) { l.replace(kList, "pistol 152", "pistol 99999999999"); },
     {"data/entities.txt:3: \"99999999999\" is larger than the game's largest number: the game "
      "reads x as 2147483647"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(pistol(load).x, static_cast<float>(INT_MAX));
     }},
    {"RadiusTooSmall",
     [](const SmallLevel& l) { l.replace(kList, "spawn 40 40 0", "spawn 40 40 -99999999999"); },
     {"data/entities.txt:2: \"-99999999999\" is smaller than the game's smallest number: the game "
      "reads the radius as -2147483648 (negative, so it keeps radius 0)"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_SPAWN).getRadius(), 0.0f);
       EXPECT_EQ(load.err, "FAIL) StaticEntity cannot have negative radius (-2147483648.000000)\n");
     }},
    {"NegativeRadiusWithALetter",
     [](const SmallLevel& l) {
       l.replace(kList, "areamessage 144 48 40", "areamessage 144 48 -4O");
     },
     {"data/entities.txt:6: \"-4O\" is not a whole number: the game reads the radius as -4 "
      "(negative, so it keeps radius 0)"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getRadius(), 0.0f);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getString(),
                 "Stand on the pistol\\and press SPACE. ");
       EXPECT_EQ(load.err, "FAIL) StaticEntity cannot have negative radius (-4.000000)\n");
     }},
    {"TabBetweenTwoNumbers",
     [](const SmallLevel& l) { l.replace(kList, "pistol 152 56 0", "pistol 152\t56"); },
     {"data/entities.txt:3: \"152\\t56\" is one field (fields are separated by spaces only, not "
      "tabs): the game reads x as 152 and y as 0"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(pistol(load).x, 152.0f);
       EXPECT_EQ(pistol(load).y, 0.0f);
     }},
    {"TabMovesTheRadiusIntoY",
     [](const SmallLevel& l) { l.replace(kList, "spawn 40 40 0", "spawn 40\t40 30"); },
     {"data/entities.txt:2: \"40\\t40\" is one field (fields are separated by spaces only, not "
      "tabs): the game reads x as 40, y as 30 and the radius as 0"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       const StaticEntity& spawn = only(load, ENTITY_SPAWN);
       EXPECT_EQ(spawn.getX(), 40.0f);
       EXPECT_EQ(spawn.getY(), 30.0f);
       EXPECT_EQ(spawn.getRadius(), 0.0f);
     }},
    // Still a fault where the values happen to come out as written: the radius the tab hides
    // is read as missing, which is 0 too; any other radius would be lost.
    {"TabBeforeARadiusOf0",
     [](const SmallLevel& l) { l.replace(kList, "spawn 40 40 0", "spawn 40 40\t0"); },
     {"data/entities.txt:2: \"40\\t0\" is one field (fields are separated by spaces only, not "
      "tabs): the game reads y as 40 and the radius as 0"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_SPAWN).getY(), 40.0f);
       EXPECT_EQ(only(load, ENTITY_SPAWN).getRadius(), 0.0f);
     }},
    {"NulByteInANumber",
     [](const SmallLevel& l) {
       const std::string nul(1, '\0');
       l.replace(kList, "pistol 152 56 0", "pistol 152 5" + nul + "6 0");
     },
     {"data/entities.txt:3: \"5\\06\" is not a whole number: the game reads y as 5"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(pistol(load).y, 5.0f);
     }},
    {"SignsReadAsWrittenAndAGunHasNoAngle",
     [](const SmallLevel& l) {
       l.replace(kList, "pistol 152 56 0", "pistol +152 -56");
       l.replace(kList, "health 600 200 0", "health 600 \t200 none");
     },
     {"level-SignsReadAsWrittenAndAGunHasNoAngle: ok"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(pistol(load).x, 152.0f);
       EXPECT_EQ(pistol(load).y, -56.0f);
       EXPECT_EQ(healthPack(load).y, 200.0f);
     },
     0},
    // Positions and radii are floats, which hold whole numbers past 2^24 only rounded; a
    // cryobin's angle is a double, which holds every int.
    {"NumbersAFloatRounds",
     [](const SmallLevel& l) {
       l.replace(kList, "spawn 40 40 0", "spawn 40 40 16777217");
       l.replace(kList, "pistol 152 56 0", "pistol 16777217 56 0");
       l.replace(kList, "health 600 200 0", "health 2147483647 200 0");
       l.replace(kList, "cryobin 336 400 90", "cryobin 336 400 16777217");
       l.replace(kList, "1200 1200 0", "1200 1200 -16777217");
     },
     {"data/entities.txt:2: \"16777217\" is beyond the whole numbers the game keeps exactly for "
      "the radius: the radius is 16777216",
      "data/entities.txt:3: \"16777217\" is beyond the whole numbers the game keeps exactly for "
      "x: x is 16777216",
      "data/entities.txt:4: \"2147483647\" is beyond the whole numbers the game keeps exactly "
      "for x: x is 2147483648",
      "data/entities.txt:8: negative radius -16777217: the game keeps radius 0"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(static_cast<double>(only(load, ENTITY_SPAWN).getRadius()), 16777216.0);
       EXPECT_EQ(static_cast<double>(pistol(load).x), 16777216.0);
       EXPECT_EQ(static_cast<double>(healthPack(load).x), 2147483648.0);
       ASSERT_EQ(load.cryobins.size(), kSmallCryobins);
       EXPECT_EQ(load.cryobins.front()->getRotation(), 16777217.0);
       EXPECT_EQ(only(load, ENTITY_HOSPITALSPAWN).getRadius(), 0.0f);
     }},
    // White space after a number is no part of it.
    {"WhiteSpaceReadsAsWritten",
     [](const SmallLevel& l) {
       l.replace(kList, "cryobin 336 400 90", "cryobin 336 400 90\t");
       l.replace(kList, "spawn 40 40 0", "spawn 40\t 40 0\r");
     },
     {"level-WhiteSpaceReadsAsWritten: ok"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.err, "");
       ASSERT_EQ(load.cryobins.size(), kSmallCryobins);
       EXPECT_EQ(load.cryobins.front()->getRotation(), 90.0);
       EXPECT_EQ(only(load, ENTITY_SPAWN).getX(), 40.0f);
       EXPECT_EQ(only(load, ENTITY_SPAWN).getY(), 40.0f);
     },
     0},
    // A field of a tab after the last one the game reads shows as nothing, and is nothing.
    {"TabAfterTheLastFieldReadsAsWritten",
     [](const SmallLevel& l) {
       l.replace(kList, "health 600 200 0", "health 600 200 0 \t ");
       l.replace(kList, "1200 1200 0", "1200 1200 0 \t");
     },
     {"level-TabAfterTheLastFieldReadsAsWritten: ok"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.err, "");
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(healthPack(load).y, 200.0f);
       EXPECT_EQ(only(load, ENTITY_HOSPITALSPAWN).getRadius(), 0.0f);
     },
     0},
    // A line of tabs places nothing, as it looks: the game says it skips an unknown keyword, and
    // reads on, where a blank line of spaces would end the list.
    {"LineOfTabsPlacesNothing",
     [](const SmallLevel& l) { l.replace(kList, "spawn 40 40 0\n", "spawn 40 40 0\n\t\t\n"); },
     {"level-LineOfTabsPlacesNothing: ok"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.err, "StaticEntityManager: Unknown entity type '\t\t'\n");
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers);
       EXPECT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(load.cryobins.size(), kSmallCryobins);
     },
     0},
    // An empty line ends the list, but the game loses nothing where only comments and blank
    // lines follow it.
    {"EmptyLineBeforeCommentsOnlyReadsAsWritten",
     [](const SmallLevel& l) { l.append(kList, "\n# The end of the list.\n\t\n\n"); },
     {"level-EmptyLineBeforeCommentsOnlyReadsAsWritten: ok"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.err, "");
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers);
       EXPECT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(load.cryobins.size(), kSmallCryobins);
     },
     0},
    // --- carriage returns without a line feed, which end a line in an editor only ---
    {"CommentSwallowsTheLineAfterACarriageReturn",
     [](const SmallLevel& l) { l.replace(kList, "cases.\n", "cases.\r"); },
     {"data/entities.txt:1: a carriage return without a line feed ends no line for the game: it "
      "reads \"spawn 40 40 0\" after it as part of this line, and does not place it"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_TRUE(load.ofType(ENTITY_SPAWN).empty());
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers - 1);
       EXPECT_EQ(load.err, "");
     }},
    // The file is one line to the game, of which it reads the first 199 characters.
    {"CarriageReturnLineEnds",
     [](const SmallLevel& l) {
       std::string text = cryotest::readFile(l.path(kList));
       std::replace(text.begin(), text.end(), '\n', '\r');
       l.write(kList, text);
     },
     {"data/entities.txt:1: 6 carriage returns without a line feed end no line for the game: it "
      "reads the 6 lines they start as part of this line (6 of them place something), and "
      "places none of them",
      "data/entities.txt:1: the line is 237 characters long and the game reads only the first "
      "199: it drops \"ts/gate.vesk\\x0dhospitalspawn 1200 1200 0\""},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_TRUE(load.markers.entities.empty() && load.weapons.empty() && load.cryobins.empty());
       EXPECT_EQ(load.err, "");
     }},
    {"CarriageReturnInAMessage",
     [](const SmallLevel& l) { l.replace(kList, "pistol\\and", "pistol\rand"); },
     {"data/entities.txt:6: a carriage return without a line feed ends no line for the game: it "
      "reads \"and press SPACE.\" after it as part of this line"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getString(),
                 "Stand on the pistol\rand press SPACE. ");
     }},
    // A line that ends in two carriage returns before its line feed keeps one at the end of its
    // text. The small font has no glyph for it, so the talk box shows the message as written;
    // the script file is another one than written.
    {"CarriageReturnsKeptAtTheEndsOfTexts",
     [](const SmallLevel& l) {
       l.replace(kList, "SPACE.\n", "SPACE.\r\r\n");
       l.replace(kList, "gate.vesk\n", "gate.vesk\r\r\n");
     },
     {"data/entities.txt:7: a carriage return without a line feed ends no line for the game: it "
      "reads the script file as \"data/scripts/gate.vesk\\x0d\"",
      "data/entities.txt:7: area script \"data/scripts/gate.vesk\\x0d\" cannot be read",
      "\"data/scripts/gate.vesk\\x0d\": cannot be read: No such file or directory"},
     [](const SmallLevel& l, CGame& game) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getString(), kMessageKeepingAReturn);
       EXPECT_TRUE(talkBoxShowsAsWritten(game, l, kMessageKeepingAReturn));
       const std::string script = only(load, ENTITY_AREASCRIPT).getString();
       EXPECT_EQ(script, "data/scripts/gate.vesk\r");
       const cryotest::InFolder inLevel(l.root);
       CaptureStdout();
       CaptureStderr();
       game.runScript(script.c_str());
       GetCapturedStdout();
       EXPECT_EQ(GetCapturedStderr(), "ScriptManager: Cannot read script file " + script +
                                          ": No such file or directory\n");
     }},
    // Where the level's small font has a glyph for the carriage return, the talk box draws it.
    {"CarriageReturnDrawnAtTheEndOfAMessage",
     [](const SmallLevel& l) {
       l.replace(kList, "SPACE.\n", "SPACE.\r\r\n");
       l.append(CGame::kSmallFontDefinition,
                "\nchar id=13 x=233 y=1 width=7 height=7 xoffset=0 yoffset=3 xadvance=7 page=0");
     },
     {"data/entities.txt:6: a carriage return without a line feed ends no line for the game: it "
      "reads the message as \"Stand on the pistol\\and press SPACE.\\x0d \""},
     [](const SmallLevel& l, CGame& game) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getString(), kMessageKeepingAReturn);
       EXPECT_FALSE(talkBoxShowsAsWritten(game, l, kMessageKeepingAReturn));
     }},
    // A carriage return past the characters the game reads: the game drops it with the line
    // after it.
    {"CarriageReturnBeyondTheLimit",
     [](const SmallLevel& l) {
       l.replace(kList, "spawn 40 40 0\n", "spawn 40 40 0" + std::string(200, ' ') + "\rpistol 5 5\n");
     },
     {"data/entities.txt:2: the line is 224 characters long and the game reads only the first "
      "199: it drops \"              \\x0dpistol 5 5\""},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_SPAWN).getX(), 40.0f);
       EXPECT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(load.err, "");
     }},
    // The same after a comment, which the game skips whole.
    {"CarriageReturnBeyondTheLimitOfAComment",
     [](const SmallLevel& l) {
       l.replace(kList, "cases.\n", "cases." + std::string(160, ' ') + "\rspawn 5 5 0\n");
     },
     {"data/entities.txt:1: the line is 213 characters long and the game reads only the first "
      "199: it drops \"  \\x0dspawn 5 5 0\""},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_SPAWN).getX(), 40.0f);
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers);
     }},
    // Where the lines after it say nothing, the game does what the file says.
    {"CarriageReturnBeforeACommentReadsAsWritten",
     [](const SmallLevel& l) {
       l.replace(kList, "1200 1200 0\n", "1200 1200 0\r# the end\r\r\n");
     },
     {"level-CarriageReturnBeforeACommentReadsAsWritten: ok"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_HOSPITALSPAWN).getY(), 1200.0f);
       EXPECT_EQ(only(load, ENTITY_HOSPITALSPAWN).getRadius(), 0.0f);
       EXPECT_EQ(load.err, "");
     },
     0},
    // --- fields the game does not read ---
    {"FieldsAfterTheLastOneRead",
     [](const SmallLevel& l) {
       l.replace(kList, "spawn 40 40 0", "spawn 40 40 0 light 5 5 5");
       l.replace(kList, "pistol 152 56 0", "pistol 152 56 0 health 600 200 0");
       l.replace(kList, "cryobin 336 400 90", "cryobin 336 400 90 cryobin 20 20 0");
       l.replace(kList, "gate.vesk", "gate.vesk twice");
     },
     {"data/entities.txt:2: the game reads one thing a line, nothing after the radius: it "
      "ignores \"light 5 5 5\"",
      "data/entities.txt:3: the game reads one thing a line, nothing after the fourth field: it "
      "ignores \"health 600 200 0\"",
      "data/entities.txt:5: the game reads one thing a line, nothing after the angle: it ignores "
      "\"cryobin 20 20 0\"",
      "data/entities.txt:7: the game reads one thing a line, nothing after the script file: it "
      "ignores \"twice\""},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_TRUE(load.ofType(ENTITY_LIGHT).empty());
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers);
       EXPECT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(load.cryobins.size(), kSmallCryobins);
       EXPECT_EQ(only(load, ENTITY_AREASCRIPT).getString(), "data/scripts/gate.vesk");
     }},
    // A gun uses no fourth field: a tab after it does not end it, and what follows is ignored.
    {"ThingAfterAGunsFourthFieldAndATab",
     [](const SmallLevel& l) {
       l.replace(kList, "health 600 200 0", "health 600 200 0\tpill 5 5 0");
     },
     {"data/entities.txt:4: the game reads one thing a line, nothing after the fourth field: it "
      "ignores \"pill 5 5 0\""},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(healthPack(load).y, 200.0f);
       EXPECT_EQ(load.err, "");
     }},
    {"SpacesInARowInAMessage",
     [](const SmallLevel& l) { l.replace(kList, "Stand on the", "Stand on  the"); },
     {"data/entities.txt:6: the message has spaces in a row, which the game makes one: it shows "
      "\"Stand on the pistol\\and press SPACE. \""},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getString(),
                 "Stand on the pistol\\and press SPACE. ");
     }},
    {"SpacesAroundAMessageReadAsWritten",
     [](const SmallLevel& l) { l.replace(kList, "40 Stand on", "40   Stand on"); },
     {"level-SpacesAroundAMessageReadAsWritten: ok"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getString(),
                 "Stand on the pistol\\and press SPACE. ");
     },
     0},
    // --- missing fields ---
    {"MissingY",
     [](const SmallLevel& l) { l.replace(kList, "pistol 152 56 0", "pistol 152"); },
     {"data/entities.txt:3: y is missing: the game reads it as 0"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(pistol(load).x, 152.0f);
       EXPECT_EQ(pistol(load).y, 0.0f);
     }},
    {"MissingAngle",
     [](const SmallLevel& l) { l.replace(kList, "cryobin 336 400 90", "cryobin 336 400"); },
     {"data/entities.txt:5: the angle is missing: the game reads it as 0"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       ASSERT_EQ(load.cryobins.size(), kSmallCryobins);
       EXPECT_EQ(load.cryobins.front()->getRotation(), 0.0);
     }},
    {"MarkerWithNoNumbers",
     [](const SmallLevel& l) { l.replace(kList, "hospitalspawn 1200 1200 0", "hospitalspawn"); },
     {"data/entities.txt:8: x, y and the radius are missing: the game reads them as 0"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       const StaticEntity& spawn = only(load, ENTITY_HOSPITALSPAWN);
       EXPECT_EQ(spawn.getX(), 0.0f);
       EXPECT_EQ(spawn.getY(), 0.0f);
       EXPECT_EQ(spawn.getRadius(), 0.0f);
     }},
    {"AreaMessageWithoutRadius",
     [](const SmallLevel& l) { l.replace(kList, "areamessage 144 48 40", "areamessage 144 48"); },
     {"data/entities.txt:6: \"Stand\" is not a whole number: the game reads the radius as 0, and "
      "the message as \"on the pistol\\and press SPACE. \""},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getRadius(), 0.0f);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getString(), "on the pistol\\and press SPACE. ");
     }},
    {"AreaScriptWithoutRadius",
     [](const SmallLevel& l) { l.replace(kList, "areascript 600 600 40", "areascript 600 600"); },
     {"data/entities.txt:7: \"data/scripts/gate.vesk\" is not a whole number: the game reads the "
      "radius as 0, and the marker has no script file"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREASCRIPT).getRadius(), 0.0f);
       EXPECT_EQ(only(load, ENTITY_AREASCRIPT).getString(), "");
       EXPECT_EQ(load.err, "StaticEntityManager: You must specify a script name\n");
     }},
    // --- lines longer than the game reads ---
    {"MessageCut",
     [](const SmallLevel& l) { l.replace(kList, "press SPACE.", "press SPACE." + kLongMessage); },
     {"data/entities.txt:6: the line is 218 characters long and the game reads only the first "
      "199: it drops \"!!!!!!!!!!!!!!!!!!!\""},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getString(),
                 "Stand on the pistol\\and press SPACE." + std::string(141, '!') + " ");
     }},
    {"GunAfterALongLine",
     [](const SmallLevel& l) {
       l.replace(kList, "pistol 152 56 0",
                 "pistol 152 56 0" + std::string(190, ' ') + "shotgun 200 200 0");
     },
     {"data/entities.txt:3: the line is 222 characters long and the game reads only the first "
      "199: it drops \"      shotgun 200 200 0\""},
     [](const SmallLevel& l, CGame&) {
       // The shotgun is never made; the lines after the long one are read as usual.
       EntityLoad load(l);
       EXPECT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(load.cryobins.size(), kSmallCryobins);
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers);
       EXPECT_EQ(load.err, "");
     }},
    {"LongBlankStartEndsTheList",
     [](const SmallLevel& l) {
       l.replace(kList, "spawn 40 40 0", std::string(199, ' ') + "spawn 40 40 0");
     },
     {"data/entities.txt:2: the line is 212 characters long and the game reads only the first "
      "199: it drops \"spawn 40 40 0\"",
      "data/entities.txt:2: this line, blank in the characters the game reads, ends the entity "
      "list: the game does not read the 6 lines after it (6 of them place something)"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_TRUE(load.markers.entities.empty() && load.weapons.empty() && load.cryobins.empty());
     }},
    {"MessageFillsTheLine",
     [](const SmallLevel& l) {
       l.replace(kList, "press SPACE.", "press SPACE." + std::string(141, '!'));
     },
     {"level-MessageFillsTheLine: ok"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_AREAMESSAGE).getString(),
                 "Stand on the pistol\\and press SPACE." + std::string(141, '!') + " ");
     },
     0},
    // A long line whose end holds nothing the game would place is read as written: a comment,
    // blanks, a gun's unused fourth field, a radius of 0 just past the limit.
    {"LongLinesWhoseEndChangesNothing",
     [](const SmallLevel& l) {
       l.replace(kList, "checker's cases.", "checker's cases." + std::string(200, '.'));
       l.replace(kList, "spawn 40 40 0", std::string(187, ' ') + "spawn 40 40 0");
       l.replace(kList, "pistol 152 56 0", "pistol 152 56 " + std::string(250, '0'));
       l.replace(kList, "1200 1200 0", "1200 1200 0" + std::string(200, ' '));
     },
     {"level-LongLinesWhoseEndChangesNothing: ok"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(only(load, ENTITY_SPAWN).getX(), 40.0f);
       EXPECT_EQ(only(load, ENTITY_SPAWN).getRadius(), 0.0f);
       ASSERT_EQ(load.weapons.size(), kSmallWeapons);
       EXPECT_EQ(pistol(load).y, 56.0f);
       EXPECT_EQ(only(load, ENTITY_HOSPITALSPAWN).getY(), 1200.0f);
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers);
     },
     0},
    // --- a byte order mark ---
    {"ByteOrderMarkBeforeAComment",
     [](const SmallLevel& l) {
       l.write(kList, "\xEF\xBB\xBF" + cryotest::readFile(l.path(kList)));
     },
     {"data/entities.txt:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF): the "
      "game reads it as part of the first field, so \"#\" starts no comment, and the game skips "
      "the line as an unknown keyword; save it as UTF-8 without BOM, or as ASCII"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.err, "StaticEntityManager: Unknown entity type '\xEF\xBB\xBF#'\n");
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers);
     }},
    {"ByteOrderMarkBeforeAKeyword",
     [](const SmallLevel& l) {
       l.replace(kList, "# The small level of the checker's cases.\n", "\xEF\xBB\xBF");
     },
     {"data/entities.txt:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF): the "
      "game reads it as part of the first field, so the game does not know the keyword "
      "\"spawn\" and skips the line; save it as UTF-8 without BOM, or as ASCII"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.err, "StaticEntityManager: Unknown entity type '\xEF\xBB\xBFspawn'\n");
       EXPECT_TRUE(load.ofType(ENTITY_SPAWN).empty());
       EXPECT_EQ(load.markers.entities.size(), kSmallMarkers - 1);
     }},
    // --- a list the game cannot read ---
    {"ListIsADirectory",
     [](const SmallLevel& l) { l.replaceByDirectory(kList); },
     {"data/entities.txt: cannot be read: Is a directory: the game reads nothing from it and says "
      "nothing, and the level has no markers, guns, power-ups or cryobins"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.out + load.err, "");
       EXPECT_TRUE(load.markers.entities.empty() && load.weapons.empty() && load.cryobins.empty());
     }},
    {"ListIsAFifo",
     [](const SmallLevel& l) { l.replaceByFifo(kList); },
     {"data/entities.txt: cannot be read: it is a FIFO, which the game opens at New Game and "
      "then waits on forever"},
     // The game's loader would wait on it as the game does: only the FIFO is looked at.
     [](const SmallLevel& l, CGame&) { EXPECT_TRUE(l.isFifo(kList)); }},
    {"ListCannotBeOpened",
     [](const SmallLevel& l) { l.replaceByLinkLoop(kList); },
     {"data/entities.txt: cannot be opened: Too many levels of symbolic links: the game prints "
      "\"StaticEntityManager can't load from data/entities.txt\" and the level has no markers, "
      "guns, power-ups or cryobins"},
     [](const SmallLevel& l, CGame&) {
       EntityLoad load(l);
       EXPECT_EQ(load.err, "StaticEntityManager can't load from " + l.path(kList) + "\n");
       EXPECT_TRUE(load.markers.entities.empty() && load.weapons.empty() && load.cryobins.empty());
     }},
};

INSTANTIATE_TEST_SUITE_P(EntityLists, LevelCaseTest, ::testing::ValuesIn(ENTITY_LIST_CASES),
                         cryotest::caseName);

}  // namespace
