// Scripts that would take all the memory there is: they stop with their run-time errors even in
// a process whose address space is capped, and an allocation failure while compiling is a
// compile error.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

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

}  // namespace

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
