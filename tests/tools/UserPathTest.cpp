// The checkers as a new user runs them from the repository root: the scripts build their
// checker in build/ when they need to (quickly when it is up to date) and run it. When the
// scripts build again is also tried in a repository of a test's own, with a stand-in checker.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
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

// A repository of a test's own for the wrapper scripts to build in: copies of the scripts, and
// a CMake project without a compiler whose one target writes a stand-in checker that prints its
// arguments. Every file is dated long ago, so that only what a test dates later counts as saved
// after a build.
class StandInRepository {
 public:
  explicit StandInRepository(const std::string& name)
      : root(std::filesystem::absolute(name).string()) {
    for (const char* script : {"tools/check-script", "tools/check/checker.sh", "tools/deps.sh"}) {
      std::filesystem::create_directories(std::filesystem::path(root + "/" + script).parent_path());
      std::filesystem::copy_file(cryotest::sourceDir() + "/" + script, root + "/" + script);
    }
    write("CMakeLists.txt",
          "cmake_minimum_required(VERSION 3.16)\n"
          "project(stand_in NONE)\n"
          "add_custom_target(check-script COMMAND ${CMAKE_COMMAND} -E copy\n"
          "  ${CMAKE_SOURCE_DIR}/stand-in.sh ${CMAKE_BINARY_DIR}/tools/check/check-script)\n");
    write("stand-in.sh", "#!/bin/sh\necho \"stand-in checker: $*\"\n");
    std::filesystem::permissions(root + "/stand-in.sh", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    for (const char* source : {"game/Game.cpp", "game/Game.h"}) write(source, "// a source\n");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      date(entry.path().lexically_relative(root).string(), kSources);
  }

  // Ages, counted back from now, that a test dates files at: the sources, the start of the last
  // build, a source saved while it ran, and the checker it linked.
  static constexpr int kSources = 40, kBuildStarted = 30, kSavedWhileBuilding = 20, kLinked = 10;

  // Runs tools/check-script of the repository and tells whether it built the checker first: the
  // script rewrites its build log on every build, and never otherwise.
  cryotest::ToolRun run(bool& built) const {
    const std::string log = root + "/build/check-build.log";
    if (std::filesystem::exists(log)) cryotest::writeFile(log, kUntouched);
    const cryotest::ToolRun ran =
        cryotest::runToolOf(root, "check-script", {"a.vesk"}, CheckerBuild::AsAUser);
    built = cryotest::readFile(log) != kUntouched;
    return ran;
  }

  // Dates [file] of the repository [age] years back.
  void date(const std::string& file, int age) const {
    std::filesystem::last_write_time(
        root + "/" + file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(
                                                                              24 * 365 * age));
  }
  void write(const std::string& file, const std::string& text) const {
    cryotest::writeFile(root + "/" + file, text);
  }

  // Dates the last build as begun at kBuildStarted and linked at kLinked.
  void dateTheBuild() const {
    date("build/tools/check/check-script.built", kBuildStarted);
    date("build/tools/check/check-script", kLinked);
  }

  const std::string root;

 private:
  static constexpr const char* kUntouched = "untouched\n";
};

const std::vector<std::string> kStandInOutput = {"stand-in checker: a.vesk"};

// A source or a header saved during a build, after the object it goes into was made, is older
// than the checker the build links, but newer than the start of the build: the next call builds
// again, and the one after it does not.
TEST(StandInRepository, ASourceSavedAfterTheBuildBeganBuildsAgain) {
  cryotest::TempDir dir;
  const StandInRepository repo("repository");
  bool built = false;
  EXPECT_EQ(repo.run(built).lines(), kStandInOutput);
  EXPECT_TRUE(built);
  EXPECT_EQ(repo.run(built).lines(), kStandInOutput);
  EXPECT_FALSE(built) << "up to date";
  for (const char* saved : {"game/Game.cpp", "game/Game.h"}) {
    repo.dateTheBuild();
    repo.date(saved, StandInRepository::kSavedWhileBuilding);
    const cryotest::ToolRun again = repo.run(built);
    EXPECT_EQ(again.lines(), kStandInOutput) << again.err;
    EXPECT_TRUE(built) << saved;
    repo.run(built);
    EXPECT_FALSE(built) << saved << " is older than the build that followed it";
  }
}

// A repository whose path holds "[" and "*": the files of build/, .git, data and docs are still
// no sources, and a source is still one.
TEST(StandInRepository, APathWithPatternCharactersFindsOnlyTheSources) {
  cryotest::TempDir dir;
  const StandInRepository repo("repository [1] *");
  bool built = false;
  EXPECT_EQ(repo.run(built).lines(), kStandInOutput);
  ASSERT_TRUE(built);
  for (const char* notASource :
       {"build/generated.h", ".git/hook.cpp", "data/notes.h", "docs/example.cpp"})
    repo.write(notASource, "// no source\n");
  for (const char* file : {"build/generated.h", ".git/hook.cpp", "data/notes.h",
                           "docs/example.cpp", "build/CMakeFiles/Makefile.cmake"})
    repo.date(file, StandInRepository::kSavedWhileBuilding);
  repo.dateTheBuild();
  EXPECT_EQ(repo.run(built).lines(), kStandInOutput);
  EXPECT_FALSE(built);
  repo.dateTheBuild();
  repo.date("game/Game.cpp", StandInRepository::kSavedWhileBuilding);
  EXPECT_EQ(repo.run(built).lines(), kStandInOutput);
  EXPECT_TRUE(built);
}

}  // namespace
