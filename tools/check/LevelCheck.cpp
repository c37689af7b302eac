// LevelCheck: the whole level check and the following of the scripts it reaches.
#include "tools/check/LevelCheck.h"

#include <cerrno>
#include <cstring>

#include "game/StoryLevel.h"
#include "tools/check/ScriptCheck.h"

namespace check {

void ScriptFollower::follow(const std::string& where, const std::string& role,
                            const std::string& script, bool cinema) {
  const std::pair<std::string, bool> key(script, cinema);
  const auto known = faults.find(key);
  if (known != faults.end()) {
    if (!known->second.empty() && !where.empty())
      report.fault(where + ": " + role + " " + script + " " + known->second);
    return;
  }
  const ScriptCheck result = checkScript(script, cinema);
  const std::string fault =
      result.ok() ? "" : result.readError ? "cannot be read" : "does not compile";
  faults[key] = fault;
  if (!fault.empty()) {
    if (!where.empty()) report.fault(where + ": " + role + " " + script + " " + fault);
    for (const std::string& line : scriptReport(script, result)) report.fault(line);
    return;
  }
  for (const SceneCall& scene : result.scenes)
    follow(script + ":" + std::to_string(scene.line), "scene", scene.file, true);
}

bool reportSpecialFile(LevelReport& report, const std::string& path, const std::string& reason,
                       const std::string& waiting, const std::string& readsAs) {
  if (isFifo(path))
    report.fault(path + ": cannot be read: " + reason + ": the game waits on it forever " +
                 waiting);
  else if (reason == kNotRegularFile)
    report.fault(path + ": cannot be read: " + reason + ": the game reads whatever it gives as " +
                 readsAs);
  else
    return false;
  return true;
}

std::string openFailure(const std::string& reason) {
  return reason == std::strerror(ENOENT) ? "" : ": " + reason;
}

LevelReport checkLevel() {
  LevelReport report;
  ScriptFollower scripts(report);
  checkMap(report);
  checkEntityList(report, scripts);
  checkActorFiles(report, scripts);
  scripts.follow("", "scene", kWinScene, true);
  return report;
}

}  // namespace check
