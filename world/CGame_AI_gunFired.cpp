// CGame::AI_gunFired: NPCs within earshot of a shot come to look where it was fired.
#include "engine/CGame.h"
#include "world/NPCLoop.h"

// A fleeing NPC keeps fleeing; any other, hostile police included, walks to the spot.
void CGame::AI_gunFired(float x, float y) {
  forEachNPCInRange(actors, player, x, y, [&](AIActor& npc) {
    if (npc.getState() == STATE_FLEEING) return;
    npc.walkTo(x, y);
    npc.setState(STATE_WALKING);
  });
}
