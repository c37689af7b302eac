// LevelCheck: the whole level check and the following of the scripts it reaches.
#include "tools/check/LevelCheck.h"

#include <cerrno>
#include <cstring>

#include "game/StoryLevel.h"
#include "tools/check/ScriptCheck.h"

namespace check {
namespace {

// The warning on a call of [call]'s function whose file is made only when the script runs.
std::string notAConstant(const FileCall& call) {
  const char* what = call.kind == FileCall::SCENE ? "the scene it plays" : "the text it shows";
  return call.function + "'s file is not a text constant: " + what + " is not checked";
}

// The fault of a call of [call]'s function whose file name holds a NUL character, which the
// game refuses.
std::string refusedName(const FileCall& call) {
  const char* what = call.kind == FileCall::SCENE ? "no scene is played" : "no text is shown";
  return call.function + "'s file name " + quoted(call.file) +
         " holds a NUL character: the game refuses it, and " + what;
}

}  // namespace

void ScriptFollower::follow(const std::string& where, const std::string& role,
                            const std::string& script, bool cinema) {
  // The scenes are followed depth first, each call in the order of its script's code: a scene's
  // lines come right after the call that plays it.
  Pending pending;
  check(where, role, script, cinema, pending);
  while (!pending.empty()) {
    const PendingCall next = std::move(pending.back());
    pending.pop_back();
    followCall(next, pending);
  }
}

void ScriptFollower::check(const std::string& where, const std::string& role,
                           const std::string& script, bool cinema, Pending& pending) {
  // The game opens the script by a C string of its name, which ends at a NUL.
  const std::size_t nul = script.find('\0');
  if (nul != std::string::npos) {
    const std::string runs = script.substr(0, nul);
    report.fault(where + ": " + role + " " + quoted(script) +
                 " holds a NUL character: the game runs " + quoted(runs) + ", the part before it");
    check(where, role, runs, cinema, pending);
    return;
  }
  const std::pair<std::string, bool> key(script, cinema);
  const auto known = faults.find(key);
  if (known != faults.end()) {
    if (!known->second.empty() && !where.empty())
      report.fault(where + ": " + role + " " + quoted(script) + " " + known->second);
    return;
  }
  const ScriptCheck result = checkScript(script, cinema, KnownSets::ALL);
  const std::string fault = !result.unreadable.empty() ? "cannot be read"
                            : !result.compiled         ? "does not compile"
                                                       : "";
  faults[key] = fault;
  if (!fault.empty() && !where.empty())
    report.fault(where + ": " + role + " " + quoted(script) + " " + fault);
  // A script that compiles has its faults on its own lines, and runs the calls it makes.
  if (!result.ok())
    for (const std::string& line : scriptReport(script, result)) report.fault(line);
  if (!fault.empty()) return;
  for (auto call = result.files.rbegin(); call != result.files.rend(); ++call)
    pending.push_back({script, *call});
}

void ScriptFollower::followCall(const PendingCall& next, Pending& pending) {
  const FileCall& call = next.call;
  const std::string at = located(next.script, call.line);
  if (!call.constant)
    report.warning(at, notAConstant(call));
  else if (call.file.find('\0') != std::string::npos)
    report.fault(at + ": " + refusedName(call));
  else if (call.kind == FileCall::SCENE)
    check(at, "scene", call.file, true, pending);
  else
    showText(at, call.file);
}

void ScriptFollower::showText(const std::string& where, const std::string& file) {
  auto known = unreadableTexts.find(file);
  if (known == unreadableTexts.end()) {
    known = unreadableTexts.emplace(file, unreadableReason(file)).first;
    if (known->second.empty()) checkTextFile(report, file);
  }
  if (!known->second.empty())
    report.fault(where + ": text file " + quoted(file) + " cannot be read: " + known->second);
}

bool reportSpecialFile(LevelReport& report, const std::string& path, const std::string& reason,
                       const std::string& waiting, const std::string& readsAs) {
  if (isFifo(path))
    report.fault(fifoFinding(path, waiting));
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
  checkTraps(report);
  return report;
}

}  // namespace check
