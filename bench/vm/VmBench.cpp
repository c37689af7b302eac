// Script VM speed: opcodes per second on hand-built endless loops (arithmetic on globals,
// script and host calls with returns, text concatenation).
#include <benchmark/benchmark.h>

#include <string>

#include "script/State.h"

using namespace VeskScript;

namespace {

class EmptySource : public Inputter {
 public:
  int ReadChar() override { return -1; }
};

class NoSink : public Outputter {
 public:
  int Write(const char*) override { return 1; }
};

// Pops its one argument and pushes it back, as a host function with a result does.
int echoHost(State* state, int, void*) {
  state->Push(state->Pop());
  return 1;
}

// A State whose program is the loop [body] builds, jumping back to its start for ever.
struct LoopProgram {
  State state;
  EmptySource source;
  NoSink sink;
  unsigned top;

  LoopProgram() : top(state.RegLabel()) { state.AddFunc("echo", echoHost, 1, PARAM_EXACT, nullptr); }
  void op(int opcode, int arg = 0) { state.code.append(Opcode{opcode, 1, arg}); }
  void close() {
    op(OP_JMP, static_cast<int>(top));
    state.Create(&source, &sink, nullptr);
  }
};

void runLoop(benchmark::State& bench, LoopProgram& program) {
  const int budget = 10000;
  for (auto _ : bench) {
    if (program.state.Step(budget) != 1) bench.SkipWithError("the loop stopped");
  }
  bench.SetItemsProcessed(bench.iterations() * budget);
}

void BM_Arithmetic(benchmark::State& bench) {
  LoopProgram p;
  int g = p.state.AddVar(nullptr);
  int one = 2, three = p.state.AddConst("3"), seven = p.state.AddConst("7");
  p.op(OP_GETVAR, g);
  p.op(OP_PUSH, one);
  p.op(OP_ADD);
  p.op(OP_SETVAR, g);
  p.op(OP_PUSH, three);
  p.op(OP_MUL);
  p.op(OP_PUSH, seven);
  p.op(OP_MOD);
  p.op(OP_PUSH, seven);
  p.op(OP_LT);
  p.op(OP_POP);
  p.close();
  runLoop(bench, p);
}
BENCHMARK(BM_Arithmetic);

void BM_CallsAndReturns(benchmark::State& bench) {
  LoopProgram p;
  unsigned entry = p.state.RegLabel();
  int f = p.state.AddVeskScriptFunc("f", 1, entry, true);
  p.state.functions.index(f).numLocals = 1;
  const int slot = static_cast<int>(LOCAL_VAR_FLAG);
  p.op(OP_PUSH, 2);
  p.op(OP_CALL, 65536 + f);
  p.op(OP_CALL, 65536 + 0);  // echo
  p.op(OP_POP);
  p.op(OP_JMP, static_cast<int>(p.top));
  p.state.labels.index(entry) = p.state.code.count;
  p.op(OP_SETVAR, slot);
  p.op(OP_POP);
  p.op(OP_GETVAR, slot);
  p.op(OP_RETURN);
  p.close();
  runLoop(bench, p);
}
BENCHMARK(BM_CallsAndReturns);

void BM_Concatenation(benchmark::State& bench) {
  LoopProgram p;
  int s = p.state.AddVar(nullptr);
  p.state.globals.index(s) = Value(std::string("player name: "));
  int piece = p.state.AddConst("Vesk");
  p.op(OP_GETVAR, s);
  p.op(OP_PUSH, piece);
  p.op(OP_CAT);
  p.op(OP_POP);
  p.close();
  runLoop(bench, p);
}
BENCHMARK(BM_Concatenation);

// Concatenating a number formats its text each time, since a number result carries none.
void BM_ConcatenateNumber(benchmark::State& bench) {
  LoopProgram p;
  int n = p.state.AddVar(nullptr);
  p.op(OP_GETVAR, n);
  p.op(OP_INC);
  p.op(OP_SETVAR, n);
  p.op(OP_PUSH, p.state.AddConst(" kills"));
  p.op(OP_CAT);
  p.op(OP_POP);
  p.close();
  runLoop(bench, p);
}
BENCHMARK(BM_ConcatenateNumber);

}  // namespace

BENCHMARK_MAIN();
