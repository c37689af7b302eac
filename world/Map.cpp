// Map: the tile rules, the tile animation and the map file reader and writer.
#include "world/Map.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Seconds each frame of the animated tiles shows.
constexpr float kTileFrameSeconds = 0.15f;
// Characters of a row line that make tiles; the rest of a longer line is dropped.
constexpr std::size_t kRowChars = Map::kSize;

// Whether a pixel point lies inside the world. Written so that NaN counts as outside.
bool insideWorld(float px, float py) {
  return px >= 0.0f && px < Map::kWorldPixels && py >= 0.0f && py < Map::kWorldPixels;
}

// Types that stop bullets and sight although they block walking.
bool letsBulletsPass(int type) {
  switch (type) {
    case 22: case 30: case 31: case 32: case 33: case 42: case 44:
      return true;
    default:
      return false;
  }
}

void readRow(Map& map, int row, const std::string& line) {
  for (int col = 0; col < Map::kSize; ++col) {
    map.tiles[row][col] = 0;
    if (col > static_cast<int>(line.size())) continue;  // only the column where it ends reports
    int type = -1;
    if (col < static_cast<int>(line.size())) type = static_cast<signed char>(line[col]) - 'A';
    if (type < 0) {
      std::fprintf(stderr, "negative tile at %i,%i\n", col, row);
    } else {
      map.tiles[row][col] = type;
    }
  }
}

}  // namespace

bool Map::readFileLine(std::FILE* file, std::string& line, std::size_t maxChars) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  bool pendingCR = false;
  for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
    if (pendingCR && line.size() < maxChars) line.push_back('\r');
    pendingCR = (c == '\r');
    if (!pendingCR && line.size() < maxChars) line.push_back(static_cast<char>(c));
  }
  // A carriage return at the very end of the file, without a newline, is still a character.
  if (pendingCR && c == EOF && line.size() < maxChars) line.push_back('\r');
  return true;
}

bool Map::isCommentLine(const std::string& line) { return line.compare(0, 2, "##") == 0; }

int Map::getTileAt(int x, int y) const { return containsTile(x, y) ? tiles[y][x] : 0; }

void Map::setTileAt(int x, int y, int type) {
  if (containsTile(x, y)) tiles[y][x] = type;
}

bool Map::isSolidType(int type) {
  // Looked up unsigned, so a negative type counts as one above 44 and blocks nothing.
  switch (static_cast<unsigned>(type)) {
    case 1:
    case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21:
    case 22:
    case 28: case 29: case 30: case 31: case 32: case 33: case 34:
    case 38:
    case 42: case 43: case 44:
      return true;
    default:
      return false;
  }
}

bool Map::isAnimatedTile(int type) { return type == 22 || type == 35; }

int Map::tilePicture(int type, int frame) {
  if (type < 0) return 0;
  return isAnimatedTile(type) ? type + frame : type;
}

bool Map::isSolid(float px, float py) const {
  if (!insideWorld(px, py)) return true;
  // Truncation alone would fold points just left of or above the map into its first tile;
  // insideWorld has already turned those away.
  const int tx = static_cast<int>(px) / kTilePixels;
  const int ty = static_cast<int>(py) / kTilePixels;
  if (!containsTile(tx, ty)) return true;
  return isSolidType(tiles[ty][tx]);
}

bool Map::isBulletSolid(float px, float py) const {
  if (!insideWorld(px, py)) return true;
  const int type = tiles[static_cast<int>(py) / kTilePixels][static_cast<int>(px) / kTilePixels];
  return isSolidType(type) && !letsBulletsPass(type);
}

bool Map::isBulletSolidTile(int x, int y) const {
  if (!containsTile(x, y)) return true;
  return isBulletSolid(static_cast<float>(x * kTilePixels), static_cast<float>(y * kTilePixels));
}

bool Map::isSolidTile(int x, int y) const {
  if (!containsTile(x, y)) return true;
  return isSolidType(tiles[y][x]);
}

int Map::getTileFrame() const { return animFrame; }

void Map::updateTileAnimation(float dt) {
  const float t = animTimer + dt;
  if (t >= kTileFrameSeconds) {
    // The excess is dropped: a long frame advances the animation by one frame only.
    animTimer = 0.0f;
    animFrame = (animFrame + 1 >= kAnimationFrames) ? 0 : animFrame + 1;
  } else {
    animTimer = t;
  }
}

int Map::loadMap(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "map file %s is missing\n", path);
    return -1;
  }
  std::string line;
  for (int row = 0; row < kSize; ++row) {
    bool gotLine = readFileLine(file, line, kRowChars);
    while (gotLine && isCommentLine(line)) gotLine = readFileLine(file, line, kRowChars);
    if (!gotLine) line.clear();  // rows missing at the end of the file read as empty lines
    readRow(*this, row, line);
  }
  std::fclose(file);
  std::puts("map loaded....");
  animTimer = 0.0f;
  animFrame = 0;
  return 0;
}

int Map::saveMap(const char* path) const {
  // Check first, so that a map the file format cannot hold never replaces a good file.
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      if (tiles[row][col] < 0 || tiles[row][col] > kMaxFileType) {
        std::fprintf(stderr, "map file %s not written: tile type %i at %i,%i cannot be stored\n",
                     path, tiles[row][col], col, row);
        return -1;
      }
    }
  }
  // Written beside the old file and renamed over it, so a failed save leaves the old map whole.
  const std::string temp = std::string(path) + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  bool ok = file != nullptr;
  for (int row = 0; ok && row < kSize; ++row) {
    char text[kSize + 1];
    for (int col = 0; col < kSize; ++col) text[col] = static_cast<char>(tiles[row][col] + 'A');
    text[kSize] = '\n';
    ok = std::fwrite(text, 1, sizeof text, file) == sizeof text;
  }
  if (file != nullptr && std::fclose(file) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path) != 0) ok = false;
  if (!ok) {
    std::fprintf(stderr, "map file %s cannot be written: %s\n", path, std::strerror(errno));
    if (file != nullptr) std::remove(temp.c_str());
    return -1;
  }
  std::puts("Written. closing");
  return 0;
}

void Map::Init() {
  for (auto& row : tiles) {
    for (int& tile : row) tile = 0;
  }
}
