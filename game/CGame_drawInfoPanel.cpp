// CGame::drawInfoPanel: the story game's three counters in the bottom-left corner, shown
// while the key I is held.
#include <cstdio>
#include <list>

#include "engine/CGame.h"
#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"

namespace {

enum InfoRow { ROW_STORED, ROW_CORPSES_LEFT, ROW_PEOPLE_LEFT, ROW_COUNT };

// One row: its icon of the main set and how many line heights above the corner block it sits
// (the row's y is H - lines * lh - 64, for the icon and the number alike).
struct InfoRowLayout {
  int icon;
  int lines;
};
constexpr InfoRowLayout INFO_ROWS[] = {
    /* ROW_STORED       */ {42, 1},
    /* ROW_CORPSES_LEFT */ {36, 2},
    /* ROW_PEOPLE_LEFT  */ {41, 3},
};
static_assert(sizeof INFO_ROWS / sizeof INFO_ROWS[0] == ROW_COUNT, "one layout per row");

constexpr int kIconSize = 32;
constexpr int kNumberX = 34;
constexpr int kCornerBlock = 64;

}  // namespace

void CGame::drawInfoPanel() {
  if (survivalMode) return;
  int values[ROW_COUNT];
  values[ROW_STORED] = corpsesStored;
  values[ROW_CORPSES_LEFT] = static_cast<int>(corpses.size()) + (carryingCorpse ? 1 : 0);
  values[ROW_PEOPLE_LEFT] = static_cast<int>(actors.size()) - 1;  // all but the player

  const int lh = font->getLineHeight();
  for (int row = 0; row < ROW_COUNT; row++) {
    const int y = screenHeight - INFO_ROWS[row].lines * lh - kCornerBlock;
    sprites->drawSprite(INFO_ROWS[row].icon, 0, y, kIconSize, kIconSize, 0);
    char number[16];
    std::snprintf(number, sizeof number, "%i", values[row]);
    font->print(number, kNumberX, y);
  }
}
