// Level checker benchmark: the actor-file check of one large generated definition file against
// the game's own load of the same file (loadActorDefinition), for several shapes of file.
//
// Each shape is timed at a tiny size (the smoke run) and at 50 MiB. The iteration time is the
// check's; the counters give the game's load time, the check's time per load, how far the
// process's peak resident memory grew during the check and that peak itself, beside the file's
// size. Run one shape a process for the memory figures: a peak once reached hides what a later
// check needs below it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/StoryLevel.h"
#include "tests/support/TempDir.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"
#include "world/Actor.h"
#include "world/ActorDefinition.h"

namespace {

namespace fs = std::filesystem;

// The keys of a civilian, one a line, as the shipped level writes them.
const char* const kCivilian =
    "isAI=1\nisCop=0\nhasScript=0\ndialogue=Good morning.\\Fine weather.\nrunAwayAngle=20\n"
    "state=0\ntargetX=0\ntargetY=0\nhp=60\nmax_hp=60\nlevel=1\nheading=0\nnumSprites=3\n"
    "startSprite=45\nportrait=4\nx=1000\ny=1000\nteam=1\n";

// What a generated file holds.
enum class Shape {
  JunkLines,         // short lines that no key matches: a plain figure missing every key
  OneLongLine,       // one line without "=" the size of the file
  KeyLines,          // a civilian's key lines again and again: every copy after the first unread
  CivilianThenJunk,  // a civilian, then short lines that no key matches
};

constexpr std::size_t kChunkBytes = 1 << 20;
constexpr double kMiB = 1024.0 * 1024.0;

// Writes the file of [shape], about [bytes] long, to [path] a chunk at a time.
void writeShape(const std::string& path, Shape shape, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  std::string chunk;
  const auto flush = [&] {
    out << chunk;
    written += chunk.size();
    chunk.clear();
  };
  if (shape == Shape::CivilianThenJunk) chunk = kCivilian;
  if (shape == Shape::OneLongLine) {
    while (written < bytes) {
      chunk.assign(std::min(kChunkBytes, bytes - written), 'x');
      flush();
    }
    out << '\n';
    return;
  }
  for (long n = 0; written + chunk.size() < bytes; n++) {
    if (shape == Shape::KeyLines) {
      chunk += kCivilian;
    } else {
      char line[32];
      std::snprintf(line, sizeof line, "junk line %07ld\n", n);
      chunk += line;
    }
    if (chunk.size() >= kChunkBytes) flush();
  }
  flush();
}

long peakResidentKiB() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The actor-file check and the trap check (which asks the same files again), as check-level
// makes them; the report is dropped.
void checkActors() {
  check::CapturedOutput quiet;
  check::LevelReport report;
  check::ScriptFollower scripts(report);
  check::checkActorFiles(report, scripts);
  check::checkTraps(report);
  benchmark::DoNotOptimize(report.lines.data());
}

// The game's own load of the file.
void gameLoad(const std::string& path) {
  check::CapturedOutput quiet;
  std::unique_ptr<Actor> actor(loadActorDefinition(path.c_str()));
  benchmark::DoNotOptimize(actor.get());
}

void BM_CheckActorFile(benchmark::State& state, Shape shape) {
  cryotest::TempDir dir;
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 1024;
  fs::create_directories(kLevelActorDir);
  const std::string path = actorDefinitionPath(kLevelActorDir, 0);
  writeShape(path, shape, bytes);
  double game = 0, check = 0;
  long growth = 0;
  for (auto _ : state) {
    const long before = peakResidentKiB();
    auto start = std::chrono::steady_clock::now();
    checkActors();
    const double checked = secondsSince(start);
    growth = std::max(growth, peakResidentKiB() - before);
    start = std::chrono::steady_clock::now();
    gameLoad(path);
    game += secondsSince(start);
    check += checked;
    state.SetIterationTime(checked);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["file_MiB"] = static_cast<double>(fs::file_size(path)) / kMiB;
  state.counters["game_load_s"] = game / iterations;
  state.counters["check_s"] = check / iterations;
  state.counters["check_per_load"] = game > 0 ? check / game : 0;
  state.counters["peak_rss_growth_MiB"] = static_cast<double>(growth) / 1024.0;
  state.counters["peak_rss_MiB"] = static_cast<double>(peakResidentKiB()) / 1024.0;
}

// The sizes, in KiB: a tiny one for the smoke run, and 50 MiB.
constexpr int kSmokeKiB = 64;
constexpr int kLargeKiB = 50 * 1024;

#define CHECK_SHAPE(name, shape)                                         \
  BENCHMARK_CAPTURE(BM_CheckActorFile, name, shape)                      \
      ->Arg(kSmokeKiB)                                                   \
      ->Arg(kLargeKiB)                                                   \
      ->UseManualTime()                                                  \
      ->Unit(benchmark::kMillisecond)                                    \
      ->Iterations(3)
CHECK_SHAPE(junk_lines, Shape::JunkLines);
CHECK_SHAPE(one_long_line, Shape::OneLongLine);
CHECK_SHAPE(key_lines, Shape::KeyLines);
CHECK_SHAPE(civilian_then_junk, Shape::CivilianThenJunk);
#undef CHECK_SHAPE

}  // namespace

BENCHMARK_MAIN();
