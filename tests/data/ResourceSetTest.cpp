// The numbered resource sets of data/: no gaps, every fixed index present at the size the
// game's drawing expects, images with real alpha, samples in the mixer's format at short and
// even levels, and music tracks with and without an ID3v1 tag.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "tests/data/DataTree.h"

namespace {

using cryodata::dataPath;
using cryodata::numberedFiles;
using cryodata::readBytes;

// Names a folder of data/ with the extension of its files. atLeast is the number of files the set
// must reach.
struct SetCase {
  const char* dir;
  const char* ext;
  int atLeast;  // highest fixed index + 1
};

// A set ends at its first missing number, so the files must run 0, 1, 2, ... without a gap.
const SetCase SETS[] = {
    {"sprites", ".png", 45}, {"portraits", ".png", 4}, {"tiles", ".png", 45},
    {"sounds", ".wav", 12},  {"music", ".ogg", 2},     {"actors", ".def", 20},
};

TEST(DataSets, EveryNumberedSetRunsFromZeroWithoutAGap) {
  for (const SetCase& set : SETS) {
    std::vector<int> numbers = numberedFiles(dataPath(set.dir), set.ext);
    ASSERT_GE(static_cast<int>(numbers.size()), set.atLeast) << set.dir;
    // The numbers come sorted and cannot repeat, so position i must hold i. For {0, 1, 3}, the
    // check fails at i = 2, where it finds 3.
    for (size_t i = 0; i < numbers.size(); i++)
      ASSERT_EQ(numbers[i], static_cast<int>(i)) << set.dir << ": number " << i << " is missing";
  }
}

// The highest allowed type, 61, is stored as character 126, the last printable ASCII one.
TEST(DataSets, TileTypesStayWithinWhatAMapCharacterHolds) {
  // A saved map stores type + 65 in one printable character: types 0 to 61.
  EXPECT_LE(numberedFiles(dataPath("tiles"), ".png").size(), 62u);
}

// Counts maps from map0 upward until a read comes back empty, meaning missing or empty. It then
// probes the nine numbers after the gap. With map0, map1 and map3 present, count is 2 and map3 is
// reported.
TEST(DataSets, MapsAreNumberedFromZeroWithoutAGap) {
  int count = 0;
  while (!readBytes(dataPath("map" + std::to_string(count) + ".dat")).empty()) count++;
  EXPECT_GE(count, 2);
  for (int n = count + 1; n < count + 10; n++)
    EXPECT_TRUE(readBytes(dataPath("map" + std::to_string(n) + ".dat")).empty())
        << "map " << n << " lies after the gap at map " << count << " and is never reached";
}

// --- Images ---

struct SizeCase {
  int first, last;  // sprite indices, both included
  int w, h;
  bool seeThrough;  // the corner pixel must be fully transparent
  const char* what;
};

// The rows cover sprites 0 to 44 in order with no overlap, which matches the 45 that SETS
// requires. Sprites from 45 onward are checked by
// ExtraCivilianLooksComeInWholeWalkCyclesOfFigures.
const SizeCase SPRITE_SIZES[] = {
    {0, 3, 64, 64, true, "player frames"},
    {4, 5, 64, 64, true, "spare icons"},
    {6, 6, 256, 256, true, "menu title"},
    {7, 8, 32, 32, true, "health pips"},
    {9, 9, 64, 64, true, "bullet"},
    {10, 12, 32, 32, true, "blood drops"},
    {13, 17, 64, 64, true, "crosshair, three guns, civilian corpse"},
    {18, 18, 256, 128, false, "talk panel"},
    {19, 20, 128, 128, true, "menu art"},
    {21, 22, 64, 64, true, "speech icon, micro assault rifle"},
    {23, 23, 1024, 512, false, "credits background"},
    {24, 25, 32, 32, true, "bullet hole, casing"},
    {26, 36, 64, 64, true, "pill, nail, nailgun, police, health pack, pistol, skull"},
    {37, 39, 128, 128, true, "cryobin"},
    {40, 42, 64, 64, true, "frost cloud, info icons"},
    {43, 43, 1024, 512, false, "help screen"},
    {44, 44, 64, 64, true, "cryobin arrow"},
};

// Owns the surface returned by IMG_Load and frees it on destruction. Copying is deleted so no two
// Images free the same surface. s is null when loading fails, so callers check it before reading
// pixels.
struct Image {
  SDL_Surface* s;
  explicit Image(const std::string& path) : s(IMG_Load(path.c_str())) {}
  ~Image() {
    if (s) SDL_FreeSurface(s);
  }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  // Alpha of pixel (x, y) of a 32-bit image.
  int alpha(int x, int y) const {
    SDL_LockSurface(s);
    // The row starts at y * pitch, because pitch can exceed w * 4 when rows are padded. The pixel
    // then lies x * 4 bytes in, which relies on the 4-byte-per-pixel format that expectImage
    // asserts.
    Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    // Decoding through the surface's own format makes the result independent of channel order.
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return a;
  }
};

// A failed ASSERT here returns only from this helper, so the calling loop goes on to the next
// image.
void expectImage(const std::string& path, int w, int h, bool seeThrough) {
  Image img(path);
  ASSERT_NE(img.s, nullptr) << path << ": " << IMG_GetError();
  EXPECT_EQ(img.s->w, w) << path;
  EXPECT_EQ(img.s->h, h) << path;
  ASSERT_EQ(img.s->format->BytesPerPixel, 4) << path << " has no alpha channel";
  ASSERT_NE(img.s->format->Amask, 0u) << path << " has no alpha channel";
  if (seeThrough) {
    EXPECT_EQ(img.alpha(0, 0), 0) << path << " is not see-through at its corner";
    // Two pixels are summed because an even-sized image has no single centre pixel. For 64 x 64,
    // the check reads (32, 32) and (31, 31).
    EXPECT_GT(img.alpha(w / 2, h / 2) + img.alpha(w / 2 - 1, h / 2 - 1), 0)
        << path << " is empty at its centre";
  } else {
    EXPECT_GT(img.alpha(w / 2, h / 2), 0) << path;
  }
}

TEST(DataImages, FixedSpritesHaveTheirSizeAndRealAlpha) {
  for (const SizeCase& c : SPRITE_SIZES)
    for (int i = c.first; i <= c.last; i++)
      expectImage(dataPath("sprites/" + std::to_string(i) + ".png"), c.w, c.h, c.seeThrough);
}

// Sprites after 44 must come in groups of three. For example, 54 files give 9 extra sprites, which
// is 3 looks, while 55 files fail.
TEST(DataImages, ExtraCivilianLooksComeInWholeWalkCyclesOfFigures) {
  int count = static_cast<int>(numberedFiles(dataPath("sprites"), ".png").size());
  ASSERT_GT(count, 45) << "no civilian looks of their own";
  EXPECT_EQ((count - 45) % 3, 0) << "a civilian walk cycle is cut short";
  for (int i = 45; i < count; i++)
    expectImage(dataPath("sprites/" + std::to_string(i) + ".png"), 64, 64, true);
}

TEST(DataImages, TilesAndPortraitsAreOpaqueSquares) {
  for (const char* set : {"tiles", "portraits"}) {
    for (int n : numberedFiles(dataPath(set), ".png")) {
      std::string path = dataPath(std::string(set) + "/" + std::to_string(n) + ".png");
      // expectImage with seeThrough false asks only for some alpha at the centre, so the checks
      // below require it to be fully opaque.
      expectImage(path, 64, 64, false);
      Image img(path);
      ASSERT_NE(img.s, nullptr);
      // Portraits have rounded corners; their middle and every tile pixel are opaque.
      EXPECT_EQ(img.alpha(32, 32), 255) << path;
      if (std::string(set) == "tiles") {
        EXPECT_EQ(img.alpha(0, 0), 255) << path;
      }
    }
  }
}

TEST(DataImages, FontPagesAre256SquareWithTransparentBackground) {
  for (const char* page : {"font.png", "smallfont.png"}) {
    Image img(dataPath(page));
    ASSERT_NE(img.s, nullptr) << page;
    EXPECT_EQ(img.s->w, 256) << page;
    EXPECT_EQ(img.s->h, 256) << page;
    ASSERT_NE(img.s->format->Amask, 0u) << page;
    // The bottom-right pixel of each font page must be fully transparent.
    EXPECT_EQ(img.alpha(255, 255), 0) << page;
  }
}

// --- Sounds ---

struct Wav {
  // A format of 0 means no "fmt " chunk was found, and parse then fails.
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::string frames;
  // Walks the RIFF chunks after the 12-byte header. Each chunk has a 4-byte id and a 4-byte
  // length, and the walk stops once fewer than 8 bytes remain.
  bool parse(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
      return false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
      std::string id = b.substr(pos, 4);
      uint32_t len;
      std::memcpy(&len, b.data() + pos + 4, 4);
      // A chunk that claims more bytes than the file holds fails the whole parse.
      if (pos + 8 + len > b.size()) return false;
      if (id == "fmt " && len >= 16) {
        uint16_t f, ch, bits16;
        uint32_t r;
        std::memcpy(&f, b.data() + pos + 8, 2);
        std::memcpy(&ch, b.data() + pos + 10, 2);
        std::memcpy(&r, b.data() + pos + 12, 4);
        // Fields are read by offset into the chunk body: format at 0, channels at 2, rate at 4,
        // and bits per sample at 14, after the byte rate and block align.
        std::memcpy(&bits16, b.data() + pos + 22, 2);
        format = f, channels = ch, rate = static_cast<int>(r), bits = bits16;
      } else if (id == "data") {
        frames = b.substr(pos + 8, len);
      }
      // An odd-length chunk is followed by one pad byte. A chunk of length 25 therefore advances
      // pos by 8 + 25 + 1 = 34.
      pos += 8 + len + (len & 1);
    }
    // A later "fmt " or "data" chunk overwrites the values of an earlier one.
    return format != 0 && !frames.empty();
  }
  // Assumes 2 bytes per sample. For example, 4410 bytes of mono at 22050 Hz give 4410 / 2 / 1 /
  // 22050 = 0.1 seconds.
  double seconds() const { return frames.size() / 2.0 / channels / rate; }
  // Returns the largest absolute sample divided by 32768, so -32768 gives 1.0. A trailing odd byte
  // is ignored.
  double peak() const {
    int top = 0;
    for (size_t i = 0; i + 1 < frames.size(); i += 2) {
      int16_t v;
      std::memcpy(&v, frames.data() + i, 2);
      top = std::max(top, std::abs(static_cast<int>(v)));
    }
    return top / 32768.0;
  }
};

// maxSeconds is the longest the sample may play, and what names it in failure messages.
struct SoundCase {
  int sample;
  double maxSeconds;
  const char* what;
};

// Fire samples restart with every shot on one channel and the dry click plays every frame the
// trigger is held on an empty gun, so they must be short.
const SoundCase SOUNDS[] = {
    {0, 0.3, "submachine gun"}, {1, 0.5, "revolver"}, {2, 0.4, "shotgun"},
    {3, 0.3, "micro assault rifle"}, {4, 0.05, "dry click"}, {5, 0.3, "hit"},
    {6, 0.5, "reload"}, {7, 0.3, "pistol"}, {8, 1.0, "death"}, {9, 0.3, "nailgun"},
    {10, 1.0, "health"}, {11, 1.2, "cryobin"},
};

// Each sample must peak between 0.35 and 0.95 of full scale, so no sample is far quieter than the
// others or reaches clipping.
TEST(DataSounds, EverySampleIsShortPcmAtTheMixerRateAndAnEvenLevel) {
  for (const SoundCase& c : SOUNDS) {
    Wav w;
    ASSERT_TRUE(w.parse(readBytes(dataPath("sounds/" + std::to_string(c.sample) + ".wav"))))
        << c.what;
    EXPECT_EQ(w.format, 1) << c.what << " is not PCM";
    EXPECT_EQ(w.rate, 22050) << c.what;
    EXPECT_EQ(w.bits, 16) << c.what;
    EXPECT_TRUE(w.channels == 1 || w.channels == 2) << c.what;
    EXPECT_LE(w.seconds(), c.maxSeconds) << c.what;
    EXPECT_GE(w.peak(), 0.35) << c.what << " is too quiet beside the others";
    EXPECT_LE(w.peak(), 0.95) << c.what << " clips";
  }
}

// An ID3v1 tag occupies the last 128 bytes of a file and starts with "TAG". The size asserts keep
// size() - 128 in range.
TEST(DataMusic, TrackZeroCarriesAnId3v1TagAndTrackOneNone) {
  std::string zero = readBytes(dataPath("music/0.ogg"));
  std::string one = readBytes(dataPath("music/1.ogg"));
  ASSERT_GT(zero.size(), 128u);
  ASSERT_GT(one.size(), 128u);
  EXPECT_EQ(zero.compare(0, 4, "OggS"), 0);
  EXPECT_EQ(one.compare(0, 4, "OggS"), 0);
  EXPECT_EQ(zero.compare(zero.size() - 128, 3, "TAG"), 0);
  EXPECT_NE(one.compare(one.size() - 128, 3, "TAG"), 0);
}

}  // namespace
