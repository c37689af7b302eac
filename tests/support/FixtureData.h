// Test support: a small but complete data/ tree that the game object starts with cleanly, and
// the font fixture it uses.
#pragma once

#include <string>

namespace cryotest {

// Counts of the numbered sets writeMinimalData writes (each set numbered from 0, no gaps).
constexpr int kFixtureSprites = 45;
constexpr int kFixtureTiles = 45;
constexpr int kFixturePortraits = 4;
constexpr int kFixtureSounds = 12;

// The glyphs of the fixture font: every printable ASCII character, each kFixtureGlyphWidth x
// kFixtureGlyphHeight at offset 0, advancing kFixtureGlyphAdvance; the space is empty.
constexpr int kFixtureFirstGlyph = 32;
constexpr int kFixtureLastGlyph = 126;
constexpr int kFixtureGlyphWidth = 8;
constexpr int kFixtureGlyphHeight = 12;
constexpr int kFixtureGlyphAdvance = 9;
constexpr int kFixtureLineHeight = 14;

// Writes into the working directory: data/sprites, data/tiles and data/portraits (small white
// images), data/sounds (short silent samples), both fonts, data/physics.dat with the default
// settings and data/map0.dat (all ground). No music: the music set is optional.
void writeMinimalData();

// Writes a 256 x 256 white font page to [pngPath] and its definition to [fntPath]: an info
// line, a common line and one char line per glyph, nothing the loader warns about.
void writeFontFixture(const std::string& pngPath, const std::string& fntPath);

// The definition text writeFontFixture writes.
std::string fontFixtureDefinition();

}  // namespace cryotest
