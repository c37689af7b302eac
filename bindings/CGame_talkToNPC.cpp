// CGame::talkToNPC: the SPACE action's talk: the first NPC in range faces the player and
// either runs its script or shows its line of dialogue in the talk box.
#include <string>

#include "bindings/HostFunctions.h"
#include "engine/CGame.h"
#include "world/AIActor.h"

void CGame::talkToNPC(float x, float y, float range) {
  for (Actor* actor : actors) {
    // Only NPCs are asked: the player and plain actors are passed over, as every NPC loop
    // passes over them.
    if (actor == player || !asAIActor(actor)) continue;
    // A distance that does not compare (NaN) is not within range.
    if (actor->distance(x, y) <= range) {
      // The walk ends here: the NPC's script may add actors to the list.
      talkToNPC(actor);
      return;
    }
  }
  talkShown = false;
}

void CGame::talkToNPC(Actor* actor) {
  talkText = "";
  // Only NPCs talk; a plain actor, and any talk without a player to face, is refused.
  AIActor* npc = asAIActor(actor);
  if (!npc || !player || npc->refusesToTalk(player->team)) return;

  // rotateTo points away from the player; half a turn makes the NPC face them.
  npc->rotateTo(player->x, player->y);
  npc->rotate(-180.0);
  if (npc->hasScript()) {
    // A cinema scene started earlier in this frame keeps its script: this one is skipped.
    if (cinemaActive) return;
    const std::string path = npc->script;
    runScript(path.c_str());
    return;
  }
  talkShown = true;
  talkText = npc->getDialogue();
  talkPortrait = npc->getPortrait();
  talkTimer = bindings::kTalkSeconds;
}
