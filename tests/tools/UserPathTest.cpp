// The checkers as a new user runs them from the repository root: the scripts build their
// checker in build/ when they need to (quickly when it is up to date) and run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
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

// A checker that is up to date runs without looking at packages, configure or make; one older
// than the sources is built again, in the folder as configured. The wrapper's build log tells
// which: it is rewritten by every build and by nothing else.
TEST_F(FromTheRepository, ACheckerBuildsOnlyWhenItIsOlderThanTheSources) {
  namespace fs = std::filesystem;
  const cryotest::ToolRun first = cryotest::runTool("check-script", {"data/cinema/win.vesk"},
                                                    CheckerBuild::AsAUser);
  ASSERT_EQ(first.status, 0) << first.err;
  const fs::path log = "build/check-build.log";
  const fs::path binary = "build/tools/check/check-script";
  const fs::path stamp = "build/tools/check/check-script.built";
  const fs::file_time_type configured = fs::last_write_time("build/CMakeCache.txt");
  cryotest::writeFile(log.string(), "untouched\n");

  const cryotest::ToolRun upToDate = cryotest::runTool("check-script", {"data/cinema/win.vesk"},
                                                       CheckerBuild::AsAUser);
  EXPECT_EQ(upToDate.lines(), std::vector<std::string>{"data/cinema/win.vesk: ok"});
  EXPECT_EQ(upToDate.err, "");
  EXPECT_EQ(cryotest::readFile(log.string()), "untouched\n");

  const fs::file_time_type longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  fs::last_write_time(binary, longAgo);
  if (fs::exists(stamp)) fs::last_write_time(stamp, longAgo);
  const cryotest::ToolRun stale = cryotest::runTool("check-script", {"data/cinema/win.vesk"},
                                                    CheckerBuild::AsAUser);
  EXPECT_EQ(stale.lines(), std::vector<std::string>{"data/cinema/win.vesk: ok"}) << stale.err;
  EXPECT_NE(cryotest::readFile(log.string()), "untouched\n");
  EXPECT_GT(fs::last_write_time(binary), longAgo);
  EXPECT_EQ(fs::last_write_time("build/CMakeCache.txt"), configured);
}

}  // namespace
