// Script virtual machine: every opcode's result and error, jumps, calls and returns with their
// frames, and Step's three results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "script/State.h"
#include "tests/script/Harness.h"

using namespace VeskScript;
using scripttest::bindLabel;
using scripttest::CaptureOutputter;
using scripttest::emit;
using scripttest::finishProgram;
using scripttest::HostRecord;
using scripttest::recordingHost;
using scripttest::WaitRecord;

namespace {

// N builds a value holding only a number and T one holding only a text, so a case can tell the
// VM's numeric and text paths apart.
Value N(double d) { return Value(d); }
Value T(const char* s) { return Value(std::string(s)); }
const double NaN = std::nan("");
const double Inf = std::numeric_limits<double>::infinity();

// A program of one opcode (then the final DONE) run on [operands], pushed first to last.
struct OneOp {
  State state;
  CaptureOutputter out;
  int result = -1;

  // Everything happens in the constructor: emit the opcode with its argument and line, finish the
  // program, push the operands so the last ends on top, then run one step.
  OneOp(int op, const std::vector<Value>& operands, int arg = 0, int line = 4) {
    emit(state, op, arg, line);
    EXPECT_EQ(finishProgram(state, out), 1);
    for (const Value& v : operands) state.Push(v);
    // A budget of 1 stops before the DONE, so an opcode that succeeds gives 1 and one that raises
    // an error gives 0.
    result = state.Step(1);
  }
};

// One row of OpcodeResults; depth is the stack count expected afterwards and defaults to 1, since
// most opcodes leave a single result.
struct OpCase {
  const char* label;
  int op;
  std::vector<Value> operands;
  Value expected;  // a number is compared as a number, a text by its exact bytes
  unsigned depth = 1;
};

}  // namespace

// Joining the names in index order checks both their spelling and that each name sits at its
// opcode's number; OP_CALL and OP_DONE are pinned as fixed points of that numbering.
TEST(Vm, OpcodeNamesFollowTheNumbers) {
  const char* names =
      "NOOP PUSH POP DUP NOT POS NEG COMP INC DEC ADD SUB MUL DIV MOD SHL SHR CAT AND OR XOR "
      "LAND LOR LT GT LE GE EQUAL NE CALL RETURN SETVAR GETVAR JMP JT JF DONE";
  std::string joined;
  // The space goes before every name but the first, so the joined line has no leading space.
  for (int i = 0; i < OPCODE_COUNT; ++i) joined += std::string(i ? " " : "") + OPCODE_NAMES[i];
  EXPECT_EQ(joined, names);
  EXPECT_EQ(OP_CALL, 29);
  EXPECT_EQ(OP_DONE, 36);
}

// The expected numbers follow a few rules: a non-numeric text reads as 1, so "abc" + 1 is 2 and
// "abc" < "abd" is false both ways, and the empty text reads as 0. Bitwise and shift opcodes first
// truncate each operand toward zero to a 32-bit int; NaN, both infinities and anything still
// outside the int range become -2147483648.
TEST(Vm, OpcodeResults) {
  // Worked cases: COMP of 2.7 is ~2 = -3 and of NaN is ~(-2147483648) = 2147483647; SHL keeps only
  // the count's low five bits, so 33 shifts by 1 and -1 by 31; MOD of -2147483648 by -1 gives 0
  // instead of overflowing. EQUAL compares as numbers only when both sides read as numbers, so
  // "1.0" equals 1, but "-1" and "1e0" are compared by their text.
  const OpCase cases[] = {
      {"NOT 0", OP_NOT, {N(0)}, N(1)},
      {"NOT text", OP_NOT, {T("abc")}, N(0)},
      {"NOT empty text", OP_NOT, {T("")}, N(1)},
      {"NOT NaN", OP_NOT, {N(NaN)}, N(0)},
      {"POS is abs", OP_POS, {N(-3)}, N(3)},
      {"NEG text", OP_NEG, {T("5")}, N(-5)},
      {"COMP 0", OP_COMP, {N(0)}, N(-1)},
      {"COMP truncates", OP_COMP, {N(2.7)}, N(-3)},
      {"COMP NaN", OP_COMP, {N(NaN)}, N(2147483647)},
      {"INC text", OP_INC, {T("41")}, N(42)},
      {"DEC", OP_DEC, {N(0)}, N(-1)},
      {"ADD texts", OP_ADD, {T("2"), T("3")}, N(5)},
      {"ADD non-numeric", OP_ADD, {T("abc"), N(1)}, N(2)},
      {"SUB", OP_SUB, {N(2), N(5)}, N(-3)},
      {"MUL", OP_MUL, {N(1.5), N(4)}, N(6)},
      {"DIV", OP_DIV, {N(7), N(2)}, N(3.5)},
      {"DIV by NaN", OP_DIV, {N(1), N(NaN)}, N(NaN)},
      {"MOD", OP_MOD, {N(7), N(2)}, N(1)},
      {"MOD negative", OP_MOD, {N(-7), N(2)}, N(-1)},
      {"MOD truncates", OP_MOD, {N(7.9), N(2.9)}, N(1)},
      {"MOD by -1", OP_MOD, {N(-2147483648.0), N(-1)}, N(0)},
      {"SHL wraps count", OP_SHL, {N(1), N(33)}, N(2)},
      {"SHL into sign", OP_SHL, {N(1), N(31)}, N(-2147483648.0)},
      {"SHL negative count", OP_SHL, {N(1), N(-1)}, N(-2147483648.0)},
      {"SHL loses bits", OP_SHL, {N(3), N(31)}, N(-2147483648.0)},
      {"SHR arithmetic", OP_SHR, {N(-8), N(1)}, N(-4)},
      {"SHR all", OP_SHR, {N(-1), N(31)}, N(-1)},
      {"SHR positive", OP_SHR, {N(1024), N(3)}, N(128)},
      {"CAT", OP_CAT, {T("2"), T("3")}, T("23")},
      {"CAT number", OP_CAT, {N(1.5), T("x")}, T("1.5x")},
      {"AND", OP_AND, {N(6), N(3)}, N(2)},
      {"OR", OP_OR, {N(6), N(3)}, N(7)},
      {"XOR", OP_XOR, {N(6), N(3)}, N(5)},
      {"int of NaN", OP_OR, {N(NaN), N(0)}, N(-2147483648.0)},
      {"int of infinity", OP_OR, {N(Inf), N(0)}, N(-2147483648.0)},
      {"int of -infinity", OP_OR, {N(-Inf), N(0)}, N(-2147483648.0)},
      {"int too big", OP_OR, {N(3e9), N(0)}, N(-2147483648.0)},
      {"int at the top", OP_OR, {N(2147483647.9), N(0)}, N(2147483647)},
      {"int at the bottom", OP_OR, {N(-2147483648.9), N(0)}, N(-2147483648.0)},
      {"int just below", OP_OR, {N(-2147483649.0), N(0)}, N(-2147483648.0)},
      {"LAND", OP_LAND, {N(1), N(0)}, N(0)},
      {"LAND text and NaN", OP_LAND, {T("abc"), N(NaN)}, N(1)},
      {"LOR none", OP_LOR, {N(0), T("")}, N(0)},
      {"LOR text", OP_LOR, {N(0), T("x")}, N(1)},
      {"LT texts read 1", OP_LT, {T("abc"), T("abd")}, N(0)},
      {"LT texts reversed", OP_LT, {T("abd"), T("abc")}, N(0)},
      {"LT", OP_LT, {N(1), N(2)}, N(1)},
      {"LT NaN", OP_LT, {N(NaN), N(1)}, N(0)},
      {"GT", OP_GT, {N(2), N(1)}, N(1)},
      {"LE equal", OP_LE, {N(2), T("2")}, N(1)},
      {"GE", OP_GE, {N(3), N(2)}, N(1)},
      {"GE NaN", OP_GE, {N(NaN), N(NaN)}, N(0)},
      {"EQUAL texts", OP_EQUAL, {T("abc"), T("abc")}, N(1)},
      {"EQUAL case matters", OP_EQUAL, {T("abc"), T("ABC")}, N(0)},
      {"EQUAL numeric text", OP_EQUAL, {T("1.0"), N(1)}, N(1)},
      {"EQUAL negative by text", OP_EQUAL, {T("-1"), N(-1)}, N(1)},
      {"EQUAL empty and 0", OP_EQUAL, {T(""), N(0)}, N(1)},
      {"EQUAL leading zeros", OP_EQUAL, {T("007"), N(7)}, N(1)},
      {"EQUAL exponent text", OP_EQUAL, {T("1e0"), N(1)}, N(0)},
      {"EQUAL NaN", OP_EQUAL, {N(NaN), N(NaN)}, N(0)},
      {"EQUAL zero signs", OP_EQUAL, {N(0.0), N(-0.0)}, N(1)},
      {"EQUAL embedded NUL", OP_EQUAL, {Value(std::string("a\0b", 3)), T("a")}, N(0)},
      {"NE", OP_NE, {T("abc"), T("abd")}, N(1)},
      {"NE equal", OP_NE, {T("5.0"), N(5)}, N(0)},
      {"DUP", OP_DUP, {T("x")}, T("x"), 2},
      {"POP", OP_POP, {N(1), N(2)}, N(1), 1},
      {"POP empty", OP_POP, {}, N(0), 0},
      // Missing operands read as the empty text, as Pop reads an empty stack.
      {"ADD one operand", OP_ADD, {N(5)}, N(5)},
      {"SUB one operand", OP_SUB, {N(5)}, N(-5)},
      {"SUB no operand", OP_SUB, {}, N(0)},
      {"CAT one operand", OP_CAT, {T("x")}, T("x")},
      {"NEG no operand", OP_NEG, {}, N(0)},
      {"DUP no operand", OP_DUP, {}, T(""), 2},
  };
  for (const OpCase& c : cases) {
    OneOp run(c.op, c.operands);
    EXPECT_EQ(run.result, 1) << c.label;
    EXPECT_EQ(run.out.all(), "") << c.label;
    // ASSERT ends the whole test on a wrong depth, before top() could read a stack of the wrong
    // size.
    ASSERT_EQ(run.state.valueStack.count, c.depth) << c.label;
    if (c.depth == 0) continue;
    Value top = run.state.valueStack.top();
    Value expected = c.expected;
    // A text expectation is compared by its text; a number must also carry no formatted text, and
    // NaN needs isnan because it never equals itself.
    if (expected.strValid) {
      EXPECT_EQ(scripttest::textOf(top), scripttest::textOf(expected)) << c.label;
    } else {
      EXPECT_FALSE(top.strValid) << c.label << ": a number result formats no text";
      double got = scripttest::numOf(top), want = expected.num;
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << c.label;
      else
        EXPECT_EQ(got, want) << c.label;
    }
  }
}

// CAT leaves only a text with no cached number, yet reading it applies the numeric rule and gives
// 23.
TEST(Vm, CatMakesTextThatReadsAsNumberAgain) {
  OneOp run(OP_CAT, {T("2"), T("3")});
  Value& top = run.state.valueStack.top();
  EXPECT_FALSE(top.numValid);
  EXPECT_EQ(ReadNum(top), 23.0);
}

// arg is the opcode's argument, which OP_CALL reads as a function id; an empty message marks a
// case that must run without error.
struct ErrorCase {
  const char* label;
  int op;
  std::vector<Value> operands;
  int arg;
  const char* message;
};

// A runtime error prints one message with the opcode's line, 4 by OneOp's default. DIV treats -0
// and the empty text as zero. MOD works on truncated ints, so 0.5 becomes 0 and is refused, while
// NaN becomes -2147483648 and is allowed.
TEST(Vm, OpcodeErrorsStopTheScript) {
  const ErrorCase cases[] = {
      {"divide by zero", OP_DIV, {N(1), N(0)}, 0, "Runtime Error, line 4: Divide by zero\r\n"},
      {"divide by -0", OP_DIV, {N(1), N(-0.0)}, 0, "Runtime Error, line 4: Divide by zero\r\n"},
      {"divide by empty", OP_DIV, {N(1), T("")}, 0, "Runtime Error, line 4: Divide by zero\r\n"},
      {"modulus by 0.5", OP_MOD, {N(5), N(0.5)}, 0,
       "Runtime Error, line 4: Modulus divide by zero\r\n"},
      {"modulus by NaN is fine", OP_MOD, {N(5), N(NaN)}, 0, ""},
      {"opcode 37", 37, {}, 0, "Runtime Error, line 4: Unrecognized opcode\r\n"},
      {"opcode -1", -1, {}, 0, "Runtime Error, line 4: Unrecognized opcode\r\n"},
      {"call of no function", OP_CALL, {}, 5, "Runtime Error, line 4: Invalid ID for OP_CALL: 5\r\n"},
      {"return without call", OP_RETURN, {}, 0, "Runtime Error, line 4: Callstack is empty!\r\n"},
  };
  for (const ErrorCase& c : cases) {
    OneOp run(c.op, c.operands, c.arg);
    EXPECT_EQ(run.out.all(), c.message) << c.label;
    // Cases with no message only check that nothing was printed.
    if (*c.message == '\0') continue;
    EXPECT_EQ(run.result, 0) << c.label;
    // The error leaves pc on the last code slot, the DONE that finishProgram added.
    EXPECT_EQ(run.state.pc, run.state.code.count - 1) << c.label;
    // Later Steps return 0 and print nothing more, as the single captured message shows.
    EXPECT_EQ(run.state.Step(10), 0) << c.label << ": a stopped script stays stopped";
    EXPECT_EQ(run.out.messages.size(), 1u) << c.label;
  }
}

TEST(Vm, PcPastTheCodeIsAnError) {
  State state;
  CaptureOutputter out;
  unsigned beyond = state.RegLabel();
  emit(state, OP_JMP, static_cast<int>(beyond), 2);
  ASSERT_EQ(finishProgram(state, out), 1);
  state.labels.index(beyond) = 1000;
  EXPECT_EQ(state.Step(5), 0);
  EXPECT_EQ(out.all(), "Runtime Error, line 0: Reached end of VM code without hitting OP_DONE\r\n");
}

struct JumpCase {
  const char* label;
  int op;
  std::vector<Value> operands;
  bool jumps;
};

// Truth follows the numeric reading: a non-numeric text reads 1 and NaN is not 0, so both are
// true, while "00", "." and the empty text read 0. An empty stack pops the empty text. The label
// is bound after one NOOP, so a taken jump lands on 2 and a fall-through on 1; either way the
// operand is consumed.
TEST(Vm, JumpsFollowTruth) {
  const JumpCase cases[] = {
      {"JMP", OP_JMP, {}, true},
      {"JT text", OP_JT, {T("abc")}, true},
      {"JT NaN", OP_JT, {N(NaN)}, true},
      {"JT zero", OP_JT, {N(0)}, false},
      {"JT zeros text", OP_JT, {T("00")}, false},
      {"JF empty text", OP_JF, {T("")}, true},
      {"JF point", OP_JF, {T(".")}, true},
      {"JF one", OP_JF, {N(1)}, false},
      {"JF empty stack", OP_JF, {}, true},
  };
  for (const JumpCase& c : cases) {
    State state;
    CaptureOutputter out;
    unsigned target = state.RegLabel();
    emit(state, c.op, static_cast<int>(target));
    emit(state, OP_NOOP);
    bindLabel(state, target);
    emit(state, OP_NOOP);
    ASSERT_EQ(finishProgram(state, out), 1);
    for (const Value& v : c.operands) state.Push(v);
    EXPECT_EQ(state.Step(1), 1) << c.label;
    EXPECT_EQ(state.pc, c.jumps ? 2u : 1u) << c.label;
    EXPECT_EQ(state.valueStack.count, 0u) << c.label;
  }
}

// SETVAR stores a copy and leaves the value on the stack, so INC turns the stack entry into 8
// while the global keeps "7"; GETVAR then pushes the stored 7 on top.
TEST(Vm, GlobalsKeepCopies) {
  State state;
  CaptureOutputter out;
  int g = state.AddVar(nullptr);
  emit(state, OP_PUSH, state.AddConst("7"));
  emit(state, OP_SETVAR, g);
  emit(state, OP_INC);
  emit(state, OP_GETVAR, g);
  ASSERT_EQ(finishProgram(state, out), 1);
  EXPECT_EQ(state.Step(100), 0);
  ASSERT_EQ(state.valueStack.count, 2u) << "SETVAR leaves its value on the stack";
  EXPECT_EQ(scripttest::numOf(state.valueStack.index(0)), 8.0);
  EXPECT_EQ(scripttest::numOf(state.valueStack.index(1)), 7.0);
  // The global keeps the constant's text form, so it still reads as "7".
  EXPECT_EQ(scripttest::textOf(state.globals.index(0)), "7");
}

// "s .= x", "s = s . x" and "s = s . x . y" store the result back into the variable it was
// read from, so the variable's text grows in place: building a text piece by piece copies a
// few times its length, not once per piece, and the block keeps at most an eighth of room.
TEST(Vm, AppendingInAVariableGrowsItsTextInPlace) {
  const int passes = 20000;
  const struct {
    const char* append;
    int perPass;  // characters a pass adds
  } cases[] = {{"s .= \"x\";", 1}, {"s = s . \"x\";", 1}, {"s = s . \"x\" . \"yz\";", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.append);
    State state;
    CaptureOutputter out;
    ASSERT_EQ(scripttest::compileSource(state,
                                        "var s = \"\"; var i = 0; while (i < " +
                                            std::to_string(passes) + ") { " + c.append +
                                            " i++; }",
                                        out),
              1);
    // Taking the ledger's charge before running lets the later checks measure only what the loop
    // adds.
    const std::size_t program = state.texts->used;
    while (state.Step(100)) {
    }
    const std::size_t length = static_cast<std::size_t>(passes) * c.perPass;
    ASSERT_EQ(state.globals.index(0).str.size(), length);
    // copied counts bytes copied; a fresh copy on each pass would copy the sum of every
    // intermediate length, while growing in place keeps it under ten times the final length.
    EXPECT_LT(state.texts->copied, 10 * length)
        << "a copy a pass would be " << length * (passes + 1) / 2;
    // The block the variable ends with is charged at least its exact footprint and at most that of
    // an eighth more room.
    EXPECT_GE(state.texts->used - program, Text::footprint(length));
    EXPECT_LE(state.texts->used - program, Text::footprint(length + length / 8));
  }
}

// The call operand holds argc above 16 bits and the function id below, so 3 * 65536 + 0 calls
// function 0 with three arguments. They reach the host in push order, and Step(4) runs the three
// PUSHes and the CALL, leaving pc on the DONE and the call's result as the only stack entry.
TEST(Vm, HostCallPassesArgumentsAndItsResult) {
  State state;
  CaptureOutputter out;
  HostRecord record;
  ASSERT_EQ(state.AddFunc("rec", recordingHost, 3, PARAM_EXACT, &record), 1);
  for (const char* arg : {"a", "b", "c"}) emit(state, OP_PUSH, state.AddConst(arg));
  emit(state, OP_CALL, 3 * 65536 + 0);
  ASSERT_EQ(finishProgram(state, out), 1);
  EXPECT_EQ(state.Step(4), 1);
  EXPECT_EQ(state.pc, 4u);
  EXPECT_EQ(record.argc, 3);
  EXPECT_EQ(record.args, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(state.valueStack.count, 1u);
  EXPECT_EQ(scripttest::textOf(state.valueStack.top()), "");
}

// 0xFFFF in the upper half with id 0 gives argc 65535, the largest the operand can carry.
TEST(Vm, CallOperandCarriesSixteenBitsOfArgc) {
  HostRecord record;
  State state;
  CaptureOutputter out;
  state.AddFunc("rec", recordingHost, 0, PARAM_MIN, &record);
  emit(state, OP_CALL, static_cast<int>(0xFFFFu << 16));
  ASSERT_EQ(finishProgram(state, out), 1);
  EXPECT_EQ(state.Step(1), 1);
  EXPECT_EQ(record.argc, 65535);
}

TEST(Vm, FailingHostFunctionNamesItselfInLowerCase) {
  State state;
  CaptureOutputter out;
  HostRecord record;
  record.result = 0;
  state.AddFunc("Failer", recordingHost, 0, PARAM_EXACT, &record);
  emit(state, OP_CALL, 0, 9);
  ASSERT_EQ(finishProgram(state, out), 1);
  EXPECT_EQ(state.Step(5), 0);
  EXPECT_EQ(out.all(), "Runtime Error, line 9: C function 'failer()' failed!\r\n");
}

TEST(Vm, CallOfPrototypeOnlyFunction) {
  State state;
  CaptureOutputter out;
  int id = state.AddVeskScriptFunc("later", 0, state.RegLabel(), true);
  emit(state, OP_CALL, id, 3);
  ASSERT_EQ(finishProgram(state, out), 1);
  state.functions.index(id).defined = false;
  EXPECT_EQ(state.Step(5), 0);
  EXPECT_EQ(out.all(),
            "Runtime Error, line 3: Call to prototyped but not defined function 'later()'\r\n");
}

namespace {

// Records the number of call frames each time it is called.
int frameProbe(State* state, int, void* data) {
  // A host call adds no frame of its own, so the count seen here is the depth of script calls.
  static_cast<std::vector<unsigned>*>(data)->push_back(state->frames.count);
  // The pushed empty text is the call's result, which the script then POPs; returning 1 reports
  // success.
  state->Push(Value(std::string()));
  return 1;
}

}  // namespace

// fact(n): slot 0 = n; if n <= 1 return 1; return fact(n - 1) * slot 0. Reading the slot
// after the inner call returns shows that every call has a frame of its own.
TEST(Vm, RecursionKeepsLocalsPerCall) {
  State state;
  CaptureOutputter out;
  std::vector<unsigned> depths;
  state.AddFunc("probe", frameProbe, 0, PARAM_EXACT, &depths);
  // probe is function 0, the first one added.
  const int probe = 0;
  unsigned entry = state.RegLabel(), recurse = state.RegLabel(), end = state.RegLabel();
  int fact = state.AddVeskScriptFunc("fact", 1, entry, true);
  state.functions.index(fact).numLocals = 1;
  // LOCAL_VAR_FLAG in a variable argument selects a slot of the current frame instead of a global;
  // with no other bits it is slot 0.
  const int slot0 = static_cast<int>(LOCAL_VAR_FLAG);
  // argc 1 in the upper 16 bits and fact's id below.
  const int callFact = 1 * 65536 + fact;
  int result = state.AddVar(nullptr);
  int one = state.AddConst("1");

  emit(state, OP_PUSH, state.AddConst("5"));
  emit(state, OP_CALL, callFact);
  emit(state, OP_SETVAR, result);
  emit(state, OP_POP);
  emit(state, OP_JMP, static_cast<int>(end));
  bindLabel(state, entry);
  // The argument arrives on the stack: SETVAR stores it in slot 0 and POP drops the copy SETVAR
  // left.
  emit(state, OP_SETVAR, slot0);
  emit(state, OP_POP);
  emit(state, OP_CALL, probe);
  emit(state, OP_POP);
  emit(state, OP_GETVAR, slot0);
  emit(state, OP_PUSH, one);
  emit(state, OP_LE);
  // When n <= 1 is false, JF jumps to recurse; otherwise it falls through to return 1.
  emit(state, OP_JF, static_cast<int>(recurse));
  emit(state, OP_PUSH, one);
  emit(state, OP_RETURN);
  bindLabel(state, recurse);
  emit(state, OP_GETVAR, slot0);
  emit(state, OP_DEC);
  emit(state, OP_CALL, callFact);
  // Slot 0 is read after the inner call returns; it still holds this call's n only because the
  // inner call had a frame of its own, so the product is n * fact(n - 1).
  emit(state, OP_GETVAR, slot0);
  emit(state, OP_MUL);
  emit(state, OP_RETURN);
  bindLabel(state, end);
  emit(state, OP_NOOP);
  ASSERT_EQ(finishProgram(state, out), 1);

  EXPECT_EQ(state.Step(10000), 0);
  EXPECT_EQ(out.all(), "");
  EXPECT_EQ(scripttest::numOf(state.globals.index(result)), 120.0);
  // probe ran once per call, at depths 1 to 5 as n went from 5 down to 1.
  EXPECT_EQ(depths, (std::vector<unsigned>{1, 2, 3, 4, 5}));
  EXPECT_EQ(state.frames.count, 0u) << "each return pops exactly one frame";
  EXPECT_EQ(state.callStack.count, 0u);
  EXPECT_EQ(state.valueStack.count, 0u);
}

TEST(Vm, RunawayRecursionStopsAtTheDepthLimit) {
  State state;
  CaptureOutputter out;
  unsigned entry = state.RegLabel();
  int f = state.AddVeskScriptFunc("f", 0, entry, true);
  emit(state, OP_CALL, f, 1);
  bindLabel(state, entry);
  emit(state, OP_CALL, f, 3);
  emit(state, OP_RETURN, 0, 3);
  ASSERT_EQ(finishProgram(state, out), 1);
  EXPECT_EQ(state.Step(1000000), 0);
  EXPECT_EQ(out.all(), "Runtime Error, line 3: Call depth limit of 10000 nested calls reached\r\n");
  EXPECT_EQ(state.frames.count, MAX_CALL_DEPTH);
}

// The local slots of all active calls together stay under a limit, so a deep recursion with
// many locals stops with a run-time error instead of running out of memory. A call that
// returns gives its slots back, and so does a rewind.
TEST(Vm, CallFramesHoldAtMostTheLocalSlotLimit) {
  State state;
  CaptureOutputter out;
  const unsigned fEntry = state.RegLabel(), gEntry = state.RegLabel(), hEntry = state.RegLabel();
  const unsigned end = state.RegLabel();
  const int f = state.AddVeskScriptFunc("f", 0, fEntry, true);
  const int g = state.AddVeskScriptFunc("g", 0, gEntry, true);
  const int h = state.AddVeskScriptFunc("h", 0, hEntry, true);
  state.functions.index(f).numLocals = MAX_LOCAL_SLOTS / 2;
  state.functions.index(g).numLocals = MAX_LOCAL_SLOTS / 2;
  state.functions.index(h).numLocals = MAX_LOCAL_SLOTS + 1;
  emit(state, OP_CALL, f, 1);  // two calls that return
  emit(state, OP_POP, 0, 1);
  emit(state, OP_CALL, f, 1);
  emit(state, OP_POP, 0, 1);
  emit(state, OP_CALL, g, 2);  // a recursion: two calls fill the limit exactly
  emit(state, OP_JMP, end, 2);
  bindLabel(state, fEntry);
  emit(state, OP_PUSH, 0, 4);
  emit(state, OP_RETURN, 0, 4);
  bindLabel(state, gEntry);
  emit(state, OP_CALL, g, 5);
  emit(state, OP_RETURN, 0, 5);
  bindLabel(state, hEntry);
  emit(state, OP_RETURN, 0, 6);
  bindLabel(state, end);
  emit(state, OP_NOOP);
  ASSERT_EQ(finishProgram(state, out), 1);
  auto refused = [](int line) {
    return "Runtime Error, line " + std::to_string(line) + ": Call frame limit of " +
           std::to_string(MAX_LOCAL_SLOTS) + " local slots reached\r\n";
  };
  EXPECT_EQ(state.Step(100), 0);
  EXPECT_EQ(out.all(), refused(5));
  // Two frames remain: the refused call opened none.
  EXPECT_EQ(state.frames.count, 2u);

  // Each entry calls one function on the rewound State; g must again go two calls deep.
  struct {
    const char* function;
    int called;          // CallFunc's result
    int line;            // of the refusal
    unsigned frames;     // active when refused
  } again[] = {{"g", 1, 5, 2}, {"h", 0, 0, 0}};
  for (const auto& c : again) {
    SCOPED_TRACE(c.function);
    state.Rewind();
    // Clearing the captured messages makes each pass compare only its own refusal.
    out.messages.clear();
    EXPECT_EQ(state.CallFunc(c.function, 0), c.called);
    EXPECT_EQ(state.Step(100), 0);
    EXPECT_EQ(out.all(), refused(c.line));
    EXPECT_EQ(state.frames.count, c.frames);
  }
}

// A State never given a program, and one whose Create returned 0, both answer 0 from Step whatever
// the budget and print nothing.
TEST(Vm, StepOnAStateWithoutProgramRunsNothing) {
  State never;
  EXPECT_EQ(never.Step(10), 0);
  State refused;
  CaptureOutputter out;
  EXPECT_EQ(refused.Create(nullptr, &out, nullptr), 0);
  EXPECT_EQ(refused.Step(10), 0);
  EXPECT_EQ(refused.Step(0), 0);
  EXPECT_EQ(out.all(), "");
}

// Step(n) runs at most n opcodes and returns 1 while unfinished: Step(0) runs nothing, Step(3)
// moves pc from 0 to 3, and the next Step(3) runs the last two NOOPs and the DONE, returning 0
// with pc on the DONE at 5.
TEST(Vm, StepRunsAtMostItsBudget) {
  State state;
  CaptureOutputter out;
  for (int i = 0; i < 5; ++i) emit(state, OP_NOOP);
  ASSERT_EQ(finishProgram(state, out), 1);
  EXPECT_EQ(state.Step(0), 1);
  EXPECT_EQ(state.pc, 0u);
  EXPECT_EQ(state.Step(3), 1);
  EXPECT_EQ(state.pc, 3u);
  EXPECT_EQ(state.Step(3), 0) << "two NOOPs, then DONE";
  EXPECT_EQ(state.pc, 5u);
}

// DONE leaves the stack as it is, and a repeated Step runs nothing and changes nothing; Done()
// then reports true.
TEST(Vm, DoneStopsAndStaysStopped) {
  State state;
  CaptureOutputter out;
  emit(state, OP_PUSH, 2);
  ASSERT_EQ(finishProgram(state, out), 1);
  EXPECT_EQ(state.Step(10), 0);
  EXPECT_EQ(state.valueStack.count, 1u);
  EXPECT_EQ(state.Step(10), 0);
  EXPECT_EQ(state.valueStack.count, 1u);
  EXPECT_TRUE(state.Done());
}

// While the wait function answers 0, each Step with a budget polls it once, runs no opcode and
// returns 2, and Step(0) polls nothing. With releaseAfter 2 the third poll releases: the wait
// function is cleared, the two NOOPs and DONE run, and it is never told to terminate.
TEST(Vm, WaitFunctionHoldsUntilItReleases) {
  State state;
  CaptureOutputter out;
  emit(state, OP_NOOP);
  emit(state, OP_NOOP);
  ASSERT_EQ(finishProgram(state, out), 1);
  WaitRecord wait;
  wait.releaseAfter = 2;
  ASSERT_EQ(state.SetWaitFunc(scripttest::countingWait, &wait), 1);
  EXPECT_EQ(state.Step(0), 1);
  EXPECT_EQ(wait.polls, 0) << "Step(0) polls nothing";
  EXPECT_EQ(state.Step(10), 2);
  EXPECT_EQ(state.Step(10), 2);
  EXPECT_EQ(wait.polls, 2) << "one poll per Step while it answers 0";
  EXPECT_EQ(state.pc, 0u);
  EXPECT_EQ(state.Step(10), 0);
  EXPECT_EQ(wait.polls, 3);
  EXPECT_EQ(state.waitFunc, nullptr);
  EXPECT_EQ(wait.terminates, 0);
}

namespace {

// Installing the wait function inside a host call starts the hold only after the CALL finishes;
// the pushed result gives the following POP something to drop.
int holdingHost(State* state, int, void* data) {
  state->SetWaitFunc(scripttest::countingWait, data);
  state->Push(Value(std::string()));
  return 1;
}

}  // namespace

// Step(1) spends its budget on the CALL. The next Step polls once, is held and returns 2 with pc
// on the POP at 1; the third is released, runs POP and DONE, and leaves the stack empty.
TEST(Vm, HostFunctionCanHoldTheScriptBeforeItsNextOpcode) {
  State state;
  CaptureOutputter out;
  WaitRecord wait;
  wait.releaseAfter = 1;
  state.AddFunc("hold", holdingHost, 0, PARAM_EXACT, &wait);
  emit(state, OP_CALL, 0);
  emit(state, OP_POP);
  ASSERT_EQ(finishProgram(state, out), 1);
  EXPECT_EQ(state.Step(1), 1) << "the budget ends right after the call";
  EXPECT_EQ(state.Step(5), 2);
  EXPECT_EQ(state.pc, 1u);
  EXPECT_EQ(state.Step(5), 0);
  EXPECT_EQ(state.valueStack.count, 0u);
}

// A State destroyed with a wait function still installed calls it once to terminate and never
// polls it.
TEST(Vm, DestroyingAStateTellsItsWaitFunction) {
  WaitRecord wait;
  {
    State state;
    state.SetWaitFunc(scripttest::countingWait, &wait);
  }
  EXPECT_EQ(wait.terminates, 1);
  EXPECT_EQ(wait.polls, 0);
}
