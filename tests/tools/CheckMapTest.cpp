// tools/check-level on a small level whose map the game reads otherwise than written: rows that
// are not 80 tiles, characters that make no tile, tiles the tile set has no picture for, missing
// rows, lines it never reads, a map it cannot read, a byte order mark. Each report is compared
// with what the game's own Map::loadMap makes of the same file: the tiles it lays and the lines
// it prints; and the tile layer draws the tiles without a picture with the level's own set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "resources/SpriteManager.h"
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
// Each map character c gives tile c - 'A', so a row of 'A' is all tile 0, the tile that grassFrom
// and the checks below call grass.
const std::string kGrassRow(80, 'A');
// Both rows are 80 characters, the width loadMap reads for a row; 'B' - 'A' gives 1.
const std::string kBRow(80, 'B');  // type 1 in every column

// The lines of the small level's map, line 1 (the comment) first; line N + 2 is row N.
std::vector<std::string> mapLines(const SmallLevel& l) {
  // std::getline drops each '\n' but keeps a '\r' before it, and returns a last line that has no
  // line feed, so lines[i] is line i + 1 of the file as it stands.
  std::vector<std::string> lines;
  std::istringstream in(cryotest::readFile(l.path(kMap)));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every line gets [ending], the last one too, so a map read by mapLines and written back always
// ends with a line ending, even if the original did not.
void writeLines(const SmallLevel& l, const std::vector<std::string>& lines,
                const std::string& ending = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + ending;
  l.write(kMap, text);
}

// Sets line [number] (counted from 1) of the map to [text].
void setLine(const SmallLevel& l, std::size_t number, const std::string& text) {
  // With number 0 or past the last line, at() throws std::out_of_range instead of writing outside
  // the vector, so a case that names a line the map lacks fails at once.
  std::vector<std::string> lines = mapLines(l);
  lines.at(number - 1) = text;
  writeLines(l, lines);
}

// Keeps the first [count] lines of the map.
void keepLines(const SmallLevel& l, std::size_t count) {
  std::vector<std::string> lines = mapLines(l);
  // Keeping 41 lines leaves the comment and rows 0 to 39; a count above the map's length would pad
  // with empty lines instead.
  lines.resize(count);
  writeLines(l, lines);
}

// Whether every tile of [row] from column [from] on is grass.
bool grassFrom(const MapLoad& load, int row, int from) {
  // Columns before [from] are not looked at, so a row whose start holds other tiles can still
  // pass.
  for (int col = from; col < 80; col++)
    if (load.tile(col, row) != 0) return false;
  return true;
}

// How many pictures the level's tile set holds, counted as the game loads it.
int tilePictures(const SmallLevel& l) {
  return SpriteManager::countImages(l.path(CGame::kTileSetDir).c_str());
}

// Makes the level's tile set the repository's first [count] pictures.
void keepTilePictures(const SmallLevel& l, int count) {
  // The old set is removed first, so the new set holds exactly pictures 0 to count - 1, linked
  // from the repository's set; a count of 0 leaves an empty directory.
  l.remove(CGame::kTileSetDir);
  std::filesystem::create_directory(l.path(CGame::kTileSetDir));
  for (int n = 0; n < count; n++)
    std::filesystem::create_symlink(
        SpriteManager::imagePath((cryotest::sourceDir() + "/" + CGame::kTileSetDir).c_str(), n),
        SpriteManager::imagePath(l.path(CGame::kTileSetDir).c_str(), n));
}

// The lines that the game's tile layer prints on standard error when it draws the map [load]
// with the level's own tile set around tile ([col], [row]), its animation at [frame].
std::vector<std::string> tileLayerComplaints(CGame& game, const SmallLevel& l,
                                             const MapLoad& load, int col, int row, int frame) {
  // Loading the set and sizing it may print on either stream; both are captured and thrown away
  // here, so only the drawing's lines reach the result.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  SpriteManager set(l.path(CGame::kTileSetDir).c_str());
  set.setScreenSize(game.screenWidth, game.screenHeight);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  // The game draws with whatever game.tiles points at, and set lives only in this function, so the
  // game's own set is put back after drawing, before set is destroyed.
  SpriteManager* const kept = game.tiles;
  game.tiles = &set;
  // Copies all 80 * 80 tiles of the loaded map over the game's map, so the layer draws what
  // loadMap laid.
  std::copy(&load.map->tiles[0][0], &load.map->tiles[0][0] + 80 * 80, &game.map->tiles[0][0]);
  // The frame picks which picture an animated tile shows: in the cases below, tile 22 shows 22, 23
  // and 24 and tile 35 shows 35, 36 and 37 at frames 0, 1 and 2.
  game.map->animFrame = frame;
  testing::internal::CaptureStderr();
  // Pixel coordinates of the tile, so the named tile is drawn at the screen's centre, (400,300) in
  // the animated case below, and only its neighbours within the screen are drawn with it.
  game.drawTileLayer(col * Map::kTilePixels, row * Map::kTilePixels);
  // Only standard error is captured while drawing; that is where the out-of-bounds lines appear.
  std::istringstream err(testing::internal::GetCapturedStderr());
  game.tiles = kept;
  std::vector<std::string> lines;
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  return lines;
}

// How many of [lines] are [line].
long countOf(const std::vector<std::string>& lines, const std::string& line) {
  // std::count gives a difference type, which is returned as long to compare with the long counts
  // below.
  return std::count(lines.begin(), lines.end(), line);
}

// Each case gives a name, a change to the small level, the lines check-level must report for it,
// and a check that loads the changed level with the game's own code; the two cases reported "ok"
// end with a further 0.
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
       // The byte 0xC8 is reported and loaded like a character below 'A': one negative-tile line
       // and grass at column 0, the rest of the row untouched.
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 0, 0));
       EXPECT_EQ(load.tile(0, 0), 0);
       EXPECT_EQ(load.tile(1, 0), 1);
     }},
    {"NulByteButDeleteIsATile",
     [](const SmallLevel& l) { setLine(l, 5, std::string("BBB\0\x7f", 5) + kBRow.substr(5)); },
     {"data/map0.dat:5: column 3 of row 3: \"\\0\" is no tile: the game prints \"negative tile at "
      "3,3\" and lays grass",
      "data/map0.dat:5: column 4 of row 3: \"\\x7f\" is tile 62, which has no picture in "
      "data/tiles (it holds pictures 0 to 51): the game draws it black and prints \"Requested "
      "sprite 62 is out of bounds\" and \"FAIL) Requested dead sprite 62 to be drawn at (X,Y)\" "
      "in every frame it is on screen"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(3, 3, 3));
       EXPECT_EQ(load.tile(3, 3), 0);
       // 127 - 'A' is 62, which loads without a line even though the set holds only pictures 0 to
       // 51.
       EXPECT_EQ(load.tile(4, 3), 127 - 'A');
       // Column 79 is still 'B', so the NUL did not end the row early.
       EXPECT_EQ(load.tile(79, 3), 1);
     }},
    // A carriage return that ends the file without a line feed is a character of the row.
    {"CarriageReturnEndsAShortLastRow",
     [](const SmallLevel& l) {
       // setLine writes the 79 characters followed by '\n'; turning that last byte into '\r' makes
       // the carriage return the 80th character, column 79. Its value, 13 - 'A', is negative.
       setLine(l, 81, kBRow.substr(0, 79));
       std::string text = cryotest::readFile(l.path(kMap));
       text.back() = '\r';
       l.write(kMap, text);
     },
     {"data/map0.dat:81: column 79 of row 79: \"\\x0d\" is no tile: the game prints \"negative "
      "tile at 79,79\" and lays grass"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(79, 79, 79));
       EXPECT_EQ(load.tile(78, 79), 1);
       EXPECT_EQ(load.tile(79, 79), 0);
     }},
    // --- tiles the tile set has no picture for ---
    {"TilesWithoutAPicture",
     [](const SmallLevel& l) {
       // Columns 0 to 9 are 'B', 10 is 'u', 11 to 13 are 'z', 14 to 78 are 65 more 'B's and 79 is
       // 0x7F: 10 + 4 + 65 + 1 = 80.
       setLine(l, 13, kBRow.substr(0, 10) + "uzzz" + kBRow.substr(14, 65) + "\x7f");
     },
     {"data/map0.dat:13: column 10 of row 11: \"u\" is tile 52, which has no picture in "
      "data/tiles (it holds pictures 0 to 51): the game draws it black and prints \"Requested "
      "sprite 52 is out of bounds\" and \"FAIL) Requested dead sprite 52 to be drawn at (X,Y)\" "
      "in every frame it is on screen",
      "data/map0.dat:13: columns 11 to 13 of row 11: \"z\" is tile 57, which has no picture in "
      "data/tiles (it holds pictures 0 to 51): the game draws these 3 tiles black and prints "
      "\"Requested sprite 57 is out of bounds\" and \"FAIL) Requested dead sprite 57 to be drawn "
      "at (X,Y)\" for each in every frame it is on screen",
      "data/map0.dat:13: column 79 of row 11: \"\\x7f\" is tile 62, which has no picture in "
      "data/tiles (it holds pictures 0 to 51): the game draws it black and prints \"Requested "
      "sprite 62 is out of bounds\" and \"FAIL) Requested dead sprite 62 to be drawn at (X,Y)\" "
      "in every frame it is on screen"},
     [](const SmallLevel& l, CGame& game) {
       const MapLoad load(l);
       // Types past the set load silently; only drawing them prints anything.
       EXPECT_EQ(load.err, "");
       // 'u' - 'A' is 52, the number of pictures in the set, so it is the first type without one.
       EXPECT_EQ(load.tile(10, 11), tilePictures(l));
       EXPECT_EQ(load.tile(11, 11), 57);
       // Map::kMaxFileType is checked to be 62, the type of byte 0x7F.
       EXPECT_EQ(load.tile(79, 11), Map::kMaxFileType);
       // Around column 12 the drawn columns include 10 to 13 but not 79. Each picture-less tile
       // prints two lines: 4 tiles × 2 = 8 lines, one "out of bounds" line for 52 and three for
       // 57.
       const std::vector<std::string> printed = tileLayerComplaints(game, l, load, 12, 11, 0);
       EXPECT_EQ(countOf(printed, "Requested sprite 52 is out of bounds"), 1);
       EXPECT_EQ(countOf(printed, "Requested sprite 57 is out of bounds"), 3);
       EXPECT_EQ(printed.size(), 8u);  // column 79 lies beyond the tiles drawn around column 12
     }},
    // An animated tile shows three pictures in turn: each must be in the set.
    {"AnimatedTilesWithoutAllTheirFrames",
     [](const SmallLevel& l) {
       // 24 pictures are 0 to 23: 'W' (22) lacks only its third picture, 'd' (35) lacks all three.
       keepTilePictures(l, 24);
       setLine(l, 13, kBRow.substr(0, 5) + "Wd" + kBRow.substr(7));
     },
     {"data/map0.dat:13: column 5 of row 11: \"W\" is tile 22, drawn as pictures 22 to 24 in "
      "turn, of which data/tiles lacks 24 (it holds pictures 0 to 23): the game draws it black "
      "while it shows picture 24 and prints \"Requested sprite 24 is out of bounds\" and \"FAIL) "
      "Requested dead sprite 24 to be drawn at (X,Y)\" in each such frame it is on screen",
      "data/map0.dat:13: column 6 of row 11: \"d\" is tile 35, drawn as pictures 35 to 37 in "
      "turn, of which data/tiles lacks all (it holds pictures 0 to 23): the game draws it black "
      "and prints \"Requested sprite 35 is out of bounds\" and \"FAIL) Requested dead sprite 35 "
      "to be drawn at (X,Y)\" (and the same for 36 and 37) in every frame it is on screen",
      // The small level's scripts lay tile 48, which the set now lacks too.
      "data/scripts/gate.vesk:3: changeTile's tile type 48 has no picture in the tile set (0 to 23): "
      "the map stores it, and where it is on screen the tile layer draws nothing and prints on "
      "standard error \"Requested sprite 48 is out of bounds\" and \"FAIL) Requested dead "
      "sprite 48 to be drawn at (X,Y)\" every frame",
      "data/scripts/talk.vesk:3: changeTile's tile type 48 has no picture in the tile set (0 to 23): "
      "the map stores it, and where it is on screen the tile layer draws nothing and prints on "
      "standard error \"Requested sprite 48 is out of bounds\" and \"FAIL) Requested dead "
      "sprite 48 to be drawn at (X,Y)\" every frame"},
     [](const SmallLevel& l, CGame& game) {
       const MapLoad load(l);
       // Confirms the links made above are counted as the game counts pictures.
       EXPECT_EQ(tilePictures(l), 24);
       EXPECT_EQ(load.tile(5, 11), 22);
       EXPECT_EQ(load.tile(6, 11), 35);
       // The three frames show every picture of both animated tiles once.
       const std::vector<std::string> frames[] = {tileLayerComplaints(game, l, load, 5, 11, 0),
                                                  tileLayerComplaints(game, l, load, 5, 11, 1),
                                                  tileLayerComplaints(game, l, load, 5, 11, 2)};
       // Column 6 is drawn 48 pixels right of the screen's centre, where column 5 is.
       EXPECT_EQ(frames[0], (std::vector<std::string>{
                                "Requested sprite 35 is out of bounds",
                                "FAIL) Requested dead sprite 35 to be drawn at (448,300)"}));
       // At frame 1, tile 22 shows picture 23, which the set holds, so only column 6 complains.
       EXPECT_EQ(frames[1], (std::vector<std::string>{
                                "Requested sprite 36 is out of bounds",
                                "FAIL) Requested dead sprite 36 to be drawn at (448,300)"}));
       // Lines come in drawing order, column 5 before column 6; at frame 2 tile 22 needs picture
       // 24, which is missing.
       EXPECT_EQ(frames[2], (std::vector<std::string>{
                                "Requested sprite 24 is out of bounds",
                                "FAIL) Requested dead sprite 24 to be drawn at (400,300)",
                                "Requested sprite 37 is out of bounds",
                                "FAIL) Requested dead sprite 37 to be drawn at (448,300)"}));
     }},
    {"TileSetWithoutPictures",
     [](const SmallLevel& l) { keepTilePictures(l, 0); },
     {"data/map0.dat: data/tiles holds no picture: the game draws every tile black and prints two "
      "lines for each tile in every frame it is on screen, for grass \"Requested sprite 0 is out "
      "of bounds\" and \"FAIL) Requested dead sprite 0 to be drawn at (X,Y)\"",
      "data/scripts/gate.vesk:3: changeTile's tile type 48 has no picture in the tile set (empty): "
      "the map stores it, and where it is on screen the tile layer draws nothing and prints on "
      "standard error \"Requested sprite 48 is out of bounds\" and \"FAIL) Requested dead "
      "sprite 48 to be drawn at (X,Y)\" every frame",
      "data/scripts/talk.vesk:3: changeTile's tile type 48 has no picture in the tile set (empty): "
      "the map stores it, and where it is on screen the tile layer draws nothing and prints on "
      "standard error \"Requested sprite 48 is out of bounds\" and \"FAIL) Requested dead "
      "sprite 48 to be drawn at (X,Y)\" every frame"},
     [](const SmallLevel& l, CGame& game) {
       // An empty directory counts as no pictures.
       EXPECT_EQ(tilePictures(l), 0);
       const MapLoad load(l);
       const std::vector<std::string> printed = tileLayerComplaints(game, l, load, 40, 40, 0);
       // Two lines for each tile drawn on screen, all of them grass.
       const long tiles = countOf(printed, "Requested sprite 0 is out of bounds");
       // Row and column 40 lie in grass, so at least one grass tile is drawn and complains.
       EXPECT_GT(tiles, 0);
       // Any line other than the two for picture 0 would break this equality.
       EXPECT_EQ(static_cast<long>(printed.size()), 2 * tiles);
       // The pixel position varies with the tile, so only the start of the first tile's second
       // line is checked; rfind from position 0 returns 0 only for a prefix match.
       EXPECT_EQ(printed.at(1).rfind("FAIL) Requested dead sprite 0 to be drawn at (", 0), 0u);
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
       // An empty line prints for column 0 and leaves the whole row grass.
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 5, 5));
       EXPECT_TRUE(grassFrom(load, 5, 0));
     }},
    {"LongRow",
     [](const SmallLevel& l) {
       // Row 5 is 80 grass tiles then four 'B's, so a 'B' at column 79 of row 5 would show that
       // the extra characters were read into it.
       setLine(l, 7, kGrassRow + "BBBB");
       // Row 6 is set to 'B' so that the line after the long one can be checked as row 6.
       setLine(l, 8, kBRow);
     },
     {"data/map0.dat:7: row 5 is 84 characters long: the game reads the first 80 and drops "
      "\"BBBB\""},
     [](const SmallLevel& l, CGame&) {
       // The rest of the line is dropped, and the next line is the next row.
       const MapLoad load(l);
       EXPECT_EQ(load.err, "");
       // Column 79 of row 5 is still grass, so "BBBB" was not read into row 5.
       EXPECT_EQ(load.tile(79, 5), 0);
       EXPECT_EQ(load.tile(0, 6), 1);
     }},
    // --- rows missing, lines never read ---
    {"RowsMissing",
     [](const SmallLevel& l) { keepLines(l, 41); },
     {"data/map0.dat: rows 40 to 79 are missing: the game prints \"negative tile at 0,40\" to "
      "\"negative tile at 0,79\" and lays grass in them"},
     [](const SmallLevel& l, CGame&) {
       // One line per missing row, each at column 0: 40 lines for rows 40 to 79.
       const MapLoad load(l);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 40, 79));
       // Only the first and last missing rows are checked.
       EXPECT_TRUE(grassFrom(load, 40, 0) && grassFrom(load, 79, 0));
     }},
    {"LastRowMissing",
     [](const SmallLevel& l) { keepLines(l, 80); },
     {"data/map0.dat: row 79 is missing: the game prints \"negative tile at 0,79\" and lays grass "
      "in it"},
     [](const SmallLevel& l, CGame&) {
       // 80 lines are the comment and rows 0 to 78.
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
       // Row 79 of the small level stays grass, so the appended 'B' row was not read into it.
       EXPECT_TRUE(grassFrom(load, 79, 0));
     }},
    {"CommentsCrLfAndAFinalEmptyLineReadAsWritten",
     [](const SmallLevel& l) {
       // lines[1] is row 0. The inserted "##" line goes between rows 0 and 1, and the final empty
       // line and the CRLF endings are what the case checks.
       std::vector<std::string> lines = mapLines(l);
       lines[1] = kBRow;
       lines.insert(lines.begin() + 2, "## between the rows");
       lines.push_back("");
       writeLines(l, lines, "\r\n");
     },
     {"level-CommentsCrLfAndAFinalEmptyLineReadAsWritten: ok"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       // No line means the "##" line was skipped, not read as row 1, and no '\r' made a negative
       // tile.
       EXPECT_EQ(load.err, "");
       // Row 0 is read in full; the '\r' after it, its 81st character, is dropped.
       EXPECT_EQ(load.tile(79, 0), 1);
       EXPECT_TRUE(grassFrom(load, 1, 0) && grassFrom(load, 79, 0));
     },
     0},
    // A carriage return that ends the file, without a line feed, ends the last line for a
    // reader; loadMap takes it for an 81st character of the row, and drops it.
    {"CarriageReturnAtTheEndReadsAsWritten",
     [](const SmallLevel& l) {
       // Row 79 becomes 80 'B's; replacing the final '\n' with '\r' leaves that carriage return as
       // an 81st character.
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
       // Column 79 keeps its 'B'; the 81st character does not displace it.
       EXPECT_EQ(load.tile(79, 79), 1);
     },
     0},
    // --- a byte order mark ---
    {"ByteOrderMarkBeforeTheComment",
     [](const SmallLevel& l) {
       // Row 0 becomes 'B's so that the row shifted one down can be recognised.
       setLine(l, 2, kBRow);
       // The three bytes go before the comment line, which is then no longer read as a comment.
       l.write(kMap, "\xEF\xBB\xBF" + cryotest::readFile(l.path(kMap)));
     },
     {"data/map0.dat:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF): the game "
      "reads its bytes as tiles: it takes the comment on this line for row 0 and moves every row "
      "after it one down, so it never reads line 81; save it as UTF-8 without BOM, or as ASCII"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       // The exact lines depend on the comment's text, so only their first line and their row are
       // checked.
       const std::vector<std::string> printed = load.errLines();
       ASSERT_FALSE(printed.empty());
       EXPECT_EQ(printed.front(), "negative tile at 0,0");
       // Every line ends ",0": all come from the comment, now row 0.
       for (const std::string& line : printed) EXPECT_EQ(line.substr(line.size() - 2), ",0");
       EXPECT_EQ(load.tile(0, 1), 1);  // the first row, one row down
       EXPECT_EQ(load.tile(0, 2), 0);
     }},
    {"ByteOrderMarkBeforeARow",
     [](const SmallLevel& l) {
       // The comment line is removed so the mark sits directly before row 0.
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
       // Each of the three mark bytes gives a negative tile, at columns 0, 1 and 2.
       EXPECT_EQ(load.errLines(),
                 (std::vector<std::string>{"negative tile at 0,0", "negative tile at 1,0",
                                           "negative tile at 2,0"}));
       EXPECT_EQ(load.tile(2, 0), 0);
       // Row 0's characters start at column 3; with 83 characters on the line, its last 3 fall
       // past column 79 and are dropped.
       EXPECT_EQ(load.tile(3, 0), 1);
       // Row 1 is still grass, so the dropped characters did not spill into it.
       EXPECT_EQ(load.tile(0, 1), 0);
     }},
    // --- a map the game cannot read ---
    {"MapMissing",
     [](const SmallLevel& l) { l.remove(kMap); },
     {"data/map0.dat: cannot be opened: the game prints \"map file data/map0.dat is missing\" and "
      "keeps the tiles it had"},
     [](const SmallLevel& l, CGame&) {
       const MapLoad load(l);
       // loadMap returns -1 and leaves the map alone: tile (0,0) still holds the value MapLoad set
       // before loading.
       EXPECT_EQ(load.result, -1);
       EXPECT_EQ(load.err, "map file " + l.path(kMap) + " is missing\n");
       EXPECT_EQ(load.tile(0, 0), MapLoad::kUnloadedTile);
     }},
    {"MapCannotBeOpened",
     [](const SmallLevel& l) { l.replaceByLinkLoop(kMap); },
     {"data/map0.dat: cannot be opened: Too many levels of symbolic links: the game prints \"map "
      "file data/map0.dat is missing\" and keeps the tiles it had"},
     [](const SmallLevel& l, CGame&) {
       // A symbolic link that points back to itself cannot be opened; the game prints the same
       // "missing" line as for a removed map.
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
       // A directory opens, with result 0, but yields no line, so each row prints once, at column
       // 0.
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
       // The map becomes a link to the null device, which opens but gives no bytes.
       std::filesystem::create_symlink("/dev/null", l.path(kMap));
     },
     {"data/map0.dat: cannot be read: not a regular file: the game reads whatever it gives as the "
      "map"},
     [](const SmallLevel& l, CGame&) {
       // The null device gives nothing: no line for any row.
       const MapLoad load(l);
       // Like the directory: result 0 and one line for each of the 80 rows.
       EXPECT_EQ(load.result, 0);
       EXPECT_EQ(load.errLines(), negativeTiles(0, 0, 79));
     }},
};

// Runs LevelCaseTest once for each entry of MAP_CASES, naming each test with cryotest::caseName.
INSTANTIATE_TEST_SUITE_P(Maps, LevelCaseTest, ::testing::ValuesIn(MAP_CASES),
                         cryotest::caseName);

}  // namespace
