// The checkers as a new user runs them from the repository root: the scripts build their
// checker in build/ when they need to (quickly when it is up to date) and run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

namespace {

using cryotest::CheckerBuild;

class FromTheRepository : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(oldCwd, sizeof oldCwd), nullptr);
    ASSERT_EQ(chdir(cryotest::sourceDir().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(oldCwd), 0); }

 private:
  char oldCwd[4096];
};

TEST_F(FromTheRepository, CheckScriptBuildsAndChecksTheShippedScenes) {
  const cryotest::ToolRun run =
      cryotest::runTool("check-script", {"data/cinema/win.vesk", "data/scripts/informant.vesk"},
                        CheckerBuild::AsAUser);
  EXPECT_EQ(run.lines(), (std::vector<std::string>{"data/cinema/win.vesk: ok",
                                                   "data/scripts/informant.vesk: ok"}))
      << run.err;
  EXPECT_EQ(run.status, 0);
}

TEST_F(FromTheRepository, CheckLevelChecksTheRepositoryByDefault) {
  const cryotest::ToolRun run = cryotest::runTool("check-level", {}, CheckerBuild::AsAUser);
  // The script names the repository by its path with every link resolved.
  const std::string root = std::filesystem::canonical(cryotest::sourceDir()).string();
  EXPECT_EQ(run.lines(), std::vector<std::string>{root + ": ok"}) << run.err;
  EXPECT_EQ(run.status, 0);
}

}  // namespace
