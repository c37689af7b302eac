// The actor definition files as CGame::ActorMassLoader reaches them: the folder, the numbered
// files it loads and the one it stops at, files it cannot read as a file, files it never opens.
// What a loaded file says is checked line by line in ActorLineCheck.cpp.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/StoryLevel.h"
#include "tools/check/ActorFileCheck.h"
#include "world/Actor.h"
#include "world/ActorDefinition.h"

namespace check {

namespace {

// What a directory named as a definition file makes: the game's reader opens it and reads no
// line, so every key is missing; the mass loader keeps the actor and goes on. False, with
// nothing reported, when the game's reader cannot open it after all.
bool checkDirectory(LevelReport& report, const std::string& path) {
  const LoadedFile file(path);
  if (!file.actor) return false;
  const Actor& made = *file.actor;
  report.fault(path + ": cannot be read: " + unreadableReason(path) +
               ": the game reads it as a file without lines, so every key is missing, and makes " + kindOf(*file.actor) + " at (" +
               shownNumber(made.x) + ", " + shownNumber(made.y) + ") with hp " +
               shownNumber(made.health) + "; the files after it still load");
  return true;
}

// How the mass loader fares with one numbered file, told without opening it.
enum class Reach {
  Loads,       // a file the game reads
  Missing,     // the loader stops here: the first missing number
  Directory,   // read as a file without lines; the loader goes on
  Fifo,        // the loader opens it and waits forever for a writer
  OtherKind,   // a device or socket: what the game gets from it is the device's own
  CannotOpen,  // the loader fails to open it and stops here, as at a missing number
  Dangling,    // a symbolic link to nothing: the loader stops here, as at a missing number
};

// [path]'s reach, with the system's reason when it is not a file the game reads.
Reach reachOf(const std::string& path, std::string& reason) {
  reason = unreadableReason(path);
  if (reason.empty()) return Reach::Loads;
  if (isDanglingLink(path)) return Reach::Dangling;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? Reach::Missing : Reach::CannotOpen;
  if (S_ISDIR(info.st_mode)) return Reach::Directory;
  if (S_ISFIFO(info.st_mode)) return Reach::Fifo;
  return S_ISREG(info.st_mode) ? Reach::CannotOpen : Reach::OtherKind;
}

// Reports the file at [path] that the mass loader stops at, and returns why the files after
// it never load, or "" when that cannot be told.
std::string reportStop(LevelReport& report, const std::string& path, Reach reach,
                       const std::string& reason) {
  switch (reach) {
    case Reach::Fifo:
      report.fault(fifoFinding(path, "at New Game"));
      return "the game waits forever on " + quoted(path);
    case Reach::OtherKind:
      // What the game gets from a device or socket is the device's own: nothing after it can
      // be told.
      report.fault(path + ": cannot be read: " + reason +
                   " (a device or socket): the game cannot take it for a definition file; the "
                   "files after it go unchecked");
      return "";
    case Reach::CannotOpen:
      report.fault(path + ": cannot be read: " + reason +
                   ": the game cannot open it and stops loading actors here, as at a missing "
                   "number");
      return "the game stops at " + quoted(path) + ", which it cannot open";
    case Reach::Dangling:
      // The listing of the folder shows the link, but every open fails on it as on a missing
      // file.
      report.fault(path + ": cannot be read: " + reason +
                   ": the game stops loading actors here, as at a missing number");
      return "the game stops at " + quoted(path) + ", which it cannot open";
    default:
      return "the game stops at the first missing number, " + quoted(path);
  }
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

// The ".def" files of the actor folder that the mass loader, stopping at [stop] for the
// reason [why], never opens: by number, then the others by name.
void checkNeverLoaded(LevelReport& report, int stop, const std::string& why) {
  DIR* dir = why.empty() ? nullptr : opendir(kLevelActorDir);
  if (!dir) return;
  std::vector<std::pair<int, std::string>> unreached;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".def") != 0) continue;
    const int n = fileNumber(name);
    if (n > stop) unreached.push_back({n, name});
  }
  closedir(dir);
  std::sort(unreached.begin(), unreached.end());
  for (const auto& [n, name] : unreached) {
    const std::string because =
        n != kUnnumbered ? why : "the game opens only files named by their number, from 0.def up";
    report.fault(located(std::string(kLevelActorDir) + "/" + name) + ": never loads: " + because);
  }
}

// Whether the actor folder is one; reported when it is not.
bool checkFolder(LevelReport& report) {
  struct stat info;
  const bool exists = stat(kLevelActorDir, &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return true;
  report.fault(std::string(kLevelActorDir) + (exists ? ": not a folder" : ": missing") +
               ": the game loads no actors");
  return false;
}

// Checks numbered file [path] as the mass loader comes to it, and tells how the loader fares
// with it; [reason] is then the system's reason when it is no file the game reads.
Reach checkNumberedFile(LevelReport& report, ScriptFollower& scripts, const std::string& path,
                        std::string& reason) {
  const Reach reach = reachOf(path, reason);
  if (reach == Reach::Directory)
    return checkDirectory(report, path) ? Reach::Directory : Reach::CannotOpen;
  if (reach != Reach::Loads) return reach;
  // A byte order mark hides the first line from every key, so it is the only finding.
  if (fileStartsWithByteOrderMark(path)) {
    report.fault(path + ": " +
                 byteOrderMarkFinding("the game reads it as part of the first line, so no key "
                                      "matches that line"));
    return Reach::Loads;
  }
  const LoadedFile file(path);
  if (!file.actor) return Reach::Missing;
  checkLoadedFile(report, scripts, path, file);
  return Reach::Loads;
}

}  // namespace

void checkActorFiles(LevelReport& report, ScriptFollower& scripts) {
  forgetNpcFacts();
  if (!checkFolder(report)) return;
  int n = 0;
  std::string reason;
  Reach reach;
  while ((reach = checkNumberedFile(report, scripts, actorDefinitionPath(kLevelActorDir, n),
                                    reason)) == Reach::Loads ||
         reach == Reach::Directory)
    n++;
  const std::string path = actorDefinitionPath(kLevelActorDir, n);
  if (n == 0 && reach == Reach::Missing)
    report.fault(path + ": missing: the game loads no actors");
  checkNeverLoaded(report, n, reportStop(report, path, reach, reason));
}

}  // namespace check
