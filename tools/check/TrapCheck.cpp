// Traps of the game's own rules in a level that it reads as written: an area script whose line
// an area message replaces, and a talking person for whom an earlier one answers.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "game/StoryLevel.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"
#include "tools/check/LoadedActor.h"
#include "world/AIActor.h"
#include "world/ActorDefinition.h"
#include "world/StaticEntity.h"

namespace check {
namespace {

// An area message or area script as the game makes it, with the line that places it.
struct Circle {
  int line;
  StaticEntity marker;
};

// The area messages and the area scripts that name a script, in file order; none when the
// entity list cannot be read.
void readCircles(std::vector<Circle>& messages, std::vector<Circle>& scripts) {
  if (!unreadableReason(kLevelEntityList).empty()) return;
  std::ifstream file(kLevelEntityList);
  // The game's setRadius complains of a negative radius, which the entity-list check reports.
  CapturedOutput quiet;
  readEntityList(file, [&](int number, const EntityLine& entry) {
    if (entry.kind != EntityLine::ENTRY || !entry.hasText) return;
    const EntityPlaces places = entry.keyword->places;
    if (places != EntityPlaces::AreaMessage && places != EntityPlaces::AreaScript) return;
    Circle circle{number, StaticEntity(entry.keyword->marker)};
    circle.marker.setX(static_cast<float>(entry.x));
    circle.marker.setY(static_cast<float>(entry.y));
    circle.marker.setRadius(static_cast<float>(entry.r));
    (places == EntityPlaces::AreaMessage ? messages : scripts).push_back(circle);
  });
}

// Whether some point lies inside both circles, their edges counted as inside as withinRadius
// counts them.
bool overlap(const StaticEntity& a, const StaticEntity& b) {
  const double dx = static_cast<double>(a.getX()) - b.getX();
  const double dy = static_cast<double>(a.getY()) - b.getY();
  return std::sqrt(dx * dx + dy * dy) <=
         static_cast<double>(a.getRadius()) + static_cast<double>(b.getRadius());
}

// detectEntities shows the message first and then runs the script, so the script's say shows
// until the next frame inside both circles puts the message back.
void checkAreaScripts(LevelReport& report) {
  std::vector<Circle> messages, scripts;
  readCircles(messages, scripts);
  for (const Circle& script : scripts)
    for (const Circle& message : messages)
      if (overlap(script.marker, message.marker))
        report.warning(std::string(kLevelEntityList) + ":" + std::to_string(script.line),
                       "this area script's circle overlaps the area message of line " +
                           std::to_string(message.line) +
                           ": where the player moves inside both, the message replaces what "
                           "the script says in the next frame");
}

// An NPC of the actor files as the mass loader makes it.
struct Npc {
  std::string file;
  std::string where;  // its x key ("FILE:LINE"), or the file when it has none
  float x;
  float y;
  bool police;
  bool talks;  // a civilian with a talk script or a dialogue of its own
};

// Whether the loaded civilian [npc] talks as its file means it to: it runs a script, or its
// file gives a dialogue with text.
bool talks(AIActor* npc, const LookupLog& log) {
  if (npc->isCop()) return false;
  const NolLookup* dialogue = log.of("dialogue");
  return npc->hasScript() || (dialogue && !dialogue->value.empty());
}

// The NPCs of the actor files, in the order of CGame::actors. A folder in the numbering the
// game loads as a plain figure, which no talk asks; the files stop at the first one that cannot
// be read, as the mass loader stops (and before a FIFO, which it would wait on forever).
std::vector<Npc> loadNpcs() {
  std::vector<Npc> npcs;
  for (int n = 0;; n++) {
    const std::string path = actorDefinitionPath(kLevelActorDir, n);
    const std::string reason = unreadableReason(path);
    if (reason == std::strerror(EISDIR)) continue;
    if (!reason.empty()) break;
    const LoadedFile file(path);
    if (!file.actor) break;
    AIActor* npc = asAIActor(file.actor);
    if (!npc) continue;
    const NolLookup* x = file.log.of("x");
    const std::string where =
        x && x->lineNumber > 0 ? path + ":" + std::to_string(x->lineNumber) : path;
    npcs.push_back({path, where, npc->x, npc->y, npc->isCop(), talks(npc, file.log)});
  }
  return npcs;
}

// The NPC before [npcs][i] that stands nearest to it, within twice the reach of SPACE: from
// the middle between the two both are in reach. Null when there is none; of two as near, the
// earlier.
const Npc* nearestEarlier(const std::vector<Npc>& npcs, std::size_t i, float& distance) {
  const Npc* nearest = nullptr;
  distance = std::numeric_limits<float>::infinity();
  for (std::size_t j = 0; j < i; j++) {
    const float d = Actor::distance(npcs[i].x, npcs[i].y, npcs[j].x, npcs[j].y);
    if (d <= 2 * CGame::kTalkRange && d < distance) {
      nearest = &npcs[j];
      distance = d;
    }
  }
  return nearest;
}

// talkToNPC asks the first NPC in reach and no other, so a talking person that an earlier NPC
// stands near is, where SPACE reaches both, never asked.
void checkTalkers(LevelReport& report) {
  const std::vector<Npc> npcs = loadNpcs();
  for (std::size_t i = 0; i < npcs.size(); i++) {
    float distance = 0.0f;
    const Npc* earlier = npcs[i].talks ? nearestEarlier(npcs, i, distance) : nullptr;
    if (!earlier) continue;
    const std::string outcome = earlier->police
                                    ? "the officer refuses to talk and this person is never asked"
                                    : "that person answers in place of this one";
    report.warning(npcs[i].where, earlier->file + (earlier->police ? ", a police officer," : "") +
                                      " stands " + std::to_string(std::lround(distance)) +
                                      " px away and comes first: where SPACE reaches both, " +
                                      outcome);
  }
}

}  // namespace

void checkTraps(LevelReport& report) {
  checkAreaScripts(report);
  checkTalkers(report);
}

}  // namespace check
