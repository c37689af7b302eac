// Definition files: small text files of named values, one entry a line, "key=value".
//
// NolFileRead answers lookups by key; every lookup rescans the file from its first line and
// takes the first line that begins with the key (a plain prefix test, so "x" also matches
// "xspeed=3"). Integer lookups take only positive values: a value of 0 or less leaves the
// caller's field as it was, which is how definition files keep built-in defaults. NolFileWrite
// writes entries in call order, each line flushed at once. Neither keeps an index or cache.
//
// The line helpers below are shared by every line-based text reader of the engine: a line of
// any length is read whole (the scan never stalls or ends early on it), a carriage return
// before the line feed is part of the line end, and only the first characters up to the
// reader's limit take part in what follows.
#pragma once

#include <fstream>
#include <istream>
#include <map>
#include <string>

// The longest line text a definition file's reader looks at (its buffer holds 200 with the
// terminator).
constexpr std::size_t kDefinitionLineChars = 199;

// Reads one line of [in] into [line] without its line end (LF or CR LF), keeping at most
// [maxChars] characters and skipping the rest of a longer line. False when the stream held
// nothing more to read.
bool readTextLine(std::istream& in, std::string& line, std::size_t maxChars);

// Reads a decimal integer the way atoi does (leading white space, an optional sign, digits up
// to the first other character, 0 when there are none), but a number beyond the int range is
// held at INT_MAX or INT_MIN instead of being undefined. [end], when given, is set to the
// character after the last digit, or to [text] when there is no digit.
int readDecimal(const char* text, const char** end = nullptr);

// What one lookup of a NolFileRead found, as its lookup observer is told.
struct NolLookup {
  enum Kind { INT, BOOL, STRING };
  Kind kind = INT;
  std::string key;
  int lineNumber = 0;  // the line that matched, counted from 1; 0 when none did
  std::string line;    // that line's text
  std::string value;   // the text after its first "="; "" when no line matched
  int number = 0;      // INT and BOOL: the value read as an integer (0 when there is none)
  std::string report;  // the line the lookup printed (a missing key), or ""
};

// Told of every lookup that an open NolFileRead answers, whichever loader makes it. The game
// installs none; a checker installs one to see what the game's own loaders read from a file.
class NolLookupObserver {
 public:
  virtual ~NolLookupObserver() = default;
  virtual void lookedUp(const NolLookup& lookup) = 0;
};

class NolFileRead {
 public:
  explicit NolFileRead(const char* path);
  // An empty reader; openFile() opens it later.
  NolFileRead();
  ~NolFileRead();
  NolFileRead(const NolFileRead&) = delete;
  NolFileRead& operator=(const NolFileRead&) = delete;

  // Opens [path] for reading; isOkay() then tells whether that worked.
  void openFile(const char* path);
  bool isOkay() const;

  // The text after the first "=" of the first line that begins with [key], or "".
  std::string getIdentifier(const std::string& key);
  // Stores the key's integer value into [target] when it is positive. A missing key (or an
  // empty value) is reported and stores 0.
  void getIntFromFile(int& target, const std::string& key);
  // Replaces [target] with the key's value when that is not empty; silent otherwise.
  void getStringFromFile(std::string& target, const std::string& key);
  // Always stores: true when the key's integer value is positive.
  void getBoolFromFile(bool& target, const std::string& key);

  static bool lineContains(const std::string& line, const std::string& text);
  // True when the first occurrence of [text] in [line] is at its start.
  static bool lineStartsWith(const std::string& line, const std::string& text);

  // Reads every "key=value" line as an integer into [map]; a later line of a key wins.
  void dumpToIntMap(std::map<std::string, int>& map);
  void close();

  bool okay = false;
  std::ifstream stream;

  // The observer of every reader's lookups; null (none) unless a checker sets one.
  static NolLookupObserver* lookupObserver;

 private:
  void rewind();
  // The first line that begins with [key] and holds an "=", with its number and value.
  NolLookup lookUp(NolLookup::Kind kind, const std::string& key);
  // The integer lookup, reported to the observer as a lookup of [kind].
  void readInt(int& target, const std::string& key, NolLookup::Kind kind);
  static void tell(const NolLookup& lookup);
};

class NolFileWrite {
 public:
  // [append] false empties an existing file; true writes after its contents.
  NolFileWrite(const char* path, bool append);
  ~NolFileWrite();
  NolFileWrite(const NolFileWrite&) = delete;
  NolFileWrite& operator=(const NolFileWrite&) = delete;

  bool isOkay() const;
  // Writes the line key=value. The value comes first, as every writer of the game calls it.
  void putStringInFile(const std::string& value, const std::string& key);
  void putIntInFile(int value, const std::string& key);
  void close();

  bool okay = false;
  std::ofstream stream;

 private:
  void putLine(const std::string& key, const std::string& value);
};
