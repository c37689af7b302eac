// ScriptCheck: a script file compiled as the game compiles it, its faults and the files its
// calls of playCinema and scrollyText name.
#include "tools/check/ScriptCheck.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "bindings/CinemaScene.h"
#include "bindings/HostFunctions.h"
#include "script/Compiler.h"
#include "script/ScriptManager.h"
#include "script/State.h"
#include "tools/check/CheckedFile.h"

namespace check {
namespace {

using VeskScript::Opcode;

// The compile error is read from the State afterwards; nothing is printed while compiling.
class Silent : public VeskScript::Outputter {
 public:
  int Write(const char*) override { return 1; }
};

// The function name of an engine message "'name' is not a function", or "".
std::string notAFunction(const std::string& error) {
  static const std::string tail = "' is not a function";
  const std::size_t open = error.find(": '");
  if (open == std::string::npos || error.size() < open + 3 + tail.size()) return "";
  if (error.compare(error.size() - tail.size(), tail.size(), tail) != 0) return "";
  return error.substr(open + 3, error.size() - tail.size() - open - 3);
}

// The cinema function [name] stands for, spelt as its table spells it; "" when none.
std::string cinemaFunction(const std::string& name) {
  for (std::size_t i = 0; i < bindings::CINEMA_HOST_FUNCTION_COUNT; i++) {
    const char* spelt = bindings::CINEMA_HOST_FUNCTIONS[i].name;
    if (!name.empty() && strcasecmp(spelt, name.c_str()) == 0) return spelt;
  }
  return "";
}

// The host functions whose first argument names a file, and what that file is.
struct FileFunction {
  VeskScript::HostFunc function;
  FileCall::Kind kind;
};
//        host function          its file
const FileFunction FILE_FUNCTIONS[] = {
    {bindings::playCinema,  FileCall::SCENE},
    {bindings::scrollyText, FileCall::TEXT},
};
static_assert(std::size(FILE_FUNCTIONS) == 2, "playCinema and scrollyText name a file each");

// The name the general host-function table gives [function].
std::string spelt(VeskScript::HostFunc function) {
  for (std::size_t i = 0; i < bindings::GENERAL_HOST_FUNCTION_COUNT; i++)
    if (bindings::GENERAL_HOST_FUNCTIONS[i].function == function)
      return bindings::GENERAL_HOST_FUNCTIONS[i].name;
  return "";
}

// The change to the value stack's depth of the opcodes an expression is made of, but for the
// binary operators (each pops two values and pushes one) and calls (each pops its arguments
// and pushes its result).
struct StackChange {
  int op;
  int change;
};
//      opcode                 change
const StackChange EXPRESSION_OPCODES[] = {
    {VeskScript::OP_PUSH,   +1},
    {VeskScript::OP_GETVAR, +1},
    {VeskScript::OP_DUP,    +1},
    {VeskScript::OP_POP,    -1},
    {VeskScript::OP_SETVAR,  0},  // stores the top and leaves it there
    {VeskScript::OP_NOT,     0},
    {VeskScript::OP_POS,     0},
    {VeskScript::OP_NEG,     0},
    {VeskScript::OP_COMP,    0},
    {VeskScript::OP_INC,     0},
    {VeskScript::OP_DEC,     0},
};
// The table, the binary operators and CALL cover every opcode but NOOP, the jumps, RETURN and
// DONE, which no expression holds: an opcode added to the VM needs a look here.
static_assert(std::size(EXPRESSION_OPCODES) == 11 && VeskScript::OPCODE_COUNT == 37,
              "every opcode an expression holds has its stack change");

// Whether [opcode] is one of the compiler's binary operators.
bool isBinary(int opcode) {
  for (const auto& level : VeskScript::BINARY_OPS)
    for (const VeskScript::OperatorOp& pair : level)
      if (pair.token != 0 && pair.opcode == opcode) return true;
  return false;
}

// Sets [change] to what [op] does to the value stack's depth; false when no expression the
// compiler makes holds such an opcode.
bool stackChange(const Opcode& op, int& change) {
  if (op.op == VeskScript::OP_CALL) {
    change = 1 - static_cast<int>(static_cast<unsigned>(op.arg) >> 16);
    return true;
  }
  if (isBinary(op.op)) {
    change = -1;
    return true;
  }
  for (const StackChange& row : EXPRESSION_OPCODES)
    if (row.op == op.op) {
      change = row.change;
      return true;
    }
  return false;
}

// The index of the last opcode of the first argument of the call at [call], or -1 when there
// is none. The compiler emits a call's arguments one after the other, each an expression that
// leaves one value, so walking back from the call the depth change first reaches the count of
// the later arguments where the second argument begins.
int firstArgumentEnd(const VeskScript::State& state, unsigned call) {
  const int argc = static_cast<int>(static_cast<unsigned>(state.code.index(call).arg) >> 16);
  if (argc < 1) return -1;
  int i = static_cast<int>(call);
  for (int later = 0; later < argc - 1;) {
    int change;
    if (--i < 0 || !stackChange(state.code.index(static_cast<unsigned>(i)), change)) return -1;
    later += change;
  }
  return i - 1;
}

// The call at [at] when it calls one of FILE_FUNCTIONS, with its file when a constant names it.
bool fileCall(VeskScript::State& state, unsigned at, FileCall& found) {
  const Opcode& call = state.code.index(at);
  const unsigned id = static_cast<unsigned>(call.arg) & 0xFFFFu;
  if (call.op != VeskScript::OP_CALL || id >= state.functions.count) return false;
  const VeskScript::Function& callee = state.functions.index(id);
  for (const FileFunction& row : FILE_FUNCTIONS) {
    if (callee.isScript || callee.callback != row.function) continue;
    found = {row.kind, spelt(row.function), call.line, false, ""};
    const int end = firstArgumentEnd(state, at);
    if (end < 0 || state.code.index(static_cast<unsigned>(end)).op != VeskScript::OP_PUSH)
      return true;
    VeskScript::Value file =
        state.constants.index(static_cast<unsigned>(state.code.index(end).arg));
    found.constant = true;
    found.file = std::string(VeskScript::ReadText(file));
    return true;
  }
  return false;
}

// Every call of playCinema and scrollyText in the compiled code, in code order.
std::vector<FileCall> filesNamed(VeskScript::State& state) {
  std::vector<FileCall> calls;
  for (unsigned i = 0; i < state.code.count; i++) {
    FileCall found;
    if (fileCall(state, i, found)) calls.push_back(found);
  }
  return calls;
}

}  // namespace

ScriptCheck checkScript(const std::string& path, bool cinema) {
  ScriptCheck check;
  check.unreadable = unreadableReason(path);
  if (!check.unreadable.empty()) return check;
  // The State keeps a pointer to its sink until it is destroyed.
  Silent sink;
  VeskScript::State state;
  bindings::registerHostFunctions(&state, bindings::GENERAL_HOST_FUNCTIONS,
                                  bindings::GENERAL_HOST_FUNCTION_COUNT);
  if (cinema)
    bindings::registerHostFunctions(&state, bindings::CINEMA_HOST_FUNCTIONS,
                                    bindings::CINEMA_HOST_FUNCTION_COUNT);
  {
    MyInputter input(path.c_str());
    check.compiled = state.Create(&input, &sink, nullptr) == 1;
    if (input.error != 0) check.unreadable = std::strerror(input.error);
  }
  if (check.compiled) {
    check.files = filesNamed(state);
    return check;
  }
  check.error = state.errorText;
  std::sscanf(state.errorText, "Error, line %d:", &check.errorLine);
  if (!cinema) check.cinemaOnly = cinemaFunction(notAFunction(check.error));
  check.byteOrderMark = fileStartsWithByteOrderMark(path);
  return check;
}

std::vector<std::string> scriptReport(const std::string& name, const ScriptCheck& check) {
  if (!check.unreadable.empty()) return {name + ": cannot be read: " + check.unreadable};
  if (check.compiled) return {name + ": ok"};
  const std::string where = name + ":" + std::to_string(check.errorLine) + ": ";
  std::vector<std::string> lines = {where + check.error};
  if (!check.cinemaOnly.empty())
    lines.push_back(where + check.cinemaOnly +
                    "() works only in a cinema scene, a script started by playCinema");
  if (check.byteOrderMark)
    lines.push_back(where + byteOrderMarkFinding("the compiler takes its first byte for the "
                                                 "character it cannot read"));
  return lines;
}

bool isCinemaPath(const std::string& path) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    if (path.compare(start, end == std::string::npos ? std::string::npos : end - start,
                     "cinema") == 0)
      return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

}  // namespace check
