// NolBitmapFont: text drawn from one 256 x 256 page image of glyphs and a text definition
// that places each glyph on the page.
//
// The definition is a subset of the BMFont text format: an ignored first line, a "common"
// line, then "char" lines up to the end of the file or a "kerning" line. A malformed common
// line, a short line other than "kerning" and a long line that is not a char line end the
// process with exit code 1: the game cannot show its text without them. A missing page or
// definition only leaves the font not ready, and every print then reports and draws nothing.
// A backslash in printed text starts a new line; there is no kerning. Drawing needs a current
// GL context with the 2-D projection of initGL and leaves the GL colour opaque white.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct BitmapFontChar {
  int x = 0;  // top-left of the glyph on the page, page pixels
  int y = 0;
  int width = 0;  // glyph size, on the page and on screen
  int height = 0;
  int xadvance = 0;  // cursor step after the glyph
  int id = 0;
  int page = 0;  // stored, not used: every glyph is drawn from page 0
  int xoffset = 0;  // offset of the glyph's box from the cursor
  int yoffset = 0;
};

// One character of a printed text where print places it; a backslash is none.
struct PlacedGlyph {
  std::size_t index;            // its place in the text
  int line;                     // its line of the print: 0, then one more at each backslash
  const BitmapFontChar* glyph;  // its record
  long long left;               // the top-left of its box on the screen
  long long top;
};

class NolBitmapFont {
 public:
  // A font with nothing loaded, never ready: readDefinition fills its glyphs, which then tell
  // where a print would place text without a page to draw it from. The game makes none.
  NolBitmapFont() = default;
  // Loads the page image [image] and the definition [definition].
  NolBitmapFont(const char* image, const char* definition);
  // Loads "<family>.tga" and "<family>.fnt".
  explicit NolBitmapFont(const char* family);
  ~NolBitmapFont();
  NolBitmapFont(const NolBitmapFont&) = delete;
  NolBitmapFont& operator=(const NolBitmapFont&) = delete;

  // Prints left-aligned, the first line's cursor starting at (x, y).
  void print(const std::string& text, int x, int y);
  void print(const std::string& text, int x, int y, float alpha);
  // Prints so that the text ends at x; earlier lines go one line height lower.
  void rightAlignPrint(const std::string& text, int x, int y);
  void rightAlignPrint(const std::string& text, int x, int y, float alpha);
  void setFontColour(unsigned char red, unsigned char green, unsigned char blue);
  int getLineHeight() const;

  // Draws one glyph quad: page pixels [texLeft, texRight] x [texTop, texBottom] to the box
  // (x, y, width, height), in the given colour and alpha.
  void drawChar(int texLeft, int texTop, int texRight, int texBottom, int x, int y, int width,
                int height, unsigned char red, unsigned char green, unsigned char blue,
                float alpha);

  // The two loading steps: 0 on success, -1 on failure. A definition that readDefinition finds
  // malformed ends the process with exit code 1.
  int loadBitmap(const char* path);
  int loadDefinition(const char* path);

  // What reading a definition came to: read, not found, or malformed (after its message), which
  // the game cannot go on from.
  enum class DefinitionRead { Read, Missing, Malformed };
  // Reads the definition [path] into the common values and the glyphs, with every message
  // loadDefinition prints, and stops at a malformed line where loadDefinition ends the process.
  DefinitionRead readDefinition(const char* path);

  // Places [text] as print (or, with [rightAligned], rightAlignPrint) lays it out from (x, y),
  // handing [place] each character in the order they are drawn. Nothing is drawn.
  void layOut(const std::string& text, int x, int y, bool rightAligned,
              const std::function<void(const PlacedGlyph&)>& place) const;

  static constexpr int kGlyphCount = 256;

  // The four common-line values start at 0, so a font without a definition has defined ones.
  int lineHeight = 0;
  int base = 0;
  int scaleW = 0;
  int scaleH = 0;
  bool ready = false;
  unsigned char red = 255;
  unsigned char green = 255;
  unsigned char blue = 255;
  std::vector<unsigned int*> pages;
  BitmapFontChar glyphs[kGlyphCount];

 private:
  // Runs both loading steps with their failure messages and sets [ready].
  void load(const char* image, const char* definition);
  void printFrom(const std::string& text, int x, int y, float alpha, bool rightAligned);
};
