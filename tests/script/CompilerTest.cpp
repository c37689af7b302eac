// Script compiler: the snippet case files (output, compile errors, run-time errors), the code
// it emits for each construct, and its limits.
//
// A case file holds cases, each opened by a line "=== label"; the lines up to the next one
// are the snippet, whose line 1 is the line after the label. Expectations are comments in the
// snippet:
//   // expect: TEXT                      one call of a test host function, with TEXT as its
//                                        argument (every argument of every call, in order)
//   // error line N: MESSAGE             the compile fails with "Error, line N: MESSAGE"
//   // runtime error line N: MESSAGE     the run stops with "Runtime Error, line N: MESSAGE"
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/Compiler.h"
#include "script/State.h"
#include "tests/script/Harness.h"

using namespace VeskScript;
using scripttest::CaptureOutputter;
using scripttest::compileSource;
using scripttest::HostRecord;
using scripttest::recordingHost;

namespace {

struct Case {
  std::string label;
  std::string source;
  std::vector<std::string> printed;  // expected host-function arguments
  std::string message;               // the one expected message, or empty
  bool compileError = false;
};

// Reads the text after [tag] on [line]; false when the line has no such tag.
bool tagged(const std::string& line, const std::string& tag, std::string& rest) {
  size_t at = line.find(tag);
  if (at == std::string::npos) return false;
  rest = line.substr(at + tag.size());
  return true;
}

// "N: MESSAGE" after an error tag, as the message the State prints.
std::string errorMessage(const char* prefix, const std::string& rest) {
  size_t colon = rest.find(": ");
  return std::string(prefix) + ", line " + rest.substr(0, colon) + ": " +
         rest.substr(colon + 2) + "\r\n";
}

void readExpectations(Case& c, const std::string& line) {
  std::string rest;
  if (tagged(line, "// runtime error line ", rest)) {
    c.message = errorMessage("Runtime Error", rest);
  } else if (tagged(line, "// error line ", rest)) {
    c.message = errorMessage("Error", rest);
    c.compileError = true;
  } else if (tagged(line, "// expect:", rest)) {
    c.printed.push_back(rest.empty() ? rest : rest.substr(1));
  }
}

std::vector<Case> loadCases(const std::string& name) {
  const char* root = std::getenv("CRYO_SOURCE_DIR");
  std::ifstream file(std::string(root ? root : ".") + "/tests/script/cases/" + name);
  EXPECT_TRUE(file.good()) << name;
  std::vector<Case> cases;
  std::vector<std::string> lines;
  auto finish = [&] {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i)
      cases.back().source += (i ? "\n" : "") + lines[i];
    lines.clear();
  };
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("=== ", 0) == 0) {
      if (!cases.empty()) finish();
      cases.push_back(Case{line.substr(4), "", {}, "", false});
      continue;
    }
    if (cases.empty()) continue;
    lines.push_back(line);
    readExpectations(cases.back(), line);
  }
  if (!cases.empty()) finish();
  return cases;
}

// The host functions every snippet can call. All record into one list, so a case sees
// every argument of every call in order.
struct Hosts {
  HostRecord record;
  HostRecord failing;

  void registerInto(State& state) {
    failing.result = 0;
    state.AddFunc("print", recordingHost, 1, PARAM_EXACT, &record);
    state.AddFunc("Least1", recordingHost, 1, PARAM_MIN, &record);
    state.AddFunc("most2", recordingHost, 2, PARAM_MAX, &record);
    state.AddFunc("fail", recordingHost, 0, PARAM_EXACT, &failing);
    state.AddFunc("outOfMemory", scripttest::failingAllocation, 1, PARAM_EXACT, nullptr);
    // Of two functions with one name, scripts reach the later.
    state.AddFunc("twice", recordingHost, 1, PARAM_EXACT, &record);
    state.AddFunc("twice", recordingHost, 2, PARAM_EXACT, &record);
  }
};

const int STEP_LIMIT = 2000000;

void runCase(const Case& c) {
  SCOPED_TRACE(c.label);
  State state;
  Hosts hosts;
  hosts.registerInto(state);
  CaptureOutputter out;
  int created = compileSource(state, c.source, out);
  EXPECT_EQ(created, c.compileError ? 0 : 1);
  int steps = 0;
  int result = 1;
  while (result != 0 && steps++ < STEP_LIMIT) result = state.Step(1);
  EXPECT_EQ(result, 0) << "the script must stop";
  EXPECT_EQ(hosts.record.args, c.printed);
  std::vector<std::string> messages;
  if (!c.message.empty()) messages.push_back(c.message);
  EXPECT_EQ(out.messages, messages);
}

// Runs every case of [name]; each must expect what its file is about.
void runCaseFile(const std::string& name, bool wantsOutput, bool wantsCompileError,
                 bool wantsRuntimeError) {
  std::vector<Case> cases = loadCases(name);
  EXPECT_GE(cases.size(), 10u) << name;
  for (const Case& c : cases) {
    if (wantsOutput) {
      EXPECT_FALSE(c.printed.empty()) << c.label;
    }
    EXPECT_EQ(c.compileError, wantsCompileError) << c.label;
    EXPECT_EQ(!c.compileError && !c.message.empty(), wantsRuntimeError) << c.label;
    runCase(c);
  }
}

}  // namespace

TEST(ScriptCases, Output) { runCaseFile("output.txt", true, false, false); }

TEST(ScriptCases, CompileErrors) { runCaseFile("compile_errors.txt", false, true, false); }

TEST(ScriptCases, RuntimeErrors) { runCaseFile("runtime_errors.txt", false, false, true); }

namespace {

// The code a snippet compiles to after [prelude], as mnemonics with their operands: PUSH with
// the constant's text, variables as g<index> or l<slot>, jumps with the target's index counted
// from the snippet's first opcode, CALL as function/argc. The final DONE is left out.
std::string listing(const std::string& prelude, const std::string& snippet) {
  HostRecord record;
  auto compiled = [&](State& state, const std::string& source) {
    state.AddFunc("f", recordingHost, 2, PARAM_EXACT, &record);
    state.AddFunc("g", recordingHost, 1, PARAM_EXACT, &record);
    CaptureOutputter out;
    EXPECT_EQ(compileSource(state, source, out), 1) << out.all();
  };
  State before;
  compiled(before, prelude);
  State state;
  compiled(state, prelude + "\n" + snippet);
  const unsigned from = before.code.count - 1;
  std::ostringstream text;
  for (unsigned i = from; i + 1 < state.code.count; ++i) {
    const Opcode& op = state.code.index(i);
    text << (i > from ? " " : "") << OPCODE_NAMES[op.op];
    const unsigned arg = static_cast<unsigned>(op.arg);
    switch (op.op) {
      case OP_PUSH: text << " \"" << state.constants.index(arg).str << "\""; break;
      case OP_GETVAR: case OP_SETVAR:
        text << ((arg & LOCAL_VAR_FLAG) ? " l" : " g") << (arg & ~LOCAL_VAR_FLAG);
        break;
      case OP_JMP: case OP_JT: case OP_JF:
        text << " @" << state.labels.index(arg) - from;
        break;
      case OP_CALL: text << " " << (arg & 0xFFFF) << "/" << (arg >> 16); break;
      default: break;
    }
  }
  return text.str();
}

}  // namespace

TEST(Compiler, CodeOfEachConstruct) {
  const char* prelude = "var a, b, c, x, s, t;";
  struct {
    const char* snippet;
    const char* code;
  } cases[] = {
      {"a - b - c;", "GETVAR g0 GETVAR g1 SUB GETVAR g2 SUB POP"},
      {"a = b = 3;", "PUSH \"3\" SETVAR g1 SETVAR g0 POP"},
      {"x += 2;", "GETVAR g3 PUSH \"2\" ADD SETVAR g3 POP"},
      {"s .= t;", "GETVAR g4 GETVAR g5 CAT SETVAR g4 POP"},
      {"-x++;", "GETVAR g3 DUP INC SETVAR g3 POP NEG POP"},
      {"--x;", "GETVAR g3 DEC SETVAR g3 POP"},
      {"!~+a;", "GETVAR g0 POS COMP NOT POP"},
      {"a || b && c;", "GETVAR g0 GETVAR g1 GETVAR g2 LAND LOR POP"},
      {"f(g(1), 2);", "PUSH \"1\" CALL 1/1 PUSH \"2\" CALL 0/2 POP"},
      {"var d = 1, e;", "PUSH \"1\" SETVAR g6 POP PUSH \"\" SETVAR g7 POP"},
      {"if (x) a; else b;", "GETVAR g3 JF @5 GETVAR g0 POP JMP @8 NOOP GETVAR g1 POP NOOP"},
      {"if (x) a;", "GETVAR g3 JF @5 GETVAR g0 POP JMP @6 NOOP NOOP"},
      // An else-if is the if of the else branch: the end labels follow each other at the end.
      {"if (x) a; else if (b) c; else s;",
       "GETVAR g3 JF @5 GETVAR g0 POP JMP @15 NOOP GETVAR g1 JF @11 GETVAR g2 POP JMP @14 NOOP "
       "GETVAR g4 POP NOOP NOOP"},
      {"while (x) a;", "NOOP GETVAR g3 JF @6 GETVAR g0 POP JMP @0 NOOP"},
      {"do a; while (x);", "NOOP GETVAR g0 POP NOOP GETVAR g3 JT @0 NOOP"},
      {"for (var i = 0; i < 3; i++) { }",
       "PUSH \"0\" SETVAR g6 POP NOOP GETVAR g6 PUSH \"3\" LT JF @19 JMP @17 NOOP "
       "GETVAR g6 DUP INC SETVAR g6 POP POP JMP @3 NOOP JMP @9 NOOP"},
      {"for (;;) { continue; }", "NOOP JMP @4 NOOP JMP @0 NOOP JMP @6 JMP @2 NOOP"},
      {"for (;;) { break; }", "NOOP JMP @4 NOOP JMP @0 NOOP JMP @7 JMP @2 NOOP"},
      {"while (1) { do break; while (1); continue; }",
       "NOOP PUSH \"1\" JF @11 NOOP JMP @8 NOOP PUSH \"1\" JT @3 NOOP JMP @0 JMP @0 NOOP"},
      {"function h(p, q) { var r = p; return r; }",
       "JMP @13 NOOP SETVAR l1 POP SETVAR l0 POP GETVAR l0 SETVAR l2 POP GETVAR l2 RETURN "
       "PUSH \"\" RETURN NOOP"},
      {"function h() { return; }", "JMP @6 NOOP PUSH \"\" RETURN PUSH \"\" RETURN NOOP"},
      {"prototype h(p); h(1); function h(q) { exit; }",
       "PUSH \"1\" CALL 2/1 POP JMP @10 NOOP SETVAR l0 POP DONE PUSH \"\" RETURN NOOP"},
      {"; {} # only comments /* and empty statements */", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(listing(prelude, c.snippet), c.code) << c.snippet;
}

TEST(Compiler, FunctionRecords) {
  State state;
  CaptureOutputter out;
  ASSERT_EQ(compileSource(state, "prototype p(a); function h(x, y) { var z; { var w; } } "
                                 "function p(b) { }", out), 1);
  ASSERT_EQ(state.functions.count, 2u);
  const Function& h = state.functions.index(1);
  EXPECT_EQ(h.name, "h");
  EXPECT_EQ(h.isScript, 1);
  EXPECT_EQ(h.numParams, 2);
  EXPECT_EQ(h.numLocals, 4) << "parameters and every local of the body";
  EXPECT_TRUE(h.defined);
  EXPECT_EQ(state.code.index(state.labels.index(h.label)).op, OP_NOOP);
  const Function& p = state.functions.index(0);
  EXPECT_TRUE(p.defined) << "the definition completes the prototype's record";
  EXPECT_EQ(p.numLocals, 1);
  EXPECT_GT(p.label, h.label);
}

TEST(Compiler, EmptySourcesCompileToDone) {
  for (const char* source : {"", "# note", "/* a\nb */ // c", "\n\n"}) {
    State state;
    CaptureOutputter out;
    ASSERT_EQ(compileSource(state, source, out), 1) << source;
    ASSERT_EQ(state.code.count, 1u) << source;
    EXPECT_EQ(state.code.index(0).op, OP_DONE);
  }
}

namespace {

// The compile result of [source]: empty on success, else the message.
std::string compileMessage(const std::string& source, State& state) {
  CaptureOutputter out;
  if (compileSource(state, source, out) == 1) return "";
  return out.all();
}

std::string compileMessage(const std::string& source) {
  State state;
  return compileMessage(source, state);
}

std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// One kind of nesting, at the limit and one level past it.
struct NestingCase {
  const char* label;
  std::string ok;
  std::string over;
};

std::vector<NestingCase> nestingCases() {
  // The statement and the initial value's expression are two levels of their own.
  const int inner = MAX_NESTING - 2;
  return {
      {"parentheses", "var v = " + repeat("(", inner) + "1" + repeat(")", inner) + ";",
       "var v = " + repeat("(", inner + 1) + "1" + repeat(")", inner + 1) + ";"},
      {"blocks", repeat("{", MAX_NESTING) + repeat("}", MAX_NESTING),
       repeat("{", MAX_NESTING + 1) + repeat("}", MAX_NESTING + 1)},
      {"unary operators", "var v = " + repeat("- ", inner) + "1;",
       "var v = " + repeat("- ", inner + 1) + "1;"},
      {"assignments", "var v; " + repeat("v = ", inner) + "1;",
       "var v; " + repeat("v = ", inner + 1) + "1;"},
      {"if statements", repeat("if (1) ", MAX_NESTING - 1) + ";",
       repeat("if (1) ", MAX_NESTING) + ";"},
      {"loops", repeat("while (0) for (;0;) ", MAX_NESTING / 2 - 1) + "do ; while (0);",
       repeat("while (0) for (;0;) ", MAX_NESTING / 2) + "do ; while (0);"},
      // An argument is one level more than its call.
      {"calls", "function g(a) { return a; } var v = " + repeat("g(", inner) + "1" +
                    repeat(")", inner) + ";",
       "function g(a) { return a; } var v = " + repeat("g(", inner + 1) + "1" +
           repeat(")", inner + 1) + ";"},
  };
}

// Runs [body] on a thread of its own whose stack holds [bytes].
void runOnStack(size_t bytes, std::function<void()> body) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
  pthread_t thread;
  auto start = [](void* task) -> void* {
    (*static_cast<std::function<void()>*>(task))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, start, &body), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

}  // namespace

TEST(Compiler, NestingLimit) {
  const std::string tooDeep = "Error, line 1: Nesting too deep (max is 400 levels)\r\n";
  for (const NestingCase& c : nestingCases()) {
    EXPECT_EQ(compileMessage(c.ok), "") << c.label;
    EXPECT_EQ(compileMessage(c.over), tooDeep) << c.label;
  }
  EXPECT_EQ(compileMessage("var v = " + repeat("(", 100000)), tooDeep)
      << "a pathological source fails instead of exhausting the stack";
}

// The game compiles its scripts on the main thread, whose stack is 8 MiB. Nesting of every
// kind at the limit compiles on an eighth of that, so the limit stays far inside the stack
// (the deepest kind, nested calls, takes about 1 KiB a level in a sanitized build).
TEST(Compiler, TheDeepestNestingCompilesOnAnEighthOfTheGameStack) {
  const size_t stack = (8u << 20) / 8;
  for (const NestingCase& c : nestingCases()) {
    std::string message = "not run";
    runOnStack(stack, [&] { message = compileMessage(c.ok); });
    EXPECT_EQ(message, "") << c.label;
  }
}

// A chain of else-ifs is as deep as one if, however long: 5000 branches compile, inside
// blocks nested almost to the limit too, and the run takes the branch whose test holds.
TEST(Compiler, ALongElseIfChainCompilesAndTakesItsBranch) {
  const int branches = 5000;
  std::string chain = "if (x == 0) print(0);";
  for (int i = 1; i < branches; ++i)
    chain += "\nelse if (x == " + std::to_string(i) + ") print(" + std::to_string(i) + ");";
  chain += "\nelse print(\"none\");";
  // Inside the blocks: the if, its branch statement, that statement's expression and the
  // call's argument are four levels more.
  const int blocks = MAX_NESTING - 4;
  for (int depth : {blocks, blocks + 1}) {
    State state;
    HostRecord record;
    state.AddFunc("print", recordingHost, 1, PARAM_EXACT, &record);
    EXPECT_EQ(compileMessage("var x; " + repeat("{", depth) + chain + repeat("}", depth), state),
              depth == blocks ? "" : "Error, line 1: Nesting too deep (max is 400 levels)\r\n");
  }
  for (const char* x : {"0", "2500", "4999", "5000"}) {
    SCOPED_TRACE(x);
    scripttest::ScriptRun run;
    scripttest::runSnippet(std::string("var x = ") + x + ";\n" + chain, run);
    EXPECT_EQ(run.created, 1) << run.out.all();
    EXPECT_EQ(run.lastStep, 0);
    const bool taken = std::atoi(x) >= 0 && std::atoi(x) < branches;
    EXPECT_EQ(run.printed.args, std::vector<std::string>{taken ? x : "none"});
  }
}

TEST(Compiler, FunctionLimit) {
  HostRecord record;
  // A full function table. One name for all keeps the identifier table at one entry, and
  // reserving first spares the table its step-by-step growth.
  auto fill = [&](State& state) {
    state.functions.reserve(MAX_FUNCTIONS);
    for (unsigned i = 0; i < MAX_FUNCTIONS; ++i)
      ASSERT_EQ(state.AddFunc("h", recordingHost, 0, PARAM_EXACT, &record), 1);
  };
  State state;
  fill(state);
  EXPECT_EQ(compileMessage("h();\nfunction f() { }", state),
            "Error, line 2: Can't add 'f()' - Reached 65536-function limit\r\n");
  State again;
  fill(again);
  EXPECT_EQ(compileMessage("prototype p();", again),
            "Error, line 1: Can't add 'p()' - Reached 65536-function limit\r\n");
}

TEST(Compiler, OutOfVariables) {
  State state;
  // Stand in for 2^31 globals: AddVar refuses on the count alone, before any storage.
  state.globals.count = LOCAL_VAR_FLAG;
  std::string message = compileMessage("\nvar x;", state);
  state.globals.count = 0;
  EXPECT_EQ(message, "Error, line 2: Ran out of variables!\r\n");
}

TEST(Compiler, CallArgumentLimit) {
  HostRecord record;
  // Names rather than literals keep the constant pool small, and reserving the code spares
  // it its step-by-step growth.
  const std::string args = repeat("a,", MAX_CALL_ARGS);
  auto prepare = [&](State& state) {
    state.code.reserve(MAX_CALL_ARGS + 100);
    state.AddFunc("many", recordingHost, 0, PARAM_MIN, &record);
  };
  State state;
  prepare(state);
  EXPECT_EQ(compileMessage("var a; many(" + args + ");", state), "");
  State over;
  prepare(over);
  EXPECT_EQ(compileMessage("var a; many(" + args + "a);", over),
            "Error, line 1: 'many()' doesn't take 65536 parameters\r\n");
}

TEST(Compiler, StatementsLeaveTheValueStackAsTheyFoundIt) {
  const char* source =
      "function f(a, b) { var c = a; for (var k = 0; k < 2; k++) { if (k) return c; } }\n"
      "var i = 0;\n"
      "while (i < 50) {\n"
      "  var t = 0, u; t++; ++t; t += 1; u = t = 2; f(t, u); print(t);\n"
      "  if (t) ; else { t; }\n"
      "  for (var k = 0; k < 3; k++, t--) { if (k == 1) continue; if (k == 2) break; }\n"
      "  do { t; break; } while (1);\n"
      "  { var w = f(1, 2) . t; }\n"
      "  i++;\n"
      "}\n";
  State state;
  HostRecord record;
  state.AddFunc("print", recordingHost, 1, PARAM_EXACT, &record);
  CaptureOutputter out;
  ASSERT_EQ(compileSource(state, source, out), 1) << out.all();
  while (state.Step(100) != 0) {
  }
  EXPECT_EQ(record.calls, 50);
  EXPECT_TRUE(out.messages.empty()) << out.all();
  EXPECT_EQ(state.valueStack.count, 0u);
  EXPECT_LE(state.valueStack.capacity, 25u) << "fifty passes need no more room than one";
}
