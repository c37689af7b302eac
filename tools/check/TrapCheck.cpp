// Traps of the game's own rules in a level that it reads as written: an area message or script
// that an earlier one of its kind stands in for, an area message without text, an area script
// whose line an area message replaces, and a talking person for whom an earlier one answers.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/CGame.h"
#include "game/StoryLevel.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"
#include "tools/check/LevelFont.h"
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

// Where a circle begins and ends along one axis of the map.
struct Reach {
  double begin;
  double end;
};

// The reach of each of [circles] along the axis they are spread wider on: a row of circles is
// swept along the row, a column down the column.
std::vector<Reach> reaches(const std::vector<const Circle*>& circles) {
  double low[2] = {HUGE_VAL, HUGE_VAL}, high[2] = {-HUGE_VAL, -HUGE_VAL};
  for (const Circle* c : circles) {
    const double centre[2] = {c->marker.getX(), c->marker.getY()};
    for (int axis = 0; axis < 2; axis++) {
      low[axis] = std::min(low[axis], centre[axis]);
      high[axis] = std::max(high[axis], centre[axis]);
    }
  }
  const bool across = high[0] - low[0] >= high[1] - low[1];
  std::vector<Reach> reach;
  for (const Circle* c : circles) {
    const double centre = across ? c->marker.getX() : c->marker.getY();
    reach.push_back({centre - c->marker.getRadius(), centre + c->marker.getRadius()});
  }
  return reach;
}

// Calls [visit] with every two of [circles] that overlap, as (earlier, later) by their index.
// A sweep along the map holds against each circle only those whose reach meets its own, so a
// long list of circles apart costs little more than sorting it.
void forEachOverlap(const std::vector<const Circle*>& circles,
                    const std::function<void(std::size_t, std::size_t)>& visit) {
  const std::vector<Reach> reach = reaches(circles);
  std::vector<std::size_t> order(circles.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return reach[a].begin < reach[b].begin; });
  std::vector<std::size_t> reaching;  // the circles so far whose end may still be met
  for (const std::size_t i : order) {
    std::size_t kept = 0;
    for (const std::size_t j : reaching) {
      if (reach[j].end < reach[i].begin) continue;
      reaching[kept++] = j;
      if (overlap(circles[j]->marker, circles[i]->marker)) visit(std::min(i, j), std::max(i, j));
    }
    reaching.resize(kept);
    reaching.push_back(i);
  }
}

// The earliest of the circles that overlap one circle, and how many more there are.
struct Overlapped {
  std::size_t first = SIZE_MAX;
  std::size_t more = 0;

  void add(std::size_t circle) {
    if (first != SIZE_MAX) more++;
    first = std::min(first, circle);
  }
};

// The warnings on markers of one kind, listed up to kListedLineFindings and counted after that.
class ListedWarnings {
 public:
  // [counted] says what the markers counted and not listed do ("area scripts' circles overlap
  // an area message's").
  ListedWarnings(LevelReport& report, std::string counted)
      : report(report), counted(std::move(counted)) {}
  ~ListedWarnings() {
    if (more > 0)
      report.warning(kLevelEntityList, std::to_string(more) + " more " + counted +
                                           ", which this report does not list one by one");
  }
  ListedWarnings(const ListedWarnings&) = delete;
  ListedWarnings& operator=(const ListedWarnings&) = delete;

  // Lists the warning on [circle] that [text] makes, or counts it.
  template <class Text>
  void add(const Circle& circle, Text text) {
    if (listed++ < kListedLineFindings)
      report.warning(at(circle), text());
    else
      more++;
  }

 private:
  LevelReport& report;
  std::string counted;
  int listed = 0;
  std::size_t more = 0;
};

// "; the circles of 2 more area messages overlap it too", or "" for none.
std::string moreOverlaps(std::size_t more, const std::string& kind) {
  if (more == 0) return "";
  return "; the circle" + std::string(more == 1 ? "" : "s") + " of " + std::to_string(more) +
         " more " + kind + (more == 1 ? " overlaps" : "s overlap") + " it too";
}

// detectEntities shows the message first and then runs the script, so the script's say shows
// until the next frame inside both circles puts the message back.
void checkScriptsOverMessages(LevelReport& report, const std::vector<Circle>& messages,
                              const std::vector<Circle>& scripts) {
  std::vector<const Circle*> circles;
  for (const Circle& message : messages) circles.push_back(&message);
  for (const Circle& script : scripts) circles.push_back(&script);
  std::vector<Overlapped> over(scripts.size());
  forEachOverlap(circles, [&](std::size_t a, std::size_t b) {
    // A message comes before every script in [circles].
    if (a < messages.size() && b >= messages.size()) over[b - messages.size()].add(a);
  });
  ListedWarnings warnings(report, "area scripts' circles overlap an area message's");
  for (std::size_t i = 0; i < scripts.size(); i++) {
    // A script without a file says nothing.
    if (over[i].first == SIZE_MAX || scripts[i].marker.getString().empty()) continue;
    warnings.add(scripts[i], [&] {
      return "this area script's circle overlaps the area message of line " +
             std::to_string(messages[over[i].first].line) +
             ": where the player moves inside both, the message replaces what the script says "
             "in the next frame" +
             moreOverlaps(over[i].more, "area message");
    });
  }
}

// What a marker does when the player moves inside it, to tell two of a kind apart: an area
// message's text, or an area script's file (two names of one file run the same script).
struct Act {
  explicit Act(const StaticEntity& marker) : text(marker.getString()) {
    struct stat info;
    isFile = marker.getType() == ENTITY_AREASCRIPT && stat(text.c_str(), &info) == 0;
    if (isFile) file = {info.st_dev, info.st_ino};
  }
  bool operator==(const Act& o) const {
    return text == o.text || (isFile && o.isFile && file == o.file);
  }

  std::string text;
  bool isFile = false;
  std::pair<dev_t, ino_t> file;
};

// getEntity takes the first marker of a kind, in file order, whose circle holds the player, so
// where a marker's circle overlaps an earlier one's of [circles], that one acts for it: it shows
// its message or runs its script ([acts]) in place of this one's. Nothing is lost where both
// do the same. Each marker is told of the earliest such one.
void checkEarlierOfAKind(LevelReport& report, const std::vector<Circle>& circles,
                         const std::string& kind, const std::string& acts) {
  std::vector<const Circle*> all;
  std::vector<Act> does;
  for (const Circle& circle : circles) {
    all.push_back(&circle);
    does.emplace_back(circle.marker);
  }
  std::vector<Overlapped> over(circles.size());
  forEachOverlap(all, [&](std::size_t earlier, std::size_t later) {
    if (!(does[earlier] == does[later])) over[later].add(earlier);
  });
  ListedWarnings warnings(report, kind + "s' circles overlap an earlier " + kind + "'s");
  for (std::size_t i = 0; i < circles.size(); i++) {
    // An area script without a file runs nothing that an earlier one could take over.
    const StaticEntity& later = circles[i].marker;
    if (over[i].first == SIZE_MAX ||
        (later.getType() == ENTITY_AREASCRIPT && later.getString().empty()))
      continue;
    warnings.add(circles[i], [&] {
      return "this " + kind + "'s circle overlaps the " + kind + " of line " +
             std::to_string(circles[over[i].first].line) +
             ", which comes first: where the player moves inside both, only that one " + acts +
             moreOverlaps(over[i].more, "earlier " + kind);
    });
  }
}

// detectEntities shows an area message's text as it is: one without text opens the talk box
// empty, with the face of the guide who speaks the area messages, and so does one whose every
// character the talk box's font draws nothing for (carriage returns, blanks).
void checkEmptyMessages(LevelReport& report, const std::vector<Circle>& messages) {
  static const std::string kEmptyBox =
      "where the player moves inside its circle, the game shows an empty talk box with the "
      "guide's face";
  ListedWarnings warnings(report, "area messages have no text");
  TalkFont talkFont;
  for (const Circle& message : messages) {
    const std::string& text = message.marker.getString();
    if (text.empty()) {
      warnings.add(message, [] { return "this area message has no text: " + kEmptyBox; });
      continue;
    }
    const NolBitmapFont* font = talkFont.get();
    if (font && withoutUnseenEnd(text, *font).empty())
      warnings.add(message, [&text] {
        return "this area message's text " + quoted(text) +
               " shows nothing: the talk box's font draws nothing for any of its characters, "
               "so " + kEmptyBox;
      });
  }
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
