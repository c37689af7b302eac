// Test support for the checker tests: running tools/check-script and tools/check-level as a
// level author runs them, with what they printed and their exit status.
#pragma once

#include <string>
#include <vector>

namespace cryotest {

struct ToolRun {
  int status = -1;  // the exit status; -1 when the tool did not exit normally
  std::string out;
  std::string err;
  // Standard output split into lines.
  std::vector<std::string> lines() const;
};

// How a tool script finds its checker binary.
enum class CheckerBuild {
  Prebuilt,  // the test build's own binaries, with no build step
  AsAUser,   // the script's own way: it builds build/ of the repository first
};

// Runs tools/[tool] of the repository with [args] in the working directory and waits for it.
ToolRun runTool(const std::string& tool, const std::vector<std::string>& args,
                CheckerBuild build = CheckerBuild::Prebuilt);
// The same with tools/[tool] of the repository at [root], one made by a test.
ToolRun runToolOf(const std::string& root, const std::string& tool,
                  const std::vector<std::string>& args, CheckerBuild build);

}  // namespace cryotest
