// Host functions that read an argument's text as a std::string, written in the ways host code
// reads a value's text: computing it first when only the number is valid, then copying,
// returning, binding or comparing `Value::str` as a std::string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/State.h"
#include "script/Value.h"
#include "tests/script/Harness.h"

namespace {

using VeskScript::State;
using VeskScript::Value;

// The texts each host function saw, in call order.
std::vector<std::string> seen;

// The reading protocol, returning the text as a std::string.
std::string textOf(Value& v) {
  if (!v.strValid) v.CalcStrFromNum();
  return v.str;
}

// The empty result every recording host function gives.
int answered(State* state) {
  state->Push(Value(std::string()));
  return 1;
}

int returned(State* state, int, void*) {
  Value v = state->Pop();
  seen.push_back(textOf(v));
  return answered(state);
}

int boundToConstReference(State* state, int, void*) {
  Value v = state->Pop();
  if (!v.strValid) v.CalcStrFromNum();
  const std::string& text = v.str;
  seen.push_back(text);
  return answered(state);
}

int copied(State* state, int, void*) {
  Value v = state->Pop();
  if (!v.strValid) v.CalcStrFromNum();
  std::string text = v.str;
  seen.push_back(text);
  return answered(state);
}

// Answers the text's size and what comparing and c_str() give, as one line.
int inspected(State* state, int, void*) {
  Value v = state->Pop();
  if (!v.strValid) v.CalcStrFromNum();
  std::string line = std::to_string(v.str.size());
  line += v.str == "abc" ? " abc" : " other";
  line += std::string("abc") == v.str ? " abc" : " other";
  line += " [" + std::string(v.str.c_str()) + "]";
  line += " <" + v.str + ">";
  seen.push_back(line);
  return answered(state);
}

// A host function's own text, handed back to the script, stays the script's text.
int echoed(State* state, int, void*) {
  Value v = state->Pop();
  state->Push(Value(textOf(v) + "!"));
  return 1;
}

void runWithReaders(const std::string& source) {
  seen.clear();
  State state;
  state.AddFunc("returned", returned, 1, VeskScript::PARAM_EXACT, nullptr);
  state.AddFunc("bound", boundToConstReference, 1, VeskScript::PARAM_EXACT, nullptr);
  state.AddFunc("copied", copied, 1, VeskScript::PARAM_EXACT, nullptr);
  state.AddFunc("inspected", inspected, 1, VeskScript::PARAM_EXACT, nullptr);
  state.AddFunc("echoed", echoed, 1, VeskScript::PARAM_EXACT, nullptr);
  scripttest::CaptureOutputter out;
  ASSERT_EQ(scripttest::compileSource(state, source, out), 1) << out.all();
  while (state.Step(1000) == 1) {
  }
  EXPECT_EQ(out.all(), "");
}

TEST(HostText, EachWayOfReadingTheTextGetsItNulBytesIncluded) {
  for (const char* function : {"returned", "bound", "copied"}) {
    SCOPED_TRACE(function);
    const std::string f = function;
    runWithReaders(f + "(\"abc\"); " + f + "(\"a\\0b\"); " + f + "(2.5 * 2); " + f +
                   "(\"\"); " + f + "(7 . \"x\");");
    EXPECT_EQ(seen, (std::vector<std::string>{"abc", std::string("a\0b", 3), "5", "", "7x"}));
  }
}

TEST(HostText, ComparingMeasuringAndCStrReadTheText) {
  runWithReaders("inspected(\"abc\"); inspected(\"a\\0bc\"); inspected(1/4);");
  EXPECT_EQ(seen, (std::vector<std::string>{"3 abc abc [abc] <abc>",
                                            "4 other other [a] <" + std::string("a\0bc", 4) + ">",
                                            "4 other other [0.25] <0.25>"}));
}

TEST(HostText, ATextMadeByTheHostIsTheScriptsToUse) {
  runWithReaders("var t = echoed(\"hi\"); copied(t . echoed(3));");
  EXPECT_EQ(seen, (std::vector<std::string>{"hi!3!"}));
}

}  // namespace
