// The entity list as StaticEntityManager::load reads it: lines it skips, lines it never reaches,
// markers it cannot make as written, and the area scripts it names.
#include <cctype>
#include <fstream>
#include <list>

#include "engine/NolFile.h"
#include "game/StoryLevel.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"
#include "world/Cryobin.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

namespace check {
namespace {

// The first line the game prints when it loads the entity list: its complaint about a list it
// cannot open.
std::string loadComplaint() {
  CapturedOutput printed;
  StaticEntityManager markers;
  std::list<Weapon*> weapons;
  std::list<Cryobin*> cryobins;
  markers.load(kLevelEntityList, weapons, cryobins);
  for (Weapon* w : weapons) delete w;
  for (Cryobin* c : cryobins) delete c;
  const std::string text = printed.text();
  return text.substr(0, text.find('\n'));
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Why [keyword] is not one, when that can be told.
std::string unknownHint(const std::string& keyword) {
  if (keyword[0] == '#') return "; only \"# \" (with a space) starts a comment";
  if (keyword.find('\t') != std::string::npos)
    return "; fields are separated by spaces only, not tabs";
  if (const EntityKeyword* row = findEntityKeyword(lowerCase(keyword)))
    return std::string("; keywords are lower case (\"") + row->keyword + "\")";
  return "";
}

// "the 3 lines after it (2 of them place something)", for the lines the game never reads.
std::string unreadLines(int lines, int placing) {
  if (lines == 1)
    return std::string("the line after it (it places ") + (placing ? "something)" : "nothing)");
  return "the " + std::to_string(lines) + " lines after it (" + std::to_string(placing) +
         " of them place something)";
}

// An empty line at [endLine] ended the list: what follows it in [file] is never read.
void reportEnd(LevelReport& report, std::istream& file, int endLine) {
  int lines = 0;
  int holding = 0;  // lines with a token
  int placing = 0;
  std::string line;
  while (readTextLine(file, line, kEntityLineChars)) {
    const EntityLine entry = readEntityLine(line);
    lines++;
    if (entry.kind != EntityLine::END) holding++;
    if (entry.kind == EntityLine::ENTRY) placing++;
  }
  if (holding == 0) return;
  report.fault(std::string(kLevelEntityList) + ":" + std::to_string(endLine) +
                   ": this empty line ends the entity list: the game does not read " +
                   unreadLines(lines, placing));
}

void checkLine(LevelReport& report, ScriptFollower& scripts, int number,
               const EntityLine& entry) {
  const std::string where = std::string(kLevelEntityList) + ":" + std::to_string(number);
  if (entry.kind == EntityLine::UNKNOWN) {
    report.fault(where + ": unknown keyword " + quoted(entry.tokens[0]) +
                     ": the game skips this line" + unknownHint(entry.tokens[0]));
    return;
  }
  if (entry.kind != EntityLine::ENTRY) return;
  if (entry.makesMarker() && !StaticEntity::radiusAllowed(static_cast<float>(entry.r)))
    report.fault(where + ": negative radius " + std::to_string(entry.r) +
                     ": the game keeps radius 0");
  if (entry.keyword->places != EntityPlaces::AreaScript) return;
  if (entry.hasText)
    scripts.follow(where, "area script", entry.text, false);
  else
    report.fault(where + ": area script without a script file: the game makes the marker "
                             "with no script to run");
}

}  // namespace

void checkEntityList(LevelReport& report, ScriptFollower& scripts) {
  std::ifstream file(kLevelEntityList);
  if (!file.is_open()) {
    report.fault(std::string(kLevelEntityList) + ": cannot be opened: the game prints " +
                     quoted(loadComplaint()) +
                     " and the level has no markers, guns, power-ups or cryobins");
    return;
  }
  const int endLine = readEntityList(file, [&](int number, const EntityLine& entry) {
    checkLine(report, scripts, number, entry);
  });
  if (endLine > 0) reportEnd(report, file, endLine);
}

}  // namespace check
