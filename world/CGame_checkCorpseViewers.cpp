// CGame::checkCorpseViewers: NPCs that see the player carrying a corpse are alarmed.
#include "engine/CGame.h"
#include "world/NPCLoop.h"

// Sight here has no field of view: a clear line to (x, y) is enough. The alarm changes no
// mood. [angry] first makes every NPC in range angry at (x, y), seen or not.
void CGame::checkCorpseViewers(float x, float y, bool angry) {
  if (!carryingCorpse) return;
  forEachNPCInRange(actors, player, x, y, [&](AIActor& npc) {
    if (angry) npc.becomeAngry(x, y);
    if (npc.canSee(x, y, map)) npc.alertHostile(x, y);
  });
}
