// CGame::drawHUD: the head-up display over the world, and the two play timers it runs: the
// combo timer, whose expiry ends a combo and its frenzy, and the talk-box timer, whose expiry
// hides the box.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/CGame.h"
#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"
#include "world/Actor.h"
#include "world/Cryobin.h"
#include "world/Heading.h"
#include "world/Weapon.h"

namespace {

// Sprites of the main set the HUD draws.
constexpr int kCrosshairSprite = 13;
constexpr int kEmptyPipSprite = 7;
constexpr int kFullPipSprite = 8;
constexpr int kTalkPanelSprite = 18;
constexpr int kSlowmoDialSprite = 26;
constexpr int kKillsIconSprite = 36;
constexpr int kCryobinArrowSprite = 44;

constexpr int kHealthPerPip = 10;
constexpr float kComboSeconds = 15.0f;  // a kill's combo timer, the frenzy's fade span
constexpr int kComboShownFrom = 2;      // kills
constexpr int kFrenzyFrom = 5;          // kills
constexpr float kSlowmoFull = 30.0f;    // a pill's slow-motion units, one turn of the dial
constexpr float kTalkSeconds = 6.5f;    // a talk box's full time, over which it fades
constexpr const char* kStaleTalkText = "Didn't reset talking conversation last time";
constexpr int kTextChars = 64;

// Formats one int into a short HUD text.
std::string format(const char* pattern, int value) {
  char text[kTextChars];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// The line SPACE would act on, or null when it would do nothing worth a prompt.
const char* promptText(bool overPickup, bool holdsGun, bool pickupIsPowerUp, bool overCorpse,
                       bool carrying) {
  if (overPickup && holdsGun && pickupIsPowerUp) return "Press SPACE to get this power up.";
  if (overPickup && holdsGun) return "Press SPACE to swap your gun.";
  if (overPickup) return "Press SPACE to pick up this item.";
  if (overCorpse && !carrying) return "Press SPACE to pick up this corpse.";
  return nullptr;
}

// The cryobin nearest to (px, py); the earliest of equally near ones wins.
Cryobin* nearestCryobin(std::list<Cryobin*>& cryobins, int px, int py) {
  Cryobin* best = cryobins.front();
  long long bestDistance = best->getSquaredDistance(px, py);
  for (Cryobin* bin : cryobins) {
    long long d = bin->getSquaredDistance(px, py);
    if (d < bestDistance) {
      best = bin;
      bestDistance = d;
    }
  }
  return best;
}

// Red while carrying or when the aimed-at point is out of sight; otherwise the crosshair keeps
// the scene tint the game loop set. The rest of the HUD is drawn untinted.
void drawCrosshair(CGame& g) {
  const float aimX = g.player->x + g.mouseX - g.screenWidth / 2;
  const float aimY = g.player->y + g.mouseY - g.screenHeight / 2;
  if (g.carryingCorpse || !g.player->canSee(aimX, aimY, g.map)) glColor3f(1, 0, 0);
  g.sprites->drawSprite(kCrosshairSprite, g.mouseX - 24, g.mouseY - 24, 48, 48, 0);
  glColor3f(1, 1, 1);
}

// The empty pips, then the full ones two pixels up and left over them.
void drawHealth(CGame& g) {
  for (int i = 0; i < g.player->getHealthMax() / kHealthPerPip; i++)
    g.sprites->drawSprite(kEmptyPipSprite, 2 + 16 * i, 25, 16, 16, 0);
  for (int j = 0; j < g.player->getHealth() / kHealthPerPip; j++)
    g.sprites->drawSprite(kFullPipSprite, 16 * j, 23, 16, 16, 0);
}

// The held gun and its ammunition, red when the clip is empty.
void drawGun(CGame& g, const Weapon& gun, int lh) {
  g.sprites->drawSprite(gun.graphic, 10, g.screenHeight - 64, 64, 64, 0);
  char ammo[kTextChars];
  std::snprintf(ammo, sizeof ammo, "(%i|%i)", gun.getInClip(), gun.getReserve());
  if (gun.getInClip() <= 0)
    g.font->setFontColour(255, 0, 0);
  else
    g.font->setFontColour(255, 255, 255);
  g.font->print(ammo, 0, g.screenHeight - lh);
  g.font->setFontColour(255, 255, 255);
}

// Runs the combo timer down; its first frame below 0 ends the combo and its frenzy. From five
// kills the text turns red, fading with the timer, and the game loop pulses the world.
void runCombo(CGame& g, int lh) {
  g.comboTimer -= g.frameDelta;
  if (g.comboTimer < 0) {
    g.comboCount = 0;
    g.comboFrenzy = false;
    return;
  }
  if (g.comboCount < kComboShownFrom) return;
  if (g.comboCount >= kFrenzyFrom) {
    g.comboFrenzy = true;
    g.frenzyRed = g.comboTimer / kComboSeconds;
    float red = g.frenzyRed * 255.0f;
    red = red < 0 ? 0 : (red > 255 ? 255 : red);
    g.font->setFontColour(static_cast<unsigned char>(red), 0, 0);
  }
  g.font->print(format("%ix COMBO!", g.comboCount), 10, (g.survivalMode ? 3 : 2) * lh);
  g.font->setFontColour(255, 255, 255);
}

// Minutes, seconds and hundredths, and the kills beside their icon.
void drawSurvivalClock(CGame& g, int lh) {
  g.sprites->drawSprite(kKillsIconSprite, 10, lh + 36, 32, 32, 0);
  g.font->setFontColour(238, 221, 130);
  char clock[kTextChars];
  std::snprintf(clock, sizeof clock, "%i'%i\"%i", g.survivalMinutes, g.survivalSeconds,
                static_cast<int>(g.survivalFraction * 100));
  g.font->print(clock, 10, 36);
  g.font->print(format("%i", g.survivalKills), 44, lh + 36);
  g.font->setFontColour(255, 255, 255);
}

// A dial that turns once over a full pill, and the whole units left.
void drawSlowmoDial(CGame& g) {
  const int W = g.screenWidth;
  g.sprites->drawSprite(kSlowmoDialSprite, W / 2 - 24, 0, 48, 48,
                        g.slowmoTimer / kSlowmoFull * 360.0f);
  g.font->print(format("%i", static_cast<int>(g.slowmoTimer)), W / 2 - 16, 10);
}

// The speech panel with its portrait and text, fading with its time left; it closes once
// the time runs out.
void runTalkBox(CGame& g) {
  const int W = g.screenWidth;
  const int H = g.screenHeight;
  const float alpha = g.talkTimer / kTalkSeconds;
  glColor4f(1, 1, 1, alpha);
  g.sprites->drawSprite(kTalkPanelSprite, W - 258, H - 130, 256, 128, 0);
  g.portraits->drawSprite(g.talkPortrait, W - 158, H - 126, 64, 64, 0);
  g.smallFont->print(g.talkText, W - 254, H - 58, alpha);
  glColor4f(1, 1, 1, 1);
  g.talkTimer -= g.frameDelta;
  if (g.talkTimer <= 0) {
    g.talkTimer = 0;
    g.talkShown = false;
    g.talkText = kStaleTalkText;
  }
}

// An arrow over the player toward the nearest cryobin, in the actors' heading convention,
// jittering by a pixel.
void drawCryobinArrow(CGame& g) {
  const Actor& p = *g.player;
  Cryobin* bin = nearestCryobin(g.cryobins, static_cast<int>(p.x), static_cast<int>(p.y));
  double a = std::atan2(bin->getY() - p.y, p.x - bin->getX());
  if (a < 0) a += heading::kFullTurn;
  a = a * 57.295776 - 180.0;
  const int jitterX = std::rand() % 2;
  const int jitterY = std::rand() % 2;
  g.sprites->drawSprite(kCryobinArrowSprite, g.screenWidth / 2 - 17 + jitterX,
                        g.screenHeight / 2 - 17 + jitterY, 32, 32, static_cast<float>(a));
}

}  // namespace

void CGame::drawHUD() {
  const int lh = font->getLineHeight();
  drawCrosshair(*this);
  drawHealth(*this);
  if (Weapon* gun = player->getGun()) drawGun(*this, *gun, lh);
  smallFont->rightAlignPrint(format("FPS %i  ", fps), screenWidth, 0);
  runCombo(*this, lh);
  if (const char* prompt = promptText(overPickup, player->getGun() != nullptr, pickupIsPowerUp,
                                      overCorpse, carryingCorpse))
    font->print(prompt, 0, screenHeight - 2 * lh);
  if (survivalMode) drawSurvivalClock(*this, lh);
  if (slowmoTimer > 0) drawSlowmoDial(*this);
  if (talkShown) runTalkBox(*this);
  if (carryingCorpse && !cryobins.empty()) drawCryobinArrow(*this);
}
