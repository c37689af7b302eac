// The checkers' command lines, through their scripts: "--" ends the options, and an option a
// checker does not know is turned away with its usage line, in the same words by both.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/tools/SmallLevel.h"
#include "tests/tools/ToolRun.h"

namespace {

using cryotest::runTool;

// An option that no checker knows, with what the checker says to it on standard error.
struct UnknownOption {
  const char* tool;
  std::vector<std::string> args;
  const char* err;
};
const UnknownOption UNKNOWN_OPTIONS[] = {
    {"check-level", {"--foo"},
     "check-level: unknown option --foo\nusage: tools/check-level [--] [FOLDER]\n"},
    {"check-level", {"--foo", "."},
     "check-level: unknown option --foo\nusage: tools/check-level [--] [FOLDER]\n"},
    {"check-script", {"--foo", "a.vesk"},
     "check-script: unknown option --foo\nusage: tools/check-script [--cinema] [--] FILE...\n"},
};

TEST(CheckerOptions, AnUnknownOptionIsTurnedAwayWithTheUsage) {
  cryotest::TempDir dir;
  for (const UnknownOption& c : UNKNOWN_OPTIONS) {
    const cryotest::ToolRun run = runTool(c.tool, c.args);
    EXPECT_EQ(run.out, "") << c.tool;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 1) << c.tool;
  }
}

TEST(CheckerOptions, CheckLevelTakesTheEndOfTheOptions) {
  cryotest::TempDir dir;
  // "--" alone checks the repository, as no argument does; the script names it by its path with
  // every link resolved.
  const std::string root = std::filesystem::canonical(cryotest::sourceDir()).string();
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               std::vector<std::string>{"--"}}) {
    const cryotest::ToolRun run = runTool("check-level", args);
    EXPECT_EQ(run.lines(), std::vector<std::string>{root + ": ok"}) << run.err;
    EXPECT_EQ(run.status, 0);
  }
  // After "--" a folder may begin with "--".
  const cryotest::SmallLevel level("options");
  std::filesystem::create_directory_symlink(level.root, "--level");
  const cryotest::ToolRun named = runTool("check-level", {"--", "--level"});
  EXPECT_EQ(named.lines(), std::vector<std::string>{"--level: ok"}) << named.err;
  EXPECT_EQ(named.status, 0);
  const cryotest::ToolRun two = runTool("check-level", {"--", "--level", "--level"});
  EXPECT_EQ(two.out, "");
  EXPECT_EQ(two.err, "usage: tools/check-level [--] [FOLDER]\n");
  EXPECT_EQ(two.status, 1);
}

}  // namespace
