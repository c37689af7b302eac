// Script test harness: string source, capturing sink, recording host function, snippet runner.
#include "tests/script/Harness.h"

#include <new>
#include <stdexcept>

namespace scripttest {

int StringInputter::ReadChar() {
  ++reads;
  if (pos >= text.size()) return -1;
  // The cast keeps bytes above 127 positive, so no source byte can be mistaken for the -1 end
  // mark; reads also counts calls made past the end.
  return static_cast<unsigned char>(text[pos++]);
}

int CaptureOutputter::Write(const char* text) {
  messages.push_back(text);
  return 1;
}

std::string CaptureOutputter::all() const {
  std::string joined;
  for (const std::string& m : messages) joined += m;
  return joined;
}

int recordingHost(VeskScript::State* state, int argc, void* userData) {
  HostRecord* record = static_cast<HostRecord*>(userData);
  ++record->calls;
  record->argc = argc;
  std::vector<std::string> popped;
  // Arguments come off the stack last first, so they are stored reversed: for print(a, b), b is
  // popped before a, and args gains a then b.
  for (int i = 0; i < argc; ++i) popped.push_back(textOf(state->Pop()));
  record->args.insert(record->args.end(), popped.rbegin(), popped.rend());
  // One result value is pushed whatever [result] holds.
  state->Push(VeskScript::Value(std::string()));
  return record->result;
}

int failingAllocation(VeskScript::State*, int, void*) { throw std::bad_alloc(); }

int compileSource(VeskScript::State& state, const std::string& source, CaptureOutputter& out) {
  StringInputter in(source);
  return state.Create(&in, &out, nullptr);
}

int emit(VeskScript::State& state, int op, int arg, int line) {
  VeskScript::Opcode o;
  o.op = op;
  o.arg = arg;
  o.line = line;
  state.code.append(o);
  // The new opcode's index is the count before appending.
  return static_cast<int>(state.code.count - 1);
}

void bindLabel(VeskScript::State& state, unsigned label) {
  state.labels.index(label) = state.code.count;
}

int finishProgram(VeskScript::State& state, CaptureOutputter& out) {
  return compileSource(state, "", out);
}

int countingWait(VeskScript::State*, void* data, int terminate) {
  WaitRecord* record = static_cast<WaitRecord*>(data);
  if (terminate) {
    ++record->terminates;
    return 0;
  }
  // With releaseAfter 2, polls 1 and 2 answer 0 and poll 3 answers 1; terminate calls are counted
  // apart and never add to the polls.
  return ++record->polls > record->releaseAfter;
}

void runSnippet(const std::string& source, ScriptRun& run, int stepLimit) {
  VeskScript::State state;
  state.AddFunc("print", recordingHost, 1, VeskScript::PARAM_EXACT, &run.printed);
  run.created = compileSource(state, source, run.out);
  // Stepping goes on even when compilation failed; the loop stops at the first 0 from Step or
  // after stepLimit single-opcode steps.
  for (int steps = 0; steps < stepLimit; ++steps) {
    run.lastStep = state.Step(1);
    if (run.lastStep == 0) break;
  }
}

std::string textOf(VeskScript::Value v) { return std::string(VeskScript::ReadText(v)); }

double numOf(VeskScript::Value v) { return VeskScript::ReadNum(v); }

}  // namespace scripttest
