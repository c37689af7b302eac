// Script engine benchmarks: compiling a large generated script, how compile time scales with
// the length of a script, and running recursion, an arithmetic loop and text building the
// way the game runs a general script (Step(1) until it stops); a general run through the
// script manager, with its bounds, and how long an endless script holds its frame; the
// compiler's stack per level of nesting.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "script/Compiler.h"
#include "script/IO.h"
#include "script/ScriptManager.h"
#include "script/State.h"

using namespace VeskScript;

namespace {

class StringInputter : public Inputter {
 public:
  explicit StringInputter(const std::string& source) : text(source) {}
  int ReadChar() override {
    return pos < text.size() ? static_cast<unsigned char>(text[pos++]) : -1;
  }

 private:
  const std::string& text;
  size_t pos = 0;
};

class NullOutputter : public Outputter {
 public:
  int Write(const char*) override { return 1; }
};

int discardHost(State* state, int argc, void*) {
  for (int i = 0; i < argc; ++i) state->Pop();
  state->Push(Value(std::string()));
  return 1;
}

// Compiles [source] into [state]; false (and the benchmark fails) on a compile error.
bool compile(State& state, const std::string& source, benchmark::State& bench) {
  state.AddFunc("print", discardHost, 1, PARAM_EXACT, nullptr);
  StringInputter in(source);
  static NullOutputter out;
  if (state.Create(&in, &out, nullptr)) return true;
  bench.SkipWithError(state.errorText);
  return false;
}

// A script of [blocks] ten-line blocks, each a global, a function with branches and loops,
// and a call.
std::string generatedScript(int blocks) {
  std::string s;
  for (int i = 0; i < blocks; ++i) {
    const std::string n = std::to_string(i);
    s += "# block " + n + "\n";
    s += "var g" + n + " = " + n + ";\n";
    s += "function f" + n + "(a, b) {\n";
    s += "  var t = a * " + n + " + b;\n";
    s += "  if (t > 100) { t = t % 7; } else { t .= \"x\"; }\n";
    s += "  for (var k = 0; k < 3; k++) t += k;\n";
    s += "  while (t < 0) t++;\n";
    s += "  return t . \"|\" . g" + n + ";\n";
    s += "}\n";
    s += "g" + n + " = f" + n + "(g" + n + ", " + n + " + 1);\n";
  }
  return s;
}

// Compiles a generated script of range(0) lines.
void BM_CompileGeneratedScript(benchmark::State& bench) {
  const std::string source = generatedScript(static_cast<int>(bench.range(0)) / 10);
  for (auto _ : bench) {
    State state;
    if (!compile(state, source, bench)) break;
    benchmark::DoNotOptimize(state.code.count);
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) *
                          static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_CompileGeneratedScript)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A script of [count] empty functions, one a line.
std::string emptyFunctions(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "function f" + std::to_string(i) + "() { }\n";
  return s;
}

// The median wall time, in milliseconds, of compiling [source] into a fresh State, over at
// least five runs and, for short scripts, as many more as fit in a third of a second (so that
// a busy machine disturbs a short compile less); negative after a compile error.
double medianCompileMs(const std::string& source, benchmark::State& bench) {
  const size_t minRuns = 5, maxRuns = 51;
  const double minTotalMs = 333.0;
  std::vector<double> times;
  double totalMs = 0.0;
  while (times.size() < minRuns || (totalMs < minTotalMs && times.size() < maxRuns)) {
    State state;
    const auto start = std::chrono::steady_clock::now();
    const bool compiled = compile(state, source, bench);
    const auto stop = std::chrono::steady_clock::now();
    if (!compiled) return -1.0;
    times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    totalMs += times.back();
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// One scaling row: the median compile time of each script in [sources] (each ten times the
// length of the one before, named by [names]) and the ratio per tenfold growth. A compiler
// that runs in linear time keeps every ratio near 10.
void reportScaling(benchmark::State& bench, const std::vector<std::string>& sources,
                   const std::vector<std::string>& names) {
  for (auto _ : bench) {
    std::vector<double> ms;
    for (const std::string& source : sources) {
      const double t = medianCompileMs(source, bench);
      if (t < 0) return;
      ms.push_back(t);
    }
    for (size_t i = 0; i < ms.size(); ++i) {
      bench.counters[names[i] + "_ms"] = ms[i];
      if (i > 0) bench.counters["x" + names[i] + "/" + names[i - 1]] = ms[i] / ms[i - 1];
    }
  }
}

// Compile time of generated scripts of 1,000, 10,000 and 100,000 lines of globals, functions
// with branches and loops, and calls.
void BM_CompileScalingLines(benchmark::State& bench) {
  reportScaling(bench, {generatedScript(100), generatedScript(1000), generatedScript(10000)},
                {"1k", "10k", "100k"});
}
BENCHMARK(BM_CompileScalingLines)->Iterations(1)->Unit(benchmark::kMillisecond);

// Compile time of 1,600 and 16,000 empty functions: every function closes two scopes.
void BM_CompileScalingFunctions(benchmark::State& bench) {
  reportScaling(bench, {emptyFunctions(1600), emptyFunctions(16000)}, {"1600f", "16000f"});
}
BENCHMARK(BM_CompileScalingFunctions)->Iterations(1)->Unit(benchmark::kMillisecond);

// Compiles [source] outside the timing, then times running it to its end.
void runToEnd(benchmark::State& bench, const std::string& source) {
  for (auto _ : bench) {
    bench.PauseTiming();
    State state;
    if (!compile(state, source, bench)) break;
    bench.ResumeTiming();
    long steps = 0;
    while (state.Step(1) != 0) ++steps;
    bench.counters["opcodes"] = static_cast<double>(steps);
  }
}

void BM_RunFib25(benchmark::State& bench) {
  runToEnd(bench,
           "function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
           "print(fib(25));\n");
}
BENCHMARK(BM_RunFib25)->Unit(benchmark::kMillisecond);

void BM_RunArithmeticLoop1e6(benchmark::State& bench) {
  runToEnd(bench,
           "var s = 0;\n"
           "for (var i = 0; i < 1000000; i++) { s = s + i * 2 - i % 7; }\n"
           "print(s);\n");
}
BENCHMARK(BM_RunArithmeticLoop1e6)->Unit(benchmark::kMillisecond);

void BM_RunConcat100000(benchmark::State& bench) {
  runToEnd(bench,
           "var t = \"\";\n"
           "for (var i = 0; i < 100000; i++) t .= \"x\";\n"
           "print(t);\n");
}
BENCHMARK(BM_RunConcat100000)->Unit(benchmark::kMillisecond);

// Building a text piece by piece in a variable, range(0) pieces, run to its end: with "s .= x"
// and with "s = s . x".
void BM_RunAppendInAVariable(benchmark::State& bench) {
  runToEnd(bench, "var s = \"\"; var i = 0;\nwhile (i < " + std::to_string(bench.range(0)) +
                      ") { s .= \"x\"; i++; }\nprint(s);\n");
}
BENCHMARK(BM_RunAppendInAVariable)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_RunAssignJoinedInAVariable(benchmark::State& bench) {
  runToEnd(bench, "var s = \"\"; var i = 0;\nwhile (i < " + std::to_string(bench.range(0)) +
                      ") { s = s . \"x\"; i++; }\nprint(s);\n");
}
BENCHMARK(BM_RunAssignJoinedInAVariable)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

// Runs [source] as the game runs a general script (ScriptManager::execScript), once per
// iteration, in a scratch directory that takes the manager's log; the manager's lines go
// nowhere, the figures still reach standard output.
void runThroughManager(benchmark::State& bench, const std::string& source) {
  char dir[] = "/tmp/bench-general-XXXXXX";
  char home[4096];
  if (!mkdtemp(dir) || !getcwd(home, sizeof home) || chdir(dir) != 0) {
    bench.SkipWithError("cannot make a scratch directory");
    return;
  }
  if (std::FILE* script = std::fopen("general.vesk", "w")) {
    std::fputs(source.c_str(), script);
    std::fclose(script);
  }
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  {
    ScriptManager manager;
    for (auto _ : bench) {
      manager.reset();
      manager.execScript("general.vesk", false);
    }
  }
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(null);
  std::remove("general.vesk");
  std::remove("veskscript-log.txt");
  if (chdir(home) != 0 || rmdir(dir) != 0)
    bench.SkipWithError("cannot remove the scratch directory");
}

// A general run of 400,000 loop passes (4.8 million steps): what the run's bounds cost a step.
void BM_GeneralRunOfALoop(benchmark::State& bench) {
  runThroughManager(bench, "var i = 0; while (i < 400000) i++;");
  bench.counters["steps"] = 4800009;
}
BENCHMARK(BM_GeneralRunOfALoop)->Unit(benchmark::kMillisecond);

// A general script that never ends: the time it holds its frame before the step limit stops it.
void BM_RunEndlessScriptToTheStepLimit(benchmark::State& bench) {
  runThroughManager(bench, "while (1) ;");
  bench.counters["steps"] = ScriptManager::kMaxRunSteps;
}
BENCHMARK(BM_RunEndlessScriptToTheStepLimit)->Unit(benchmark::kMillisecond);

// Bytes of stack that compiling [source] takes: the compile runs on a thread whose stack is
// painted first, and the bytes no longer painted afterwards are the ones it touched.
size_t compileStackBytes(const std::string& source) {
  const size_t size = 64u << 20;
  std::vector<unsigned char> stack(size, 0xA5);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, stack.data(), size);
  pthread_t thread;
  auto run = [](void* text) -> void* {
    State state;
    StringInputter in(*static_cast<const std::string*>(text));
    NullOutputter out;
    state.Create(&in, &out, nullptr);
    return nullptr;
  };
  pthread_create(&thread, &attr, run, const_cast<std::string*>(&source));
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  size_t untouched = 0;
  while (untouched < size && stack[untouched] == 0xA5) ++untouched;
  return size - untouched;
}

// The compiler's stack per level of nesting, for the kind that takes the most (calls nested
// in call arguments; parentheses come close), and what that makes of the nesting limit: the
// bytes the deepest allowed nesting takes, and the levels an 8 MiB stack would hold.
void BM_CompileStackPerNestingLevel(benchmark::State& bench) {
  auto nested = [](int levels) {
    std::string s = "function g(a) { return a; } var v = ";
    for (int i = 0; i < levels; ++i) s += "g(";
    s += "1";
    for (int i = 0; i < levels; ++i) s += ")";
    return s + ";";
  };
  const int deep = MAX_NESTING - 2, shallow = 10;
  double perLevel = 0, atLimit = 0;
  for (auto _ : bench) {
    const size_t top = compileStackBytes(nested(deep));
    perLevel = static_cast<double>(top - compileStackBytes(nested(shallow))) / (deep - shallow);
    atLimit = static_cast<double>(top);
  }
  bench.counters["bytes_per_level"] = perLevel;
  bench.counters["bytes_at_limit"] = atLimit;
  bench.counters["levels_in_8MiB"] = (8 << 20) / perLevel;
}
BENCHMARK(BM_CompileStackPerNestingLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
