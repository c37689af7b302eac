// Level markers and the entity list: every keyword, comments, the end of the list, bad lines,
// circle membership and the respawn of the player.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <typeinfo>

#include "tests/support/TempDir.h"
#include "world/Actor.h"
#include "world/Cryobin.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

using cryotest::TempDir;
using cryotest::writeFile;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// One entity list read into a fresh manager and fresh lists, with what it printed.
struct Loaded {
  // The loader adds its markers to this manager, and the tests read its entities directly.
  StaticEntityManager manager;
  // The loader appends the weapons and cryobins it builds to these lists rather than to the
  // manager.
  std::list<Weapon*> weapons;
  std::list<Cryobin*> cryobins;
  std::string out;
  std::string err;

  // Frees the weapons and cryobins the loader created; the markers are left to the manager.
  ~Loaded() {
    for (Weapon* w : weapons) delete w;
    for (Cryobin* c : cryobins) delete c;
  }
  void load(const std::string& path) {
    // Both streams are captured around the load, so tests can compare the exact text it printed.
    CaptureStdout();
    CaptureStderr();
    manager.load(path.c_str(), weapons, cryobins);
    out = GetCapturedStdout();
    err = GetCapturedStderr();
  }
  // Writes the text to data/entities.txt and loads it from there.
  void loadText(const std::string& text) {
    writeFile("data/entities.txt", text);
    load("data/entities.txt");
  }
};

// Fixture with one Loaded list for tests that read a single file. The table-driven tests make a
// fresh Loaded for each row instead, so nothing carries over between rows.
class EntityListTest : public testing::Test {
 protected:
  TempDir dir;
  Loaded list;
};

// What a one-line list places: a marker of a type, a weapon of a class, or a cryobin.
struct PlacementCase {
  const char* line;
  int marker;                    // marker type, or -1 for none
  const std::type_info* weapon;  // weapon class, or null for none
  // Whether the line adds a cryobin.
  bool cryobin;
  float x, y, r;                 // position, and radius or rotation
};

// Weapon rows expect only a position: their third number (5 on the nailgun, 90 on the pistol) is
// not kept, while a cryobin keeps its third number as its rotation. The areasound row shows that
// words after the numbers are ignored for that keyword.
const PlacementCase PLACEMENTS[] = {
    {"null 1 2 3", ENTITY_NULL, nullptr, false, 1, 2, 3},
    {"light 500 500 200", ENTITY_LIGHT, nullptr, false, 500, 500, 200},
    {"spawn 40 40 0", ENTITY_SPAWN, nullptr, false, 40, 40, 0},
    {"jailspawn 3000 3000 7", ENTITY_JAILSPAWN, nullptr, false, 3000, 3000, 7},
    {"areasound 800 800 120 ignored words", ENTITY_AREASOUND, nullptr, false, 800, 800, 120},
    {"hospitalspawn 96 200 10", ENTITY_HOSPITALSPAWN, nullptr, false, 96, 200, 10},
    {"nailgun 400 1200 5", -1, &typeid(Nailgun), false, 400, 1200, 0},
    {"shotgun 600 220 0", -1, &typeid(Shotgun), false, 600, 220, 0},
    {"smg 900 400 0", -1, &typeid(SubMachineGun), false, 900, 400, 0},
    {"ar 1300 700 0", -1, &typeid(MicroAR), false, 1300, 700, 0},
    {"pill 360 160 0", -1, &typeid(DrugPill), false, 360, 160, 0},
    {"health 300 160 0", -1, &typeid(HealthPill), false, 300, 160, 0},
    {"revolver 1600 300 0", -1, &typeid(Revolver), false, 1600, 300, 0},
    {"pistol 100 100 90", -1, &typeid(Pistol), false, 100, 100, 0},
    {"cryobin 640 480 90", -1, nullptr, true, 640, 480, 90},
    // Missing numbers are 0; atoi reads leading digits and a sign.
    {"pistol", -1, &typeid(Pistol), false, 0, 0, 0},
    {"light 5", ENTITY_LIGHT, nullptr, false, 5, 0, 0},
    {"spawn   -12   7x   +3", ENTITY_SPAWN, nullptr, false, -12, 7, 3},
    {"null abc 4 9", ENTITY_NULL, nullptr, false, 0, 4, 9},
    // Numbers beyond the int range are held at its ends.
    {"null 99999999999 -99999999999 0", ENTITY_NULL, nullptr, false, float(INT_MAX),
     float(INT_MIN), 0},
};

TEST_F(EntityListTest, EveryKeywordPlacesItsThing) {
  for (const PlacementCase& c : PLACEMENTS) {
    SCOPED_TRACE(c.line);
    Loaded one;
    // Each row is loaded on its own, as a one-line file ending in a newline.
    one.loadText(std::string(c.line) + "\n");
    // No row is meant to print an error, not even those with missing or unreadable numbers.
    EXPECT_EQ(one.err, "");
    // These ASSERTs stop the test before the element reads below can touch an empty list.
    ASSERT_EQ(one.manager.entities.size(), c.marker >= 0 ? 1u : 0u);
    ASSERT_EQ(one.weapons.size(), c.weapon ? 1u : 0u);
    ASSERT_EQ(one.cryobins.size(), c.cryobin ? 1u : 0u);
    if (c.marker >= 0) {
      StaticEntity* e = one.manager.entities[0];
      EXPECT_EQ(e->getType(), c.marker);
      EXPECT_EQ(e->getX(), c.x);
      EXPECT_EQ(e->getY(), c.y);
      EXPECT_EQ(e->getRadius(), c.r);
      // Keywords without text leave the marker's string empty.
      EXPECT_EQ(e->getString(), "");
    }
    if (c.weapon) {
      Weapon* w = one.weapons.front();
      // typeid of the dereferenced pointer gives the object's dynamic class, so the row's class
      // must match exactly, not merely derive from Weapon.
      EXPECT_TRUE(typeid(*w) == *c.weapon) << typeid(*w).name();
      EXPECT_EQ(w->x, c.x);
      EXPECT_EQ(w->y, c.y);
    }
    if (c.cryobin) {
      Cryobin* bin = one.cryobins.front();
      EXPECT_EQ(bin->getX(), c.x);
      EXPECT_EQ(bin->getY(), c.y);
      EXPECT_EQ(bin->getRotation(), c.r);
    }
  }
}

// Each marker line prints its type number, its position and its radius as plain integers. Light
// prints as type 4 and hospitalspawn as type 3, and a negative x is printed as read.
TEST_F(EntityListTest, MarkerLinePrintsItsNumbers) {
  list.loadText("light 500 510 200\nhospitalspawn -3 4 0\n");
  EXPECT_EQ(list.out,
            "New entity type 4 at (500,510) 200 radius\n"
            "New entity type 3 at (-3,4) 0 radius\n");
}

// Weapons and cryobins are appended in the order of their lines. The revolver's graphic 16 and the
// pistol's graphic 35 and clip of 17 match each class's own defaults, so the loader builds the
// class the keyword names.
TEST_F(EntityListTest, WeaponsAndCryobinsKeepFileOrderAndClassValues) {
  list.loadText("revolver 1 1 0\npistol 2 2 0\ncryobin 3 3 0\ncryobin 4 4 0\n");
  ASSERT_EQ(list.weapons.size(), 2u);
  EXPECT_EQ(list.weapons.front()->x, 1.0f);
  EXPECT_EQ(list.weapons.front()->graphic, 16);
  EXPECT_EQ(list.weapons.back()->graphic, 35);
  EXPECT_EQ(list.weapons.back()->getClipSize(), 17);
  ASSERT_EQ(list.cryobins.size(), 2u);
  EXPECT_EQ(list.cryobins.front()->getX(), 3.0f);
  EXPECT_EQ(list.cryobins.back()->getX(), 4.0f);
}

// The text an area message keeps: every word after the numbers, each followed by a space.
struct MessageCase {
  const char* line;
  const char* text;
};

// Runs of spaces collapse to single separators, a backslash is kept as an ordinary character, and
// a line with no words after the radius keeps an empty text.
const MessageCase MESSAGES[] = {
    {"areamessage 500 500 60 Watch out", "Watch out "},
    {"areamessage 500 500 60   Watch    out  ", "Watch out "},
    {"areamessage 1 2 3 Find\\Hide", "Find\\Hide "},
    {"areamessage 1 2 3", ""},
    {"areamessage 1 2 hello", ""},  // the fourth token is the radius
};

TEST_F(EntityListTest, AreaMessageKeepsEveryFurtherWord) {
  for (const MessageCase& c : MESSAGES) {
    SCOPED_TRACE(c.line);
    Loaded one;
    one.loadText(std::string(c.line) + "\n");
    ASSERT_EQ(one.manager.entities.size(), 1u);
    EXPECT_EQ(one.manager.entities[0]->getType(), ENTITY_AREAMESSAGE);
    EXPECT_EQ(one.manager.entities[0]->getString(), c.text);
    // setString prints the text it stores, so the output must hold that text in quotes, trailing
    // space included.
    EXPECT_NE(one.out.find("Internal string now '" + std::string(c.text) + "'\n"),
              std::string::npos)
        << one.out;
  }
  // The words do not disturb the numbers: the same line keeps x 500 and radius 60.
  Loaded circle;
  circle.loadText("areamessage 500 500 60 Watch out\n");
  EXPECT_EQ(circle.manager.entities[0]->getX(), 500.0f);
  EXPECT_EQ(circle.manager.entities[0]->getRadius(), 60.0f);
}

// An areascript keeps only the one word after its radius and drops the rest. Without that word the
// marker is still added, with an empty string, and exactly one error line is printed.
TEST_F(EntityListTest, AreaScriptTakesTheNextWordOrReportsItsAbsence) {
  list.loadText("areascript 1200 1200 40 data/scripts/flag.vesk later words\nareascript 5 5 5\n");
  ASSERT_EQ(list.manager.entities.size(), 2u);
  EXPECT_EQ(list.manager.entities[0]->getType(), ENTITY_AREASCRIPT);
  EXPECT_EQ(list.manager.entities[0]->getString(), "data/scripts/flag.vesk");
  EXPECT_EQ(list.manager.entities[1]->getType(), ENTITY_AREASCRIPT);
  EXPECT_EQ(list.manager.entities[1]->getString(), "");
  EXPECT_EQ(list.err, "StaticEntityManager: You must specify a script name\n");
}

// Lines that place nothing, with what they print on standard error.
struct SkippedCase {
  const char* line;
  const char* err;
};

// A comment is a line whose first space-separated word is "#" alone, so "#note" is read as an
// unknown keyword. Keywords are case-sensitive, and only spaces split the fields, so a tab stays
// inside the word it touches, as in 'pistol\t1' and '\tpistol'.
const SkippedCase SKIPPED[] = {
    {"# pistol 1 2 3", ""},
    {"#", ""},
    {"#note 1 2", "StaticEntityManager: Unknown entity type '#note'\n"},
    {"Pistol 1 2", "StaticEntityManager: Unknown entity type 'Pistol'\n"},
    {"pistol\t1 2", "StaticEntityManager: Unknown entity type 'pistol\t1'\n"},
    {"\tpistol 1 2", "StaticEntityManager: Unknown entity type '\tpistol'\n"},
};

TEST_F(EntityListTest, CommentsAndUnknownKeywordsAreSkippedAndReadingGoesOn) {
  for (const SkippedCase& c : SKIPPED) {
    SCOPED_TRACE(c.line);
    Loaded one;
    // The spawn line after each skipped line must still produce its marker.
    one.loadText(std::string(c.line) + "\nspawn 1 1 1\n");
    EXPECT_EQ(one.err, c.err);
    EXPECT_TRUE(one.weapons.empty());
    ASSERT_EQ(one.manager.entities.size(), 1u);  // the line after it is still read
    EXPECT_EQ(one.manager.entities[0]->getType(), ENTITY_SPAWN);
  }
}

// Lists whose lines after some point are never read.
struct EndCase {
  const char* name;
  const char* text;
  size_t weapons;
};

// An empty line, a line of spaces or a CR LF blank line ends the list, so the pistol after it is
// never read, and a blank first line leaves nothing at all. A last line without its line end is
// still read, and no row prints an error.
const EndCase ENDS[] = {
    {"empty line", "pistol 1 1\n\npistol 2 2\n", 1},
    {"line of spaces", "pistol 1 1\n   \npistol 2 2\n", 1},
    {"blank first line", "\npistol 1 1\n", 0},
    {"CR LF blank line", "pistol 1 1\r\n\r\npistol 2 2\r\n", 1},
    {"last line without line end", "pistol 1 1\npistol 2 2", 2},
    {"empty file", "", 0},
};

TEST_F(EntityListTest, BlankLineOrEndOfFileEndsTheList) {
  for (const EndCase& c : ENDS) {
    SCOPED_TRACE(c.name);
    Loaded one;
    one.loadText(c.text);
    EXPECT_EQ(one.weapons.size(), c.weapons);
    EXPECT_EQ(one.err, "");
  }
}

// The line reader that the loader and the level checker share: each line before the blank one
// with its number and what it is, and the number of the blank line.
TEST(EntityLineReader, NumbersTheLinesAndStopsAtTheBlankOne) {
  // Lines are numbered from 1. Each line before the blank one reaches the callback in order with
  // its kind: '# note' is a comment, and 'Pistol' and '#x' are unknown. The blank sixth line's
  // number is returned, and the spawn line after it is not reported.
  std::istringstream text("# note\npistol 1 2\nPistol 3 4\n#x\nlight 5 6 -7\n   \nspawn 0 0 0\n");
  std::vector<std::pair<int, EntityLine::Kind>> seen;
  const int end = readEntityList(text, [&](int number, const EntityLine& line) {
    seen.push_back({number, line.kind});
  });
  const std::vector<std::pair<int, EntityLine::Kind>> expected = {
      {1, EntityLine::COMMENT}, {2, EntityLine::ENTRY},   {3, EntityLine::UNKNOWN},
      {4, EntityLine::UNKNOWN}, {5, EntityLine::ENTRY}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(end, 6);

  // Text that ends without a blank line returns 0, though the loader still takes such a last line,
  // as the end cases show.
  std::istringstream unended("pistol 1 2");
  EXPECT_EQ(readEntityList(unended, [](int, const EntityLine&) {}), 0);
}

TEST(EntityLineReader, ReadsTheNumbersTextAndMarkerOfALine) {
  // The line reader keeps a negative r as it stands. It is radiusAllowed that rejects -7 and
  // accepts 0.
  const EntityLine light = readEntityLine("light 5 6 -7 ignored");
  EXPECT_TRUE(light.makesMarker());
  EXPECT_EQ(light.keyword, findEntityKeyword("light"));
  EXPECT_EQ(light.x, 5);
  EXPECT_EQ(light.y, 6);
  EXPECT_EQ(light.r, -7);
  EXPECT_FALSE(light.hasText);
  EXPECT_FALSE(StaticEntity::radiusAllowed(static_cast<float>(light.r)));
  EXPECT_TRUE(StaticEntity::radiusAllowed(0.0f));

  // An areascript's text is only its first word after the numbers, and hasText tells whether that
  // word exists. An areamessage reports text even when the text is empty.
  const EntityLine script = readEntityLine("areascript 1 2 3 a.vesk b.vesk");
  EXPECT_TRUE(script.hasText);
  EXPECT_EQ(script.text, "a.vesk");
  EXPECT_FALSE(readEntityLine("areascript 1 2 3").hasText);
  const EntityLine message = readEntityLine("areamessage 1 2 3");
  EXPECT_TRUE(message.hasText);
  EXPECT_EQ(message.text, "");

  // A cryobin line places no marker but still carries its third number, 90, as r.
  const EntityLine cryobin = readEntityLine("cryobin 1 2 90");
  EXPECT_FALSE(cryobin.makesMarker());
  EXPECT_EQ(cryobin.r, 90);
  // Keyword lookup is case-sensitive and gives null for an unknown word.
  EXPECT_EQ(findEntityKeyword("Pistol"), nullptr);
}

// What the reader tells of its own reading, which the level checker goes by: a number field's
// value and length, and a message built from its words.
TEST(EntityLineReader, TellsHowItReadsANumberAndBuildsAMessage) {
  // The count covers every character consumed, leading whitespace and sign included, so "\t+7"
  // uses 3. A field with nothing readable uses 0, and "0x98" stops after its 0. An 11-digit number
  // uses all 11 characters while its value is held at INT_MAX, and an embedded NUL ends the number
  // after "5".
  const struct {
    std::string field;
    int value;
    std::size_t used;
  } numbers[] = {{"12px", 12, 2},        {"-5", -5, 2},  {"\t+7", 7, 3},
                 {"abc", 0, 0},          {"0x98", 0, 1}, {"99999999999", INT_MAX, 11},
                 {std::string("5\0" "6", 3), 5, 1}};
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.field);
    // Starts at 99 so that each row shows the reader wrote the count, a count of 0 included.
    std::size_t used = 99;
    EXPECT_EQ(readEntityNumber(n.field, &used), n.value);
    EXPECT_EQ(used, n.used);
  }
  const std::vector<std::string> words = {"Watch", "out"};
  // Every word is followed by one space, and an empty range gives an empty string.
  EXPECT_EQ(entityMessage(words.begin(), words.end()), "Watch out ");
  EXPECT_EQ(entityMessage(words.end(), words.end()), "");
}

// What a line places, written out: its marker, gun or cryobin with the numbers it keeps.
std::string placed(const Loaded& one) {
  // Writes the markers, then the weapons, then the cryobins, each with the values the loader set,
  // so two loads can be compared as one string.
  std::ostringstream text;
  for (const StaticEntity* e : one.manager.entities)
    text << "marker " << e->getType() << " " << e->getX() << " " << e->getY() << " r "
         << e->getRadius() << " '" << e->getString() << "'";
  for (const Weapon* w : one.weapons) text << "weapon " << w->x << " " << w->y;
  for (Cryobin* c : one.cryobins)
    text << "cryobin " << c->getX() << " " << c->getY() << " r " << c->getRotation();
  return text.str();
}

// The form of each kind of line says what the loader takes: r only where the form names it,
// a text only where it has one, and nothing from the fields after the ones it reads.
TEST_F(EntityListTest, LineFormsSayWhatEachKindOfLineTakes) {
  // Each kind is loaded twice: once with the line cut to the form's fieldsRead fields and once
  // with all six fields. Equal results show that nothing past fieldsRead is used. The form's r and
  // text pointers must be set exactly when the full result shows the 7 and the "a".
  const struct {
    const char* keyword;
    const char* placed;
  } kinds[] = {
      {"light", "marker 4 1 2 r 7 ''"},
      {"pistol", "weapon 1 2"},
      {"cryobin", "cryobin 1 2 r 7"},
      {"areamessage", "marker 6 1 2 r 7 'a b '"},
      {"areascript", "marker 7 1 2 r 7 'a'"},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.keyword);
    const std::vector<std::string> fields = {kind.keyword, "1", "2", "7", "a", "b"};
    const EntityLineForm& form = entityLineForm(findEntityKeyword(kind.keyword)->places);
    EXPECT_EQ(form.places, findEntityKeyword(kind.keyword)->places);
    std::string line;
    for (std::size_t i = 0; i < fields.size() && i < form.fieldsRead; i++)
      line += (i ? " " : "") + fields[i];
    Loaded cut;
    cut.loadText(line + "\n");
    Loaded all;
    all.loadText(std::string(kind.keyword) + " 1 2 7 a b\n");
    EXPECT_EQ(placed(all), kind.placed);
    EXPECT_EQ(placed(cut), placed(all));
    const std::string text = placed(all);
    // Here the pistol keeps neither an r nor a text, the areamessage keeps "a b ", and the
    // areascript keeps only "a".
    EXPECT_EQ(form.r != nullptr, text.find(" r 7") != std::string::npos);
    EXPECT_EQ(form.text != nullptr, text.find("'a") != std::string::npos);
  }
}

// The CR of a CR LF ending is not part of the last word, so the message keeps "hi " and the script
// "a.vesk".
TEST_F(EntityListTest, CarriageReturnBelongsToTheLineEnd) {
  list.loadText("areamessage 0 0 5 hi\r\nareascript 0 0 5 a.vesk\r\n");
  ASSERT_EQ(list.manager.entities.size(), 2u);
  EXPECT_EQ(list.manager.entities[0]->getString(), "hi ");
  EXPECT_EQ(list.manager.entities[1]->getString(), "a.vesk");
}

// The head is 19 characters, so the 199 kept characters hold 180 of the 300 letters, plus the
// message's trailing space. The rest of the long line adds no marker, and the pistol line after it
// is still read.
TEST_F(EntityListTest, LongLineIsCutTo199CharactersAndReadingGoesOn) {
  const std::string head = "areamessage 0 0 10 ";
  list.loadText(head + std::string(300, 'a') + "\npistol 1 1\n");
  ASSERT_EQ(list.manager.entities.size(), 1u);
  EXPECT_EQ(list.manager.entities[0]->getString(), std::string(199 - head.size(), 'a') + " ");
  EXPECT_EQ(list.weapons.size(), 1u);
}

// The error prints the value with six decimals. The radius stays 0 afterwards, so the circle holds
// only its exact centre: (10, 10) is inside and a point half a pixel away is not.
TEST_F(EntityListTest, NegativeRadiusIsReportedAndStaysZero) {
  list.loadText("light 10 10 -5\n");
  EXPECT_EQ(list.err, "FAIL) StaticEntity cannot have negative radius (-5.000000)\n");
  ASSERT_EQ(list.manager.entities.size(), 1u);
  StaticEntity* e = list.manager.entities[0];
  EXPECT_EQ(e->getRadius(), 0.0f);
  EXPECT_TRUE(e->withinRadius(10, 10));
  EXPECT_FALSE(e->withinRadius(10, 10.5f));
}

// A file that cannot be opened prints one line naming the path and adds nothing to any list.
TEST_F(EntityListTest, MissingFileIsReportedAndAddsNothing) {
  list.load("data/none.txt");
  EXPECT_EQ(list.err, "StaticEntityManager can't load from data/none.txt\n");
  EXPECT_TRUE(list.manager.entities.empty());
  EXPECT_TRUE(list.weapons.empty());
  EXPECT_TRUE(list.cryobins.empty());
}

// A second load appends after the first load's markers and weapons. clear() empties only the
// manager's markers; the weapons list belongs to the caller and keeps both pistols.
TEST_F(EntityListTest, LoadingAppendsAndClearEmptiesTheMarkers) {
  list.loadText("spawn 1 1 1\npistol 1 1\n");
  list.loadText("light 2 2 2\npistol 2 2\n");
  ASSERT_EQ(list.manager.entities.size(), 2u);
  EXPECT_EQ(list.manager.entities[0]->getType(), ENTITY_SPAWN);
  EXPECT_EQ(list.manager.entities[1]->getType(), ENTITY_LIGHT);
  EXPECT_EQ(list.weapons.size(), 2u);
  list.manager.clear();
  EXPECT_TRUE(list.manager.entities.empty());
  EXPECT_EQ(list.weapons.size(), 2u);
}

// --- Circles ---

struct CircleCase {
  float px, py;
  bool inside;
};

// Around (500, 500) with radius 60.
const CircleCase CIRCLE[] = {
    {500, 500, true},  {560, 500, true},   {500, 440, true},      {536, 548, true},
    {464, 452, true},  {561, 500, false},  {560.01f, 500, false}, {537, 548, false},
    {0, 0, false},
};

// The edge counts: (560, 500), (536, 548) and (464, 452) lie exactly 60 away, as a 36-48-60
// triangle, so they are inside. (537, 548) is about 60.6 away and (561, 500) is 61 away, so both
// are outside.
TEST(StaticEntityTest, CircleHoldsItsEdge) {
  StaticEntity e(ENTITY_AREAMESSAGE);
  e.setX(500);
  e.setY(500);
  e.setRadius(60);
  for (const CircleCase& c : CIRCLE)
    EXPECT_EQ(e.withinRadius(c.px, c.py), c.inside) << c.px << "," << c.py;
}

TEST(StaticEntityTest, SetStringPrintsTheTextInQuotes) {
  StaticEntity e(ENTITY_AREASCRIPT);
  CaptureStdout();
  e.setString("data/a.vesk");
  EXPECT_EQ(GetCapturedStdout(), "Internal string now 'data/a.vesk'\n");
  EXPECT_EQ(e.getString(), "data/a.vesk");
}

// The point must fall in the circle of a marker of the asked type, and the earliest such marker
// wins. At (100, 100) both area messages hold the point and the first one added is returned. (155,
// 100) is 55 from the first and 45 from the second, so only the second's radius of 50 holds it.
TEST(StaticEntityTest, GetEntityFindsTheFirstOfItsTypeHoldingThePoint) {
  StaticEntityManager m;
  // newEntity prints each new marker, so the output is captured and thrown away.
  CaptureStdout();
  StaticEntity* far = m.newEntity(ENTITY_AREAMESSAGE, 1000, 1000, 50);
  StaticEntity* light = m.newEntity(ENTITY_LIGHT, 100, 100, 50);
  StaticEntity* first = m.newEntity(ENTITY_AREAMESSAGE, 100, 100, 50);
  StaticEntity* second = m.newEntity(ENTITY_AREAMESSAGE, 110, 100, 50);
  GetCapturedStdout();
  (void)far;
  EXPECT_EQ(m.getEntity(100, 100, ENTITY_AREAMESSAGE), first);
  EXPECT_EQ(m.getEntity(155, 100, ENTITY_AREAMESSAGE), second);
  EXPECT_EQ(m.getEntity(100, 100, ENTITY_LIGHT), light);
  EXPECT_EQ(m.getEntity(100, 100, ENTITY_AREASCRIPT), nullptr);
  EXPECT_EQ(m.getEntity(500, 500, ENTITY_AREAMESSAGE), nullptr);
}

// --- Respawn ---

class RespawnTest : public testing::Test {
 protected:
  // Five markers: one jail, three hospitals in the order (96, 200), (1900, 1100), (700, 800), and
  // one plain spawn among them. The actor starts away from all of them with negative health and a
  // gun, so every change a respawn makes shows.
  void SetUp() override {
    CaptureStdout();
    manager.newEntity(ENTITY_JAILSPAWN, 3000, 3000, 0);
    manager.newEntity(ENTITY_HOSPITALSPAWN, 96, 200, 0);
    manager.newEntity(ENTITY_SPAWN, 40, 40, 0);
    manager.newEntity(ENTITY_HOSPITALSPAWN, 1900, 1100, 5);
    manager.newEntity(ENTITY_HOSPITALSPAWN, 700, 800, 0);
    GetCapturedStdout();
    actor.x = 1234;
    actor.y = 567;
    actor.setHealth(-20);
    actor.setGun(&gun);
  }
  // Detaches the member pistol from the actor before the fixture is destroyed.
  void TearDown() override { actor.setGun(nullptr); }

  StaticEntityManager manager;
  Actor actor;
  Pistol gun;
};

// The hospital is rand() % 3 over the hospital markers in the order they were added. The jail and
// plain spawns are not counted, and the hospital with radius 5 is picked like the others. A
// hospital respawn takes away the gun and sets health to 10.
TEST_F(RespawnTest, HospitalPicksOneOfTheHospitalsWithRand) {
  const float hospitals[3][2] = {{96, 200}, {1900, 1100}, {700, 800}};
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::srand(seed);
    const int pick = std::rand() % 3;
    std::srand(seed);
    // The gun is handed back each round, so every respawn is seen taking it away.
    actor.setGun(&gun);
    manager.respawnPlayer(&actor, true);
    EXPECT_EQ(actor.x, hospitals[pick][0]) << seed;
    EXPECT_EQ(actor.y, hospitals[pick][1]) << seed;
    EXPECT_EQ(actor.getGun(), nullptr);
    EXPECT_EQ(actor.getHealth(), 10);
  }
}

// Choosing jail puts the actor on the single jail marker.
TEST_F(RespawnTest, JailPicksTheJailSpawn) {
  manager.respawnPlayer(&actor, false);
  EXPECT_EQ(actor.x, 3000.0f);
  EXPECT_EQ(actor.y, 3000.0f);
}

// With no markers at all, the respawn prints a notice and puts the actor at (10, 10). It still
// takes away the gun and sets health to 10.
TEST_F(RespawnTest, WithoutSpawnPointsTheActorGoesTo10And10) {
  StaticEntityManager empty;
  CaptureStdout();
  empty.respawnPlayer(&actor, true);
  EXPECT_EQ(GetCapturedStdout(), "No targets for respawn detected, going to (10,10)\n");
  EXPECT_EQ(actor.x, 10.0f);
  EXPECT_EQ(actor.y, 10.0f);
  EXPECT_EQ(actor.getGun(), nullptr);
  EXPECT_EQ(actor.getHealth(), 10);
}

}  // namespace
