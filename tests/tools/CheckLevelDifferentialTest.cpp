// tools/check-level against a plain reading of the level files: levels made from the small level
// and from a copy of the shipped one by seeded changes to one file each. Wherever the checker
// says ok, what the game's own loaders made of the file must be what its text plainly says; and
// where the file, or one line of it, is read as written, every fault the checker reports on it
// must be one that the plain reading cannot see (a script the file names that cannot be run).
// A checker or loader that throws fails the level it threw on.
//
// The checker runs in this process (check::checkLevel) for speed; the same seeds make the same
// levels on every run. CRYO_DIFF_LEVELS sets the number of levels of each run and CRYO_DIFF_SEED
// its first seed, for longer runs by hand.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "game/StoryLevel.h"
#include "tests/support/TempDir.h"
#include "tests/tools/LevelMutation.h"
#include "tests/tools/PlainReading.h"
#include "tests/tools/SmallLevel.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/CheckedFile.h"
#include "tools/check/LevelCheck.h"
#include "world/Actor.h"
#include "world/ActorDefinition.h"
#include "world/Cryobin.h"
#include "world/Map.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

namespace {

namespace fs = std::filesystem;
using cryotest::plain::Verdict;

// The level files a run changes.
enum class LevelFile { Actor, EntityList, Map };

// The level a run starts from.
enum class Base { Small, Shipped };

// One differential run: the level, the file it changes, how many levels and from which seed.
struct DiffRun {
  const char* label;
  Base base;
  LevelFile file;
  std::size_t levels;
  std::uint64_t seed;
};
void PrintTo(const DiffRun& run, std::ostream* os) { *os << run.label; }

// The shipped level's files that check-level reads, copied for a run to change.
const char* const kShippedParts[] = {"entities.txt", "map0.dat", "actors",
                                     "scripts",      "cinema",   "texts"};
// The most failing levels a run shows in full; the rest are only counted.
constexpr std::size_t kShownLevels = 8;
// A file longer than this many lines is shown by its changed lines only.
constexpr std::size_t kShownFileLines = 40;
// A tile no map file can hold, laid before each load so that a tile left unloaded shows.
constexpr int kUnloadedTile = -1000;

// The faults on the changed file that a level read as written may still get: a script the file
// names that the game cannot run, or a trap whose values only happen to agree. (The lines of a
// script's own report name the script, not the changed file.)
//   text of the fault line                                why it is a fault all the same
const char* const KEPT_FAULTS[] = {
    ": talk script ",                                      // the talk script cannot be run
    ": area script ",                                      // the area script cannot be run
    ": hasScript is set but no script is named",           // talking to the person runs nothing
    "\"FAIL) Requested dead sprite ",                      // the number names no picture there is
    // The game reads the fields after a tab one place on: the values agree only by chance.
    " is one field (fields are separated by spaces only, not tabs)",
};

// The level a run changes, in a temporary working directory of its own.
class BaseLevel {
 public:
  explicit BaseLevel(Base base) {
    if (base == Base::Small) {
      small = std::make_unique<cryotest::SmallLevel>("differential");
      root = small->root;
      return;
    }
    root = "level-shipped";
    fs::create_directories(root + "/data");
    for (const char* part : kShippedParts)
      fs::copy(cryotest::sourceDir() + "/data/" + part, root + "/data/" + part,
               fs::copy_options::recursive);
    cryotest::linkResourceSets(root);
    cryotest::copyFonts(root);
  }

  cryotest::TempDir dir;  // made first: the level lies in it
  std::string root;

 private:
  std::unique_ptr<cryotest::SmallLevel> small;
};

// The files of the level in the working directory that a run of [file] changes.
std::vector<std::string> changedFiles(LevelFile file) {
  if (file == LevelFile::EntityList) return {kLevelEntityList};
  if (file == LevelFile::Map) return {mapFilePath(kStoryMap)};
  std::vector<std::string> files;
  for (int n = 0; fs::exists(actorDefinitionPath(kLevelActorDir, n)); n++)
    files.push_back(actorDefinitionPath(kLevelActorDir, n));
  return files;
}

// --- what the game's loaders make of the changed file ---

Verdict loadActor(const std::string& path, const std::string& text) {
  std::unique_ptr<Actor> actor;
  {
    check::CapturedOutput quiet;
    actor.reset(loadActorDefinition(path.c_str()));
  }
  if (!actor) {
    Verdict unopened;
    unopened.notPlain.push_back("the game could not open " + path);
    return unopened;
  }
  Verdict verdict = cryotest::plain::compareActor(text, *actor);
  check::CapturedOutput quiet;
  actor.reset();
  return verdict;
}

Verdict loadEntities(const std::string& path, const std::string& text) {
  StaticEntityManager markers;
  std::list<Weapon*> weapons;
  std::list<Cryobin*> cryobins;
  check::CapturedOutput quiet;
  markers.load(path.c_str(), weapons, cryobins);
  quiet.text();
  Verdict verdict = cryotest::plain::compareEntities(text, markers, weapons, cryobins);
  for (Weapon* w : weapons) delete w;
  for (Cryobin* c : cryobins) delete c;
  return verdict;
}

Verdict loadMap(const std::string& path, const std::string& text) {
  auto map = std::make_unique<Map>();
  for (auto& row : map->tiles)
    for (int& tile : row) tile = kUnloadedTile;
  {
    check::CapturedOutput quiet;
    map->loadMap(path.c_str());
  }
  return cryotest::plain::compareMap(text, *map,
                                     cryotest::plain::pictureCount(CGame::kTileSetDir));
}

Verdict loadAndCompare(LevelFile file, const std::string& path, const std::string& text) {
  switch (file) {
    case LevelFile::Actor:
      return loadActor(path, text);
    case LevelFile::EntityList:
      return loadEntities(path, text);
    case LevelFile::Map:
      break;
  }
  return loadMap(path, text);
}

// --- one changed level ---

// The number the environment variable [name] holds, or [fallback] when it is not set.
std::size_t fromEnvironment(const char* name, std::size_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// The checker's report on the level in the working directory, with what the game's code prints
// kept out of the test's output.
check::LevelReport checkQuietly() {
  check::CapturedOutput quiet;
  return check::checkLevel();
}

// The number of the line that the report line [line] on the file [path] names; 0 when it names
// none ("FILE: ...").
std::size_t lineNamed(const std::string& line, const std::string& path) {
  std::size_t at = path.size() + 1, number = 0;
  for (; at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])); at++)
    number = number * 10 + static_cast<std::size_t>(line[at] - '0');
  return at < line.size() && line[at] == ':' ? number : 0;
}

// The fault lines of [report] on the file [path] that are none of the kept faults, and that
// fall on the whole file where [verdict] finds it read as written, or else on a line that it
// finds read as written.
std::vector<std::string> faultsOfTheReading(const check::LevelReport& report,
                                            const std::string& path, const Verdict& verdict) {
  std::vector<std::string> faults;
  for (const std::string& line : report.lines) {
    const bool onFile = line.rfind(path + ":", 0) == 0;
    if (!onFile || line.find(": warning: ") != std::string::npos) continue;
    const std::size_t number = lineNamed(line, path);
    if (!verdict.asWritten() && (number == 0 || !verdict.lineAsWritten(number))) continue;
    bool kept = false;
    for (const char* text : KEPT_FAULTS) kept = kept || line.find(text) != std::string::npos;
    if (!kept) faults.push_back(line);
  }
  return faults;
}

// The lines of [text], split at its line feeds.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// [text] with its lines numbered and escaped; for a long file only the lines that differ from
// [original] at the same number.
std::string shownFile(const std::string& text, const std::string& original) {
  const std::vector<std::string> lines = linesOf(text), was = linesOf(original);
  const bool all = lines.size() <= kShownFileLines;
  std::string shown;
  for (std::size_t i = 0, changed = 0; i < lines.size() && changed < kShownFileLines; i++) {
    if (!all && i < was.size() && lines[i] == was[i]) continue;
    shown += "    " + std::to_string(i + 1) + ": " + check::escaped(lines[i]) + "\n";
    changed++;
  }
  return shown;
}

// What a run found.
struct Tally {
  std::size_t levels = 0;
  std::size_t ok = 0;
  std::size_t misses = 0;       // checked ok, but not read as written
  std::size_t falseFaults = 0;  // read as written, but faulted for what the reading sees
  std::size_t thrown = 0;       // the checker or the game's loader threw
  std::string shownMisses;      // the first failing levels of each kind, in full
  std::string shownFalseFaults;
  std::string shownThrown;
};

// One changed level: which, how it was changed, and what became of it.
struct Level {
  std::uint64_t seed;
  std::size_t index;
  std::string path;  // the changed file
  std::vector<std::string> changes;
  std::string original;
  std::string text;  // the file as changed
};

// Adds [level] to [shown], the [count]th failure of its kind, with its [findings].
void noteFailure(std::string& shown, std::size_t count, const Level& level,
                 const std::string& findings) {
  if (count > fromEnvironment("CRYO_DIFF_SHOWN", kShownLevels)) return;
  shown += "seed " + std::to_string(level.seed) + ", level " + std::to_string(level.index) +
           ", " + level.path + "\n";
  for (const std::string& change : level.changes) shown += "  " + check::escaped(change) + "\n";
  shown += "  the file:\n" + shownFile(level.text, level.original) + findings + "\n";
}

// Counts [level], checked as [report] and read as [verdict], into [tally].
void tallyLevel(Tally& tally, const Level& level, const check::LevelReport& report,
                const Verdict& verdict) {
  tally.levels++;
  if (report.faults == 0) {
    tally.ok++;
    if (!verdict.asWritten()) noteFailure(tally.shownMisses, ++tally.misses, level, verdict.text());
    return;
  }
  const std::vector<std::string> faults = faultsOfTheReading(report, level.path, verdict);
  if (faults.empty()) return;
  std::string findings;
  for (const std::string& line : faults) findings += "  fault: " + check::escaped(line) + "\n";
  noteFailure(tally.shownFalseFaults, ++tally.falseFaults, level, findings);
}

// [text] with line [number] of the changed file saying another value; nothing when the line
// says nothing the loader could follow. A map's rows need no probe: each is the row its place
// among the lines makes it.
std::optional<std::string> probed(LevelFile file, const std::string& text, std::size_t number) {
  switch (file) {
    case LevelFile::Actor:
      return cryotest::plain::probeActorLine(text, number);
    case LevelFile::EntityList:
      return cryotest::plain::probeEntityLine(text, number);
    case LevelFile::Map:
      break;
  }
  return std::nullopt;
}

// Keeps of the lines that [verdict] finds read as written those the loader is seen to read:
// each that a fault of [report] falls on, when it says a value, is changed, and the loader must
// hold the changed value from it. A value the loader got from another line, which only happens
// to be the same, stays as it was.
void confirmLines(Verdict& verdict, const check::LevelReport& report, LevelFile file,
                  const Level& level) {
  if (verdict.asWritten()) return;
  for (const std::string& line : report.lines) {
    const std::size_t number = lineNamed(line, level.path);
    if (line.rfind(level.path + ":", 0) != 0 || line.find(": warning: ") != std::string::npos ||
        !verdict.linesAsWritten.count(number))
      continue;
    const std::optional<std::string> text = probed(file, level.text, number);
    if (!text) continue;
    cryotest::writeFile(level.path, *text);
    const Verdict probe = loadAndCompare(file, level.path, *text);
    if (!probe.linesAsWritten.count(number) || probe.loaded == verdict.loaded)
      verdict.linesAsWritten.erase(number);
  }
  cryotest::writeFile(level.path, level.text);
}

// Runs [step] and returns what it threw, or "" when it threw nothing.
std::string whatThrows(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "something that is no std::exception";
  }
  return "";
}

// Makes, checks and compares level [index] of [run] from [seed], then puts the file back. An
// exception of the checker or of the game's loader is a failure of this level.
void runLevel(Tally& tally, const DiffRun& run, std::uint64_t seed, std::size_t index,
              const std::vector<std::string>& files) {
  cryotest::Random random(seed * 0x100000001B3ull + index);
  Level level{seed, index, files[random.below(files.size())], {}, "", ""};
  level.original = level.text = cryotest::readFile(level.path);
  level.changes = cryotest::mutate(level.text, random);
  cryotest::writeFile(level.path, level.text);
  check::LevelReport report;
  Verdict verdict;
  std::string thrown = whatThrows([&] { report = checkQuietly(); });
  if (!thrown.empty()) thrown = "  the checker threw " + thrown + "\n";
  const std::string loaderThrew = whatThrows([&] {
    verdict = loadAndCompare(run.file, level.path, level.text);
    confirmLines(verdict, report, run.file, level);
  });
  if (!loaderThrew.empty()) thrown += "  the game's loader threw " + loaderThrew + "\n";
  cryotest::writeFile(level.path, level.original);
  if (thrown.empty()) return tallyLevel(tally, level, report, verdict);
  tally.levels++;
  noteFailure(tally.shownThrown, ++tally.thrown, level, thrown);
}

//   label                    level          changed file           levels  seed
const DiffRun RUNS[] = {
    {"SmallActorFiles",     Base::Small,   LevelFile::Actor,      600, 1},
    {"SmallEntityList",     Base::Small,   LevelFile::EntityList, 600, 2},
    {"SmallMap",            Base::Small,   LevelFile::Map,        400, 3},
    {"ShippedActorFiles",   Base::Shipped, LevelFile::Actor,      200, 4},
    {"ShippedEntityList",   Base::Shipped, LevelFile::EntityList, 200, 5},
    {"ShippedMap",          Base::Shipped, LevelFile::Map,        200, 6},
};

class CheckLevelDifferential : public ::testing::TestWithParam<DiffRun> {};

TEST_P(CheckLevelDifferential, OkMeansReadAsWritten) {
  const DiffRun& run = GetParam();
  const BaseLevel level(run.base);
  const cryotest::InFolder inLevel(level.root);
  const std::vector<std::string> files = changedFiles(run.file);
  ASSERT_FALSE(files.empty());
  ASSERT_EQ(checkQuietly().faults, 0) << "the unchanged level must check ok";
  const std::size_t levels = fromEnvironment("CRYO_DIFF_LEVELS", run.levels);
  const std::uint64_t seed = fromEnvironment("CRYO_DIFF_SEED", run.seed);
  Tally tally;
  for (std::size_t i = 0; i < levels; i++) runLevel(tally, run, seed, i, files);
  std::printf("%s: %zu levels, %zu ok, %zu checked ok but not read as written, %zu read as "
              "written but faulted, %zu threw\n",
              run.label, tally.levels, tally.ok, tally.misses, tally.falseFaults, tally.thrown);
  // A run whose levels all fail would check nothing that ok means.
  EXPECT_GT(tally.ok, levels / 10);
  EXPECT_EQ(tally.misses, 0u) << "checked ok but not read as written:\n" << tally.shownMisses;
  EXPECT_EQ(tally.falseFaults, 0u) << "read as written but faulted:\n" << tally.shownFalseFaults;
  EXPECT_EQ(tally.thrown, 0u) << "threw:\n" << tally.shownThrown;
}

INSTANTIATE_TEST_SUITE_P(Levels, CheckLevelDifferential, ::testing::ValuesIn(RUNS),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
