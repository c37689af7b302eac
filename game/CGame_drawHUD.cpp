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

}  // namespace

void CGame::drawHUD() {
  const int W = screenWidth;
  const int H = screenHeight;
  const int lh = font->getLineHeight();

  // Crosshair: red while carrying or when the aimed-at point is out of sight; otherwise it keeps
  // the scene tint the game loop set.
  const float aimX = player->x + mouseX - W / 2;
  const float aimY = player->y + mouseY - H / 2;
  if (carryingCorpse || !player->canSee(aimX, aimY, map)) glColor3f(1, 0, 0);
  sprites->drawSprite(kCrosshairSprite, mouseX - 24, mouseY - 24, 48, 48, 0);
  glColor3f(1, 1, 1);

  // Health: the empty pips, then the full ones two pixels up and left over them.
  for (int i = 0; i < player->getHealthMax() / kHealthPerPip; i++)
    sprites->drawSprite(kEmptyPipSprite, 2 + 16 * i, 25, 16, 16, 0);
  for (int j = 0; j < player->getHealth() / kHealthPerPip; j++)
    sprites->drawSprite(kFullPipSprite, 16 * j, 23, 16, 16, 0);

  if (Weapon* gun = player->getGun()) {
    sprites->drawSprite(gun->graphic, 10, H - 64, 64, 64, 0);
    char ammo[kTextChars];
    std::snprintf(ammo, sizeof ammo, "(%i|%i)", gun->getInClip(), gun->getReserve());
    if (gun->getInClip() <= 0)
      font->setFontColour(255, 0, 0);
    else
      font->setFontColour(255, 255, 255);
    font->print(ammo, 0, H - lh);
    font->setFontColour(255, 255, 255);
  }

  smallFont->rightAlignPrint(format("FPS %i  ", fps), W, 0);

  // Combo: the timer runs down every frame; its first frame below 0 ends the combo.
  comboTimer -= frameDelta;
  if (comboTimer < 0) {
    comboCount = 0;
    comboFrenzy = false;
  } else if (comboCount >= kComboShownFrom) {
    if (comboCount >= kFrenzyFrom) {
      comboFrenzy = true;
      frenzyRed = comboTimer / kComboSeconds;
      float red = frenzyRed * 255.0f;
      red = red < 0 ? 0 : (red > 255 ? 255 : red);
      font->setFontColour(static_cast<unsigned char>(red), 0, 0);
    }
    font->print(format("%ix COMBO!", comboCount), 10, (survivalMode ? 3 : 2) * lh);
    font->setFontColour(255, 255, 255);
  }

  if (const char* prompt = promptText(overPickup, player->getGun() != nullptr, pickupIsPowerUp,
                                      overCorpse, carryingCorpse))
    font->print(prompt, 0, H - 2 * lh);

  if (survivalMode) {
    sprites->drawSprite(kKillsIconSprite, 10, lh + 36, 32, 32, 0);
    font->setFontColour(238, 221, 130);
    char clock[kTextChars];
    std::snprintf(clock, sizeof clock, "%i'%i\"%i", survivalMinutes, survivalSeconds,
                  static_cast<int>(survivalFraction * 100));
    font->print(clock, 10, 36);
    font->print(format("%i", survivalKills), 44, lh + 36);
    font->setFontColour(255, 255, 255);
  }

  if (slowmoTimer > 0) {
    sprites->drawSprite(kSlowmoDialSprite, W / 2 - 24, 0, 48, 48,
                        slowmoTimer / kSlowmoFull * 360.0f);
    font->print(format("%i", static_cast<int>(slowmoTimer)), W / 2 - 16, 10);
  }

  if (talkShown) {
    const float alpha = talkTimer / kTalkSeconds;
    glColor4f(1, 1, 1, alpha);
    sprites->drawSprite(kTalkPanelSprite, W - 258, H - 130, 256, 128, 0);
    portraits->drawSprite(talkPortrait, W - 158, H - 126, 64, 64, 0);
    smallFont->print(talkText, W - 254, H - 58, alpha);
    glColor4f(1, 1, 1, 1);
    talkTimer -= frameDelta;
    if (talkTimer <= 0) {
      talkTimer = 0;
      talkShown = false;
      talkText = kStaleTalkText;
    }
  }

  // An arrow over the player toward the nearest cryobin, in the actors' heading convention.
  if (carryingCorpse && !cryobins.empty()) {
    Cryobin* bin = nearestCryobin(cryobins, static_cast<int>(player->x),
                                  static_cast<int>(player->y));
    double a = std::atan2(bin->getY() - player->y, player->x - bin->getX());
    if (a < 0) a += heading::kFullTurn;
    a = a * 57.295776 - 180.0;
    const int jitterX = std::rand() % 2;
    const int jitterY = std::rand() % 2;
    sprites->drawSprite(kCryobinArrowSprite, W / 2 - 17 + jitterX, H / 2 - 17 + jitterY, 32, 32,
                        static_cast<float>(a));
  }
}
