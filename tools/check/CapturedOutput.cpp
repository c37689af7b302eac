// CapturedOutput: standard output and standard error redirected into a temporary file.
#include "tools/check/CapturedOutput.h"

#include <unistd.h>

namespace check {

CapturedOutput::CapturedOutput() : file(std::tmpfile()) {
  if (!file) return;
  // Flushing first sends what is already buffered to the real streams, not into the file.
  std::fflush(stdout);
  std::fflush(stderr);
  savedOut = dup(STDOUT_FILENO);
  savedErr = dup(STDERR_FILENO);
  // If either dup fails, both saved descriptors are dropped and nothing is redirected, so
  // restore() does nothing.
  if (savedOut < 0 || savedErr < 0) {
    if (savedOut >= 0) close(savedOut);
    if (savedErr >= 0) close(savedErr);
    savedOut = savedErr = -1;
    return;
  }
  dup2(fileno(file), STDOUT_FILENO);
  dup2(fileno(file), STDERR_FILENO);
}

CapturedOutput::~CapturedOutput() {
  restore();
  if (file) std::fclose(file);
}

void CapturedOutput::restore() {
  // A savedOut of -1 means no capture runs, so a second call, such as text() followed by the
  // destructor, returns at once.
  if (savedOut < 0) return;
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(savedOut, STDOUT_FILENO);
  dup2(savedErr, STDERR_FILENO);
  close(savedOut);
  close(savedErr);
  savedOut = savedErr = -1;
}

std::string CapturedOutput::text() {
  restore();
  std::string printed;
  if (!file) return printed;
  // The read starts from the beginning and appends 4096-byte pieces until fread returns 0.
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    printed.append(buffer, n);
  return printed;
}

}  // namespace check
