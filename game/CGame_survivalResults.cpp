// CGame::survivalResults: the modal screen that ends a survival game with the time survived,
// the kills and the rank they earn; and survivalRanking, the rank table.
#include <cstdio>
#include <string>

#include "engine/CGame.h"
#include "engine/Platform.h"
#include "resources/NolBitmapFont.h"

namespace {

// Rank by kills: the first row whose bound the count does not exceed.
struct Rank {
  int maxKills;
  const char* name;
};
constexpr Rank RANKS[] = {
    {4, "LOSER"},
    {9, "FANATIC"},
    {14, "TRAINED KILLER"},
    {19, "EXPERT"},
    {24, "NATURAL BORN KILLER"},
    {29, "NINJA"},
};
static_assert(sizeof RANKS / sizeof RANKS[0] == 6, "six ranks below the top one");
constexpr const char* kTopRank = "GOD";

constexpr int kLeft = 50;
constexpr int kTop = 50;
constexpr int kRankX = 125;  // the rank in the big font, on the line of "Your ranking is "
constexpr int kSummaryChars = 128;

// Whether [e] ends the screen: a key press or a window-close request.
bool endsScreen(const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_QUIT; }

}  // namespace

std::string survivalRanking(int kills) {
  for (const Rank& rank : RANKS)
    if (kills <= rank.maxKills) return rank.name;
  return kTopRank;
}

void CGame::survivalResults() {
  font->setFontColour(255, 255, 255);
  char summary[kSummaryChars];
  std::snprintf(summary, sizeof summary, "You survived for %im%is, with %i total kills",
                survivalMinutes, survivalSeconds, survivalKills);
  const std::string rank = survivalRanking(survivalKills);

  for (;;) {
    clearScreen();
    const int lhBig = font->getLineHeight();
    const int lhSmall = smallFont->getLineHeight();
    font->print("Survival mode ended!", kLeft, kTop);
    smallFont->print(summary, kLeft, kTop + lhBig);
    smallFont->print("Your ranking is ", kLeft, kTop + lhBig + lhSmall);
    font->print(rank, kRankX, kTop + lhBig + lhSmall);
    smallFont->print("Hit any key to return to the main menu...", 0, screenHeight - lhSmall);

    while (platform::pollEvent(&event))
      if (endsScreen(event)) return;
    platform::swapBuffers();
    platform::delay(1);
  }
}
