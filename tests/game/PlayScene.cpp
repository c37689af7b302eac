// Test support: the play scene of the game-flow tests.
#include "tests/game/PlayScene.h"

#include <cstring>

#include "world/Actor.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace cryotest {

void PlayScene::SetUp() {
  GameFixture::SetUp();
  // Level 0 is loaded first; the lines below then set what that reset leaves unchanged.
  game->resetGame(0);
  // Fields the level reset leaves as they were.
  game->overPickup = false;
  game->talkPortrait = 0;
  game->talkTimer = 0.0f;
  game->pulseFalling = false;
  game->helpShown = false;
  // The whole map is zeroed, so every tile is type 0 and any tile a test needs is written by the
  // test.
  std::memset(game->map, 0, sizeof(Map));
  // Cleared last, so each test sees only the draws that it causes itself.
  observer.clear();
}

Actor* PlayScene::addPlayer(float x, float y) {
  player = new Actor();
  player->x = x;
  player->y = y;
  player->setAnimation(0, 3, 0, 0);
  player->setHealthMax(150);
  player->setHealth(100);
  player->setRotation(0.0);
  // Put at the front, the player is first in the actor list.
  game->actors.push_front(player);
  game->player = player;
  return player;
}

Corpse* PlayScene::addCorpse(float x, float y, bool carried) {
  Corpse* corpse = new Corpse();
  corpse->x = x;
  corpse->y = y;
  corpse->setActive(true);
  if (carried) {
    // A carried corpse is only referenced by the game and never enters the corpse list.
    game->carriedCorpse = corpse;
    game->carryingCorpse = true;
  } else {
    game->corpses.push_back(corpse);
  }
  return corpse;
}

Weapon* PlayScene::addWeapon(Weapon* weapon, float x, float y) {
  weapon->x = x;
  weapon->y = y;
  game->weapons.push_back(weapon);
  return weapon;
}

void PlayScene::runLoop() {
  try {
    game->gameLoop();
  } catch (const WatchdogExpired& e) {
    // A watchdog timeout turns into a test failure carrying its message instead of escaping the
    // test.
    FAIL() << e.what();
  }
}

int PlayScene::countOf(const std::string& haystack, const std::string& needle) {
  int n = 0;
  // Each search resumes after the previous match, so overlaps are not counted: "aa" in "aaa"
  // counts once.
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size()))
    n++;
  return n;
}

std::vector<SpriteDraw> PlayScene::drawsOf(int index, int w) const {
  std::vector<SpriteDraw> out;
  // Both the index and the width must match, so the same sprite drawn at a different size is
  // excluded.
  for (const SpriteDraw& d : observer.drawsOf(game->sprites))
    if (d.index == index && d.w == w) out.push_back(d);
  return out;
}

}  // namespace cryotest
