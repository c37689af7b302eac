// Traps of the game's own rules in a level that it reads as written: an area message or script
// that an earlier one of its kind stands in for, an area message without text, an area script
// whose line an area message replaces, and a talking person for whom an earlier one answers.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "game/StoryLevel.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"
#include "tools/check/LoadedActor.h"
#include "world/Actor.h"
#include "world/ActorDefinition.h"
#include "world/StaticEntity.h"

namespace check {
namespace {

// An area message or area script as the game makes it, with the line that places it.
struct Circle {
  int line;
  StaticEntity marker;
};

// The area messages and the area scripts, in file order; none when the entity list cannot be
// read. An area script without a script file has no text.
void readCircles(std::vector<Circle>& messages, std::vector<Circle>& scripts) {
  if (!unreadableReason(kLevelEntityList).empty()) return;
  std::ifstream file(kLevelEntityList);
  // The game's setRadius complains of a negative radius, which the entity-list check reports.
  CapturedOutput quiet;
  readEntityList(file, [&](int number, const EntityLine& entry) {
    if (entry.kind != EntityLine::ENTRY) return;
    const EntityPlaces places = entry.keyword->places;
    if (places != EntityPlaces::AreaMessage && places != EntityPlaces::AreaScript) return;
    Circle circle{number, StaticEntity(entry.keyword->marker)};
    circle.marker.setX(static_cast<float>(entry.x));
    circle.marker.setY(static_cast<float>(entry.y));
    circle.marker.setRadius(static_cast<float>(entry.r));
    if (entry.hasText) circle.marker.setString(entry.text);
    (places == EntityPlaces::AreaMessage ? messages : scripts).push_back(circle);
  });
}

// "FILE:LINE" of the line that places [circle].
std::string at(const Circle& circle) {
  return std::string(kLevelEntityList) + ":" + std::to_string(circle.line);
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
void checkScriptsOverMessages(LevelReport& report, const std::vector<Circle>& messages,
                              const std::vector<Circle>& scripts) {
  for (const Circle& script : scripts) {
    if (script.marker.getString().empty()) continue;  // it says nothing
    for (const Circle& message : messages)
      if (overlap(script.marker, message.marker))
        report.warning(at(script), "this area script's circle overlaps the area message of line " +
                                       std::to_string(message.line) +
                                       ": where the player moves inside both, the message "
                                       "replaces what the script says in the next frame");
  }
}

// Whether two area scripts run the same: the same file name, or two names of one file.
bool sameScript(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

// getEntity takes the first marker of a kind, in file order, whose circle holds the player, so
// where a marker's circle overlaps an earlier one's of [circles], that one acts for it: it shows
// its message or runs its script ([acts]) in place of this one's. Nothing is lost where both
// have the same text or script.
void checkEarlierOfAKind(LevelReport& report, const std::vector<Circle>& circles,
                         const std::string& kind, const std::string& acts) {
  for (std::size_t i = 0; i < circles.size(); i++) {
    const StaticEntity& later = circles[i].marker;
    // An area script without a file runs nothing that an earlier one could take over.
    if (later.getType() == ENTITY_AREASCRIPT && later.getString().empty()) continue;
    for (std::size_t j = 0; j < i; j++) {
      const StaticEntity& earlier = circles[j].marker;
      const bool same = later.getType() == ENTITY_AREASCRIPT
                            ? sameScript(later.getString(), earlier.getString())
                            : later.getString() == earlier.getString();
      if (same || !overlap(later, earlier)) continue;
      report.warning(at(circles[i]), "this " + kind + "'s circle overlaps the " + kind +
                                         " of line " + std::to_string(circles[j].line) +
                                         ", which comes first: where the player moves inside "
                                         "both, only that one " + acts);
    }
  }
}

// detectEntities shows an area message's text as it is: one without text opens the talk box
// empty, with the face of the guide who speaks the area messages.
void checkEmptyMessages(LevelReport& report, const std::vector<Circle>& messages) {
  for (const Circle& message : messages)
    if (message.marker.getString().empty())
      report.warning(at(message), "this area message has no text: where the player moves "
                                  "inside its circle, the game shows an empty talk box with "
                                  "the guide's face");
}

void checkAreaMarkers(LevelReport& report) {
  std::vector<Circle> messages, scripts;
  readCircles(messages, scripts);
  checkEmptyMessages(report, messages);
  checkEarlierOfAKind(report, messages, "area message", "shows");
  checkEarlierOfAKind(report, scripts, "area script", "runs");
  checkScriptsOverMessages(report, messages, scripts);
}

// An NPC of the actor files as the mass loader makes it.
struct Npc {
  std::string file;
  std::string where;  // its x key ("FILE:LINE"), or the file when it has none
  NpcFacts facts;
};

// The NPCs of the actor files, in the order of CGame::actors, with the facts the actor-file check
// kept of each. A folder in the numbering the game loads as a plain figure, which no talk asks;
// the files stop at the first one that cannot be read, as the mass loader stops (and before a
// FIFO, which it would wait on forever).
std::vector<Npc> loadNpcs() {
  std::vector<Npc> npcs;
  for (int n = 0;; n++) {
    const std::string path = actorDefinitionPath(kLevelActorDir, n);
    const std::string reason = unreadableReason(path);
    if (reason == std::strerror(EISDIR)) continue;
    if (!reason.empty()) break;
    const std::optional<NpcFacts> facts = npcFactsOf(path);
    if (!facts) continue;
    const std::string where =
        facts->xLine > 0 ? path + ":" + std::to_string(facts->xLine) : path;
    npcs.push_back({path, where, *facts});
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
    const NpcFacts& a = npcs[i].facts;
    const NpcFacts& b = npcs[j].facts;
    const float d = Actor::distance(a.x, a.y, b.x, b.y);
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
  forgetNpcFacts();
  for (std::size_t i = 0; i < npcs.size(); i++) {
    float distance = 0.0f;
    const Npc* earlier = npcs[i].facts.talks ? nearestEarlier(npcs, i, distance) : nullptr;
    if (!earlier) continue;
    const NpcFacts& first = earlier->facts;
    const std::string refuser = first.police ? "the officer" : "that person";
    const std::string outcome = first.refuses
                                    ? refuser + " refuses to talk and this person is never asked"
                                    : "that person answers in place of this one";
    report.warning(npcs[i].where, quoted(earlier->file) +
                                      (first.police ? ", a police officer," : "") +
                                      " stands " + std::to_string(std::lround(distance)) +
                                      " px away and comes first: where SPACE reaches both, " +
                                      outcome);
  }
}

}  // namespace

void checkTraps(LevelReport& report) {
  checkAreaMarkers(report);
  checkTalkers(report);
}

}  // namespace check
