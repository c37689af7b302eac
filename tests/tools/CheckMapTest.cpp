// tools/check-level on a small level whose map the game reads otherwise than written: rows that
// are not 80 tiles, characters that make no tile, missing rows, lines it never reads, a map it
// cannot read, a byte order mark. Each report is compared with what the game's own Map::loadMap
// makes of the same file: the tiles it lays and the lines it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"
#include "tests/tools/SmallLevel.h"

namespace {

using cryotest::LevelCaseTest;
using cryotest::LevelCase;
using cryotest::MapLoad;
using cryotest::negativeTiles;
using cryotest::SmallLevel;

const char* const kMap = "data/map0.dat";
const std::string kGrassRow(80, 'A');
const std::string kBRow(80, 'B');  // type 1 in every column

// The lines of the small level's map, line 1 (the comment) first; line N + 2 is row N.
std::vector<std::string> mapLines(const SmallLevel& l) {
  std::vector<std::string> lines;
  std::istringstream in(cryotest::readFile(l.path(kMap)));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void writeLines(const SmallLevel& l, const std::vector<std::string>& lines,
                const std::string& ending = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + ending;
  l.write(kMap, text);
}

// Sets line [number] (counted from 1) of the map to [text].
void setLine(const SmallLevel& l, std::size_t number, const std::string& text) {
  std::vector<std::string> lines = mapLines(l);
  lines.at(number - 1) = text;
  writeLines(l, lines);
}

// Keeps the first [count] lines of the map.
void keepLines(const SmallLevel& l, std::size_t count) {
  std::vector<std::string> lines = mapLines(l);
  lines.resize(count);
  writeLines(l, lines);
}

// Whether every tile of [row] from column [from] on is grass.
bool grassFrom(const MapLoad& load, int row, int from) {
  for (int col = from; col < 80; col++)
    if (load.tile(col, row) != 0) return false;
  return true;
}

const LevelCase MAP_CASES[] = {
    // --- characters that make no tile ---
    {"DigitForATile",
     [](const SmallLevel& l) { setLine(l, 13, kBRow.substr(0, 33) + "5" + kBRow.substr(34)); },
     {"data/map0.dat:13: column 33 of row 11: \"5\" is no tile: the game prints \"negative tile at "
      "33,11\" and lays grass"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(33, 11, 11));
       EXPECT_EQ(load.tile(32, 11), 1);
       EXPECT_EQ(load.tile(33, 11), 0);
       EXPECT_EQ(load.tile(34, 11), 1);
     }},
    {"ByteOfAnAccent",
     [](const SmallLevel& l) { setLine(l, 2, "\xc8" + kBRow.substr(1)); },
     {"data/map0.dat:2: column 0 of row 0: \"\\xc8\" is no tile: the game prints \"negative tile "
      "at 0,0\" and lays grass"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 0, 0));
       EXPECT_EQ(load.tile(0, 0), 0);
       EXPECT_EQ(load.tile(1, 0), 1);
     }},
    {"NulByteButDeleteIsATile",
     [](const SmallLevel& l) { setLine(l, 5, std::string("BBB\0\x7f", 5) + kBRow.substr(5)); },
     {"data/map0.dat:5: column 3 of row 3: \"\\0\" is no tile: the game prints \"negative tile at "
      "3,3\" and lays grass"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(3, 3, 3));
       EXPECT_EQ(load.tile(3, 3), 0);
       EXPECT_EQ(load.tile(4, 3), 127 - 'A');
       EXPECT_EQ(load.tile(79, 3), 1);
     }},
    // --- rows that are not 80 characters ---
    {"ShortRow",
     [](const SmallLevel& l) { setLine(l, 7, kBRow.substr(0, 40)); },
     {"data/map0.dat:7: row 5 is 40 characters long: the game prints \"negative tile at 40,5\" and "
      "lays grass in columns 40 to 79"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(40, 5, 5));
       EXPECT_EQ(load.tile(39, 5), 1);
       EXPECT_TRUE(grassFrom(load, 5, 40));
     }},
    {"RowOneShort",
     [](const SmallLevel& l) { setLine(l, 81, kBRow.substr(0, 79)); },
     {"data/map0.dat:81: row 79 is 79 characters long: the game prints \"negative tile at 79,79\" "
      "and lays grass in column 79"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(79, 79, 79));
       EXPECT_EQ(load.tile(78, 79), 1);
       EXPECT_EQ(load.tile(79, 79), 0);
     }},
    {"EmptyRow",
     [](const SmallLevel& l) { setLine(l, 7, ""); },
     {"data/map0.dat:7: row 5 is empty: the game prints \"negative tile at 0,5\" and lays grass in "
      "all of it"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 5, 5));
       EXPECT_TRUE(grassFrom(load, 5, 0));
     }},
    {"LongRow",
     [](const SmallLevel& l) {
       setLine(l, 7, kGrassRow + "BBBB");
       setLine(l, 8, kBRow);
     },
     {"data/map0.dat:7: row 5 is 84 characters long: the game reads the first 80 and drops "
      "\"BBBB\""},
     [](const SmallLevel& l, CGame&) {
       // The rest of the line is dropped, and the next line is the next row.
       const MapLoad load(l);
       EXPECT_EQ(load.err, "");
       EXPECT_EQ(load.tile(79, 5), 0);
       EXPECT_EQ(load.tile(0, 6), 1);
     }},
    // --- rows missing, lines never read ---
    {"RowsMissing",
     [](const SmallLevel& l) { keepLines(l, 41); },
     {"data/map0.dat: rows 40 to 79 are missing: the game prints \"negative tile at 0,40\" to "
      "\"negative tile at 0,79\" and lays grass in them"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 40, 79));
       EXPECT_TRUE(grassFrom(load, 40, 0) && grassFrom(load, 79, 0));
     }},
    {"LastRowMissing",
     [](const SmallLevel& l) { keepLines(l, 80); },
     {"data/map0.dat: row 79 is missing: the game prints \"negative tile at 0,79\" and lays grass "
      "in it"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 79, 79));
       EXPECT_TRUE(grassFrom(load, 79, 0));
     }},
    {"LinesAfterTheLastRow",
     [](const SmallLevel& l) { l.append(kMap, kBRow + "\n## a note\nCCCC\n\n"); },
     {"data/map0.dat:82: this line and 1 more after the 80th row: the game never reads them"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.err, "");
       EXPECT_TRUE(grassFrom(load, 79, 0));
     }},
    {"CommentsCrLfAndAFinalEmptyLineReadAsWritten",
     [](const SmallLevel& l) {
       std::vector<std::string> lines = mapLines(l);
       lines[1] = kBRow;
       lines.insert(lines.begin() + 2, "## between the rows");
       lines.push_back("");
       writeLines(l, lines, "\r\n");
     },
     {"level-CommentsCrLfAndAFinalEmptyLineReadAsWritten: ok"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.err, "");
       EXPECT_EQ(load.tile(79, 0), 1);
       EXPECT_TRUE(grassFrom(load, 1, 0) && grassFrom(load, 79, 0));
     },
     0},
    // A carriage return that ends the file, without a line feed, ends the last line for a
    // reader; loadMap takes it for an 81st character of the row, and drops it.
    {"CarriageReturnAtTheEndReadsAsWritten",
     [](const SmallLevel& l) {
       setLine(l, 81, kBRow);
       std::string text = cryotest::readFile(l.path(kMap));
       text.back() = '\r';
       l.write(kMap, text);
     },
     {"level-CarriageReturnAtTheEndReadsAsWritten: ok"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.err, "");
       EXPECT_EQ(load.tile(0, 79), 1);
       EXPECT_EQ(load.tile(79, 79), 1);
     },
     0},
    // --- a byte order mark ---
    {"ByteOrderMarkBeforeTheComment",
     [](const SmallLevel& l) {
       setLine(l, 2, kBRow);
       l.write(kMap, "\xEF\xBB\xBF" + cryotest::readFile(l.path(kMap)));
     },
     {"data/map0.dat:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF): the game "
      "reads its bytes as tiles: it takes the comment on this line for row 0 and moves every row "
      "after it one down, so it never reads line 81; save it as UTF-8 without BOM, or as ASCII"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       const std::vector<std::string> printed = load.errLines();
       ASSERT_FALSE(printed.empty());
       EXPECT_EQ(printed.front(), "negative tile at 0,0");
       for (const std::string& line : printed) EXPECT_EQ(line.substr(line.size() - 2), ",0");
       EXPECT_EQ(load.tile(0, 1), 1);  // the first row, one row down
       EXPECT_EQ(load.tile(0, 2), 0);
     }},
    {"ByteOrderMarkBeforeARow",
     [](const SmallLevel& l) {
       std::vector<std::string> lines = mapLines(l);
       lines.erase(lines.begin());
       lines[0] = "\xEF\xBB\xBF" + kBRow;
       writeLines(l, lines);
     },
     {"data/map0.dat:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF): the game "
      "reads its bytes as tiles: it prints \"negative tile at 0,0\" to \"negative tile at 2,0\", "
      "lays grass there and moves the rest of row 0 three columns right, dropping its last 3 "
      "characters; save it as UTF-8 without BOM, or as ASCII"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(),
                 (std::vector<std::string>{"negative tile at 0,0", "negative tile at 1,0",
                                           "negative tile at 2,0"}));
       EXPECT_EQ(load.tile(2, 0), 0);
       EXPECT_EQ(load.tile(3, 0), 1);
       EXPECT_EQ(load.tile(0, 1), 0);
     }},
    // --- a map the game cannot read ---
    {"MapMissing",
     [](const SmallLevel& l) { l.remove(kMap); },
     {"data/map0.dat: cannot be opened: the game prints \"map file data/map0.dat is missing\" and "
      "keeps the tiles it had"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.result, -1);
       EXPECT_EQ(load.err, "map file " + l.path(kMap) + " is missing\n");
       EXPECT_EQ(load.tile(0, 0), MapLoad::kUnloadedTile);
     }},
    {"MapCannotBeOpened",
     [](const SmallLevel& l) { l.replaceByLinkLoop(kMap); },
     {"data/map0.dat: cannot be opened: Too many levels of symbolic links: the game prints \"map "
      "file data/map0.dat is missing\" and keeps the tiles it had"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.result, -1);
       EXPECT_EQ(load.err, "map file " + l.path(kMap) + " is missing\n");
       EXPECT_EQ(load.tile(79, 79), MapLoad::kUnloadedTile);
     }},
    {"MapIsADirectory",
     [](const SmallLevel& l) { l.replaceByDirectory(kMap); },
     {"data/map0.dat: cannot be read: Is a directory: the game reads no line from it, prints "
      "\"negative tile at 0,0\" to \"negative tile at 0,79\" and lays grass everywhere"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.result, 0);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 0, 79));
       for (int row = 0; row < 80; row++) EXPECT_TRUE(grassFrom(load, row, 0)) << "row " << row;
     }},
    {"MapIsAFifo",
     [](const SmallLevel& l) { l.replaceByFifo(kMap); },
     {"data/map0.dat: cannot be read: it is a FIFO, which the game opens as it starts and then "
      "waits on forever"},
     // The game's loader would wait on it as the game does: only the FIFO is looked at.
     [](const SmallLevel& l, CGame&) { EXPECT_TRUE(l.isFifo(kMap)); }},
    {"MapIsADevice",
     [](const SmallLevel& l) {
       l.remove(kMap);
       std::filesystem::create_symlink("/dev/null", l.path(kMap));
     },
     {"data/map0.dat: cannot be read: not a regular file: the game reads whatever it gives as the "
      "map"},
     [](const SmallLevel& l, CGame&) {
       // The null device gives nothing: no line for any row.
       const MapLoad load(l);
       EXPECT_EQ(load.result, 0);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 0, 79));
     }},
};

INSTANTIATE_TEST_SUITE_P(Maps, LevelCaseTest, ::testing::ValuesIn(MAP_CASES),
                         cryotest::caseName);

}  // namespace
