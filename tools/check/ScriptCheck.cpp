// ScriptCheck: a script file compiled as the game compiles it, its faults and the scenes it
// names.
#include "tools/check/ScriptCheck.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "bindings/CinemaScene.h"
#include "bindings/HostFunctions.h"
#include "script/ScriptManager.h"
#include "script/State.h"

namespace check {
namespace {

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

// Every call of playCinema whose one argument is a constant pushed right before the call.
std::vector<SceneCall> scenesNamed(VeskScript::State& state) {
  std::vector<SceneCall> scenes;
  for (unsigned i = 1; i < state.code.count; i++) {
    const VeskScript::Opcode& call = state.code.index(i);
    const VeskScript::Opcode& before = state.code.index(i - 1);
    if (call.op != VeskScript::OP_CALL || before.op != VeskScript::OP_PUSH) continue;
    const unsigned operand = static_cast<unsigned>(call.arg);
    const unsigned id = operand & 0xFFFFu;
    if (operand >> 16 != 1 || id >= state.functions.count) continue;
    if (state.functions.index(id).callback != bindings::playCinema) continue;
    VeskScript::Value file = state.constants.index(static_cast<unsigned>(before.arg));
    scenes.push_back({call.line, std::string(VeskScript::ReadText(file))});
  }
  return scenes;
}

}  // namespace

ScriptCheck checkScript(const std::string& path, bool cinema) {
  ScriptCheck check;
  VeskScript::State state;
  bindings::registerHostFunctions(&state, bindings::GENERAL_HOST_FUNCTIONS,
                                  bindings::GENERAL_HOST_FUNCTION_COUNT);
  if (cinema)
    bindings::registerHostFunctions(&state, bindings::CINEMA_HOST_FUNCTIONS,
                                    bindings::CINEMA_HOST_FUNCTION_COUNT);
  Silent sink;
  {
    MyInputter input(path.c_str());
    check.compiled = state.Create(&input, &sink, nullptr) == 1;
    check.readError = input.error;
  }
  if (check.compiled) {
    check.scenes = scenesNamed(state);
    return check;
  }
  check.error = state.errorText;
  std::sscanf(state.errorText, "Error, line %d:", &check.errorLine);
  if (!cinema) check.cinemaOnly = cinemaFunction(notAFunction(check.error));
  return check;
}

std::vector<std::string> scriptReport(const std::string& name, const ScriptCheck& check) {
  if (check.readError != 0) return {name + ": cannot be read: " + std::strerror(check.readError)};
  if (check.compiled) return {name + ": ok"};
  const std::string where = name + ":" + std::to_string(check.errorLine) + ": ";
  std::vector<std::string> lines = {where + check.error};
  if (!check.cinemaOnly.empty())
    lines.push_back(where + check.cinemaOnly +
                    "() works only in a cinema scene, a script started by playCinema");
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
