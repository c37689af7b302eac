// CGame::AI_actorShot: the alarm of an actor hit by a bullet at (x, y).
#include "engine/CGame.h"
#include "world/NPCLoop.h"

namespace {

// How much worse an NPC thinks of the shooter's team for each hit it witnesses.
constexpr int kShotMoodPenalty = 1;

}  // namespace

// The victim, if an NPC, reacts to its own position like every other NPC in range.
void CGame::AI_actorShot(float x, float y, int shooterTeam, int /*victimTeam*/) {
  raiseAlarm(actors, player, x, y, shooterTeam, kShotMoodPenalty);
}
