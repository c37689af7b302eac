// Script state: construction, registration, building operations, host-side stack access,
// messages, the entry points the game does not call, and copying.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "script/State.h"
#include "tests/script/Harness.h"

using namespace VeskScript;
using scripttest::CaptureOutputter;
using scripttest::emit;
using scripttest::finishProgram;
using scripttest::HostRecord;
using scripttest::recordingHost;
using scripttest::WaitRecord;

// A fresh State already holds three constants with their text and number both filled in and marked
// numeric, so the indices that AddConst hands out start at 3. AddConst fills in the number of each
// text it stores right away, and for "x" the test expects 1.0.
TEST(State, StartsWithThreeReadyConstants) {
  State state;
  ASSERT_EQ(state.constants.count, 3u);
  const char* texts[] = {"", "0", "1"};
  const double numbers[] = {0.0, 0.0, 1.0};
  for (unsigned i = 0; i < 3; ++i) {
    const Value& c = state.constants.index(i);
    EXPECT_TRUE(c.strValid && c.numValid && c.numericValid && c.numeric) << i;
    EXPECT_EQ(c.str, texts[i]);
    EXPECT_EQ(c.num, numbers[i]);
  }
  EXPECT_EQ(state.AddConst("x"), 3);
  EXPECT_EQ(state.AddConst("x"), 4) << "equal texts are not merged";
  const Value& x = state.constants.index(3);
  EXPECT_TRUE(x.numValid && x.numericValid);
  EXPECT_EQ(x.num, 1.0);
  EXPECT_EQ(state.output, nullptr);
  EXPECT_EQ(state.waitFunc, nullptr);
}

// AddFunc lowercases each name and cuts it to 255 characters, so the 300 'Q's are stored as 255
// 'q's. It never looks for an earlier entry, so "drawsprite" after "DrawSprite" is a third record.
// A host record has isScript 0 and is defined at once, with its callback and data as given.
TEST(State, AddFuncLowersAndCutsNames) {
  State state;
  HostRecord record;
  EXPECT_EQ(state.AddFunc("DrawSprite", recordingHost, 3, PARAM_EXACT, &record), 1);
  std::string longName(300, 'Q');
  EXPECT_EQ(state.AddFunc(longName.c_str(), recordingHost, 0, PARAM_MIN, nullptr), 1);
  EXPECT_EQ(state.AddFunc("drawsprite", recordingHost, 1, PARAM_MAX, nullptr), 1);
  ASSERT_EQ(state.functions.count, 3u) << "a duplicate name is a new function";
  const Function& f = state.functions.index(0);
  EXPECT_EQ(f.name, "drawsprite");
  EXPECT_EQ(f.isScript, 0);
  EXPECT_EQ(f.numParams, 3);
  EXPECT_EQ(f.paramLimit, PARAM_EXACT);
  EXPECT_EQ(f.callback, recordingHost);
  EXPECT_EQ(f.userData, &record);
  EXPECT_TRUE(f.defined);
  EXPECT_EQ(state.functions.index(1).name, std::string(255, 'q'));
}

// Each refused registration returns 0 and adds nothing. The limit is checked as a number: -1 and 3
// are refused, 2 is accepted, and zero parameters is a valid count.
TEST(State, AddFuncRefusals) {
  struct {
    const char* label;
    const char* name;
    HostFunc fn;
    int numParams;
    int limit;
    int result;
  } cases[] = {
      {"null name", nullptr, recordingHost, 0, PARAM_EXACT, 0},
      {"null callback", "f", nullptr, 0, PARAM_EXACT, 0},
      {"negative count", "f", recordingHost, -1, PARAM_EXACT, 0},
      {"negative limit", "f", recordingHost, 0, -1, 0},
      {"limit 3", "f", recordingHost, 0, 3, 0},
      {"limit 2, no parameters", "f", recordingHost, 0, 2, 1},
  };
  for (const auto& c : cases) {
    // A fresh State for each case starts with an empty table, so the count after the call equals
    // the result the case expects.
    State state;
    EXPECT_EQ(state.AddFunc(c.name, c.fn, c.numParams, static_cast<PARAM_LIMIT>(c.limit),
                            nullptr),
              c.result)
        << c.label;
    EXPECT_EQ(state.functions.count, static_cast<unsigned>(c.result)) << c.label;
  }
}

TEST(State, FunctionTableHoldsAtMost65536) {
  State state;
  // Stand in for 65535 registered functions without registering each.
  state.functions.reserve(MAX_FUNCTIONS);
  // With count set to MAX_FUNCTIONS - 1, the next registration gets index 65535, the last one.
  // After that the table is full: AddVeskScriptFunc answers -1 and AddFunc answers 0, and the
  // count stays at MAX_FUNCTIONS, that is 65536.
  state.functions.count = MAX_FUNCTIONS - 1;
  EXPECT_EQ(state.AddVeskScriptFunc("last", 0, 0, true), 65535);
  EXPECT_EQ(state.AddVeskScriptFunc("more", 0, 0, true), -1);
  EXPECT_EQ(state.AddFunc("more", recordingHost, 0, PARAM_EXACT, nullptr), 0);
  EXPECT_EQ(state.functions.count, MAX_FUNCTIONS);
}

// AddVeskScriptFunc returns the new record's index and stores the label as the entry. The record
// has no callback and always uses PARAM_EXACT. Passing false leaves it undefined.
TEST(State, AddVeskScriptFuncMakesAScriptRecord) {
  State state;
  EXPECT_EQ(state.AddVeskScriptFunc("walk", 2, 7, false), 0);
  const Function& f = state.functions.index(0);
  EXPECT_EQ(f.name, "walk");
  EXPECT_EQ(f.isScript, 1);
  EXPECT_EQ(f.numParams, 2);
  EXPECT_EQ(f.paramLimit, PARAM_EXACT);
  EXPECT_EQ(f.label, 7u);
  EXPECT_EQ(f.callback, nullptr);
  EXPECT_FALSE(f.defined);
}

// Given a counter, AddVar returns the counter's present value ORed with LOCAL_VAR_FLAG and then
// raises the counter by one: a frame slot. Given null, it appends a global and returns its index
// from 0. The globals' capacity goes from 50 to 100 when the 51st global is added.
TEST(State, AddVarHandsOutGlobalsAndLocalSlots) {
  State state;
  int counter = 4;
  EXPECT_EQ(state.AddVar(&counter), static_cast<int>(4u | LOCAL_VAR_FLAG));
  EXPECT_EQ(counter, 5);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(state.AddVar(nullptr), i);
  EXPECT_EQ(state.globals.capacity, 50u);
  EXPECT_EQ(state.AddVar(nullptr), 50);
  EXPECT_EQ(state.globals.capacity, 100u);
  counter = INT_MAX;
  EXPECT_EQ(state.AddVar(&counter), -1) << "the last slot would read as the refusal";
  EXPECT_EQ(counter, INT_MAX);
}

// RegLabel numbers labels from 0, and each one holds address 0 until it is bound.
TEST(State, RegLabelCountsUpFromZero) {
  State state;
  for (unsigned i = 0; i < 3; ++i) {
    EXPECT_EQ(state.RegLabel(), i);
    EXPECT_EQ(state.labels.index(i), 0u);
  }
}

// Pop on an empty stack does not fail. It returns an empty text whose number is not valid but
// still reads as 0. Push returns the stack's new count.
TEST(State, PopAndPush) {
  State state;
  Value empty = state.Pop();
  EXPECT_TRUE(empty.strValid);
  EXPECT_FALSE(empty.numValid);
  EXPECT_EQ(scripttest::textOf(empty), "");
  EXPECT_EQ(scripttest::numOf(empty), 0.0);
  EXPECT_EQ(state.valueStack.count, 0u);
  EXPECT_EQ(state.Push(Value(1.0)), 1u);
  EXPECT_EQ(state.Push(Value(std::string("b"))), 2u);
  EXPECT_EQ(scripttest::textOf(state.Pop()), "b");
  EXPECT_EQ(scripttest::numOf(state.Pop()), 1.0);
}

// Only the first wait function is kept: the second call answers 0 and its data is never stored.
TEST(State, SecondWaitFunctionIsRefused) {
  State state;
  WaitRecord first, second;
  EXPECT_EQ(state.SetWaitFunc(scripttest::countingWait, &first), 1);
  EXPECT_EQ(state.SetWaitFunc(scripttest::countingWait, &second), 0);
  EXPECT_EQ(state.waitData, &first);
}

// Create needs both an input and an output. A refusal leaves output unset. Success stores the sink
// and the user data and starts pc at 0, even for empty source.
TEST(State, CreateRefusesMissingEnds) {
  State state;
  CaptureOutputter out;
  scripttest::StringInputter in("");
  EXPECT_EQ(state.Create(nullptr, &out, nullptr), 0);
  EXPECT_EQ(state.Create(&in, nullptr, nullptr), 0);
  EXPECT_EQ(state.output, nullptr);
  int tag = 0;
  EXPECT_EQ(state.Create(&in, &out, &tag), 1);
  EXPECT_EQ(state.output, &out);
  EXPECT_EQ(state.userData, &tag);
  EXPECT_EQ(state.pc, 0u);
}

// Error writes "Error, line N: " followed by the printf-style text into errorText and then throws
// an int. The stored text is cut to 1023 characters: the 15-character prefix plus 1008 of the 2000
// 'e's.
TEST(State, ErrorStoresItsTextAndThrows) {
  State state;
  EXPECT_THROW(state.Error(7, "Expected '%s'", ";"), int);
  EXPECT_STREQ(state.errorText, "Error, line 7: Expected ';'");
  std::string huge(2000, 'e');
  EXPECT_THROW(state.Error(1, "%s", huge.c_str()), int);
  EXPECT_EQ(std::string(state.errorText), ("Error, line 1: " + huge).substr(0, 1023));
}

// The lexer names a NUL byte of the source as the character it cannot read: the State keeps
// the whole message, while the game's sink gets it as a C string, up to the NUL.
TEST(State, ErrorKeepsANulCharacterOfItsMessage) {
  struct {
    std::string source;
    std::string message;
  } cases[] = {
      {std::string("var a;\n") + '\0' + ";",
       std::string("Error, line 2: Illegal character: '") + '\0' + "'"},
      {std::string("var a = '\\") + '\0' + "';",
       std::string("Error, line 1: '") + '\0' + "': Unrecognized escape sequence"},
  };
  // Each source is compiled on a fresh State, and compileSource answers 0. EXPECT_STREQ compares
  // only up to the NUL, while errorMessage is checked in full.
  for (const auto& c : cases) {
    State state;
    CaptureOutputter out;
    EXPECT_EQ(scripttest::compileSource(state, c.source, out), 0);
    EXPECT_EQ(state.errorMessage(), c.message);
    EXPECT_STREQ(state.errorText, c.message.c_str());
    // The sink receives the message only up to its NUL byte, followed by the CRLF line end.
    const std::string printed = c.message.substr(0, c.message.find('\0')) + "\r\n";
    EXPECT_EQ(out.messages, std::vector<std::string>{printed});
  }
}

// errorLength follows what %s and %c really wrote. A NUL inside the %s argument ends that argument
// after "eeeee", while a NUL written by %c stays inside the message, which then runs on until it
// is cut at 1023.
TEST(State, ErrorLengthIsCutWithItsText) {
  State state;
  std::string huge(2000, 'e');
  huge[5] = '\0';
  EXPECT_THROW(state.Error(1, "%c%s", 'a', huge.c_str()), int);
  EXPECT_EQ(state.errorMessage(), "Error, line 1: aeeeee");
  EXPECT_THROW(state.Error(1, "%s%c%s", "ab", '\0', std::string(2000, 'f').c_str()), int);
  const std::string kept = std::string("Error, line 1: ab") + '\0' + std::string(2000, 'f');
  EXPECT_EQ(state.errorMessage(), kept.substr(0, 1023));
  EXPECT_EQ(state.errorLength, 1023u);
}

// Output answers 0 and drops its text until finishProgram has given the State its sink. Afterwards
// it appends CRLF and cuts the text to 1021 characters, so each message is at most 1023 characters
// with its line end.
TEST(State, OutputAddsTheLineEndAndCuts) {
  State state;
  CaptureOutputter out;
  EXPECT_EQ(state.Output("dropped %d", 1), 0);
  ASSERT_EQ(finishProgram(state, out), 1);
  EXPECT_EQ(state.Output("hello %s", "there"), 1);
  std::string huge(3000, 'o');
  state.Output("%s", huge.c_str());
  ASSERT_EQ(out.messages.size(), 2u);
  EXPECT_EQ(out.messages[0], "hello there\r\n");
  EXPECT_EQ(out.messages[1], huge.substr(0, 1021) + "\r\n");
}

// RuntimeError reports "Runtime Error, line N: " plus the text and a CRLF, and it moves pc to the
// last opcode. The message is cut to 255 characters before the line end: the 23-character prefix
// plus 232 'r's.
TEST(State, RuntimeErrorStopsAndReports) {
  State state;
  CaptureOutputter out;
  emit(state, OP_NOOP);
  ASSERT_EQ(finishProgram(state, out), 1);
  state.RuntimeError(12, "Divide by zero");
  EXPECT_EQ(state.pc, state.code.count - 1);
  std::string huge(400, 'r');
  state.RuntimeError(3, "%s", huge.c_str());
  ASSERT_EQ(out.messages.size(), 2u);
  EXPECT_EQ(out.messages[0], "Runtime Error, line 12: Divide by zero\r\n");
  EXPECT_EQ(out.messages[1], ("Runtime Error, line 3: " + huge).substr(0, 255) + "\r\n");
}

namespace {

// A compiled State with the host "rec" under [limit] for 2 parameters and the script function
// "twice" (its one argument times 2).
struct CallFixture {
  State state;
  CaptureOutputter out;
  HostRecord record;

  // The program is built by hand: a NOOP at address 0, then the entry label bound to the body of
  // "twice", which pushes the constant 2, multiplies and returns. Passing true to
  // AddVeskScriptFunc marks "twice" as defined.
  explicit CallFixture(PARAM_LIMIT limit = PARAM_EXACT) {
    state.AddFunc("rec", recordingHost, 2, limit, &record);
    unsigned entry = state.RegLabel();
    state.AddVeskScriptFunc("twice", 1, entry, true);
    emit(state, OP_NOOP);
    scripttest::bindLabel(state, entry);
    emit(state, OP_PUSH, state.AddConst("2"));
    emit(state, OP_MUL);
    emit(state, OP_RETURN);
    EXPECT_EQ(finishProgram(state, out), 1);
  }
};

}  // namespace

// CallFunc refuses when no program has been compiled. Names are matched without regard to case, so
// "REC" finds "rec". The argument count is checked against the limit for 2 parameters: exact needs
// 2, min needs at least 2, max allows at most 2, and a negative count is refused. A refused call
// never reaches the host, so the record's call count equals the result.
TEST(State, CallFuncRefusals) {
  State never;
  never.AddFunc("rec", recordingHost, 0, PARAM_EXACT, nullptr);
  EXPECT_EQ(never.CallFunc("rec", 0), 0) << "no program";

  struct {
    const char* label;
    PARAM_LIMIT limit;
    const char* name;
    int argc;
    int result;
  } cases[] = {
      {"unknown name", PARAM_EXACT, "nothing", 2, 0},
      {"exact, too few", PARAM_EXACT, "rec", 1, 0},
      {"exact, fits", PARAM_EXACT, "REC", 2, 1},
      {"min, too few", PARAM_MIN, "rec", 1, 0},
      {"min, more", PARAM_MIN, "rec", 3, 1},
      {"max, too many", PARAM_MAX, "rec", 3, 0},
      {"max, fewer", PARAM_MAX, "rec", 1, 1},
      {"negative argc", PARAM_MAX, "rec", -1, 0},
  };
  for (const auto& c : cases) {
    CallFixture f(c.limit);
    EXPECT_EQ(f.state.CallFunc(c.name, c.argc), c.result) << c.label;
    EXPECT_EQ(f.record.calls, c.result) << c.label;
  }
}

// The top two values reach the host in the order they were pushed, "x" and then "y". The "junk"
// value under them does not survive the call.
TEST(State, CallFuncPassesArgumentsInOrderThenEnds) {
  CallFixture f;
  f.state.Push(Value(std::string("junk")));
  f.state.Push(Value(std::string("x")));
  f.state.Push(Value(std::string("y")));
  EXPECT_EQ(f.state.CallFunc("rec", 2), 1);
  EXPECT_EQ(f.record.args, (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(f.state.Done()) << "a host call lands on the final DONE";
  EXPECT_EQ(f.state.Step(5), 0);
  EXPECT_EQ(f.state.valueStack.count, 1u) << "only the kept arguments survive the rewind";
}

// For a script function, CallFunc only pushes a frame and leaves the running to Step. The argument
// 21 comes back as 42, alone on the stack, and nothing is printed.
TEST(State, CallFuncRunsAScriptFunctionToTheEnd) {
  CallFixture f;
  f.state.Push(Value(21.0));
  EXPECT_EQ(f.state.CallFunc("Twice", 1), 1);
  EXPECT_EQ(f.state.frames.count, 1u);
  EXPECT_EQ(f.state.Step(100), 0);
  ASSERT_EQ(f.state.valueStack.count, 1u);
  EXPECT_EQ(scripttest::numOf(f.state.valueStack.top()), 42.0);
  EXPECT_EQ(f.out.all(), "");
}

// InternalRewind(n) clears pc, the frames and the call stack, and keeps the top n values in their
// order: "c" and "d" out of a to d. It ends the pending wait exactly once.
TEST(State, RewindKeepsTheTopValuesInOrder) {
  CallFixture f;
  for (const char* s : {"a", "b", "c", "d"}) f.state.Push(Value(std::string(s)));
  f.state.frames.push();
  f.state.callStack.push(3);
  f.state.pc = 2;
  WaitRecord wait;
  f.state.SetWaitFunc(scripttest::countingWait, &wait);
  f.state.InternalRewind(2);
  EXPECT_EQ(f.state.pc, 0u);
  EXPECT_EQ(f.state.frames.count, 0u);
  EXPECT_EQ(f.state.callStack.count, 0u);
  ASSERT_EQ(f.state.valueStack.count, 2u);
  EXPECT_EQ(scripttest::textOf(f.state.valueStack.index(0)), "c");
  EXPECT_EQ(scripttest::textOf(f.state.valueStack.index(1)), "d");
  EXPECT_EQ(wait.terminates, 1);
  EXPECT_EQ(f.state.waitFunc, scripttest::countingWait) << "only Step drops a wait function";

  f.state.InternalRewind(5);
  EXPECT_EQ(f.state.valueStack.count, 2u) << "keeping more than the stack holds keeps all";
  f.state.Rewind();
  EXPECT_EQ(f.state.valueStack.count, 0u);
  f.state.MoveToEnd();
  EXPECT_TRUE(f.state.Done());
}

// The values a rewind drops are gone, and so is what their texts held: the ledger's live
// blocks are back to the program's own constants, but for the values CallFunc keeps as
// arguments. One array of those released stays kept for the next long text.
TEST(State, RewindAndCallFuncReleaseTheTextsTheyDrop) {
  // Here "program" means the bytes held by the compiled constants. The two 1 MiB texts add at
  // least two footprints to that, and the rewind brings the live bytes back to it.
  CallFixture f;
  const std::size_t program = f.state.texts->used;
  const std::size_t mib = 1u << 20;
  auto pushLong = [&](char c) { f.state.Push(Value(std::string(mib, c))); };
  pushLong('a');
  pushLong('b');
  ASSERT_GE(f.state.texts->used, program + 2 * Text::footprint(mib));
  f.state.Rewind();
  EXPECT_EQ(f.state.texts->used - f.state.texts->kept(), program);
  EXPECT_LE(f.state.texts->kept(), Text::footprint(mib));

  // "a" lies below the two arguments, so the rewind drops it. "b" and "c" go to the host, which
  // pops them.
  pushLong('a');
  pushLong('b');
  pushLong('c');
  ASSERT_EQ(f.state.CallFunc("rec", 2), 1);
  EXPECT_EQ(f.record.args, (std::vector<std::string>{std::string(mib, 'b'), std::string(mib, 'c')}));
  EXPECT_EQ(f.state.texts->used - f.state.texts->kept(), program)
      << "the recording host popped both, the rewind the rest";
}

// Assignment copies each frame's slots, the globals, the code, the call stack, the sink and the
// source's wait. The target's own earlier wait is ended once, the source's wait is left alone, and
// errorText is not copied.
TEST(State, AssignmentCopiesFramesWithTheirSlots) {
  State source;
  CaptureOutputter out;
  emit(source, OP_NOOP);
  ASSERT_EQ(finishProgram(source, out), 1);
  source.AddVar(nullptr);
  source.globals.index(0) = Value(std::string("g"));
  source.Push(Value(5.0));
  for (const char* slot : {"lower", "upper"}) {
    source.frames.push();
    source.frames.top().reserve(2);
    source.frames.top().index(1) = Value(std::string(slot));
  }
  source.callStack.push(1);
  source.callStack.push(1);
  WaitRecord sourceWait, targetWait;
  source.SetWaitFunc(scripttest::countingWait, &sourceWait);
  source.errorText[0] = 'S';
  source.errorText[1] = '\0';

  State target;
  target.SetWaitFunc(scripttest::countingWait, &targetWait);
  target = source;
  EXPECT_EQ(targetWait.terminates, 1);
  EXPECT_EQ(sourceWait.terminates, 0);
  EXPECT_STRNE(target.errorText, "S");
  ASSERT_EQ(target.frames.count, 2u);
  // The frame list starts at the top: "upper" was pushed last, so it is the head.
  EXPECT_EQ(scripttest::textOf(target.frames.head->item.index(1)), "upper");
  EXPECT_EQ(scripttest::textOf(target.frames.head->next->item.index(1)), "lower");
  source.frames.top().index(1) = Value(std::string("changed"));
  EXPECT_EQ(scripttest::textOf(target.frames.top().index(1)), "upper");
  EXPECT_EQ(target.output, &out);
  EXPECT_EQ(target.code.count, source.code.count);
  EXPECT_EQ(target.callStack.count, 2u);
  EXPECT_EQ(scripttest::textOf(target.globals.index(0)), "g");
  EXPECT_EQ(target.waitData, &sourceWait);

  State copy(target);
  EXPECT_EQ(scripttest::textOf(copy.frames.top().index(1)), "upper");
  // Self-assignment must neither end the wait nor lose the frames.
  copy = copy;
  EXPECT_EQ(sourceWait.terminates, 0) << "assigning a State to itself changes nothing";
  EXPECT_EQ(copy.frames.count, 2u);
  EXPECT_EQ(scripttest::textOf(copy.frames.top().index(1)), "upper");

  // The copy runs on its own: its first poll releases the wait it took over.
  EXPECT_EQ(target.Step(1), 1);
  // Stepping the target moves only its own pc. The source still stands at 0.
  EXPECT_EQ(target.pc, 1u);
  EXPECT_EQ(source.pc, 0u);
}
