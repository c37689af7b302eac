// Scripts that would take all the memory there is: their texts stay within the State's budget
// in a process with no cap at all, they stop with their run-time errors in a process whose
// address space is capped, and an allocation failure while compiling is a compile error.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <new>
#include <string>

#include "script/State.h"
#include "tests/script/Harness.h"

using namespace VeskScript;

namespace {

// Room the capped child keeps above what it has mapped already: plenty for the limits the
// engine enforces (and for a sanitizer's quarantine), far too little for a script that runs
// on without them.
constexpr unsigned long long kHeadroom = 1ull << 30;

// Caps this process's address space at its present size plus kHeadroom.
void capAddressSpace() {
  unsigned long long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit cap;
  cap.rlim_cur = cap.rlim_max = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) +
                                kHeadroom;
  if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(2);
}

// In a forked child: runs [source] under the cap, prints its messages on standard error and
// ends the child, with 0 only when the script stopped.
[[noreturn]] void runCapped(const std::string& source) {
  capAddressSpace();
  scripttest::ScriptRun run;
  scripttest::runSnippet(source, run);
  std::fputs(run.out.all().c_str(), stderr);
  std::fflush(stderr);
  _exit(run.created && run.lastStep == 0 ? 0 : 1);
}

std::string manyLocals(int count) {
  std::string names;
  for (int i = 0; i < count; ++i) names += (i ? ", a" : "a") + std::to_string(i);
  return names;
}

// Hands out the source like StringInputter, but its [failAt]-th read fails as an allocation
// would.
class FailingInputter : public scripttest::StringInputter {
 public:
  FailingInputter(std::string source, int failAt)
      : StringInputter(std::move(source)), failAt(failAt) {}
  int ReadChar() override {
    if (reads + 1 == failAt) throw std::bad_alloc();
    return StringInputter::ReadChar();
  }

 private:
  int failAt;
};

// What the child of runUncapped saw: the run's messages, the texts given to "print", the most
// text bytes its State held at a "probe" call, and its own peak resident memory.
struct UncappedRun {
  bool finished = false;  // the child reported and ended normally
  std::string messages;
  std::string printed;
  std::size_t probedBytes = 0;
  long peakMiB = 0;
};

std::size_t probedBytes = 0;

// "probe"(): notes the bytes the State's live texts hold.
int probe(State* state, int, void*) {
  probedBytes = std::max(probedBytes, state->texts->used - state->texts->kept());
  state->Push(Value(std::string()));
  return 1;
}

// "grow"(mib): a text of [mib] MiB, made by the host.
int grow(State* state, int, void*) {
  const double mib = scripttest::numOf(state->Pop());
  state->Push(Value(std::string(static_cast<std::size_t>(mib) << 20, 'g')));
  return 1;
}

// "len"(text): the length of the text.
int length(State* state, int, void*) {
  Value text = state->Pop();
  state->Push(Value(static_cast<double>(ReadText(text).size())));
  return 1;
}

// Runs [source] to its end in a forked child with no cap on its memory, as the game runs.
UncappedRun runUncapped(const std::string& source) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    State state;
    scripttest::CaptureOutputter out;
    scripttest::HostRecord printed;
    state.AddFunc("print", scripttest::recordingHost, 1, PARAM_EXACT, &printed);
    state.AddFunc("probe", probe, 0, PARAM_EXACT, nullptr);
    state.AddFunc("grow", grow, 1, PARAM_EXACT, nullptr);
    state.AddFunc("len", length, 1, PARAM_EXACT, nullptr);
    if (scripttest::compileSource(state, source, out))
      for (int steps = 0; steps < 10000000 && state.Step(1); ++steps) {
      }
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::string report = std::to_string(usage.ru_maxrss / 1024) + "\n" +
                         std::to_string(probedBytes) + "\n";
    for (const std::string& text : printed.args) report += text + ";";
    report += "\n" + out.all();
    for (std::size_t at = 0; at < report.size();) {
      const ssize_t wrote = write(channel[1], report.data() + at, report.size() - at);
      if (wrote <= 0) _exit(1);
      at += static_cast<std::size_t>(wrote);
    }
    _exit(0);
  }
  close(channel[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(got));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  UncappedRun run;
  run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::size_t first = report.find('\n'), second = report.find('\n', first + 1),
              third = report.find('\n', second + 1);
  if (!run.finished || third == std::string::npos) return run;
  run.peakMiB = std::stol(report.substr(0, first));
  run.probedBytes = std::stoul(report.substr(first + 1, second - first - 1));
  run.printed = report.substr(second + 1, third - second - 1);
  run.messages = report.substr(third + 1);
  return run;
}

// A 4 MiB text, the script's variable s.
const char* const kLongText = "var s = \"x\"; var n = 0; while (n < 22) { s = s . s; n++; }\n";

// Statements that make the global [name] [seed] doubled [times] over.
std::string doubled(const char* name, const char* seed, int times) {
  const std::string n = name, count = "n" + n;
  return "var " + n + " = \"" + seed + "\"; var " + count + " = 0; while (" + count + " < " +
         std::to_string(times) + ") { " + n + " = " + n + " . " + n + "; " + count + "++; }";
}

// [count] lines, each of which runs [line] with # replaced by the line's number from 0.
std::string numberedLines(int count, const std::string& line) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    std::string one = line;
    for (std::size_t at; (at = one.find('#')) != std::string::npos;)
      one.replace(at, 1, std::to_string(i));
    lines += one + "\n";
  }
  return lines;
}

}  // namespace

// With nothing to stop it but the kernel, the game would die long before an allocation failed:
// so the texts alive in one State are counted, each shared text once, and the step that would
// take them past the budget stops the script with "Out of memory", at its own line. Copies of
// a text share its bytes, so a script that only passes a long text around never comes near
// it. A text is charged while a value can read it, for what its block holds: a text that a
// number replaced costs nothing, and the same content costs about the same however it was
// built, so scripts well within the budget run to their end.
TEST(MemoryLimit, AScriptsTextsStayWithinItsBudgetInAnUncappedProcess) {
  const long kPeakBoundMiB = 1024;
  // 20 texts of 12 MiB on lines 1 to 20 (and [more] on line 1), then x built from three
  // pieces on line 21: growing in place, x's block has an eighth more room than its text.
  auto beside20Texts = [](const std::string& more) {
    return doubled("t", "abc", 22) + more + "\n" + numberedLines(19, "var c# = t . \"#\";") +
           "var x = \"a\" . t . \"b\";\nprint(len(x));\nprint(\"end\");\n";
  };
  struct Case {
    const char* label;
    std::string source;
    std::string messages;
    std::string printed;
    std::size_t maxProbedBytes;  // 0: not probed
  } cases[] = {
      // Each of 9,000 frames would keep a text of its own: 36 GB.
      {"a new text in every frame of a recursion",
       kLongText + std::string("function f(t, d) { var u = t . d; if (d > 0) f(t, d - 1); "
                               "return 0; }\nf(s, 9000);\nprint(\"end\");\n"),
       "Runtime Error, line 2: Out of memory\r\n", "", 0},
      {"host results that pass the budget",
       "var kept = grow(200);\nvar more = grow(100);\nprint(\"end\");\n",
       "Runtime Error, line 2: Out of memory\r\n", "", 0},
      // Every frame copies the text twice (into its parameter and into a local), and all
      // 9,000 copies share the one text.
      {"one text copied into every frame of a recursion",
       kLongText + std::string("function g(t, d) { var u = t; if (d > 0) g(t, d - 1); "
                               "else probe(); return 0; }\ng(s, 9000);\nprint(\"end\");\n"),
       "", "end;", (5u << 20)},
      {"a number replaces a long text in each of 100 frames",
       doubled("t", "abc", 20) + "\n" +
           "function level(d) { var line = t . d; var size = len(line); line = d + 0; "
           "if (d < 100) level(d + 1); return size; }\nprint(level(0)); print(\"end\");\n",
       "", "3.14573e+06;end;", 0},
      {"40 globals each take a copy of an 8 MiB text, then a number",
       doubled("t", "abcdefgh", 20) + "\n" + numberedLines(40, "var g# = t . \"#\"; g# = # + 0;") +
           "print(g39); print(\"end\");\n",
       "", "39;end;", 0},
      {"25 frames keep a text built in two appends",
       doubled("t", "abcdefgh", 20) + "\n" +
           "function keep(d) { var v = t . \"a\" . \"b\"; if (d < 24) keep(d + 1); "
           "return len(v); }\nprint(keep(0)); print(\"end\");\n",
       "", "8.38861e+06;end;", 0},
      {"25 frames keep the same text built in one",
       doubled("t", "abcdefgh", 20) + "\n" +
           "function keep(d) { var v = t . \"ab\"; if (d < 24) keep(d + 1); "
           "return len(v); }\nprint(keep(0)); print(\"end\");\n",
       "", "8.38861e+06;end;", 0},
      {"a text of three pieces beside 20 texts of 12 MiB", beside20Texts(""), "",
       "1.25829e+07;end;", 0},
      // The text itself would still fit beside 3 MiB more, the room ahead of it does not.
      {"the same with 3 MiB more", beside20Texts(" " + doubled("u", "abc", 20)),
       "Runtime Error, line 21: Out of memory\r\n", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const UncappedRun run = runUncapped(c.source);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.messages, c.messages);
    EXPECT_EQ(run.printed, c.printed);
    if (c.maxProbedBytes) {
      EXPECT_GT(run.probedBytes, 4u << 20) << "the one long text is counted";
      EXPECT_LT(run.probedBytes, c.maxProbedBytes);
    }
    EXPECT_GT(run.peakMiB, 0);
    EXPECT_LT(run.peakMiB, kPeakBoundMiB);
    std::printf("%s: peak resident memory %ld MiB\n", c.label, run.peakMiB);
    RecordProperty(std::string("peak_MiB ") + c.label, std::to_string(run.peakMiB));
  }
}

TEST(MemoryLimit, RunawayScriptsStopWithTheirErrorsInACappedProcess) {
  struct Case {
    const char* label;
    std::string source;
    std::string message;
  } cases[] = {
      {"a text that doubles for ever", "var s = \"x\";\nwhile (1) s .= s;",
       "Runtime Error, line 2: Text length limit of " + std::to_string(MAX_TEXT_LENGTH) +
           " characters reached\r\n"},
      // The declarations never run, yet every call reserves a slot for each of them.
      {"a recursion with many locals",
       "function f() {\n  f();\n  if (0) { var " + manyLocals(5000) + "; }\n}\nf();",
       "Runtime Error, line 2: Call frame limit of " + std::to_string(MAX_LOCAL_SLOTS) +
           " local slots reached\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EXIT(runCapped(c.source), ::testing::ExitedWithCode(0), "^" + c.message + "$");
  }
}

TEST(MemoryLimit, AnAllocationFailureWhileCompilingIsACompileError) {
  State state;
  scripttest::CaptureOutputter out;
  FailingInputter in("var a = 1;\nvar b = \"two\";\nvar c = 3;\n", 17);
  EXPECT_EQ(state.Create(&in, &out, nullptr), 0);
  EXPECT_EQ(out.all(), "Error, line 2: Out of memory\r\n");
  EXPECT_EQ(state.Step(1), 0) << "nothing runs";
}
