// Test support: a temporary working directory, and writers for the small fixture files a test
// puts into it (text, images, WAV samples).
#pragma once

#include <string>

namespace cryotest {

// Creates a fresh directory, makes it the working directory, and on destruction goes back to
// the old one and removes the directory with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return dir; }

 private:
  std::string dir;
  std::string oldCwd;
};

// Writes [content] to [path] (relative to the working directory), creating parent folders.
void writeFile(const std::string& path, const std::string& content);
// Reads a whole file; "" when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
void makeDirs(const std::string& path);

// Writes a w x h image of one RGBA colour. The file is a BMP whatever its name says; the image
// loader goes by the content, so "data/sprites/0.png" loads as a picture.
void writeImage(const std::string& path, int w, int h, unsigned rgba = 0xffffffffu);
// Writes an image of four quadrants: top-left, top-right, bottom-left, bottom-right colours
// (0xRRGGBBAA each).
void writeQuadrantImage(const std::string& path, int size, unsigned tl, unsigned tr, unsigned bl,
                        unsigned br);
// Writes a short 16-bit mono PCM WAV of silence.
void writeWav(const std::string& path, int frames = 256);

// The repository's root (where data/ of the real game lies).
std::string sourceDir();

}  // namespace cryotest
