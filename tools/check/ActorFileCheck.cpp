// The actor definition files as CGame::ActorMassLoader and the actors' own loaders read them:
// files the loader never reaches, values that do not read as their key needs, lines that count
// for a key they do not name, keys that are missing, lines nothing reads, and talk scripts.
#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/NolFile.h"
#include "game/StoryLevel.h"
#include "tools/check/LevelCheck.h"
#include "tools/check/LoadedActor.h"
#include "world/AIActor.h"
#include "world/ActorDefinition.h"

namespace check {
namespace {

// One finding on a definition file: its line (0 for the file as a whole) and its text.
struct Finding {
  int line;
  std::string text;
};
using Findings = std::vector<Finding>;

bool onlySpaces(const char* text) {
  for (; *text; text++)
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  return true;
}

// What the game reads from an integer or boolean value, when the value is not plainly one.
void checkNumber(Findings& found, const NolLookup& lookup) {
  const char* value = lookup.value.c_str();
  const char* end = value;
  const int number = readDecimal(value, &end);
  std::string text = quoted(lookup.line) + ": ";
  if (end == value) {
    text += quoted(lookup.value) + " is not a whole number: the game reads 0";
    if (lookup.kind == NolLookup::BOOL) text += ", so " + lookup.key + " is false";
  } else if (!onlySpaces(end)) {
    text += "the game reads " + std::to_string(number) + " and ignores " + quoted(end);
  } else {
    return;
  }
  found.push_back({lookup.lineNumber, text});
}

// What one lookup that the game's loaders made tells about the file.
void checkLookup(Findings& found, const NolLookup& lookup) {
  const bool numeric = lookup.kind != NolLookup::STRING;
  if (numeric && lookup.value.empty()) {
    const std::string what = lookup.lineNumber > 0
                                 ? quoted(lookup.line) + " gives " + lookup.key + " no value"
                                 : lookup.key + " is missing";
    found.push_back(
        {lookup.lineNumber, what + ": the game prints " + quoted(lookup.report) + " and reads 0"});
    return;
  }
  if (lookup.lineNumber == 0) return;
  const std::string lineKey = lookup.line.substr(0, lookup.line.size() - lookup.value.size() - 1);
  if (lineKey != lookup.key) {
    const std::string taken = numeric ? std::to_string(lookup.number) : quoted(lookup.value);
    found.push_back({lookup.lineNumber, quoted(lookup.line) + " counts for " + lookup.key +
                                            " only because it begins with " + quoted(lookup.key) +
                                            ": the game reads " + taken + " for " + lookup.key});
  }
  if (numeric) checkNumber(found, lookup);
}

// The lines of the file at [path] that no lookup took, blank lines aside.
void checkUnread(Findings& found, const std::string& path, const LookupLog& log) {
  std::set<int> taken;
  for (const NolLookup& lookup : log.lookups) taken.insert(lookup.lineNumber);
  std::ifstream file(path);
  std::string line;
  for (int number = 1; readTextLine(file, line, kDefinitionLineChars); number++)
    if (!onlySpaces(line.c_str()) && !taken.count(number))
      found.push_back({number, "the game reads nothing from " + quoted(line) +
                                   ": no key it looks up matches this line"});
}

std::string at(const std::string& path, int line) {
  return line > 0 ? path + ":" + std::to_string(line) : path;
}

// The script an NPC runs when talked to, when its file says it runs one.
void checkTalkScript(LevelReport& report, ScriptFollower& scripts, const std::string& path,
                     const LoadedFile& file) {
  AIActor* npc = asAIActor(file.actor);
  if (!npc || !npc->hasScript()) return;
  if (npc->script.empty()) {
    const NolLookup* flag = file.log.of("hasScript");
    report.fault(at(path, flag ? flag->lineNumber : 0) +
                     ": hasScript is set but no script is named: talking to this NPC runs "
                     "nothing");
    return;
  }
  const NolLookup* script = file.log.of("script");
  scripts.follow(at(path, script ? script->lineNumber : 0), "talk script", npc->script, false);
}

// The findings on one loaded file: those of a line in line order, those of the whole file
// after them, then its talk script.
void checkFile(LevelReport& report, ScriptFollower& scripts, const std::string& path,
               const LoadedFile& file) {
  Findings found;
  for (const NolLookup& lookup : file.log.lookups) checkLookup(found, lookup);
  checkUnread(found, path, file.log);
  const auto order = [](const Finding& f) { return f.line > 0 ? f.line : INT_MAX; };
  std::stable_sort(found.begin(), found.end(), [&](const Finding& a, const Finding& b) {
    return order(a) < order(b);
  });
  for (const Finding& f : found) report.fault(at(path, f.line) + ": " + f.text);
  checkTalkScript(report, scripts, path, file);
}

// The number of a file that no number names: it sorts after every number.
constexpr int kUnnumbered = INT_MAX;

// The number of the actor file named [name] in the folder, or kUnnumbered when the mass loader
// opens no file of that name whatever the number.
int fileNumber(const std::string& name) {
  const std::size_t digits = name.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string::npos || digits > 9) return kUnnumbered;
  const int n = std::atoi(name.c_str());
  const std::string path = std::string(kLevelActorDir) + "/" + name;
  return actorDefinitionPath(kLevelActorDir, n) == path ? n : kUnnumbered;
}

// The ".def" files of the actor folder that the mass loader, stopping at [firstMissing], never
// opens: by number, then the others by name.
void checkNeverLoaded(LevelReport& report, int firstMissing) {
  DIR* dir = opendir(kLevelActorDir);
  if (!dir) return;
  std::vector<std::pair<int, std::string>> unreached;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".def") != 0) continue;
    const int n = fileNumber(name);
    if (n > firstMissing) unreached.push_back({n, name});
  }
  closedir(dir);
  std::sort(unreached.begin(), unreached.end());
  const std::string missing = actorDefinitionPath(kLevelActorDir, firstMissing);
  for (const auto& [n, name] : unreached) {
    const std::string why = n != kUnnumbered
                                ? "the game stops at the first missing number, " + missing
                                : "the game opens only files named by their number, from 0.def up";
    report.fault(std::string(kLevelActorDir) + "/" + name + ": never loads: " + why);
  }
}

}  // namespace

void checkActorFiles(LevelReport& report, ScriptFollower& scripts) {
  int n = 0;
  for (;; n++) {
    const std::string path = actorDefinitionPath(kLevelActorDir, n);
    const LoadedFile file(path);
    if (!file.actor) break;
    checkFile(report, scripts, path, file);
  }
  if (n == 0)
    report.fault(actorDefinitionPath(kLevelActorDir, 0) +
                     ": missing: the game loads no actors");
  checkNeverLoaded(report, n);
}

}  // namespace check
