// Level checker benchmark: the checks of a level whose cost could outgrow their file's, at many
// lines: the traps of an entity list of area messages that each overlap their neighbours, and a
// script whose every line has a // comment that goes on past a carriage return over code.
//
// Each is timed at 64 lines (the smoke run) and at 100 000. The counter gives the time per line,
// which stays about the same from the small size to the large one when the check grows with its
// file alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/StoryLevel.h"
#include "tests/support/TempDir.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"
#include "tools/check/ScriptCheck.h"

namespace {

// Area messages a row of the map holds, each 20 pixels from the next with a radius of 10.
constexpr int kMessagesPerRow = 190;

void writeMessages(int count) {
  std::filesystem::create_directories("data");
  std::ofstream out(kLevelEntityList);
  for (int n = 0; n < count; n++)
    out << "areamessage " << 20 * (n % kMessagesPerRow) + 10 << " " << 20 * (n / kMessagesPerRow) + 10
        << " 10 Tip " << n << "\n";
}

void BM_CheckAreaTraps(benchmark::State& state) {
  const cryotest::TempDir dir;
  const int lines = static_cast<int>(state.range(0));
  writeMessages(lines);
  for (auto _ : state) {
    const check::CapturedOutput quiet;
    check::LevelReport report;
    check::checkTraps(report);
    benchmark::DoNotOptimize(report.lines.data());
  }
  state.counters["per_line"] = benchmark::Counter(
      lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CheckScriptComments(benchmark::State& state) {
  const cryotest::TempDir dir;
  const int lines = static_cast<int>(state.range(0));
  {
    std::ofstream out("comments.vesk");
    for (int n = 0; n < lines; n++) out << "var a" << n << " = 1; // note\rchangeTile(0, 0, 1);\n";
  }
  for (auto _ : state) {
    const check::ScriptCheck result =
        check::checkScript("comments.vesk", false, check::KnownSets::PRESENT);
    benchmark::DoNotOptimize(result.lineEnds.data());
  }
  state.counters["per_line"] = benchmark::Counter(
      lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The sizes, in lines: a tiny one for the smoke run, and 100 000.
constexpr int kSmokeLines = 64;
constexpr int kLargeLines = 100000;

BENCHMARK(BM_CheckAreaTraps)->Arg(kSmokeLines)->Arg(kLargeLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckScriptComments)
    ->Arg(kSmokeLines)
    ->Arg(kLargeLines)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
