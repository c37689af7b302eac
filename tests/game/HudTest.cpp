// The HUD and the info panel, seen through the draw observer: which sprites and texts appear
// where, in which colour, for a table of play states; and the combo and talk-box timers the
// HUD runs.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"
#include "tests/game/TextColourObserver.h"
#include "tests/support/GameFixture.h"
#include "world/Actor.h"
#include "world/Cryobin.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

using cryotest::GameFixture;
using cryotest::TextPrint;

// The screen size that every expected HUD position is measured against. For example, the mouse at
// W / 2 + 100 = 500 puts the 48-pixel crosshair at 476, half its width to the left.
constexpr int W = 800;
constexpr int H = 600;

using HudObserver = cryotest::TextColourObserver;

// Each test starts with a full-health player at (1000, 1000), set as game->player and also in the
// actor list. The mouse sits 100 pixels right of screen centre, and combo, prompt, survival,
// slow-motion and talk state are all cleared, so one drawHUD call shows only what the test sets.
// lh holds the font's line height because many expected y values are multiples of it.
class HudTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    hero = new Actor();
    hero->x = 1000;
    hero->y = 1000;
    hero->setHealth(100);
    hero->setHealthMax(100);
    game->player = hero;
    game->actors.push_back(hero);
    game->mouseX = W / 2 + 100;
    game->mouseY = H / 2;
    game->fps = 0;
    game->frameDelta = 0;
    game->comboCount = 0;
    game->comboTimer = 0;
    game->comboFrenzy = false;
    game->frenzyRed = 1.0f;
    game->overPickup = game->pickupIsPowerUp = game->overCorpse = false;
    game->carryingCorpse = false;
    game->survivalMode = false;
    game->slowmoTimer = 0;
    game->talkShown = false;
    game->talkTimer = 0;
    game->corpsesStored = 0;
    lh = game->font->getLineHeight();
    // The observers record the GL colour each draw is made in, and the talk-box test reads
    // GL_CURRENT_COLOR. Starting from opaque white keeps a tint left by an earlier test out of the
    // expected colours.
    glColor4f(1, 1, 1, 1);
  }
  // Survival mode and the prompt flags are cleared again because the tests below change them on
  // the shared game.
  void TearDown() override {
    game->survivalMode = false;
    game->overPickup = game->pickupIsPowerUp = game->overCorpse = false;
  }

  Actor* hero = nullptr;
  int lh = 0;
};

// --- Crosshair ---

struct CrosshairCase {
  const char* name;
  bool carrying;
  bool wallInTheWay;
  float red, green;  // the colour the crosshair is drawn in, over a grey scene tint
};
const CrosshairCase CROSSHAIRS[] = {
    {"in sight keeps the tint", false, false, 0.5f, 0.5f},
    {"out of sight is red", false, true, 1.0f, 0.0f},
    {"carrying is red even in sight", true, false, 1.0f, 0.0f},
};

TEST_F(HudTest, CrosshairSitsOnTheMouseAndTurnsRedWhenCarryingOrOutOfSight) {
  for (const CrosshairCase& c : CROSSHAIRS) {
    SCOPED_TRACE(c.name);
    // The aimed point is 100 pixels right of the player; a wall tile lies between.
    game->map->setTileAt(1050 / 48, 1000 / 48, c.wallInTheWay ? 1 : 0);
    game->carryingCorpse = c.carrying;
    // The corpse is created only for the carrying case and deleted at the end of the iteration, so
    // the next case starts with none.
    if (c.carrying) game->carriedCorpse = new Corpse();
    glColor3f(0.5f, 0.5f, 0.5f);
    HudObserver seen;
    game->drawHUD();
    auto marks = seen.drawsOfIndex(game->sprites, 13);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].x, W / 2 + 100 - 24);
    EXPECT_EQ(marks[0].y, H / 2 - 24);
    EXPECT_EQ(marks[0].w, 48);
    EXPECT_FLOAT_EQ(marks[0].colour[0], c.red);
    EXPECT_FLOAT_EQ(marks[0].colour[1], c.green);
    // The rest of the HUD is drawn untinted.
    auto pips = seen.drawsOfIndex(game->sprites, 7);
    // Sprite 7 is an empty health pip. A green channel of 1.0 there shows the colour is reset
    // after a red crosshair.
    ASSERT_FALSE(pips.empty());
    EXPECT_FLOAT_EQ(pips[0].colour[1], 1.0f);
    game->carryingCorpse = false;
    delete game->carriedCorpse;
    game->carriedCorpse = nullptr;
  }
  // The wall is cleared so later tests see an open line of sight.
  game->map->setTileAt(1050 / 48, 1000 / 48, 0);
}

// --- Health ---

struct HealthCase {
  int health, healthMax;
  // empty counts one pip per 10 of healthMax, full one pip per 10 of health.
  int empty, full;
};
// Worked numbers: 95 of 150 gives 150 / 10 = 15 empty pips and 95 / 10 = 9 full, the 5 dropped by
// integer division. Health of 9, 0 or -25 gives no full pip, never a negative count.
const HealthCase HEALTHS[] = {
    {95, 150, 15, 9}, {100, 100, 10, 10}, {9, 150, 15, 0}, {0, 150, 15, 0}, {-25, 150, 15, 0},
};

TEST_F(HudTest, HealthShowsOneEmptyPipPerTenMaxAndOneFullPipPerTenHealth) {
  for (const HealthCase& c : HEALTHS) {
    SCOPED_TRACE(std::to_string(c.health) + " of " + std::to_string(c.healthMax));
    hero->setHealth(c.health);
    hero->setHealthMax(c.healthMax);
    HudObserver seen;
    game->drawHUD();
    auto empty = seen.drawsOfIndex(game->sprites, 7);
    auto full = seen.drawsOfIndex(game->sprites, 8);
    ASSERT_EQ(static_cast<int>(empty.size()), c.empty);
    ASSERT_EQ(static_cast<int>(full.size()), c.full);
    for (int i = 0; i < c.empty; i++) {
      // Full pips sit 2 pixels up and left of the empty ones. The third pip is empty at (34, 25)
      // and full at (32, 23).
      EXPECT_EQ(empty[i].x, 2 + 16 * i);
      EXPECT_EQ(empty[i].y, 25);
      EXPECT_EQ(empty[i].w, 16);
    }
    for (int j = 0; j < c.full; j++) {
      EXPECT_EQ(full[j].x, 16 * j);
      EXPECT_EQ(full[j].y, 23);
    }
  }
}

// --- Gun, frame rate ---

struct GunCase {
  int inClip, reserve;
  const char* text;
  int red, green;
};
// Only inClip decides the colour: 0 or -1 makes the text red (255, 0) whatever the reserve. The
// text is the clip and reserve in brackets, separated by '|'.
const GunCase GUNS[] = {
    {0, 40, "(0|40)", 255, 0}, {5, 40, "(5|40)", 255, 255}, {-1, 0, "(-1|0)", 255, 0}};

// Each case gives the hero a fresh Shotgun and deletes it afterwards. Its picture is expected 64
// wide at (10, H - 64 = 536), and the ammunition text on the bottom line at y = H - lh.
TEST_F(HudTest, HeldGunShowsItsPictureAndAmmunitionRedWhenTheClipIsEmpty) {
  for (const GunCase& c : GUNS) {
    SCOPED_TRACE(c.text);
    Weapon* gun = new Shotgun();
    gun->setInClip(c.inClip);
    gun->setReserve(c.reserve);
    hero->setGun(gun);
    HudObserver seen;
    game->drawHUD();
    auto picture = seen.drawsOfIndex(game->sprites, gun->graphic);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].x, 10);
    EXPECT_EQ(picture[0].y, H - 64);
    EXPECT_EQ(picture[0].w, 64);
    auto ammo = seen.find(c.text);
    ASSERT_TRUE(ammo);
    EXPECT_EQ(seen.texts[*ammo].font, game->font);
    EXPECT_EQ(seen.texts[*ammo].x, 0);
    EXPECT_EQ(seen.texts[*ammo].y, H - lh);
    EXPECT_EQ(seen.textColours[*ammo].r, c.red);
    EXPECT_EQ(seen.textColours[*ammo].g, c.green);
    // After the red ammunition text the font's green channel is back to 255, so later HUD text is
    // not left red.
    EXPECT_EQ(game->font->green, 255);  // white again afterwards
    hero->setGun(nullptr);
    delete gun;
  }
}

// With no gun, no printed text contains '|', the separator of the ammunition text. The frame rate
// is printed in the small font at x = W on the top line.
TEST_F(HudTest, NoGunNoAmmunitionAndTheFrameRateEndsAtTheRightEdge) {
  game->fps = 57;
  HudObserver seen;
  game->drawHUD();
  for (const TextPrint& t : seen.texts) EXPECT_EQ(t.text.find('|'), std::string::npos) << t.text;
  auto fps = seen.find("FPS 57  ");
  ASSERT_TRUE(fps);
  EXPECT_EQ(seen.texts[*fps].font, game->smallFont);
  EXPECT_EQ(seen.texts[*fps].x, W);
  EXPECT_EQ(seen.texts[*fps].y, 0);
}

// --- Combo ---

struct ComboCase {
  const char* name;
  int count;
  float timer, dt;
  bool survival;
  const char* text;  // null: no combo line
  int red, green;
  bool frenzy;
  // countAfter is comboCount after the draw; frenzy is the expected comboFrenzy after it.
  int countAfter;
};
// Worked numbers: 15 - 0.01 = 14.99 and 14.99 / 15 = 0.99933, so red is 255 times that, 254 after
// truncation. 7.5 / 15 = 0.5 gives 127. In the expiry case 0.01 - 0.02 = -0.01, so the count drops
// to 0, the frenzy ends and no line is drawn.
const ComboCase COMBOS[] = {
    {"one kill shows nothing", 1, 10.0f, 0.0f, false, nullptr, 0, 0, false, 1},
    {"four kills in white", 4, 10.0f, 0.0f, false, "4x COMBO!", 255, 255, false, 4},
    {"the fifth turns red", 5, 15.0f, 0.01f, false, "5x COMBO!", 254, 0, true, 5},
    {"the red fades with the timer", 6, 7.5f, 0.0f, false, "6x COMBO!", 127, 0, true, 6},
    {"one line lower in survival", 3, 10.0f, 0.0f, true, "3x COMBO!", 255, 255, false, 3},
    {"the expiry ends the combo", 7, 0.01f, 0.02f, false, nullptr, 0, 0, false, 0},
};

// drawHUD itself counts the combo timer down by frameDelta; every case expects comboTimer to equal
// timer minus dt.
TEST_F(HudTest, ComboShowsFromTwoKillsTurnsToFrenzyFromFiveAndEndsWithItsTimer) {
  for (const ComboCase& c : COMBOS) {
    SCOPED_TRACE(c.name);
    game->comboCount = c.count;
    game->comboTimer = c.timer;
    game->frameDelta = c.dt;
    // Only the count-7 case starts in a frenzy. The cases with 5 and 6 kills therefore show
    // drawHUD starting a frenzy, and the expiry case shows it ending one.
    game->comboFrenzy = c.count > 6;  // a running frenzy, for the expiry case
    game->survivalMode = c.survival;
    HudObserver seen;
    game->drawHUD();
    EXPECT_FLOAT_EQ(game->comboTimer, c.timer - c.dt);
    EXPECT_EQ(game->comboCount, c.countAfter);
    EXPECT_EQ(game->comboFrenzy, c.frenzy);
    bool shown = false;
    for (size_t i = 0; i < seen.texts.size(); i++) {
      if (seen.texts[i].text.find("COMBO") == std::string::npos) continue;
      shown = true;
      ASSERT_NE(c.text, nullptr);
      EXPECT_EQ(seen.texts[i].text, c.text);
      EXPECT_EQ(seen.texts[i].x, 10);
      // The combo line is two lines down, or three in a survival game.
      EXPECT_EQ(seen.texts[i].y, (c.survival ? 3 : 2) * lh);
      EXPECT_EQ(seen.textColours[i].r, c.red);
      EXPECT_EQ(seen.textColours[i].g, c.green);
    }
    EXPECT_EQ(shown, c.text != nullptr);
    if (c.frenzy) {
      // frenzyRed is the remaining combo time over 15.
      EXPECT_FLOAT_EQ(game->frenzyRed, (c.timer - c.dt) / 15.0f);
    }
    EXPECT_EQ(game->font->red, 255);
    EXPECT_EQ(game->font->green, 255);
  }
}

// --- Prompts ---

struct PromptCase {
  bool overPickup, holdsGun, powerUp, overCorpse, carrying;
  const char* text;  // null: no prompt
};
// Precedence as the rows show it. Over a pickup while holding a gun, a power up prompts for the
// power up; otherwise the gun is swapped, even with a corpse underfoot. With empty hands every
// pickup is just an item. The corpse prompt shows only when no pickup is underfoot and nothing is
// carried.
const PromptCase PROMPTS[] = {
    {true, true, true, false, false, "Press SPACE to get this power up."},
    {true, true, false, true, false, "Press SPACE to swap your gun."},
    {true, false, false, false, false, "Press SPACE to pick up this item."},
    {true, false, true, false, false, "Press SPACE to pick up this item."},
    {false, false, false, true, false, "Press SPACE to pick up this corpse."},
    {false, true, false, true, true, nullptr},
    {false, true, false, false, false, nullptr},
};

TEST_F(HudTest, PromptNamesWhatSpaceWouldDo) {
  for (const PromptCase& c : PROMPTS) {
    SCOPED_TRACE(c.text ? c.text : "no prompt");
    game->overPickup = c.overPickup;
    game->pickupIsPowerUp = c.powerUp;
    game->overCorpse = c.overCorpse;
    game->carryingCorpse = c.carrying;
    if (c.carrying) game->carriedCorpse = new Corpse();
    if (c.holdsGun) hero->setGun(new Pistol());
    HudObserver seen;
    game->drawHUD();
    int prompts = 0;
    for (const TextPrint& t : seen.texts) {
      // rfind with position 0 matches only texts that begin with "Press SPACE". Exactly one is
      // expected, on the line above the ammunition, at y = H - 2 * lh.
      if (t.text.rfind("Press SPACE", 0) != 0) continue;
      prompts++;
      ASSERT_NE(c.text, nullptr);
      EXPECT_EQ(t.text, c.text);
      EXPECT_EQ(t.font, game->font);
      EXPECT_EQ(t.x, 0);
      EXPECT_EQ(t.y, H - 2 * lh);
    }
    EXPECT_EQ(prompts, c.text ? 1 : 0);
    // The gun given for this case is deleted through the hero before it is unset.
    delete hero->getGun();
    hero->setGun(nullptr);
    game->carryingCorpse = false;
    delete game->carriedCorpse;
    game->carriedCorpse = nullptr;
  }
}

// --- Survival clock, slow-motion dial ---

TEST_F(HudTest, SurvivalClockShowsMinutesSecondsHundredthsAndKills) {
  // 2 minutes, 5 seconds and a fraction of 0.5 are expected as 2'5"50. The seconds have no leading
  // zero and the fraction is printed as hundredths.
  game->survivalMode = true;
  game->survivalMinutes = 2;
  game->survivalSeconds = 5;
  game->survivalFraction = 0.5f;
  game->survivalKills = 7;
  HudObserver seen;
  game->drawHUD();
  auto icon = seen.drawsOfIndex(game->sprites, 36);
  ASSERT_EQ(icon.size(), 1u);
  EXPECT_EQ(icon[0].x, 10);
  EXPECT_EQ(icon[0].y, lh + 36);
  EXPECT_EQ(icon[0].w, 32);
  auto clock = seen.find("2'5\"50");
  ASSERT_TRUE(clock);
  EXPECT_EQ(seen.texts[*clock].x, 10);
  EXPECT_EQ(seen.texts[*clock].y, 36);
  EXPECT_EQ(seen.textColours[*clock].r, 238);
  EXPECT_EQ(seen.textColours[*clock].g, 221);
  EXPECT_EQ(seen.textColours[*clock].b, 130);
  auto kills = seen.find("7");
  ASSERT_TRUE(kills);
  // The kill count sits at x 44, right of the 32-wide icon at x 10, on the icon's row.
  EXPECT_EQ(seen.texts[*kills].x, 44);
  EXPECT_EQ(seen.texts[*kills].y, lh + 36);
  // The font's blue channel is 255 again after the coloured clock text.
  EXPECT_EQ(game->font->blue, 255);

  game->survivalMode = false;
  HudObserver story;
  game->drawHUD();
  EXPECT_TRUE(story.drawsOfIndex(game->sprites, 36).empty());
  EXPECT_FALSE(story.find("2'5\"50"));
}

struct SlowmoCase {
  float timer;
  const char* text;  // null: no dial
  float angle;
};
// The dial turns 12 degrees per second left: 15.5 × 12 = 186, 30 × 12 = 360 and 0.4 × 12 = 4.8.
// The number shows whole seconds, so 0.4 prints "0". A timer of zero or below draws no dial.
const SlowmoCase SLOWMOS[] = {{15.5f, "15", 186.0f}, {30.0f, "30", 360.0f}, {0.4f, "0", 4.8f},
                              {0.0f, nullptr, 0}, {-0.2f, nullptr, 0}};

TEST_F(HudTest, SlowMotionDialTurnsWithTheTimeLeft) {
  for (const SlowmoCase& c : SLOWMOS) {
    SCOPED_TRACE(c.timer);
    game->slowmoTimer = c.timer;
    HudObserver seen;
    game->drawHUD();
    auto dial = seen.drawsOfIndex(game->sprites, 26);
    ASSERT_EQ(dial.size(), c.text ? 1u : 0u);
    if (!c.text) continue;
    // The 48-wide dial is centred on the top edge at 376, and its number starts at 384, ten pixels
    // down.
    EXPECT_EQ(dial[0].x, W / 2 - 24);
    EXPECT_EQ(dial[0].y, 0);
    EXPECT_EQ(dial[0].w, 48);
    EXPECT_NEAR(dial[0].angle, c.angle, 1e-3);
    auto number = seen.find(c.text);
    ASSERT_TRUE(number);
    EXPECT_EQ(seen.texts[*number].x, W / 2 - 16);
    EXPECT_EQ(seen.texts[*number].y, 10);
  }
}

// --- Talk box ---

struct TalkCase {
  float timer, dt;
  float alpha;
  bool shownAfter;
};
// The box's alpha is timer / 6.5, so 3.25 gives 0.5. When timer minus dt reaches zero or less
// (0.05 - 0.05 and 0.05 - 0.2), the box still draws this frame at the alpha from before the
// decrement, then closes.
const TalkCase TALKS[] = {{6.5f, 0.1f, 1.0f, true}, {3.25f, 0.1f, 0.5f, true},
                          {0.05f, 0.05f, 0.05f / 6.5f, false}, {0.05f, 0.2f, 0.05f / 6.5f, false}};

TEST_F(HudTest, TalkBoxFadesWithItsTimerAndClosesWhenItRunsOut) {
  for (const TalkCase& c : TALKS) {
    SCOPED_TRACE(c.timer);
    game->talkShown = true;
    // The escaped backslash makes this Hello\there. It must come back as a single printed text.
    game->talkText = "Hello\\there";
    game->talkPortrait = 2;
    game->talkTimer = c.timer;
    game->frameDelta = c.dt;
    HudObserver seen;
    game->drawHUD();
    auto panel = seen.drawsOfIndex(game->sprites, 18);
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].x, W - 258);
    EXPECT_EQ(panel[0].y, H - 130);
    EXPECT_EQ(panel[0].w, 256);
    EXPECT_EQ(panel[0].h, 128);
    EXPECT_NEAR(panel[0].colour[3], c.alpha, 1e-5);
    auto portrait = seen.drawsOf(game->portraits);
    ASSERT_EQ(portrait.size(), 1u);
    EXPECT_EQ(portrait[0].index, 2);
    EXPECT_EQ(portrait[0].x, W - 158);
    EXPECT_EQ(portrait[0].y, H - 126);
    EXPECT_EQ(portrait[0].w, 64);
    EXPECT_NEAR(portrait[0].colour[3], c.alpha, 1e-5);
    auto text = seen.find("Hello\\there");
    ASSERT_TRUE(text);
    EXPECT_EQ(seen.texts[*text].font, game->smallFont);
    EXPECT_EQ(seen.texts[*text].x, W - 254);
    EXPECT_EQ(seen.texts[*text].y, H - 58);
    EXPECT_NEAR(seen.texts[*text].alpha, c.alpha, 1e-5);

    EXPECT_EQ(game->talkShown, c.shownAfter);
    if (c.shownAfter) {
      EXPECT_FLOAT_EQ(game->talkTimer, c.timer - c.dt);
      EXPECT_EQ(game->talkText, "Hello\\there");
    } else {
      EXPECT_EQ(game->talkTimer, 0.0f);
      // Closing zeroes the timer and replaces the text with this fixed string.
      EXPECT_EQ(game->talkText, "Didn't reset talking conversation last time");
    }
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // Fading the box must leave the GL current alpha at 1 for whatever draws next.
    EXPECT_EQ(colour[3], 1.0f);
  }
  game->talkShown = false;
  HudObserver hidden;
  game->drawHUD();
  EXPECT_TRUE(hidden.drawsOfIndex(game->sprites, 18).empty());
  EXPECT_TRUE(hidden.drawsOf(game->portraits).empty());
}

// --- Cryobin arrow ---

struct ArrowCase {
  const char* name;
  std::vector<std::pair<float, float>> bins;  // top-left corners, in list order
  // angle is measured with 0 to the right and 90 upward, against screen y, which grows downward.
  float angle;
};
// The player stands at (1000, 1000). The nearest bin is chosen by the distance to its centre,
// the heading is taken to its corner.
const ArrowCase ARROWS[] = {
    {"right", {{1500, 1000}}, 0.0f},
    {"above", {{1000, 500}}, 90.0f},
    {"left", {{500, 1000}}, -180.0f},
    {"below", {{1000, 1500}}, -90.0f},
    {"the nearer of two", {{372, 1000}, {1200, 1000}}, 0.0f},
    {"the earlier of two equals", {{1500, 1000}, {372, 1000}}, 0.0f},
    {"the earlier of two equals, other order", {{372, 1000}, {1500, 1000}}, -180.0f},
};

// The 32-wide arrow is expected centred on the screen, allowing one pixel of rounding. Each case
// deletes its bins and corpse so the next starts empty.
TEST_F(HudTest, CarryingShowsAnArrowTowardTheNearestCryobin) {
  for (const ArrowCase& c : ARROWS) {
    SCOPED_TRACE(c.name);
    for (auto [x, y] : c.bins) {
      Cryobin* bin = new Cryobin();
      bin->setX(x);
      bin->setY(y);
      game->cryobins.push_back(bin);
    }
    game->carryingCorpse = true;
    game->carriedCorpse = new Corpse();
    HudObserver seen;
    game->drawHUD();
    auto arrow = seen.drawsOfIndex(game->sprites, 44);
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_GE(arrow[0].x, W / 2 - 17);
    EXPECT_LE(arrow[0].x, W / 2 - 16);
    EXPECT_GE(arrow[0].y, H / 2 - 17);
    EXPECT_LE(arrow[0].y, H / 2 - 16);
    EXPECT_EQ(arrow[0].w, 32);
    EXPECT_NEAR(arrow[0].angle, c.angle, 1e-3);
    for (Cryobin* bin : game->cryobins) delete bin;
    game->cryobins.clear();
    game->carryingCorpse = false;
    delete game->carriedCorpse;
    game->carriedCorpse = nullptr;
  }
  // Not carrying: no arrow; carrying with no cryobin in the level: none either.
  game->cryobins.push_back(new Cryobin());
  // A bin is present here but nothing is carried, so the arrow depends on carrying, not on bins
  // existing.
  HudObserver notCarrying;
  game->drawHUD();
  EXPECT_TRUE(notCarrying.drawsOfIndex(game->sprites, 44).empty());
  delete game->cryobins.front();
  game->cryobins.clear();
  game->carryingCorpse = true;
  game->carriedCorpse = new Corpse();
  HudObserver noBins;
  game->drawHUD();
  EXPECT_TRUE(noBins.drawsOfIndex(game->sprites, 44).empty());
}

// --- Info panel ---

TEST_F(HudTest, InfoPanelCountsStoredAndLeftCorpsesAndPeopleInAStoryGame) {
  // Worked counts: 3 stored; 2 lying plus the carried one make 3 left; 5 actors including the
  // player make 4 people.
  game->corpsesStored = 3;
  game->corpses.push_back(new Corpse());
  game->corpses.push_back(new Corpse());
  game->carryingCorpse = true;
  game->carriedCorpse = new Corpse();
  for (int i = 0; i < 4; i++) game->actors.push_back(new Actor());

  HudObserver seen;
  game->drawInfoPanel();
  struct Row {
    int icon;
    const char* number;
    int y;
  };
  // Rows go upward from 64 pixels above the bottom, one line apart. Each has a 32-wide icon at x 0
  // and its number at x 34.
  const Row rows[] = {{42, "3", H - lh - 64}, {36, "3", H - 2 * lh - 64}, {41, "4", H - 3 * lh - 64}};
  ASSERT_EQ(seen.draws.size(), 3u);
  ASSERT_EQ(seen.texts.size(), 3u);
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(rows[i].icon);
    EXPECT_EQ(seen.draws[i].index, rows[i].icon);
    EXPECT_EQ(seen.draws[i].x, 0);
    EXPECT_EQ(seen.draws[i].y, rows[i].y);
    EXPECT_EQ(seen.draws[i].w, 32);
    EXPECT_EQ(seen.texts[i].text, rows[i].number);
    EXPECT_EQ(seen.texts[i].font, game->font);
    EXPECT_EQ(seen.texts[i].x, 34);
    EXPECT_EQ(seen.texts[i].y, rows[i].y);
  }

  // In a survival game the info panel draws nothing at all.
  game->survivalMode = true;
  HudObserver survival;
  game->drawInfoPanel();
  EXPECT_TRUE(survival.draws.empty());
  EXPECT_TRUE(survival.texts.empty());
}

}  // namespace
