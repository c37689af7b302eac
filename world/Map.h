// Map: the 80 x 80 tile ground of a level and the rules that movement, shots and sight ask it.
//
// A tile's type is at the same time the index of its picture in the tile sprite set; the
// walking and bullet rules are fixed per type. The map is plain data the game object allocates
// zeroed (no constructor), so every operation works on whatever the fields hold. Every point or
// tile outside the 3840 x 3840 pixel world blocks both walking and bullets. The map keeps no
// path or number: callers name the file "data/map%i.dat" themselves.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

struct Map {
  static constexpr int kSize = 80;        // tiles per side
  static constexpr int kTilePixels = 48;  // pixels per tile side
  static constexpr int kWorldPixels = kSize * kTilePixels;
  // Tile types a map file can hold: "A" (type 0) up to character 127 (type 62).
  static constexpr int kMaxFileType = 127 - 'A';
  // Frames of the animated tile types: such a tile shows its type's picture and the next two.
  static constexpr int kAnimationFrames = 3;

  int tiles[80][80];  // [row][column]
  float animTimer;    // seconds gathered toward the next frame of the animated tiles
  int animFrame;      // current frame of the animated tiles, 0..2

  // Whether column [x], row [y] is a tile of the map.
  static bool containsTile(int x, int y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }

  // Type at column [x], row [y]; 0 outside the map.
  int getTileAt(int x, int y) const;
  // Stores [type] at (x, y) when both lie within the map; ignored otherwise.
  void setTileAt(int x, int y, int type);

  // Whether the pixel point blocks walking.
  bool isSolid(float px, float py) const;
  // Whether the pixel point stops bullets and sight.
  bool isBulletSolid(float px, float py) const;
  // The bullet test of the tile's top-left pixel; true outside the map.
  bool isBulletSolidTile(int x, int y) const;
  // Whether the tile blocks walking; true outside the map.
  bool isSolidTile(int x, int y) const;
  static bool isSolidType(int type);
  static bool isAnimatedTile(int type);
  // The picture of the tile set that the tile layer draws for a tile of [type] while the
  // animation shows [frame]: type + frame for an animated type, the type itself otherwise; a
  // negative type draws as 0.
  static int tilePicture(int type, int frame);

  int getTileFrame() const;
  void updateTileAnimation(float dt);

  // Reads one line of a map file as loadMap does: at most [maxChars] of its characters into
  // [line], a carriage return right before the newline taken for part of the line end. False
  // at the end of the file when nothing was left to read.
  static bool readFileLine(std::FILE* file, std::string& line, std::size_t maxChars);
  // Whether loadMap takes [line] for a comment rather than a row: it begins with "##".
  static bool isCommentLine(const std::string& line);

  // Reads a map file; 0 on success, -1 when it cannot be opened (the map is then unchanged).
  int loadMap(const char* path);
  // Writes the map file through a temporary file in the same folder; 0 on success, -1 when
  // the file cannot be written or a tile type cannot be stored (the old file then stays).
  int saveMap(const char* path) const;
  // Sets every tile to 0; the animation state stays.
  void Init();
};
