// Script host wrapper: the file reader, the standard-output sink, the manager's messages and
// runs, and the script log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/ScriptManager.h"
#include "tests/script/Harness.h"

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

void writeBytes(const char* path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

const char* const kBanner = "VeskScript 0.26 initialized for Cryobin 2 at ";

// "hold"(): makes the script wait on the WaitRecord its data points at.
int holdCall(VeskScript::State* state, int, void* data) {
  state->SetWaitFunc(scripttest::countingWait, data);
  state->Push(VeskScript::Value(std::string()));
  return 1;
}

}  // namespace

TEST(MyInputter, ReadsEveryByteThenTheEnd) {
  scripttest::ScratchDir dir;
  writeBytes("s.vesk", std::string("a\xff\0", 3));
  MyInputter in("s.vesk");
  EXPECT_EQ(in.ReadChar(), 'a');
  EXPECT_EQ(in.ReadChar(), 255);
  EXPECT_EQ(in.ReadChar(), 0);
  EXPECT_EQ(in.ReadChar(), -1);
  MyInputter missing("none.vesk");
  EXPECT_EQ(missing.file, nullptr);
  EXPECT_EQ(missing.ReadChar(), -1);
  EXPECT_EQ(missing.ReadChar(), -1);
}

TEST(MyOutputter, PrintsBehindTheModuleName) {
  MyOutputter out;
  CaptureStdout();
  EXPECT_EQ(out.Write("Error, line 2: x\r\n"), 1);
  EXPECT_EQ(GetCapturedStdout(), "ScriptIO: Error, line 2: x\r\n");
}

TEST(ScriptManager, ConstructionAnnouncesAndLogsOneBannerPerStart) {
  scripttest::ScratchDir dir;
  for (int start = 0; start < 2; ++start) {
    CaptureStdout();
    ScriptManager manager;
    EXPECT_EQ(GetCapturedStdout(), "ScriptManager(): Adding builtin 'print' function\n");
    EXPECT_EQ(manager.getState(), nullptr);
  }
  std::string log = readBytes("veskscript-log.txt");
  size_t first = log.find(kBanner), second = log.find(kBanner, first + 1);
  ASSERT_EQ(first, 0u);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(log.find('\n'), second - 1) << "each banner is one line";
  EXPECT_EQ(log.back(), '\n');
  EXPECT_EQ(log.find(kBanner, second + 1), std::string::npos);
}

TEST(ScriptManager, ResetReplacesTheState) {
  scripttest::ScratchDir dir;
  ScriptManager manager;
  CaptureStdout();
  manager.reset();
  EXPECT_EQ(GetCapturedStdout(), "ScriptManager: New state successfully created...\n");
  VeskScript::State* first = manager.getState();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager.addFunction("Rec", scripttest::recordingHost, 1, VeskScript::PARAM_EXACT),
            1);
  EXPECT_EQ(manager.addFunction("bad", nullptr, 1, VeskScript::PARAM_EXACT), 0);
  EXPECT_EQ(first->functions.index(0).name, "rec");
  EXPECT_EQ(first->functions.index(0).userData, nullptr);

  CaptureStdout();
  manager.reset();
  EXPECT_EQ(GetCapturedStdout(),
            "ScriptManager: Stale state found, resetting\n"
            "ScriptManager: New state successfully created...\n");
  EXPECT_EQ(manager.getState()->functions.count, 0u) << "a fresh State has no functions";
}

// A script file that cannot be read is named on standard error with the reason; loading it
// announces no success, and it runs as an empty script: nothing happens and nothing fails.
TEST(ScriptManager, AnUnreadableScriptIsReportedAndRunsAsEmpty) {
  scripttest::ScratchDir dir;
  std::filesystem::create_directory("folder.vesk");
  ScriptManager manager;
  struct Case {
    const char* path;
    const char* error;
  } cases[] = {
      {"data/none.vesk",
       "ScriptManager: Cannot read script file data/none.vesk: No such file or directory\n"},
      {"folder.vesk", "ScriptManager: Cannot read script file folder.vesk: Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    manager.reset();
    CaptureStdout();
    CaptureStderr();
    manager.loadScript(c.path);
    EXPECT_EQ(GetCapturedStderr(), c.error);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(manager.getState()->Step(1), 0) << "compiled as the empty script";

    manager.reset();
    CaptureStdout();
    CaptureStderr();
    manager.execScript(c.path, true);
    EXPECT_EQ(GetCapturedStderr(), c.error);
    EXPECT_EQ(GetCapturedStdout(),
              std::string("script ") + c.path + " executed. 0 opcodes completed\n");
  }
  writeBytes("real.vesk", "var a = 1;");
  manager.reset();
  CaptureStdout();
  CaptureStderr();
  manager.loadScript("real.vesk");
  EXPECT_EQ(GetCapturedStderr(), "");
  EXPECT_EQ(GetCapturedStdout(), "Script loading successful from real.vesk\n");
}

// A general run never outlasts its step limit: a script that never ends, or one that waits on
// something that never comes, stops with a run-time error naming the limit and the line of the
// opcode it would have run next; a script just short of the limit runs to its end.
TEST(ScriptManager, AGeneralRunStopsAtTheStepLimit) {
  scripttest::ScratchDir dir;
  ScriptManager manager;
  // A clock that stands still: however long the steps take on a busy machine, only the step
  // limit can stop these runs.
  manager.clock = [] { return 0.0; };
  scripttest::WaitRecord never;
  never.releaseAfter = 1 << 30;
  const std::string limitError = "ScriptIO: Runtime Error, line %d: Step limit of " +
                                 std::to_string(ScriptManager::kMaxRunSteps) +
                                 " steps reached\r\n";
  struct Case {
    const char* label;
    const char* source;
    int errorLine;  // 0: the script ends by itself
  } cases[] = {
      {"endless loop", "var i = 0;\nwhile (1) { i++; }", 2},
      {"endless calls", "\nfunction f() { return 1; } for (;;) f();", 2},
      {"waits for ever", "\n\nhold();\nvar after = 1;", 3},
      // Each pass takes 12 opcodes: 400000 passes come close to the limit, and stay under it.
      // The last statement reports how far the loop went.
      {"long but finite", "var i = 0; while (i < 400000) i++; reached(i);", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    writeBytes("s.vesk", c.source);
    manager.reset();
    manager.addFunction("hold", holdCall, 0, VeskScript::PARAM_EXACT);
    manager.addFunction("reached", scripttest::recordingHost, 1, VeskScript::PARAM_EXACT);
    scripttest::HostRecord reached;
    manager.getState()->functions.index(0).userData = &never;
    manager.getState()->functions.index(1).userData = &reached;
    CaptureStdout();
    manager.execScript("s.vesk", true);
    std::string out = GetCapturedStdout();
    if (c.errorLine == 0) {
      EXPECT_EQ(out.find("Runtime Error"), std::string::npos) << out;
      EXPECT_EQ(reached.args, std::vector<std::string>{"400000"}) << "the script ran to its end";
      continue;
    }
    char expected[256];
    std::snprintf(expected, sizeof expected, limitError.c_str(), c.errorLine);
    EXPECT_EQ(out, std::string(expected) + "script s.vesk executed. " +
                       std::to_string(ScriptManager::kMaxRunSteps) + " opcodes completed\n");
    EXPECT_EQ(manager.getState()->Step(1), 0) << "the script stays stopped";
  }
}

namespace {

// The test's clock, and what its host functions do to it.
struct TestClock {
  ScriptManager* manager = nullptr;
  double now = 0.0;
  double perRead = 0.0;  // added by every read of the clock
};

// "slow"(ms): a host call that takes [ms] of the test clock.
int slowCall(VeskScript::State* state, int, void* data) {
  static_cast<TestClock*>(data)->now += scripttest::numOf(state->Pop());
  state->Push(VeskScript::Value(std::string()));
  return 1;
}

// "player"(ms): a screen that waits [ms] of the test clock for the player.
int playerCall(VeskScript::State* state, int, void* data) {
  TestClock* clock = static_cast<TestClock*>(data);
  ScriptManager::PlayerWait wait(clock->manager);
  clock->now += scripttest::numOf(state->Pop());
  state->Push(VeskScript::Value(std::string()));
  return 1;
}

// "long"(n): a text of [n] characters.
int longText(VeskScript::State* state, int, void*) {
  const double n = scripttest::numOf(state->Pop());
  state->Push(VeskScript::Value(std::string(static_cast<std::size_t>(n), 'l')));
  return 1;
}

}  // namespace

// A general run holds its frame for at most a second of script time, however slow each step
// is: the run stops with a run-time error naming the bound and the line of the opcode it
// would have run next. The time a screen spends waiting for the player is not the script's.
// The clock is read after every host call, every step held by a wait and every append that
// copied a long text, and once every kClockEverySteps steps otherwise.
TEST(ScriptManager, AGeneralRunStopsAfterASecondOfScriptTime) {
  scripttest::ScratchDir dir;
  ScriptManager manager;
  TestClock clock;
  clock.manager = &manager;
  manager.clock = [&clock] { return clock.now += clock.perRead; };
  // Steps between two reads when nothing makes the run read its clock sooner, and the reads
  // that a step of a millisecond then takes to reach the second.
  const int every = ScriptManager::kClockEverySteps;
  const int readsToASecond = (ScriptManager::kMaxRunMilliseconds + every - 1) / every;
  const std::string longCopies = "var s = long(" +
                                 std::to_string(ScriptManager::kLongTextCharacters) +
                                 ");\nvar u;\nwhile (1) u = s . \"x\";";
  scripttest::WaitRecord never;
  never.releaseAfter = 1 << 30;
  const std::string limitError =
      "ScriptIO: Runtime Error, line %d: Time limit of " +
      std::to_string(ScriptManager::kMaxRunMilliseconds) + " ms reached\r\n";
  struct Case {
    const char* label;
    double msPerRead;  // script time that passes between two reads of the clock
    std::string source;
    int errorLine;  // 0: the script ends by itself
    int steps;      // steps the run takes
    int abandoned;  // waits the stop abandoned
  } cases[] = {
      {"every step takes a millisecond", 1.0 * every, "var i = 0;\nwhile (1) i++;", 2,
       every * readsToASecond, 0},
      // 7 steps before the loop, 9 a pass, the copy the 6th: the 999th copy ends the second.
      {"every append that copies a long text takes a millisecond", 1.0, longCopies, 3,
       7 + 998 * 9 + 6, 0},
      {"a slow host call", 0.0, "var i = 0;\nslow(400);\nslow(700);\nvar after = 1;", 3, 8, 0},
      {"slow calls just within the second", 0.0, "slow(600);\nslow(399);\nvar after = 1;", 0,
       9, 0},
      {"waits for ever", 1.0, "\n\nhold();\nvar after = 1;", 3, 1000, 1},
      {"time with the player is not counted", 0.0,
       "player(5000);\nslow(999);\nvar after = 1;", 0, 9, 0},
      {"the script's own time after the player's", 0.0,
       "player(5000);\nslow(500);\nslow(500);\nvar after = 1;", 3, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    writeBytes("s.vesk", c.source);
    clock.now = 0.0;
    clock.perRead = c.msPerRead;
    never.terminates = 0;
    manager.reset();
    manager.addFunction("hold", holdCall, 0, VeskScript::PARAM_EXACT);
    manager.addFunction("slow", slowCall, 1, VeskScript::PARAM_EXACT);
    manager.addFunction("player", playerCall, 1, VeskScript::PARAM_EXACT);
    manager.addFunction("long", longText, 1, VeskScript::PARAM_EXACT);
    manager.getState()->functions.index(0).userData = &never;
    manager.getState()->functions.index(1).userData = &clock;
    manager.getState()->functions.index(2).userData = &clock;
    CaptureStdout();
    manager.execScript("s.vesk", true);
    EXPECT_EQ(never.terminates, c.abandoned);
    const std::string summary =
        "script s.vesk executed. " + std::to_string(c.steps) + " opcodes completed\n";
    if (c.errorLine == 0) {
      EXPECT_EQ(GetCapturedStdout(), summary);
      continue;
    }
    char expected[256];
    std::snprintf(expected, sizeof expected, limitError.c_str(), c.errorLine);
    EXPECT_EQ(GetCapturedStdout(), std::string(expected) + summary);
    EXPECT_EQ(manager.getState()->Step(1), 0) << "the script stays stopped";
  }
}

// On the real clock: a script that copies a 4 MiB text in every pass of its loop would take
// minutes to reach the step limit, and gives its frame back after a second instead.
TEST(ScriptManager, SlowStepsGiveTheFrameBackOnTheRealClock) {
  scripttest::ScratchDir dir;
  ScriptManager manager;
  writeBytes("s.vesk",
             "var s = \"x\"; var n = 0; while (n < 22) { s = s . s; n++; }\n"
             "var u; while (1) u = s . \"x\";\n");
  manager.reset();
  CaptureStdout();
  manager.execScript("s.vesk", false);
  EXPECT_EQ(GetCapturedStdout(), "ScriptIO: Runtime Error, line 2: Time limit of " +
                                     std::to_string(ScriptManager::kMaxRunMilliseconds) +
                                     " ms reached\r\n");
}

TEST(ScriptManager, LaterRuntimeErrorsReachStandardOutput) {
  scripttest::ScratchDir dir;
  ScriptManager manager;
  manager.reset();
  CaptureStdout();
  manager.loadScript("none.vesk");
  GetCapturedStdout();
  // Long after loadScript returned, the State still prints through the manager's sink.
  CaptureStdout();
  manager.getState()->RuntimeError(5, "Divide by zero");
  EXPECT_EQ(GetCapturedStdout(), "ScriptIO: Runtime Error, line 5: Divide by zero\r\n");
}

TEST(ScriptManager, LogprintAppendsEveryByte) {
  scripttest::ScratchDir dir;
  {
    ScriptManager manager;
    VeskScript::State state;
    state.Push(VeskScript::Value(std::string("a\0b", 3)));
    EXPECT_EQ(logprint(&state, 1, nullptr), 1);
    ASSERT_EQ(state.valueStack.count, 1u);
    EXPECT_EQ(scripttest::textOf(state.valueStack.top()), "");
    state.Push(VeskScript::Value(2.5));
    logprint(&state, 7, nullptr);
  }
  std::string log = readBytes("veskscript-log.txt");
  EXPECT_EQ(log.substr(log.find('\n') + 1), std::string("a\0b2.5", 6));
}

TEST(ScriptManager, LogprintWithoutLogStillAnswers) {
  VeskScript::State state;
  state.Push(VeskScript::Value(std::string("x")));
  EXPECT_EQ(logFile, nullptr);
  EXPECT_EQ(logprint(&state, 1, nullptr), 1);
  EXPECT_EQ(state.valueStack.count, 1u);
}

TEST(ScriptManager, BeforeTheFirstResetNothingCompiles) {
  scripttest::ScratchDir dir;
  ScriptManager manager;
  EXPECT_EQ(manager.addFunction("rec", scripttest::recordingHost, 1, VeskScript::PARAM_EXACT), 0);
  CaptureStdout();
  manager.loadScript("none.vesk");
  manager.execScript("none.vesk", true);
  EXPECT_EQ(GetCapturedStdout(), "script none.vesk executed. 0 opcodes completed\n");
}
