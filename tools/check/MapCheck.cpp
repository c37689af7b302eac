// The story game's map as Map::loadMap reads it: rows that are not 80 tiles, characters it lays
// grass for, tiles the tile set has no picture for, missing rows, lines it drops or never reads,
// and a map it cannot read.
//
// The game's own load runs on the file, and what it prints ("negative tile at C,R") is tied to
// the line of the file that made it by a walk of the file with the game's own line reader and
// comment test, in the order loadMap reads them. The tiles it laid are drawn with the pictures
// the tile layer picks, from the tile set counted as the game loads it.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/CGame.h"
#include "game/StoryLevel.h"
#include "resources/SpriteManager.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/GameResources.h"
#include "tools/check/LevelCheck.h"
#include "world/Map.h"

namespace check {
namespace {

// The bytes of a byte order mark, each of which the game reads as a tile of row 0.
constexpr int kMarkBytes = 3;

// What Map::loadMap made of a file: its result, what it printed, the tiles it laid.
struct MapLoad {
  explicit MapLoad(const std::string& path);

  // The line loadMap printed for column [col] of row [row], or "" when it printed none.
  std::string negativeAt(int col, int row) const;

  int result = 0;
  std::string firstLine;                                // the first line it printed
  std::map<std::pair<int, int>, std::string> negative;  // (column, row) -> the line printed
  std::unique_ptr<Map> map = std::make_unique<Map>();
};

MapLoad::MapLoad(const std::string& path) {
  CapturedOutput printed;
  result = map->loadMap(path.c_str());
  const std::string text = printed.text();
  firstLine = text.substr(0, text.find('\n'));
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    int col = 0, row = 0, used = 0;
    if (std::sscanf(line.c_str(), "negative tile at %d,%d%n", &col, &row, &used) == 2 &&
        static_cast<std::size_t>(used) == line.size())
      negative[{col, row}] = line;
    at = end + 1;
  }
}

std::string MapLoad::negativeAt(int col, int row) const {
  const auto found = negative.find({col, row});
  return found == negative.end() ? "" : found->second;
}

// One line of a map file, as loadMap meets it.
struct MapLine {
  static constexpr int kComment = -1;  // a "##" line, skipped
  static constexpr int kUnread = -2;   // a line after the last row, never read
  int number;                          // counted from 1
  std::string text;                    // the whole line, without its line end
  int row;                             // the row it makes, or kComment or kUnread
  bool endsTheFile;                    // the file ends after it, with no line feed
};

// [line]'s text without a carriage return that ends the file: loadMap reads that as a character,
// but a row it would make the 81st of drops it, and a line after the last row is never read.
std::string withoutFinalReturn(const MapLine& line) {
  const std::string& text = line.text;
  const bool final = line.endsTheFile && !text.empty() && text.back() == '\r';
  return final ? text.substr(0, text.size() - 1) : text;
}

// Every line of the map file at [path] in the order loadMap reads them: comments are skipped,
// the next kSize other lines are the rows, and loadMap stops reading after the last of them.
std::vector<MapLine> walkMap(const std::string& path) {
  std::vector<MapLine> lines;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return lines;
  int rows = 0;
  std::string text;
  for (int number = 1; Map::readFileLine(file, text, std::numeric_limits<std::size_t>::max());
       number++) {
    const int row = Map::isCommentLine(text) ? MapLine::kComment
                    : rows < Map::kSize      ? rows++
                                             : MapLine::kUnread;
    lines.push_back({number, text, row, std::feof(file) != 0});
  }
  std::fclose(file);
  return lines;
}

int rowsIn(const std::vector<MapLine>& lines) {
  int rows = 0;
  for (const MapLine& line : lines)
    if (line.row >= 0) rows++;
  return rows;
}

// "the game prints "negative tile at 3,4" and lays grass": what the game did at a place where
// it made no tile.
std::string laysGrass(const MapLoad& load, int col, int row, const std::string& where) {
  const std::string printed = load.negativeAt(col, row);
  return (printed.empty() ? "the game" : "the game prints " + quoted(printed) + " and") +
         " lays grass" + where;
}

// "prints "negative tile at 0,40" to "negative tile at 0,79"": the messages from [first] to
// [last], which loadMap prints in that order.
std::string printsFromTo(const std::string& first, const std::string& last) {
  return first == last ? "prints " + quoted(first)
                       : "prints " + quoted(first) + " to " + quoted(last);
}

// --- the findings ---

// What the map check knows while it reports.
struct MapFindings {
  LevelReport& report;
  const std::string& path;
  const MapLoad& load;
  // The file starts with a byte order mark, whose findings make one line of their own: the
  // mark puts a first row in front of the rest (a comment it makes a row), or three columns.
  bool markRow = false;
  bool markColumns = false;

  std::string at(int number) const { return path + ":" + std::to_string(number); }
};

// The characters of [line] that the game made no tile of.
void reportBadCharacters(const MapFindings& f, const MapLine& line) {
  const int first = f.markColumns && line.row == 0 ? kMarkBytes : 0;
  const int end = std::min(static_cast<int>(line.text.size()), static_cast<int>(Map::kSize));
  for (int col = first; col < end; col++) {
    if (f.load.negativeAt(col, line.row).empty()) continue;
    f.report.fault(f.at(line.number) + ": column " + std::to_string(col) + " of row " +
                   std::to_string(line.row) + ": " + quoted(line.text.substr(col, 1)) +
                   " is no tile: " + laysGrass(f.load, col, line.row, ""));
  }
}

// --- tiles the tile set has no picture for ---

// "pictures 0 to 51", the pictures a tile set of [count] holds.
std::string heldPictures(int count) {
  return count == 1 ? "only picture 0" : "pictures 0 to " + std::to_string(count - 1);
}

// "24", "23 and 24": a list of picture numbers.
std::string pictureList(const std::vector<int>& pictures) {
  std::string text;
  for (std::size_t i = 0; i < pictures.size(); i++)
    text += (i == 0 ? "" : i + 1 == pictures.size() ? " and " : ", ") +
            std::to_string(pictures[i]);
  return text;
}

// The pictures the tile layer draws a tile of [type] with, in the order its frames show them,
// that a tile set of [count] pictures does not hold; each once.
std::vector<int> missingPictures(int type, int count) {
  std::vector<int> missing;
  for (int frame = 0; frame < Map::kAnimationFrames; frame++) {
    const int picture = Map::tilePicture(type, frame);
    if (picture >= count && std::find(missing.begin(), missing.end(), picture) == missing.end())
      missing.push_back(picture);
  }
  return missing;
}

// What the game prints on standard error for each frame in which it cannot draw [missing].
std::string printsFor(const std::vector<int>& missing) {
  const int first = missing.front();
  const std::vector<int> rest(missing.begin() + 1, missing.end());
  return "prints " + missingPictureLines(first) +
         (rest.empty() ? "" : " (and the same for " + pictureList(rest) + ")");
}

// "column 3 of row 4", "columns 3 to 9 of row 4".
std::string columnsOfRow(int first, int last, int row) {
  return (first == last ? "column " + std::to_string(first)
                        : "columns " + std::to_string(first) + " to " + std::to_string(last)) +
         " of row " + std::to_string(row);
}

// "tile 57, which has no picture in data/tiles", "tile 22, drawn as pictures 22 to 24 in turn,
// of which data/tiles lacks 24": a tile of [type] whose pictures [missing] the set lacks.
std::string tileLacking(int type, const std::vector<int>& missing, bool never) {
  const std::string set = CGame::kTileSetDir;
  if (!Map::isAnimatedTile(type))
    return "tile " + std::to_string(type) + ", which has no picture in " + set;
  return "tile " + std::to_string(type) + ", drawn as pictures " + std::to_string(type) + " to " +
         std::to_string(Map::tilePicture(type, Map::kAnimationFrames - 1)) + " in turn, of which " +
         set + " lacks " + (never ? std::string("all") : pictureList(missing));
}

// Columns [first] to [last] of [line]'s row hold tiles of [type], whose pictures [missing] a set
// of [count] lacks: what the game draws there.
void reportMissingPictures(const MapFindings& f, const MapLine& line, int first, int last,
                           int type, const std::vector<int>& missing, int count) {
  const bool one = first == last;
  const int shown = Map::isAnimatedTile(type) ? Map::kAnimationFrames : 1;
  const bool never = static_cast<int>(missing.size()) == shown;  // no frame has its picture
  const std::string written = line.text.substr(std::min<std::size_t>(first, line.text.size()), 1);
  const std::string when =
      never ? "" : std::string(one ? " while it shows " : " while they show ") +
                       (missing.size() == 1 ? "picture " : "pictures ") + pictureList(missing);
  f.report.fault(f.at(line.number) + ": " + columnsOfRow(first, last, line.row) + ": " +
                 quoted(written) + " is " + tileLacking(type, missing, never) + " (it holds " +
                 heldPictures(count) + "): the game draws " +
                 (one ? "it" : "these " + std::to_string(last - first + 1) + " tiles") +
                 " black" + when + " and " + printsFor(missing) + (one ? "" : " for each") +
                 (never ? " in every frame" : " in each such frame") + " it is on screen");
}

// The tiles of [line]'s row that the tile layer draws with a picture the tile set lacks, a run
// of one type in one line.
void reportPicturelessTiles(const MapFindings& f, const MapLine& line, int count) {
  const auto& tiles = f.load.map->tiles[line.row];
  for (int col = 0; col < Map::kSize;) {
    const int type = tiles[col];
    int end = col + 1;
    while (end < Map::kSize && tiles[end] == type) end++;
    const std::vector<int> missing = missingPictures(type, count);
    if (!missing.empty()) reportMissingPictures(f, line, col, end - 1, type, missing, count);
    col = end;
  }
}

// A row of [line] that is not kSize characters: what the game lays in the rest, or drops.
void reportRowLength(const MapFindings& f, const MapLine& line) {
  const int length = static_cast<int>(line.text.size());
  const std::string row = "row " + std::to_string(line.row);
  if (length < Map::kSize) {
    const std::string rest =
        length == 0 ? " in all of it"
        : length == Map::kSize - 1
            ? " in column " + std::to_string(length)
            : " in columns " + std::to_string(length) + " to " + std::to_string(Map::kSize - 1);
    f.report.fault(
        f.at(line.number) + ": " + row +
        (length == 0 ? " is empty" : " is " + std::to_string(length) + " characters long") + ": " +
        laysGrass(f.load, length, line.row, rest));
    return;
  }
  // A carriage return that ends the file is a character of the row to the game: as its 80th
  // it is no tile, which the row's characters tell, and as its 81st it is dropped unseen.
  const std::string text = withoutFinalReturn(line);
  const int kept = static_cast<int>(text.size());
  // The mark alone pushing the row's last characters out is told by the mark's own line.
  const bool markOnly = f.markColumns && line.row == 0 && kept - kMarkBytes <= Map::kSize;
  if (kept <= Map::kSize || markOnly) return;
  f.report.fault(f.at(line.number) + ": " + row + " is " + std::to_string(text.size()) +
                 " characters long: the game reads the first " + std::to_string(Map::kSize) +
                 " and drops " + droppedText(text.substr(Map::kSize)));
}

// The rows from [first] on, which the file does not hold: loadMap reads them as empty lines.
void reportMissingRows(const MapFindings& f, int first) {
  if (first >= Map::kSize) return;
  const int last = Map::kSize - 1;
  const std::string rows =
      first == last ? "row " + std::to_string(first) + " is"
                    : "rows " + std::to_string(first) + " to " + std::to_string(last) + " are";
  f.report.fault(f.path + ": " + rows + " missing: the game " +
                 printsFromTo(f.load.negativeAt(0, first), f.load.negativeAt(0, last)) +
                 " and lays grass in " + (first == last ? "it" : "them"));
}

// The lines after the last row that hold anything: loadMap stops before them. [skip] is a line
// that the mark's own finding tells of.
void reportUnread(const MapFindings& f, const std::vector<MapLine>& lines, int skip) {
  std::vector<int> unread;
  for (const MapLine& line : lines)
    if (line.row == MapLine::kUnread && !withoutFinalReturn(line).empty() && line.number != skip)
      unread.push_back(line.number);
  if (unread.empty()) return;
  const std::string after = " after the " + std::to_string(Map::kSize) + "th row";
  if (unread.size() == 1)
    f.report.fault(f.at(unread[0]) + ": a line" + after + ": the game never reads it");
  else
    f.report.fault(f.at(unread[0]) + ": this line and " + std::to_string(unread.size() - 1) +
                   " more" + after + ": the game never reads them");
}

// The first line after the last row, or 0 when there is none.
int firstUnread(const std::vector<MapLine>& lines) {
  for (const MapLine& line : lines)
    if (line.row == MapLine::kUnread) return line.number;
  return 0;
}

// Line 1 of a file that starts with a byte order mark: what the mark does to the map.
void reportByteOrderMark(MapFindings& f, const std::vector<MapLine>& lines) {
  const MapLine& first = lines.front();  // row 0: no comment starts with the mark
  std::string effect;
  if (Map::isCommentLine(first.text.substr(kMarkBytes))) {
    f.markRow = true;
    const int pushedOut = firstUnread(lines);
    effect = "it takes the comment on this line for row 0 and moves every row after it one down" +
             (pushedOut ? ", so it never reads line " + std::to_string(pushedOut) : std::string());
  } else {
    f.markColumns = true;
    const int length = static_cast<int>(first.text.size());
    const int dropped = std::min(kMarkBytes, length - Map::kSize);
    effect = "it " + printsFromTo(f.load.negativeAt(0, 0), f.load.negativeAt(kMarkBytes - 1, 0)) +
             ", lays grass there and moves the rest of row 0 three columns right" +
             (dropped > 0 ? ", dropping its last " + std::to_string(dropped) +
                                (dropped == 1 ? " character" : " characters")
                          : std::string());
  }
  f.report.fault(f.at(1) + ": " + byteOrderMarkFinding("the game reads its bytes as tiles: " + effect));
}

// A tile set without a picture: the whole map is drawn black.
void reportNoTilePictures(const MapFindings& f) {
  f.report.fault(f.path + ": " + CGame::kTileSetDir +
                 " holds no picture: the game draws every tile black and prints two lines for " +
                 "each tile in every frame it is on screen, for grass " + missingPictureLines(0));
}

void reportLines(MapFindings& f, const std::vector<MapLine>& lines) {
  if (!lines.empty() && startsWithByteOrderMark(lines.front().text)) reportByteOrderMark(f, lines);
  const int pictures = resourceCounts().tiles;
  for (const MapLine& line : lines) {
    if (line.row < 0 || (f.markRow && line.number == 1)) continue;
    reportBadCharacters(f, line);
    if (pictures > 0) reportPicturelessTiles(f, line, pictures);
    reportRowLength(f, line);
  }
  if (pictures == 0) reportNoTilePictures(f);
  reportMissingRows(f, rowsIn(lines));
  reportUnread(f, lines, f.markRow ? firstUnread(lines) : 0);
}

// The map cannot be read, for [reason]: what the game does instead.
void reportUnreadable(LevelReport& report, const std::string& path, const std::string& reason) {
  if (reportSpecialFile(report, path, reason, "as it starts", "the map"))
    return;
  // A file that cannot be opened, or a directory: the game's load returns at once on both.
  const MapLoad load(path);
  if (load.result < 0) {
    report.fault(path + ": cannot be opened" + openFailure(reason) + ": the game prints " +
                 quoted(load.firstLine) + " and keeps the tiles it had");
    return;
  }
  report.fault(path + ": cannot be read: " + reason + ": the game reads no line from it, " +
               printsFromTo(load.negativeAt(0, 0), load.negativeAt(0, Map::kSize - 1)) +
               " and lays grass everywhere");
}

}  // namespace

void checkMap(LevelReport& report) {
  const std::string path = mapFilePath(kStoryMap);
  // Before any reader opens it: a FIFO would make it wait.
  const std::string reason = unreadableReason(path);
  if (!reason.empty()) {
    reportUnreadable(report, path, reason);
    return;
  }
  const MapLoad load(path);
  MapFindings findings{report, path, load};
  reportLines(findings, walkMap(path));
}

}  // namespace check
