// CGame::gameLoop: the loop of one game, story or survival, one frame per pass: a cinema frame
// while a cut-scene plays, else a play frame; every frame ends with the swap and the frame clock.
#include <GL/gl.h>

#include <cstdio>

#include "bindings/CinemaScene.h"
#include "engine/CGame.h"
#include "engine/Platform.h"
#include "game/FrameClock.h"
#include "game/ScrollingText.h"
#include "game/StoryLevel.h"
#include "resources/SpriteManager.h"
#include "world/Actor.h"
#include "world/Map.h"
#include "world/Weapon.h"
#include "world/WholeNumber.h"

namespace {

constexpr int kCameraOffset = 24;  // the centre of the player's 48 x 48 box
constexpr float kPulseRate = 2.0f;  // frenzy pulse levels per game second
constexpr float kPulseLow = 0.3f;
constexpr float kPulseHigh = 1.0f;
constexpr int kCreditsBackground = 23;
constexpr int kRevivePortrait = 2;
constexpr float kTalkSeconds = 6.5f;
constexpr Uint32 kFpsSampleMs = 999;
const char* const kCredits = "data/credits.txt";

void showCredits(CGame& game) {
  ScrollingText* credits = new ScrollingText(game.font, kCredits, game.screenWidth,
                                             game.screenHeight, game.sprites, kCreditsBackground);
  credits->displayLoop();
  delete credits;
}

// Any key or a window close leaves cinema mode without finishing the scene; a scene that is not
// ready or is done is finished, and a won game then ends with the credits.
void cinemaFrame(CGame& game) {
  CGame::gameAssert(game.cinemaScene != nullptr, "gameLoop", 125);
  CinemaScene* scene = game.cinemaScene;
  scene->tickScript(game.frameDelta);

  game.clearScreen();
  const int camX = truncateToInt(scene->camX);
  const int camY = truncateToInt(scene->camY);
  game.drawTileLayer(camX, camY);
  game.drawSpriteLayer(camX, camY, scene->actors);
  game.drawHUD();

  while (platform::pollEvent(&game.event)) {
    if (game.event.type == SDL_QUIT) {
      game.cinemaActive = false;
      if (game.gameWon()) game.quitLoop = true;
    } else if (game.event.type == SDL_KEYDOWN) {
      game.cinemaActive = false;
    }
  }

  if (!scene->isReady() || scene->isDone()) {
    std::printf("%s: Bailing out of cinema, appears to be done\n", "gameLoop");
    scene->finish();
    game.cinemaActive = false;
    if (game.gameWon()) {
      game.quitLoop = true;
      showCredits(game);
    }
  }
}

// The player's gun and a carried corpse stay where the player died. A story game revives the
// player at a hospital; a survival game ends after the results.
void playerDied(CGame& game) {
  Actor* player = game.player;
  game.fireHeld = false;
  if (Weapon* gun = player->getGun()) {
    gun->x = player->x;
    gun->y = player->y;
    game.weapons.push_back(gun);
    player->setGun(nullptr);
  }
  if (game.carryingCorpse) {
    game.carryingCorpse = false;
    if (Corpse* corpse = game.carriedCorpse) {
      corpse->x = player->x;
      corpse->y = player->y;
      corpse->setRotation(player->getRotation());
      game.corpses.push_back(corpse);
      game.carriedCorpse = nullptr;
    }
  }
  if (game.survivalMode) {
    game.deathAnimation();
    game.survivalResults();
    game.quitLoop = true;
  } else {
    game.staticEntities.respawnPlayer(player, true);
    game.talkText = "You have been revived at a local hospital.";
    game.talkShown = true;
    game.talkPortrait = kRevivePortrait;
    game.talkTimer = kTalkSeconds;
    game.deathAnimation();
  }
  // The fade's (and the results') real time must not reach the world.
  frameclock::restart();
}

// The colour every sprite of the layers is multiplied by: the frenzy pulse, else the red flash
// of a hit. The flash does not drain during a frenzy, so one still pending shows afterwards.
void setSceneTint(CGame& game) {
  if (game.comboFrenzy) {
    if (game.pulseFalling) {
      game.pulseLevel -= kPulseRate * game.frameDelta;
      if (game.pulseLevel < kPulseLow) {
        game.pulseLevel = kPulseLow;
        game.pulseFalling = false;
      }
    } else {
      game.pulseLevel += kPulseRate * game.frameDelta;
      if (game.pulseLevel > kPulseHigh) {
        game.pulseLevel = kPulseHigh;
        game.pulseFalling = true;
      }
    }
    glColor3f(game.frenzyRed, 0.0f, 0.0f);
  } else if (game.damageFlash > 0.0f) {
    game.damageFlash -= game.frameDelta;
    glColor3f(1.0f, 0.0f, 0.0f);
  } else {
    glColor3f(1.0f, 1.0f, 1.0f);
  }
}

void drawWorld(CGame& game) {
  Actor* player = game.player;
  const int camX = truncateToInt(player->x) + kCameraOffset;
  const int camY = truncateToInt(player->y) + kCameraOffset;
  game.drawTileLayer(camX, camY);
  game.drawEffectLayer(camX, camY);
  game.drawWeapons(camX, camY);
  game.drawShots(camX, camY);
  if (game.comboFrenzy) glColor3f(0.0f, 0.0f, game.pulseLevel);
  game.drawSpriteLayer(camX, camY);
  game.drawCryobins(player->x + kCameraOffset, player->y + kCameraOffset);
  game.drawHUD();
}

void playFrame(CGame& game) {
  game.clearScreen();
  if (game.survivalMode) {
    game.survivalUpdate(game.frameDelta);
  } else if (game.gameWon()) {
    // The rest of this frame still runs as a play frame; the next one plays the scene.
    std::puts("Player has completed the game");
    game.initCinema(kWinScene);
  }
  if (game.player->getHealth() < 1) playerDied(game);
  setSceneTint(game);
  game.map->updateTileAnimation(game.frameDelta);
  drawWorld(game);
  if (game.helpShown) {
    game.helpScreen();
  } else {
    game.updateSlowmo();
    game.getInput();
    game.handleAI();
    game.handleShots();
  }
}

void endFrame(CGame& game) {
  platform::swapBuffers();
  platform::delay(game.frameDelay ? 1 : 0);
  game.frameCount++;
  const Uint32 now = platform::getTicks();
  game.frameDelta = static_cast<Uint32>(now - frameclock::startTicks()) / game.timeDivisor;
  if (static_cast<Uint32>(now - game.fpsTicks) > kFpsSampleMs) {
    game.fpsTicks = now;
    game.fps = game.frameCount;
    game.frameCount = 0;
  }
}

}  // namespace

// Every game begins behind the help screen.
void CGame::gameLoop() {
  helpShown = true;
  if (quitLoop) return;
  do {
    frameclock::restart();
    if (cinemaActive)
      cinemaFrame(*this);
    else
      playFrame(*this);
    endFrame(*this);
  } while (!quitLoop);
}
