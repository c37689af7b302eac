// Test support: the minimal data/ tree and the font fixture.
#include "tests/support/FixtureData.h"

#include <string>

#include "tests/support/TempDir.h"

namespace cryotest {
namespace {

constexpr int kImageSide = 8;
constexpr int kPageSide = 256;
constexpr int kGlyphCell = 16;  // glyphs lie on the page in a grid of 16 x 16 cells
constexpr int kMapSide = 80;

// Writes count square images named 0.png up to count - 1.png into dir, with no gaps, which is the
// numbering the fixture counts rely on.
void writeImageSet(const std::string& dir, int count) {
  for (int n = 0; n < count; n++)
    writeImage(dir + "/" + std::to_string(n) + ".png", kImageSide, kImageSide);
}

}  // namespace

std::string fontFixtureDefinition() {
  std::string def = "info face=fixture size=12\n";
  // The scaleW and scaleH figures match the kPageSide page that writeFontFixture writes, and every
  // glyph rectangle below stays inside it.
  def += "common lineHeight=" + std::to_string(kFixtureLineHeight) +
         " base=11 scaleW=256 scaleH=256 pages=1";
  for (int c = kFixtureFirstGlyph; c <= kFixtureLastGlyph; c++) {
    // Glyphs are laid out in code order, 16 to a row. For example, 'A' (65) is cell 33, at x = 1 *
    // 16 = 16 and y = 2 * 16 = 32. The last glyph, 126, is cell 94, at x = 224 and y = 80.
    int cell = c - kFixtureFirstGlyph;
    // The space keeps its advance but has no rectangle.
    bool space = c == ' ';
    def += "\nchar id=" + std::to_string(c) +
           " x=" + std::to_string((cell % kGlyphCell) * kGlyphCell) +
           " y=" + std::to_string((cell / kGlyphCell) * kGlyphCell) +
           " width=" + std::to_string(space ? 0 : kFixtureGlyphWidth) +
           " height=" + std::to_string(space ? 0 : kFixtureGlyphHeight) +
           " xoffset=0 yoffset=0 xadvance=" + std::to_string(kFixtureGlyphAdvance) + " page=0";
  }
  // No line break after the last line: the empty remainder would be warned about.
  return def;
}

void writeFontFixture(const std::string& pngPath, const std::string& fntPath) {
  writeImage(pngPath, kPageSide, kPageSide);
  writeFile(fntPath, fontFixtureDefinition());
}

void writeMinimalData() {
  // All paths are relative, so the tree lands under whatever the working directory is when this
  // runs.
  writeImageSet("data/sprites", kFixtureSprites);
  writeImageSet("data/tiles", kFixtureTiles);
  writeImageSet("data/portraits", kFixturePortraits);
  for (int n = 0; n < kFixtureSounds; n++)
    writeWav("data/sounds/" + std::to_string(n) + ".wav");
  writeFontFixture("data/font.png", "data/font.fnt");
  writeFontFixture("data/smallfont.png", "data/smallfont.fnt");
  writeFile("data/physics.dat",
            "PLAYER_SPEED=2750\nSLOWMO_MULTIPLIER=18\nFRICTION_MULTIPLIER=10\n"
            "BULLET_SPEED_MULTIPLIER=10\n");
  std::string map;
  // The map is 80 lines of 80 'A's, each line ended by its newline.
  for (int row = 0; row < kMapSide; row++) map += std::string(kMapSide, 'A') + "\n";
  writeFile("data/map0.dat", map);
}

}  // namespace cryotest
