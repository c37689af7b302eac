// CGame::getInput: the player's keyboard and mouse in one play frame: the one-shot actions of
// the events, then firing, walking and the checks that follow a move.
#include <cstdio>
#include <cstdlib>

#include "engine/CGame.h"
#include "engine/ConfLoader.h"
#include "engine/Platform.h"
#include "game/FrameClock.h"
#include "resources/SoundEffectManager.h"
#include "world/Actor.h"
#include "world/Bullet.h"
#include "world/Weapon.h"

namespace {

constexpr unsigned kDryClickSample = 4;
constexpr unsigned kReloadSample = 6;
constexpr unsigned kHealthPackSample = 10;
constexpr unsigned kHealthPackChannel = 2;
constexpr int kFiringSprite = 3;
constexpr float kMuzzleDistance = 25.0f;
constexpr float kCarryingFactor = 2.6f;
constexpr float kSlowmoSpeedFactor = 1.6f;
constexpr float kCarryTurnRate = 170.0f;  // degrees per game second

// Headings while carrying: the player faces away from the way it walks, dragging the corpse.
constexpr double kFaceUp = 270.0, kFaceUpLeft = 315.0, kFaceUpRight = 225.0;
constexpr double kFaceDown = 90.0, kFaceDownLeft = 45.0, kFaceDownRight = 135.0;
constexpr double kFaceLeft = 0.0, kFaceRight = 180.0;

void reloadHeldGun(CGame& game) {
  Weapon* gun = game.player->getGun();
  if (!gun) return;
  game.sounds->playSample(kReloadSample, true);
  gun->reload();
}

// One trigger pull: every projectile sounds and flies from the muzzle, but the pull takes one
// cartridge and throws one casing whatever the number of projectiles.
void fireHeldGun(CGame& game) {
  Actor* player = game.player;
  Weapon* gun = player->getGun();
  player->temporaryFrame(kFiringSprite);
  if (gun->canFire()) {
    for (int i = 0; i < gun->getNumProjectiles(); i++) {
      Bullet* bullet = gun->fireGun(player->getRotation(), true);
      game.sounds->playSample(static_cast<unsigned>(gun->fireSound), true);
      bullet->x = player->getNewX(kMuzzleDistance);
      bullet->y = player->getNewY(kMuzzleDistance);
      bullet->team = player->team;
      game.bullets.push_back(bullet);
    }
    game.AI_gunFired(player->x, player->y);
    game.spawnBulletCasing(player->getRotation() + std::rand() % 50 - 50,
                           player->getNewX(kMuzzleDistance), player->getNewY(kMuzzleDistance));
    gun->setInClip(gun->getInClip() - 1);
  } else if (gun->isDry()) {
    game.sounds->playSample(kDryClickSample, true);
  }
}

// Takes the weapon or power-up under the player. A power-up is used up at once and leaves a held
// gun alone; a gun goes into the player's hand, and a gun held before is put down in its place.
void takePickup(CGame& game, float x, float y) {
  Actor* player = game.player;
  Weapon* w = game.getWeaponAt(x, y);
  CGame::gameAssert(w != nullptr, "getInput", 53);
  if (w->isPowerup()) {
    if (w->getType() == Weapon::kSlowmoType) {
      std::puts("Pill acquired!");
      game.initSlowmo();
      game.weapons.remove(w);
      delete w;
    } else if (w->getType() == Weapon::kHealthType) {
      std::puts("Healthpack acquired!");
      player->setHealth(player->getHealthMax());
      game.weapons.remove(w);
      game.sounds->playSample(kHealthPackSample, true, kHealthPackChannel);
      delete w;
    }
    return;
  }
  if (Weapon* held = player->getGun()) {
    held->x = player->x;
    held->y = player->y;
    held->rotation = std::rand() % 360;
    // The held gun is not on the map yet, so this finds the gun that lies there.
    w = game.getWeaponAt(x, y);
    CGame::gameAssert(w != nullptr, "getInput", 86);
    game.weapons.remove(w);
    game.weapons.push_back(held);
    player->setGun(w);
  } else {
    w = game.getWeaponAt(x, y);
    CGame::gameAssert(w != nullptr, "getInput", 75);
    game.weapons.remove(w);
    player->setGun(w);
  }
}

void pickUpCorpse(CGame& game, float x, float y) {
  Corpse* corpse = game.getCorpseAt(x, y);
  CGame::gameAssert(corpse != nullptr, "getInput", 115);
  corpse->setActive(false);
  game.corpses.remove(corpse);
  game.carryingCorpse = true;
  game.carriedCorpse = corpse;
}

void dropCorpse(CGame& game) {
  game.carryingCorpse = false;
  CGame::gameAssert(game.carriedCorpse != nullptr, "getInput", 96);
  Corpse* corpse = game.carriedCorpse;
  corpse->x = game.player->x;
  corpse->y = game.player->y;
  corpse->setActive(true);
  corpse->setRotation(std::rand() % 360);
  game.corpses.push_back(corpse);
  game.carriedCorpse = nullptr;
}

// SPACE: a pickup first, then a corpse (picked up, never dropped onto another one), then
// dropping the carried corpse, and only then talk. In a survival game SPACE takes only weapons
// and power-ups.
void spaceAction(CGame& game) {
  const float x = game.player->x;
  const float y = game.player->y;
  if (!game.survivalMode) game.detectOverCorpse(x, y);
  game.detectOverWeapon(x, y);
  if (game.overPickup) {
    takePickup(game, x, y);
    // What lies there now: nothing, the gun put down in a swap, or another pickup below.
    game.detectOverWeapon(x, y);
  } else if (game.overCorpse || game.survivalMode) {
    if (!game.carryingCorpse && !game.survivalMode) pickUpCorpse(game, x, y);
  } else if (game.carryingCorpse) {
    dropCorpse(game);
  } else {
    game.talkToNPC(x, y, CGame::kTalkRange);
  }
  if (!game.survivalMode) game.detectOverCorpse(x, y);
}

void aimAt(CGame& game, int mouseX, int mouseY) {
  game.mouseX = mouseX;
  game.mouseY = mouseY;
  if (game.carryingCorpse) return;  // the crosshair follows, the player does not turn
  Actor* player = game.player;
  player->rotateTo(player->x + static_cast<float>(mouseX - game.screenWidth / 2),
                   player->y + static_cast<float>(mouseY - game.screenHeight / 2));
  player->rotate(-180.0);
}

// Handles one key press; false when it ends input for this frame.
bool keyPressed(CGame& game, SDLKey key) {
  switch (key) {
    case SDLK_ESCAPE:
      game.quitLoop = true;
      return false;
    case SDLK_r:
      reloadHeldGun(game);
      break;
    case SDLK_h:
      game.helpShown = true;
      break;
    case SDLK_F2:
      game.takeScreenshot("sshot.bmp");
      break;
    case SDLK_BACKQUOTE:
      game.consoleLoop();
      // The seconds spent typing must not reach the world.
      frameclock::restart();
      break;
    case SDLK_SPACE:
      spaceAction(game);
      break;
    default:
      break;
  }
  return true;
}

// Empties the event queue; false when input ends for this frame (Escape or a window close).
bool handleEvents(CGame& game) {
  while (platform::pollEvent(&game.event)) {
    const SDL_Event& e = game.event;
    switch (e.type) {
      case SDL_QUIT:
        game.quitLoop = true;
        return false;
      case SDL_KEYDOWN:
        if (!keyPressed(game, e.key.keysym.sym)) return false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_RIGHT)
          reloadHeldGun(game);
        else
          game.fireHeld = true;
        break;
      case SDL_MOUSEBUTTONUP:
        game.fireHeld = false;
        break;
      case SDL_MOUSEMOTION:
        aimAt(game, e.motion.x, e.motion.y);
        break;
      default:
        break;
    }
  }
  return true;
}

struct HeldKeys {
  bool up, down, left, right;
};

HeldKeys readMovementKeys(const Uint8* keys) {
  return HeldKeys{keys[SDLK_UP] || keys[SDLK_w], keys[SDLK_DOWN] || keys[SDLK_s],
                  keys[SDLK_LEFT] || keys[SDLK_a], keys[SDLK_RIGHT] || keys[SDLK_d]};
}

// Walks the player by the held keys at [speed] pixels this frame, Up winning over Down and
// Left over Right; each axis is tried against walls on its own. Returns whether a movement key
// was held (also when a wall stopped the step) and sets [heading] to the carrying heading.
bool walk(CGame& game, const HeldKeys& held, float speed, double& heading) {
  Actor* player = game.player;
  bool moved = false;
  if (held.up || held.down) {
    moved = true;
    player->updateTimer(game.frameDelta);
    const float ny = held.up ? player->y - speed : player->y + speed;
    if (!game.playerCollision(player->x, ny)) player->y = ny;
    if (game.carryingCorpse) {
      if (held.up)
        heading = held.left ? kFaceUpLeft : held.right ? kFaceUpRight : kFaceUp;
      else
        heading = held.left ? kFaceDownLeft : held.right ? kFaceDownRight : kFaceDown;
    }
  }
  if (held.left || held.right) {
    if (!moved) player->updateTimer(game.frameDelta);
    moved = true;
    const float nx = held.left ? player->x - speed : player->x + speed;
    if (!game.playerCollision(nx, player->y)) player->x = nx;
    if (game.carryingCorpse && !held.up && !held.down)
      heading = held.left ? kFaceLeft : kFaceRight;
  }
  return moved;
}

// The checks that depend on where the player stands, after any move.
void afterMove(CGame& game, double heading) {
  const float x = game.player->x;
  const float y = game.player->y;
  if (!game.survivalMode) {
    game.detectOverCorpse(x, y);
    if (game.carryingCorpse) {
      game.checkCorpseViewers(x, y, false);
      game.cryobinDrop(x, y);
    }
  }
  game.detectOverWeapon(x, y);
  if (game.carryingCorpse)
    game.player->rotateWithGoal(kCarryTurnRate * game.frameDelta, heading);
  game.detectEntities(x, y);
}

}  // namespace

void CGame::getInput() {
  if (!handleEvents(*this)) return;

  if (fireHeld && !carryingCorpse && player->getGun()) fireHeldGun(*this);

  float speed = physics->getValue("PLAYER_SPEED") * frameDelta;
  if (carryingCorpse)
    speed /= physics->getValue("FRICTION_MULTIPLIER") * kCarryingFactor;
  else if (slowmoTimer > 0.0f)
    speed *= kSlowmoSpeedFactor;

  const Uint8* keys = platform::getKeyState(nullptr);
  double heading = 0.0;
  const bool moved = walk(*this, readMovementKeys(keys), speed, heading);
  if (keys[SDLK_i]) drawInfoPanel();
  if (moved) afterMove(*this, heading);
}
