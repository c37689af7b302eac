// CapturedOutput: what the game's own code prints while a checker runs it, kept out of the
// checker's report.
#pragma once

#include <cstdio>
#include <string>

namespace check {

// From construction on, standard output and standard error (the C streams and the file
// descriptors under them) go to a temporary file, until text() or destruction puts them back.
// When no temporary file can be made nothing is captured.
class CapturedOutput {
 public:
  CapturedOutput();
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Ends the capture (if it still runs) and returns everything printed during it.
  std::string text();

 private:
  void restore();

  std::FILE* file = nullptr;
  int savedOut = -1;
  int savedErr = -1;
};

}  // namespace check
