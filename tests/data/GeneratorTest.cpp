// The content generator, run afresh into a temporary folder, gives exactly the committed
// data/ tree: the same files with the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/data/DataTree.h"
#include "tests/support/TempDir.h"

namespace {

using cryodata::filesBelow;
using cryodata::readBytes;

bool commandWorks(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The generator needs Python 3 with Pillow and oggenc; the system Python first, since a
// Python of one's own may lack the Debian Pillow.
std::string pythonWithPillow() {
  for (const char* python : {"/usr/bin/python3", "python3"})
    if (commandWorks(std::string(python) + " -c 'import PIL'")) return python;
  return "";
}

TEST(Generator, RegeneratingGivesTheCommittedBytes) {
  std::string python = pythonWithPillow();
  if (python.empty()) GTEST_SKIP() << "python3-pil is not installed";
  if (!commandWorks("oggenc --version")) GTEST_SKIP() << "oggenc is not installed";

  std::string repo = cryotest::sourceDir();
  cryotest::TempDir tmp;
  std::string command = python + " '" + repo + "/tools/generate_data.py' --out '" + tmp.path() +
                        "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::vector<std::string> fresh = filesBelow(tmp.path() + "/data");
  std::vector<std::string> committed = filesBelow(repo + "/data");
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(fresh, committed);
  for (const std::string& f : fresh) {
    std::string a = readBytes(tmp.path() + "/data/" + f);
    std::string b = readBytes(repo + "/data/" + f);
    EXPECT_TRUE(a == b) << "data/" << f << " differs from a fresh run (" << a.size() << " and "
                        << b.size() << " bytes)";
  }
}

}  // namespace
