// Test support: the checker scripts run in a child process, their output kept in files.
#include "tests/tools/ToolRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/support/TempDir.h"

// The process environment, which toolEnvironment copies for the child.
extern char** environ;

namespace cryotest {
namespace {

// The environment of this process without CRYO_CHECKER_DIR, and with it set to the test
// build's checkers when the tool is to run them.
std::vector<std::string> toolEnvironment(CheckerBuild build) {
  // The prefix includes '=', so only a variable named exactly CRYO_CHECKER_DIR is dropped, not one
  // such as CRYO_CHECKER_DIR2.
  static const std::string name = "CRYO_CHECKER_DIR=";
  std::vector<std::string> env;
  for (char** e = environ; *e; e++)
    if (std::strncmp(*e, name.c_str(), name.size()) != 0) env.push_back(*e);
  // With AsAUser the variable stays unset, so the script finds or builds its checker by its own
  // means.
  if (build == CheckerBuild::Prebuilt) env.push_back(name + CRYO_CHECKER_BINARIES);
  return env;
}

// Each pointer points into [texts], which must outlive the result and stay unchanged. The list
// ends with a null, as posix_spawn requires.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::vector<std::string> ToolRun::lines() const {
  std::vector<std::string> split;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) split.push_back(line);
  return split;
}

ToolRun runTool(const std::string& tool, const std::vector<std::string>& args,
                CheckerBuild build) {
  return runToolOf(sourceDir(), tool, args, build);
}

ToolRun runToolOf(const std::string& root, const std::string& tool,
                  const std::vector<std::string>& args, CheckerBuild build) {
  char outPath[] = "/tmp/cryo-tool-out-XXXXXX";
  char errPath[] = "/tmp/cryo-tool-err-XXXXXX";
  // mkstemp replaces XXXXXX with a unique name and opens the file.
  const int outFd = mkstemp(outPath);
  const int errFd = mkstemp(errPath);
  std::vector<std::string> argv = {root + "/tools/" + tool};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = toolEnvironment(build);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  ToolRun run;
  pid_t pid;
  // The two pointer vectors are temporaries that live to the end of this full expression, which
  // covers the spawn. If the spawn fails or the child is killed by a signal, status stays -1.
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers(argv).data(),
                  pointers(env).data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(outFd);
  close(errFd);
  // The files are read after both descriptors are closed, then unlinked.
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  unlink(outPath);
  unlink(errPath);
  return run;
}

}  // namespace cryotest
