// Test support of the game tests: a recording observer that also keeps the font colour each
// text is printed in, with look-ups by exact text and by sprite index.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "resources/NolBitmapFont.h"
#include "tests/support/ScriptedPlatform.h"

namespace cryotest {

class TextColourObserver : public RecordingObserver {
 public:
  struct Colour {
    int r, g, b;
  };
  std::vector<Colour> textColours;  // one per entry of texts

  void textPrinted(const NolBitmapFont* font, const char* text, int x, int y,
                   float alpha) override {
    RecordingObserver::textPrinted(font, text, x, y, alpha);
    textColours.push_back({font->red, font->green, font->blue});
  }
  // The first print whose text is exactly [text].
  std::optional<size_t> find(const std::string& text, size_t from = 0) const {
    for (size_t i = from; i < texts.size(); i++)
      if (texts[i].text == text) return i;
    return std::nullopt;
  }
  // The draws of sprite [index] of [set], in order.
  std::vector<SpriteDraw> drawsOfIndex(const SpriteManager* set, int index) const {
    std::vector<SpriteDraw> out;
    for (const SpriteDraw& d : drawsOf(set))
      if (d.index == index) out.push_back(d);
    return out;
  }
};

}  // namespace cryotest
