// Script fuzz target: compiles arbitrary bytes as a VeskScript source, checks that a compiled
// program only refers to what it holds, and runs it under a step budget with recording host
// functions, checking that a finished program leaves the value stack empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/IO.h"
#include "script/State.h"

using namespace VeskScript;

namespace {

// Opcodes run per input; enough for loops and recursion to do real work.
const int STEP_BUDGET = 20000;
// Texts longer than this stop the run: a script that doubles a text in a loop would
// otherwise exhaust memory long before the budget ends.
const size_t TEXT_LIMIT = 4096;
// Call frames allowed before the run stops, for the same reason.
const unsigned FRAME_LIMIT = 2000;

class BytesInputter : public Inputter {
 public:
  BytesInputter(const uint8_t* bytes, size_t size) : data(bytes), left(size) {}
  int ReadChar() override {
    if (left == 0) return -1;
    --left;
    return *data++;
  }

 private:
  const uint8_t* data;
  size_t left;
};

// Counts the messages (compile and run-time errors) and drops them.
class CountingOutputter : public Outputter {
 public:
  int Write(const char*) override { return ++messages; }
  int messages = 0;
};

// Pops every argument, reads it in both forms, keeps a running checksum and pushes the
// empty text, as the game's host functions do.
int recordingHost(State* state, int argc, void* userData) {
  unsigned& checksum = *static_cast<unsigned*>(userData);
  for (int i = 0; i < argc; ++i) {
    Value v = state->Pop();
    checksum = checksum * 31 + static_cast<unsigned>(ReadText(v).size());
    checksum += ReadNum(v) != 0;
  }
  state->Push(Value(std::string()));
  return 1;
}

// Every operand of a compiled program names something the State holds.
void checkProgram(const State& state) {
  if (state.code.count == 0 || state.code.index(state.code.count - 1).op != OP_DONE) abort();
  for (unsigned i = 0; i < state.labels.count; ++i)
    if (state.labels.index(i) >= state.code.count) abort();
  for (unsigned i = 0; i < state.code.count; ++i) {
    const Opcode& op = state.code.index(i);
    const unsigned arg = static_cast<unsigned>(op.arg);
    switch (op.op) {
      case OP_PUSH:
        if (arg >= state.constants.count) abort();
        break;
      case OP_GETVAR: case OP_SETVAR:
        if (!(arg & LOCAL_VAR_FLAG) && arg >= state.globals.count) abort();
        break;
      case OP_JMP: case OP_JT: case OP_JF:
        if (arg >= state.labels.count) abort();
        break;
      case OP_CALL:
        if ((arg & 0xFFFF) >= state.functions.count) abort();
        break;
      default:
        if (op.op < 0 || op.op >= OPCODE_COUNT) abort();
    }
  }
  for (unsigned i = 0; i < state.functions.count; ++i)
    if (!state.functions.index(i).defined) abort();
}

// Whether the run has grown past what the target allows.
bool overgrown(State& state) {
  if (state.frames.count > FRAME_LIMIT) return true;
  if (state.valueStack.count == 0) return false;
  const Value& top = state.valueStack.top();
  return top.strValid && top.str.size() > TEXT_LIMIT;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned checksum = 0;
  State state;
  state.AddFunc("print", recordingHost, 1, PARAM_EXACT, &checksum);
  state.AddFunc("log", recordingHost, 0, PARAM_MIN, &checksum);
  state.AddFunc("pair", recordingHost, 2, PARAM_MAX, &checksum);
  BytesInputter in(data, size);
  CountingOutputter out;
  if (!state.Create(&in, &out, nullptr)) return 0;
  checkProgram(state);
  for (int steps = 0; steps < STEP_BUDGET && !overgrown(state); ++steps) {
    if (state.Step(1) != 0) continue;
    // Every statement leaves the value stack as it found it, so a program that stopped at
    // top level without an error leaves it empty.
    if (out.messages == 0 && state.frames.count == 0 && state.valueStack.count != 0) abort();
    break;
  }
  return 0;
}
