// CGame::AI_actorKilled: the alarm of an actor killed at (x, y).
#include "engine/CGame.h"
#include "world/NPCLoop.h"

namespace {

// How much worse an NPC thinks of the killer's team for each kill it witnesses.
constexpr int kKillMoodPenalty = 3;

}  // namespace

void CGame::AI_actorKilled(float x, float y, int killerTeam, int /*victimTeam*/) {
  raiseAlarm(actors, player, x, y, killerTeam, kKillMoodPenalty);
}
