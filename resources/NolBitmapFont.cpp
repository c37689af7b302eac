// NolBitmapFont: loads a font page and its glyph definition, and prints text with it.
#include "resources/NolBitmapFont.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/NolFile.h"
#include "engine/Platform.h"
#include "resources/TextureUpload.h"

namespace {

const char* const kModule = "NolBitmapFont";
// The longest definition line looked at (a buffer of 200 with the terminator).
constexpr std::size_t kLineChars = 199;
constexpr std::size_t kFamilyPathChars = 100;
// Texture coordinates take every page to be this many pixels a side.
constexpr float kPageSide = 256.0f;
// Tokens a common line needs: the word and five values.
constexpr std::size_t kCommonTokens = 6;
// Tokens a char line needs before any is dropped: the word and eight values.
constexpr std::size_t kCharTokens = 9;
constexpr int kCharValues = 9;
// Where the print layout stops counting: far beyond any int, so a position held here is off
// every screen, and a step of an int from it cannot overflow.
constexpr long long kFarOff = 1LL << 62;

bool fitsInt(long long v) { return v >= INT_MIN && v <= INT_MAX; }

// [from] moved by [by], held within kFarOff either way.
long long farStep(long long from, long long by) {
  const long long to = from + by;
  return to > kFarOff ? kFarOff : to < -kFarOff ? -kFarOff : to;
}

// Splits [line] at blanks (the space character only; a run counts as one).
std::vector<std::string> splitTokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t begin = line.find_first_not_of(' ', start);
    if (begin == std::string::npos) break;
    std::size_t end = line.find(' ', begin);
    if (end == std::string::npos) end = line.size();
    tokens.push_back(line.substr(begin, end - begin));
    start = end;
  }
  return tokens;
}

const char* firstToken(const std::vector<std::string>& tokens) {
  return tokens.empty() ? "" : tokens[0].c_str();
}

// A token's value is the number after its first "="; the key before it plays no part. A token
// without "=" is read as a number as a whole. An empty token is -1.
int tokenValue(const std::string& token) {
  std::string text;
  for (char c : token)
    if (c != '\r' && c != '\n' && c != ' ') text.push_back(c);
  if (text.empty()) return -1;
  std::size_t equals = text.find('=');
  return readDecimal(equals == std::string::npos ? text.c_str() : text.c_str() + equals + 1);
}

void tooManyTokens() { std::fprintf(stderr, "FAIL) Too many tokens in this line.\n"); }

}  // namespace

NolBitmapFont::NolBitmapFont(const char* image, const char* definition) {
  std::printf("INFO) Initializing bitmap font load (tga:%s fnt:%s)\n", image, definition);
  Uint32 started = platform::getTicks();
  load(image, definition);
  if (ready)
    std::printf("PASS) Startup sequence completed in %i ms using %s, %s\n",
                static_cast<int>(platform::getTicks() - started), image, definition);
}

NolBitmapFont::NolBitmapFont(const char* family) {
  std::printf("INFO) Initializing bitmap font load (family: %s)\n", family);
  Uint32 started = platform::getTicks();
  char image[kFamilyPathChars];
  char definition[kFamilyPathChars];
  std::snprintf(image, sizeof image, "%s.tga", family);
  std::snprintf(definition, sizeof definition, "%s.fnt", family);
  load(image, definition);
  if (ready)
    std::printf("PASS) Bitmap font load completed in %i ms\n",
                static_cast<int>(platform::getTicks() - started));
}

NolBitmapFont::~NolBitmapFont() {
  std::puts("INFO) Emptying bitmap font");
  Uint32 started = platform::getTicks();
  for (unsigned int* cell : pages) delete cell;
  pages.clear();
  std::printf("PASS) Bitmap font emptied in %i ms\n",
              static_cast<int>(platform::getTicks() - started));
}

void NolBitmapFont::load(const char* image, const char* definition) {
  bool pageLoaded = loadBitmap(image) == 0;
  if (!pageLoaded)
    std::fprintf(stderr, "FAIL) Bitmap font bitmap file %s not found or unusable\n", image);
  bool definitionLoaded = loadDefinition(definition) == 0;
  if (!definitionLoaded)
    std::fprintf(stderr, "FAIL) Bitmap font definition file %s not found or unusable\n",
                 definition);
  // A font without its page cannot draw even with a definition, so both must have loaded.
  ready = pageLoaded && definitionLoaded;
}

int NolBitmapFont::loadBitmap(const char* path) {
  SDL_Surface* image = IMG_Load(path);
  if (!image) {
    std::fprintf(stderr, "FAIL) Image file %s not found\n", path);
    return -1;
  }
  // Black is the page's background: with it as the colour key the blit leaves it transparent.
  SDL_SetColorKey(image, SDL_SRCCOLORKEY, SDL_MapRGB(image->format, 0, 0, 0));
  unsigned int* cell = imageToTexture(image);
  SDL_FreeSurface(image);
  if (!cell) {
    // Out of memory: the font stays not ready and the game goes on without its text.
    std::fprintf(stderr, "FAIL) New surface couldn't be created for %s. Likely cause: out of RAM\n",
                 path);
    return -1;
  }
  pages.push_back(cell);
  return 0;
}

int NolBitmapFont::loadDefinition(const char* path) {
  const DefinitionRead read = readDefinition(path);
  if (read == DefinitionRead::Malformed) std::exit(1);
  return read == DefinitionRead::Read ? 0 : -1;
}

NolBitmapFont::DefinitionRead NolBitmapFont::readDefinition(const char* path) {
  std::ifstream in(path);
  if (!in.is_open()) {
    std::fprintf(stderr, "[%s] wasn't found\n", path);
    return DefinitionRead::Missing;
  }
  std::string line;
  readTextLine(in, line, kLineChars);  // the info line, not used

  readTextLine(in, line, kLineChars);
  std::vector<std::string> tokens = splitTokens(line);
  if (tokens.size() < kCommonTokens) {
    std::fprintf(stderr,
                 "FAIL) Line \"%s\" does not contain enough tokens to be a commons definition\n",
                 firstToken(tokens));
    return DefinitionRead::Malformed;
  }
  if (tokens[0] != "common") {
    std::fprintf(stderr,
                 "FAIL) Line \"%s\" does not contain magic word 'common' at start. Not commons "
                 "definition.\n",
                 firstToken(tokens));
    return DefinitionRead::Malformed;
  }
  int* commonFields[] = {&lineHeight, &base, &scaleW, &scaleH};
  const char* commonNames[] = {"lineHeight", "base", "scaleW", "scaleH"};
  for (std::size_t i = 1; i < tokens.size(); i++) {
    if (i <= 4) {
      std::printf("setting %s\n", commonNames[i - 1]);
      *commonFields[i - 1] = tokenValue(tokens[i]);
    } else if (i == 5) {
      std::puts("ignoring pages for now");
    } else {
      tooManyTokens();
    }
  }

  // Read as the lines come, so the empty remainder after a final line break is one more
  // (blank) line.
  while (in.good()) {
    readTextLine(in, line, kLineChars);
    if (line.empty()) {
      std::fprintf(stderr, "WARN) Blank line encountered\n");
      continue;
    }
    tokens = splitTokens(line);
    if (tokens.size() < kCharTokens) {
      std::fprintf(stderr,
                   "FAIL) Line \"%s\" does not contain enough tokens to be a character ID\n",
                   firstToken(tokens));
      // Kerning pairs follow the glyphs and are not used: the first one ends the definition.
      if (tokens.size() > 0 && tokens[0] == "kerning") return DefinitionRead::Read;
      return DefinitionRead::Malformed;
    }
    if (tokens[0] != "char") {
      std::fprintf(stderr,
                   "FAIL %s:%i) Line \"%s\" does not contain magic word 'char' at start. Not "
                   "character id.\n",
                   kModule, 191, firstToken(tokens));
      return DefinitionRead::Malformed;
    }
    int values[kCharValues] = {0};
    int count = 0;
    for (std::size_t i = 1; i < tokens.size(); i++) {
      if (tokens[i].size() <= 1) continue;
      if (count < kCharValues)
        values[count++] = tokenValue(tokens[i]);
      else
        tooManyTokens();
    }
    BitmapFontChar glyph;
    glyph.id = values[0];
    glyph.x = values[1];
    glyph.y = values[2];
    glyph.width = values[3];
    glyph.height = values[4];
    glyph.xoffset = values[5];
    glyph.yoffset = values[6];
    glyph.xadvance = values[7];
    glyph.page = values[8];
    // Only codes a character can have are stored; id 0 and anything past the table are dropped.
    if (glyph.id > 0 && glyph.id < kGlyphCount) glyphs[glyph.id] = glyph;
  }
  return DefinitionRead::Read;
}

void NolBitmapFont::drawChar(int texLeft, int texTop, int texRight, int texBottom, int x, int y,
                             int width, int height, unsigned char r, unsigned char g,
                             unsigned char b, float alpha) {
  if (pages.empty() || !pages[0]) {
    std::fprintf(stderr, "Page #0 is gone!\n");
    std::exit(1);
  }
  glPushMatrix();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, *pages[0]);
  glBegin(GL_QUADS);
  glColor4f(r / 255.0f, g / 255.0f, b / 255.0f, alpha);
  glTexCoord2f(texLeft / kPageSide, texTop / kPageSide);
  glVertex2i(x, y);
  glTexCoord2f(texRight / kPageSide, texTop / kPageSide);
  glVertex2i(x + width, y);
  glTexCoord2f(texRight / kPageSide, texBottom / kPageSide);
  glVertex2i(x + width, y + height);
  glTexCoord2f(texLeft / kPageSide, texBottom / kPageSide);
  glVertex2i(x, y + height);
  glEnd();
  glColor3f(1, 1, 1);
  glPopMatrix();
}

void NolBitmapFont::print(const std::string& text, int x, int y) { print(text, x, y, 1.0f); }

void NolBitmapFont::print(const std::string& text, int x, int y, float alpha) {
  printFrom(text, x, y, alpha, false);
}

void NolBitmapFont::rightAlignPrint(const std::string& text, int x, int y) {
  rightAlignPrint(text, x, y, 1.0f);
}

void NolBitmapFont::rightAlignPrint(const std::string& text, int x, int y, float alpha) {
  printFrom(text, x, y, alpha, true);
}

void NolBitmapFont::printFrom(const std::string& text, int x, int y, float alpha,
                              bool rightAligned) {
  if (!ready) {
    std::fprintf(stderr, "FAIL) This font isn't ready to print to. Didn't complete construction\n");
    return;
  }
  if (platform::Observer* observer = platform::observer())
    observer->textPrinted(this, text.c_str(), x, y, alpha);
  layOut(text, x, y, rightAligned, [&](const PlacedGlyph& placed) {
    const BitmapFontChar& g = *placed.glyph;
    const long long left = placed.left;
    const long long top = placed.top;
    // A glyph whose box leaves the int range lies far off any screen: it is not drawn.
    if (fitsInt(left) && fitsInt(left + g.width) && fitsInt(top) && fitsInt(top + g.height) &&
        fitsInt(static_cast<long long>(g.x) + g.width) &&
        fitsInt(static_cast<long long>(g.y) + g.height))
      drawChar(g.x, g.y, g.x + g.width, g.y + g.height, static_cast<int>(left),
               static_cast<int>(top), g.width, g.height, red, green, blue, alpha);
  });
}

void NolBitmapFont::layOut(const std::string& text, int x, int y, bool rightAligned,
                           const std::function<void(const PlacedGlyph&)>& place) const {
  // The layout is worked out wide: text placed near the ends of the int range must not wrap
  // round onto the screen.
  long long cursor = x;
  long long lineTop = y;
  int line = 0;
  // Right-aligned text is laid out from its last character back, so its last line sits at y.
  for (std::size_t k = 0; k < text.size(); k++) {
    const std::size_t index = rightAligned ? text.size() - 1 - k : k;
    const char c = text[index];
    if (c == '\\') {
      lineTop = farStep(lineTop, lineHeight);
      cursor = x;
      line++;
      continue;
    }
    const BitmapFontChar& g = glyphs[static_cast<unsigned char>(c)];
    place({index, line, &g, cursor + g.xoffset - (rightAligned ? g.width : 0),
           lineTop + g.yoffset});
    cursor = farStep(cursor, rightAligned ? -static_cast<long long>(g.xadvance) : g.xadvance);
  }
}

void NolBitmapFont::setFontColour(unsigned char r, unsigned char g, unsigned char b) {
  red = r;
  green = g;
  blue = b;
}

int NolBitmapFont::getLineHeight() const { return lineHeight; }
