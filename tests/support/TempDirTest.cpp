// The temporary working directory of the tests: made fresh, entered, and removed with its
// contents, also when the program leaves through exit (a failed game assertion, the entry
// point's return) and no destructor runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using cryotest::TempDir;

std::string entriesOf(const std::string& dir) {
  std::string names;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
    names += " " + e.path().filename().string();
  return names;
}

// Points the system's temporary folder at [dir] for one scope.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& dir) {
    const char* old = std::getenv("TMPDIR");
    hadOld = old != nullptr;
    if (hadOld) oldValue = old;
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TemporaryFolder() {
    if (hadOld)
      setenv("TMPDIR", oldValue.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

 private:
  bool hadOld;
  std::string oldValue;
};

TEST(TempDir, IsEnteredAndRemovedWithItsContents) {
  const fs::path before = fs::current_path();
  std::string made;
  {
    TempDir dir;
    made = dir.path();
    EXPECT_EQ(fs::current_path(), fs::path(made));
    EXPECT_EQ(fs::path(made).filename().string().rfind("cryotest-", 0), 0u) << made;
    cryotest::writeFile("a/b/c.txt", "x");
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists(made));
}

// The child of a death test leaves through exit. In the "threadsafe" style it runs the test
// again in a new process and makes directories of its own; in the "fast" style it is a fork
// that shares the parent's list of directories, and must leave the parent's alone.
TEST(TempDir, ProgramLeavingThroughExitRemovesWhatItMadeAndOnlyThat) {
  for (const char* style : {"threadsafe", "fast"}) {
    SCOPED_TRACE(style);
    GTEST_FLAG_SET(death_test_style, style);
    TempDir folder;  // where the child's directories are made
    {
      TemporaryFolder redirect(folder.path());
      EXPECT_EXIT(
          {
            TempDir dir;
            cryotest::writeFile("data/left.txt", "x");
            std::exit(1);
          },
          ::testing::ExitedWithCode(1), "");
    }
    ASSERT_TRUE(fs::exists(folder.path()));
    EXPECT_TRUE(fs::is_empty(folder.path())) << "left behind:" << entriesOf(folder.path());
  }
}

}  // namespace
