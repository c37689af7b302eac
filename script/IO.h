// VeskScript input and output: the two interfaces through which the engine reads a script's
// source and writes its messages. The engine knows nothing of files or of where text goes;
// the host supplies both.
#pragma once

namespace VeskScript {

// A script source, read one character at a time.
class Inputter {
 public:
  virtual ~Inputter() {}
  // The next character of the source as 0..255, or -1 at the end of the source.
  virtual int ReadChar() = 0;
};

// The sink of every message of a State: compile errors and run-time errors.
class Outputter {
 public:
  virtual ~Outputter() {}
  // Emits one message [text], which carries its own line end.
  virtual int Write(const char* text) = 0;
};

}  // namespace VeskScript
