// The tile map: walking and bullet rules per type, the world's edges, tile animation, and
// reading and writing map files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "world/Map.h"

namespace {

using cryotest::readFile;
using cryotest::TempDir;
using cryotest::writeFile;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// A zeroed map, as the game object allocates it.
std::unique_ptr<Map> zeroMap() {
  // Checks Map's tile rules, its edges, the tile animation and map file input and output, each on
  // a map zeroed byte by byte as zeroMap builds it. Tiles are 48 pixels and the map is 80 by 80,
  // so pixel coordinates run from 0 up to 3840. Walking and bullet blocking depend on tile type
  // alone, anything off the map blocks, and writes off the map are ignored. A map file holds 80
  // lines of 80 characters, one per tile, with lines beginning "##" skipped; loadMap resets the
  // animation and reports bad tiles on standard error, and saveMap refuses types it cannot write
  // and leaves any old file in place.
  auto map = std::make_unique<Map>();
  std::memset(map.get(), 0, sizeof(Map));
  return map;
}

struct TypeRule {
  int type;
  bool walkSolid;
  bool bulletSolid;
};

// Some types stop walking but let bullets through, such as 22, 30 and 33; 1, 12 and 28 stop both,
// and negative types stop nothing.
const TypeRule kTypeRules[] = {
    {0, false, false},  {1, true, true},    {2, false, false},  {11, false, false},
    {12, true, true},   {21, true, true},   {22, true, false},  {23, false, false},
    {27, false, false}, {28, true, true},   {29, true, true},   {30, true, false},
    {33, true, false},  {34, true, true},   {35, false, false}, {37, false, false},
    {38, true, true},   {39, false, false}, {41, false, false}, {42, true, false},
    {43, true, true},   {44, true, false},  {45, false, false}, {62, false, false},
    {-1, false, false}, {-3, false, false},
};

TEST(MapRules, EachTypeBlocksWalkingAndBulletsByItsClass) {
  auto map = zeroMap();
  for (const TypeRule& r : kTypeRules) {
    SCOPED_TRACE(r.type);
    map->setTileAt(2, 3, r.type);
    // Tile (2, 3) covers x 96 to 143 and y 144 to 191, so both points lie inside it, the second
    // half a pixel from its lower edge.
    EXPECT_EQ(map->isSolid(2 * 48 + 20, 3 * 48 + 47.5f), r.walkSolid);
    EXPECT_EQ(map->isBulletSolid(2 * 48, 3 * 48 + 10), r.bulletSolid);
    EXPECT_EQ(map->isBulletSolidTile(2, 3), r.bulletSolid);
    EXPECT_EQ(map->isSolidTile(2, 3), r.walkSolid);
    EXPECT_EQ(Map::isSolidType(r.type), r.walkSolid);
    // The neighbours keep type 0 and block nothing.
    EXPECT_FALSE(map->isSolid(3 * 48, 3 * 48));
    EXPECT_FALSE(map->isBulletSolid(2 * 48 + 20, 2 * 48 + 47.9f));
  }
}

struct EdgePoint {
  const char* label;
  float px, py;
  bool solid;
};

TEST(MapRules, PointsOnAndBeyondTheWorldsEdges) {
  auto map = zeroMap();
  // Type 43 at the top of the last column lets the cases tell that column's solid tile apart from
  // the open one below it.
  map->setTileAt(79, 0, 43);
  const float inf = std::numeric_limits<float>::infinity();
  // 3839.9 is still inside the last tile while 3840 is past the edge; points off the map, NaN and
  // infinity all block.
  const EdgePoint points[] = {
      {"just left of the map", -0.5f, 10, true},   {"just above the map", 10, -0.5f, true},
      {"last column, solid", 3839.9f, 0, true},    {"last column, open", 3839.9f, 48, false},
      {"right edge", 3840, 0, true},               {"bottom edge", 0, 3840, true},
      {"last row, open", 0, 3839.9f, false},       {"far right", 1e9f, 10, true},
      {"far left", -1e9f, 10, true},               {"not a number", std::nanf(""), 10, true},
      {"infinite", inf, 10, true},                 {"origin", 0, 0, false},
  };
  for (const EdgePoint& p : points) {
    SCOPED_TRACE(p.label);
    EXPECT_EQ(map->isSolid(p.px, p.py), p.solid);
    EXPECT_EQ(map->isBulletSolid(p.px, p.py), p.solid);
  }
}

TEST(MapRules, TilesOutsideTheMapBlockAndReadAsZero) {
  auto map = zeroMap();
  const int outside[][2] = {{80, 0}, {-1, 0}, {0, 80}, {0, -1}, {1000000, 5}, {5, -1000000}};
  for (const auto& t : outside) {
    SCOPED_TRACE(testing::Message() << t[0] << "," << t[1]);
    EXPECT_TRUE(map->isBulletSolidTile(t[0], t[1]));
    EXPECT_TRUE(map->isSolidTile(t[0], t[1]));
    // Writes off the map must be dropped, and the memcmp below shows that no tile inside the map
    // changed.
    map->setTileAt(t[0], t[1], 3);
    EXPECT_EQ(map->getTileAt(t[0], t[1]), 0);
  }
  const auto empty = zeroMap();
  EXPECT_EQ(std::memcmp(map->tiles, empty->tiles, sizeof map->tiles), 0);
  EXPECT_FALSE(map->isBulletSolidTile(79, 79));

  // A negative type is stored as given, and Init sets the tile back to 0.
  map->setTileAt(79, 79, -7);
  EXPECT_EQ(map->getTileAt(79, 79), -7);
  EXPECT_EQ(map->tiles[79][79], -7);
  map->Init();
  EXPECT_EQ(map->getTileAt(79, 79), 0);
}

// The picture the tile layer draws: an animated type its frame on, a negative type tile 0.
TEST(MapAnimation, PictureOfATileInEachFrame) {
  // Types 22 and 35 are animated and draw their type plus the frame; other types draw themselves,
  // and a negative type draws tile 0.
  for (int frame = 0; frame < Map::kAnimationFrames; frame++) {
    EXPECT_EQ(Map::tilePicture(22, frame), 22 + frame);
    EXPECT_EQ(Map::tilePicture(35, frame), 35 + frame);
    EXPECT_EQ(Map::tilePicture(23, frame), 23);
    EXPECT_EQ(Map::tilePicture(60, frame), 60);
    EXPECT_EQ(Map::tilePicture(-5, frame), 0);
  }
}

TEST(MapAnimation, OneFrameEvery015SecondsAndNeverMoreThanOnePerCall) {
  EXPECT_TRUE(Map::isAnimatedTile(22));
  EXPECT_TRUE(Map::isAnimatedTile(35));
  EXPECT_FALSE(Map::isAnimatedTile(23));
  EXPECT_FALSE(Map::isAnimatedTile(36));

  auto map = zeroMap();
  // A 1-second update moves on just one frame and drops the rest of the time, leaving the timer at
  // 0.
  map->updateTileAnimation(1.0f);
  EXPECT_EQ(map->getTileFrame(), 1);
  EXPECT_EQ(map->animTimer, 0.0f);

  map = zeroMap();
  // Three frames cycle 0, 1, 2, and each 0.15-second update moves on by one.
  const int frames[] = {1, 2, 0, 1};
  for (int f : frames) {
    map->updateTileAnimation(0.15f);
    EXPECT_EQ(map->getTileFrame(), f);
  }
  map->updateTileAnimation(0.1f);
  EXPECT_EQ(map->getTileFrame(), 1);
  EXPECT_FLOAT_EQ(map->animTimer, 0.1f);
  // 0.1 + 0.1 passes 0.15, so the frame advances and the timer goes to 0 instead of keeping the
  // 0.05 over.
  map->updateTileAnimation(0.1f);
  EXPECT_EQ(map->getTileFrame(), 2);
  EXPECT_EQ(map->animTimer, 0.0f);
}

// --- Map files ---

std::string row(char c, const char* ending = "\n") { return std::string(80, c) + ending; }

// Builds count rows of 80 copies of c, each followed by ending, to make whole map files.
std::string rows(int count, char c, const char* ending = "\n") {
  std::string s;
  for (int i = 0; i < count; ++i) s += row(c, ending);
  return s;
}

// The line loadMap prints on standard error for a negative tile at a column and row.
std::string negativeAt(int col, int rowNumber) {
  return "negative tile at " + std::to_string(col) + "," + std::to_string(rowNumber) + "\n";
}

// The messages for rows first to 79 when a file runs out, one at column 0 of each row.
std::string negativeRowsFrom(int first) {
  std::string s;
  for (int r = first; r < 80; ++r) s += negativeAt(0, r);
  return s;
}

struct TileCheck {
  int col, row, type;
};

struct MapFileCase {
  const char* label;
  std::string content;
  std::string messages;  // expected on standard error
  std::vector<TileCheck> tiles;
};

// A character's type is its offset from 'A', so 'B' is 1 and the byte 0x7f is 62. A line that ends
// early, or holds a character below 'A', a byte of 128 or more or a NUL, gets a message at that
// column, and every tile it leaves unset is 0; a line of only "#" reports both its bad character
// and its end. Lines over 80 characters keep their first 80, and CR LF ends and a last line
// without a newline are read normally.
std::vector<MapFileCase> mapFileCases() {
  return {
      {"comments before, between and after rows",
       "## top\n" + row('B') + "##\n##x\n" + rows(79, 'C') + "## end\n", "",
       {{0, 0, 1}, {79, 0, 1}, {0, 1, 2}, {79, 79, 2}}},
      {"short row: message where it ends, the rest 0",
       "BC\n" + rows(79, 'B'), negativeAt(2, 0), {{0, 0, 1}, {1, 0, 2}, {2, 0, 0}, {79, 0, 0}, {0, 1, 1}}},
      {"a single # is a row",
       "#\n" + rows(79, 'D'), negativeAt(0, 0) + negativeAt(1, 0), {{0, 0, 0}, {1, 0, 0}, {0, 1, 3}}},
      {"characters below A and bytes of 128 or more",
       "@" + std::string("\xc8") + "\x7f" + std::string(77, 'B') + "\n" + rows(79, 'A'),
       negativeAt(0, 0) + negativeAt(1, 0), {{0, 0, 0}, {1, 0, 0}, {2, 0, 62}, {3, 0, 1}}},
      {"a NUL byte is a bad character, not the end of the line",
       std::string("B\0B", 3) + std::string(77, 'B') + "\n" + rows(79, 'A'), negativeAt(1, 0),
       {{0, 0, 1}, {1, 0, 0}, {2, 0, 1}, {79, 0, 1}}},
      {"CR LF line endings", "##\r\n" + rows(80, 'E', "\r\n"), "", {{0, 0, 4}, {79, 0, 4}, {79, 79, 4}}},
      {"CR LF after a short row", "BB\r\n" + rows(79, 'B', "\r\n"), negativeAt(2, 0), {{1, 0, 1}, {2, 0, 0}}},
      {"too few rows", rows(40, 'B'), negativeRowsFrom(40), {{79, 39, 1}, {0, 40, 0}, {79, 79, 0}}},
      {"an over-long line makes its row and the rest read normally",
       std::string(100, 'C') + "\n##\n" + rows(79, 'B'), "", {{0, 0, 2}, {79, 0, 2}, {0, 1, 1}, {79, 79, 1}}},
      {"an 81-character line", std::string(81, 'C') + "\n" + rows(79, 'B'), "", {{79, 0, 2}, {0, 1, 1}}},
      {"rows after the 80th are ignored", rows(80, 'B') + rows(3, '@'), "", {{79, 79, 1}}},
      {"last line without a newline", rows(79, 'B') + std::string(80, 'F'), "", {{0, 79, 5}, {79, 79, 5}}},
      {"an empty file", "", negativeRowsFrom(0), {{0, 0, 0}, {79, 79, 0}}},
  };
}

TEST(MapFile, LoadsRowsCommentsAndBadInput) {
  TempDir dir;
  for (const MapFileCase& c : mapFileCases()) {
    SCOPED_TRACE(c.label);
    writeFile("data/map3.dat", c.content);
    auto map = zeroMap();
    for (auto& r : map->tiles) {
      for (int& t : r) t = 9;  // every tile must be overwritten by the load
    }
    // The animation state starts away from 0 so the checks below show that loading resets it.
    map->animTimer = 0.1f;
    map->animFrame = 2;
    CaptureStdout();
    CaptureStderr();
    EXPECT_EQ(map->loadMap("data/map3.dat"), 0);
    EXPECT_EQ(GetCapturedStderr(), c.messages);
    // Every load of an existing file, bad input included, returns 0 and prints the same line.
    EXPECT_EQ(GetCapturedStdout(), "map loaded....\n");
    for (const TileCheck& t : c.tiles) {
      EXPECT_EQ(map->getTileAt(t.col, t.row), t.type) << "tile " << t.col << "," << t.row;
    }
    for (const auto& r : map->tiles) {
      for (int t : r) ASSERT_NE(t, 9);
    }
    EXPECT_EQ(map->animTimer, 0.0f);
    EXPECT_EQ(map->animFrame, 0);
  }
}

struct LineReadCase {
  const char* label;
  std::string content;
  std::size_t maxChars;
  std::vector<std::string> lines;  // every line read, in order, until the reader says false
};

// The line reader the loader uses, and that a checker walks a map file with: line ends, a
// carriage return in or at the end of a line, and the limit, which drops the rest of the line.
TEST(MapFile, ReadsLinesAsTheLoaderDoes) {
  // The largest size_t leaves line length unlimited.
  const std::size_t whole = std::numeric_limits<std::size_t>::max();
  const LineReadCase cases[] = {
      {"LF and CR LF ends", "AB\r\nCD\n\nEF", whole, {"AB", "CD", "", "EF"}},
      {"a CR inside a line is a character", "AB\rCD\n", whole, {"AB\rCD"}},
      {"a CR at the end of the file is a character", "AB\r", whole, {"AB\r"}},
      {"the limit drops the rest of the line only", "ABCDEF\nGH\n", 3, {"ABC", "GH"}},
      {"a CR LF after a line that fills the limit", "ABC\r\nD\n", 3, {"ABC", "D"}},
      {"an empty file has no line", "", whole, {}},
  };
  for (const LineReadCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(c.content.data(), 1, c.content.size(), file);
    std::rewind(file);
    std::vector<std::string> lines;
    // readFileLine fills line and returns false once no line is left, so the loop collects every
    // line in order.
    for (std::string line; Map::readFileLine(file, line, c.maxChars);) lines.push_back(line);
    std::fclose(file);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(MapFile, OnlyALineThatBeginsWithTwoHashesIsAComment) {
  EXPECT_TRUE(Map::isCommentLine("##"));
  EXPECT_TRUE(Map::isCommentLine("## a note"));
  EXPECT_FALSE(Map::isCommentLine("#"));
  EXPECT_FALSE(Map::isCommentLine(" ##"));
  EXPECT_FALSE(Map::isCommentLine(""));
}

TEST(MapFile, MissingFileLeavesTheMapAsItWas) {
  TempDir dir;
  auto map = zeroMap();
  map->setTileAt(4, 5, 12);
  map->animFrame = 2;
  map->animTimer = 0.05f;
  CaptureStderr();
  // A missing file returns −1 with a message and changes neither the tiles nor the animation.
  EXPECT_EQ(map->loadMap("data/map7.dat"), -1);
  EXPECT_EQ(GetCapturedStderr(), "map file data/map7.dat is missing\n");
  EXPECT_EQ(map->getTileAt(4, 5), 12);
  EXPECT_EQ(map->animFrame, 2);
  EXPECT_FLOAT_EQ(map->animTimer, 0.05f);
}

TEST(MapFile, SaveWritesEightyRowsThatLoadBackUnchanged) {
  TempDir dir;
  cryotest::makeDirs("data");
  auto map = zeroMap();
  for (int y = 0; y < 80; ++y) {
    // Types from (x·7 + y·3) mod 63 cover 0 to 62, every type a file can hold; the first row
    // starts 0, 7, 14, 21, written "AHOV".
    for (int x = 0; x < 80; ++x) map->setTileAt(x, y, (x * 7 + y * 3) % 63);
  }
  CaptureStdout();
  EXPECT_EQ(map->saveMap("data/map1.dat"), 0);
  EXPECT_EQ(GetCapturedStdout(), "Written. closing\n");

  const std::string text = readFile("data/map1.dat");
  // 80 rows of 80 characters plus a newline make 6480 bytes, and no '#' appears because every
  // written character is 'A' or above.
  ASSERT_EQ(text.size(), 81u * 80u);
  EXPECT_EQ(text.substr(0, 4), "AHOV");
  EXPECT_EQ(text[80], '\n');
  EXPECT_EQ(text.find('#'), std::string::npos);
  // No ".tmp" file may remain after a save.
  EXPECT_FALSE(cryotest::fileExists("data/map1.dat.tmp"));

  auto back = zeroMap();
  CaptureStdout();
  EXPECT_EQ(back->loadMap("data/map1.dat"), 0);
  GetCapturedStdout();
  EXPECT_EQ(std::memcmp(back->tiles, map->tiles, sizeof map->tiles), 0);
}

struct BadSave {
  const char* label;
  int type;  // stored at (5, 6); 0 means the path is the fault
  const char* path;
  const char* message;
};

TEST(MapFile, FailedSaveReportsAndKeepsTheOldFile) {
  TempDir dir;
  // Types 63 and −1 cannot be written as characters and a missing folder cannot be opened; each
  // case returns −1, prints only on standard error and leaves data/map0.dat as it was.
  const BadSave cases[] = {
      {"type above what a file holds", 63, "data/map0.dat",
       "map file data/map0.dat not written: tile type 63 at 5,6 cannot be stored\n"},
      {"negative type", -1, "data/map0.dat",
       "map file data/map0.dat not written: tile type -1 at 5,6 cannot be stored\n"},
      {"folder that does not exist", 0, "nodir/map0.dat",
       "map file nodir/map0.dat cannot be written: No such file or directory\n"},
  };
  for (const BadSave& c : cases) {
    SCOPED_TRACE(c.label);
    writeFile("data/map0.dat", "old map\n");
    auto map = zeroMap();
    map->setTileAt(5, 6, c.type);
    CaptureStdout();
    CaptureStderr();
    EXPECT_EQ(map->saveMap(c.path), -1);
    EXPECT_EQ(GetCapturedStderr(), c.message);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(readFile("data/map0.dat"), "old map\n");
    EXPECT_FALSE(cryotest::fileExists(std::string(c.path) + ".tmp"));
  }
}

TEST(MapFile, SaveOverAnExistingMapReplacesIt) {
  TempDir dir;
  writeFile("data/map2.dat", rows(80, 'Z'));
  auto map = zeroMap();
  map->setTileAt(0, 0, 62);
  CaptureStdout();
  EXPECT_EQ(map->saveMap("data/map2.dat"), 0);
  GetCapturedStdout();
  // The old content is gone: type 62 at (0, 0) is written as 0x7f and every other tile as 'A'.
  EXPECT_EQ(readFile("data/map2.dat"), "\x7f" + std::string(79, 'A') + "\n" + rows(79, 'A'));
}

}  // namespace
