// NPC loops: the one walk over the actor list that every NPC driver and alarm uses.
//
// The actor list holds the player first and the NPCs after it, and may hold plain actors that
// are no NPCs. A walk skips the player by identity and visits only AI actors (AIActor and
// CopActor); every other actor is left alone. The walk steps past an actor before visiting it,
// so a visit may take the actor it visits out of the list.
#pragma once

#include <iterator>
#include <list>

#include "world/AIActor.h"

// Calls [visit] with every NPC of [actors] in list order, [player] skipped.
template <typename Visit>
void forEachNPC(std::list<Actor*>& actors, const Actor* player, Visit visit) {
  for (auto it = actors.begin(); it != actors.end();) {
    Actor* actor = *it;
    ++it;
    if (actor == player) continue;
    if (AIActor* npc = asAIActor(actor)) visit(*npc);
  }
}

// Calls [visit] with every NPC whose corner lies within its attention range of (x, y), the
// range itself included.
template <typename Visit>
void forEachNPCInRange(std::list<Actor*>& actors, const Actor* player, float x, float y,
                       Visit visit) {
  forEachNPC(actors, player, [&](AIActor& npc) {
    if (npc.distance(x, y) <= npc.getAttentionRange()) visit(npc);
  });
}

// The alarm of a shot or a kill at (x, y): every NPC in range reacts to the spot (civilians
// flee, police turn hostile or hold), and those not of [culpritTeam] think [moodPenalty] worse
// of that team.
inline void raiseAlarm(std::list<Actor*>& actors, const Actor* player, float x, float y,
                       int culpritTeam, int moodPenalty) {
  forEachNPCInRange(actors, player, x, y, [&](AIActor& npc) {
    npc.alertHostile(x, y);
    if (npc.team != culpritTeam) npc.changeMood(culpritTeam, -moodPenalty);
  });
}
