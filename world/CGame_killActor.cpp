// CGame::killActor: turns a killed NPC into a corpse, drops its gun and feeds the combo.
#include <list>

#include "engine/CGame.h"
#include "resources/SoundEffectManager.h"
#include "world/Actor.h"
#include "world/Weapon.h"

namespace {

constexpr float kComboSeconds = 15.0f;  // a kill keeps the combo going this long
constexpr int kComboHealFrom = 10;      // kills in one combo from which each kill heals
constexpr int kComboHeal = 10;          // health each such kill gives back
constexpr int kComboHealSample = 10;
constexpr unsigned kComboHealChannel = 3;
constexpr int kKillSample = 8;
constexpr unsigned kKillChannel = 2;

// A kill by the player's team: the combo and, in survival, the kill count rise.
void countKill(CGame& game) {
  game.comboCount++;
  game.comboTimer = kComboSeconds;
  if (game.survivalMode) game.survivalKills++;
  if (game.comboCount >= kComboHealFrom) {
    game.sounds->playSample(kComboHealSample, true, kComboHealChannel);
    game.player->hurt(-kComboHeal);
  }
}

}  // namespace

// The player is never removed here: its death is the game loop's health test. Everything the
// kill leaves behind is taken from the victim before it is deleted.
void CGame::killActor(Actor* victim, int killerTeam) {
  gameAssert(victim != nullptr, "killActor", 31);
  if (victim == player) return;
  if (player != nullptr && killerTeam == player->team) countKill(*this);

  const float x = victim->x;
  const float y = victim->y;
  const double rotation = victim->rotation;
  const int victimTeam = victim->team;
  actors.remove(victim);
  const bool wasCop = victim->isCop();
  if (Weapon* gun = victim->getGun()) {
    // The gun keeps its own heading, clip and reserve where it falls.
    gun->x = x;
    gun->y = y;
    weapons.push_back(gun);
    victim->setGun(nullptr);
  }
  delete victim;

  AI_actorKilled(x, y, killerTeam, victimTeam);
  sounds->playSample(kKillSample, true, kKillChannel);
  Corpse* corpse = new Corpse();
  corpse->x = x;
  corpse->y = y;
  corpse->setRotation(rotation);
  if (wasCop) corpse->setFrame(Corpse::kCopSprite);
  corpses.push_back(corpse);
}
