// Script test harness: a string source, a capturing sink, a recording host function and a
// runner that compiles and steps a snippet, shared by every script test.
#pragma once

#include <string>
#include <vector>

#include "script/IO.h"
#include "script/State.h"
#include "tests/support/TempDir.h"

namespace scripttest {

// Delivers [source] byte by byte, then -1 for ever.
class StringInputter : public VeskScript::Inputter {
 public:
  explicit StringInputter(std::string source) : text(std::move(source)) {}
  int ReadChar() override;
  int reads = 0;  // calls made, the end included

 private:
  std::string text;
  size_t pos = 0;
};

// Keeps every message written to it.
class CaptureOutputter : public VeskScript::Outputter {
 public:
  int Write(const char* text) override;
  std::string all() const;
  std::vector<std::string> messages;
};

// What recordingHost saw. [result] is what it returns (0 makes the call fail).
struct HostRecord {
  int calls = 0;
  int argc = -1;
  std::vector<std::string> args;  // text of every argument, first to last, of every call
  int result = 1;
};

// A host function: pops its argc arguments, records their texts in call order into the
// HostRecord its user data points at, pushes the empty text and returns the record's result.
int recordingHost(VeskScript::State* state, int argc, void* userData);

// A host function whose allocation fails: it throws std::bad_alloc, as the allocator does
// when memory runs out inside a step.
int failingAllocation(VeskScript::State* state, int argc, void* userData);

// Compiles [source] into [state] with [out] as its sink; Create's result.
int compileSource(VeskScript::State& state, const std::string& source,
                  CaptureOutputter& out);

// Hand-built programs. emit appends an opcode and returns its code index; bindLabel points
// [label] at the next opcode to be emitted; finishProgram compiles the empty source, which
// ends the code with DONE, and returns Create's result.
int emit(VeskScript::State& state, int op, int arg = 0, int line = 0);
void bindLabel(VeskScript::State& state, unsigned label);
int finishProgram(VeskScript::State& state, CaptureOutputter& out);

// A wait function over a WaitRecord: polls answer 0 until [releaseAfter] polls were made.
struct WaitRecord {
  int polls = 0;
  int terminates = 0;
  int releaseAfter = 0;
};
int countingWait(VeskScript::State* state, void* data, int terminate);

// One snippet run: compiled with a one-parameter "print" bound to [printed], then stepped
// until it stops, at most [stepLimit] opcodes.
struct ScriptRun {
  int created = 0;
  int lastStep = -1;              // the last Step result (0 when the script stopped)
  HostRecord printed;             // every argument given to print
  CaptureOutputter out;           // compile and run-time messages
};
void runSnippet(const std::string& source, ScriptRun& run, int stepLimit = 100000);

// A Value's text and number forms, read by the protocol.
std::string textOf(VeskScript::Value v);
double numOf(VeskScript::Value v);

// A scoped empty working directory, removed with its contents afterwards.
using ScratchDir = cryotest::TempDir;

}  // namespace scripttest
