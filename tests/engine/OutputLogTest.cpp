// The game program's messages reach a log file as they are printed: the real executable is
// started with its standard output redirected to a file and killed while it waits in the main
// menu, and the log must already hold everything it printed up to the menu.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"

namespace {

// The first line the game prints, and the last before it waits in the menu.
constexpr const char* kFirstLine = "Cryobin 2 Engine: Pre-Init\n";
constexpr const char* kMenuLine = "Entering menu loop\n";
// Only how long a very slow machine may take to start the game; the test goes on as soon as
// the line is there.
constexpr auto kStartUpAllowance = std::chrono::seconds(180);

// Starts the game in the working directory, standard output into [log], standard error into
// [errors]; its pid.
pid_t startGame(const std::string& log, const std::string& errors) {
  const std::string binary = CRYO_GAME_BINARY;
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
    _exit(126);
  execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Whether the game is still running, reaping it if it has ended.
bool stillRunning(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct Start {
  bool inMenu = false;   // the menu line was in the log while the game ran
  bool ranAway = false;  // the game ended by itself first
  std::string log;
  std::string errors;
};

// Runs the game until its log shows the menu, then kills it.
Start startAndKill(const std::string& dir) {
  Start start;
  const pid_t game = startGame(dir + "/game.log", dir + "/errors.log");
  if (game < 0) return start;
  const auto deadline = std::chrono::steady_clock::now() + kStartUpAllowance;
  while (!start.inMenu && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    start.inMenu = cryotest::readFile(dir + "/game.log").find(kMenuLine) != std::string::npos;
    if (!start.inMenu && !stillRunning(game)) {
      start.ranAway = true;
      break;
    }
  }
  if (!start.ranAway) {
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
  }
  start.log = cryotest::readFile(dir + "/game.log");
  start.errors = cryotest::readFile(dir + "/errors.log");
  return start;
}

TEST(OutputLog, AKilledGameLeavesEveryMessageItPrintedInTheLog) {
  cryotest::TempDir dir;
  ASSERT_EQ(symlink((cryotest::sourceDir() + "/data").c_str(), "data"), 0);
  // Only the X11 driver gives the game its GL window; with it forced, a display that turns the
  // game away shows in its errors as such rather than as a text-mode driver without OpenGL.
  setenv("SDL_VIDEODRIVER", "x11", 1);

  const Start start = startAndKill(dir.path());
  EXPECT_FALSE(start.ranAway) << "the game ended before the menu:\n" << start.errors;
  EXPECT_TRUE(start.inMenu) << "the log lacks the menu line while the game runs:\n" << start.log;
  // Everything from the first message to the menu, and nothing after it.
  EXPECT_EQ(start.log.rfind(kFirstLine, 0), 0u) << start.log;
  EXPECT_TRUE(endsWith(start.log, kMenuLine)) << start.log;
}

}  // namespace
