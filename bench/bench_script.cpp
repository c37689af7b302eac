// Script engine benchmarks: compiling a large generated script, and running recursion, an
// arithmetic loop and text building the way the game runs a general script (Step(1) until
// it stops).
#include <benchmark/benchmark.h>

#include <string>

#include "script/IO.h"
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

// Compiles a generated script of range(0) lines. The code grows in fixed steps of 50 opcodes,
// so the time grows faster than the length; two sizes show by how much.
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

}  // namespace

BENCHMARK_MAIN();
