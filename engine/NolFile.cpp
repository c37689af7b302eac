// Definition-file reader and writer, and the engine's shared text-line reader.
#include "engine/NolFile.h"

#include <cctype>
#include <climits>
#include <cstdio>

bool readTextLine(std::istream& in, std::string& line, std::size_t maxChars) {
  line.clear();
  bool readAny = false;
  std::size_t total = 0;
  char last = 0;
  char c;
  // One character more than the limit is kept, so that a CR right before the LF of a line that
  // exactly fills the limit can still be told apart from line text.
  while (in.get(c)) {
    readAny = true;
    if (c == '\n') break;
    if (line.size() <= maxChars) line.push_back(c);
    last = c;
    total++;
  }
  if (last == '\r' && total == line.size()) line.pop_back();
  if (line.size() > maxChars) line.resize(maxChars);
  return readAny;
}

int readDecimal(const char* text, const char** end) {
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) p++;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  const char* digits = p;
  for (; std::isdigit(static_cast<unsigned char>(*p)); p++) {
    value = value * 10 + (*p - '0');
    if (value > limit) value = limit;
  }
  if (end) *end = p == digits ? text : p;
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// --- NolFileRead ---

NolFileRead::NolFileRead(const char* path) { openFile(path); }

NolFileRead::NolFileRead() = default;

NolFileRead::~NolFileRead() { close(); }

void NolFileRead::openFile(const char* path) {
  if (stream.is_open()) stream.close();
  stream.clear();
  stream.open(path, std::ios::in);
  okay = stream.is_open();
}

bool NolFileRead::isOkay() const { return okay; }

void NolFileRead::rewind() {
  stream.clear();
  stream.seekg(0, std::ios::beg);
}

NolLookupObserver* NolFileRead::lookupObserver = nullptr;

NolLookup NolFileRead::lookUp(NolLookup::Kind kind, const std::string& key) {
  NolLookup found;
  found.kind = kind;
  found.key = key;
  if (!okay || !stream.is_open()) return found;
  // Every lookup scans from the first line, so an end of file met by an earlier lookup never
  // hides a key from a later one.
  rewind();
  std::string line;
  for (int number = 1; readTextLine(stream, line, kDefinitionLineChars); number++) {
    if (!lineContains(line, key) || !lineStartsWith(line, key)) continue;
    std::size_t equals = line.find('=');
    // A line that begins with the key but holds no "=" is no entry; a later line may be.
    if (equals == std::string::npos) continue;
    found.lineNumber = number;
    found.line = line;
    found.value = line.substr(equals + 1);
    break;
  }
  return found;
}

void NolFileRead::tell(const NolLookup& lookup) {
  if (lookupObserver) lookupObserver->lookedUp(lookup);
}

std::string NolFileRead::getIdentifier(const std::string& key) {
  return lookUp(NolLookup::STRING, key).value;
}

void NolFileRead::readInt(int& target, const std::string& key, NolLookup::Kind kind) {
  if (!okay) return;
  NolLookup found = lookUp(kind, key);
  if (found.value.empty()) {
    found.report = "Couldn't find identifier " + key;
    std::printf("%s\n", found.report.c_str());
    target = 0;
  } else {
    // A value of 0 or less keeps the caller's own value for the field.
    found.number = readDecimal(found.value.c_str());
    if (found.number > 0) target = found.number;
  }
  tell(found);
}

void NolFileRead::getIntFromFile(int& target, const std::string& key) {
  readInt(target, key, NolLookup::INT);
}

void NolFileRead::getStringFromFile(std::string& target, const std::string& key) {
  if (!okay) return;
  NolLookup found = lookUp(NolLookup::STRING, key);
  if (!found.value.empty()) target = found.value;
  tell(found);
}

void NolFileRead::getBoolFromFile(bool& target, const std::string& key) {
  int number = 0;
  readInt(number, key, NolLookup::BOOL);
  target = number != 0;
}

bool NolFileRead::lineContains(const std::string& line, const std::string& text) {
  return line.find(text) != std::string::npos;
}

bool NolFileRead::lineStartsWith(const std::string& line, const std::string& text) {
  return line.find(text) == 0;
}

void NolFileRead::dumpToIntMap(std::map<std::string, int>& map) {
  if (!okay || !stream.is_open()) return;
  rewind();
  std::string line;
  while (readTextLine(stream, line, kDefinitionLineChars)) {
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    int value = readDecimal(line.c_str() + equals + 1);
    std::printf("Assigning value %i to key %s\n", value, key.c_str());
    map[key] = value;
  }
}

void NolFileRead::close() {
  if (stream.is_open()) stream.close();
}

// --- NolFileWrite ---

NolFileWrite::NolFileWrite(const char* path, bool append) {
  stream.open(path, append ? (std::ios::out | std::ios::app) : (std::ios::out | std::ios::trunc));
  okay = stream.is_open();
}

NolFileWrite::~NolFileWrite() { close(); }

bool NolFileWrite::isOkay() const { return okay; }

void NolFileWrite::putLine(const std::string& key, const std::string& value) {
  if (!okay || !stream.is_open()) return;
  stream << key << '=' << value << '\n';
  stream.flush();
}

void NolFileWrite::putStringInFile(const std::string& value, const std::string& key) {
  putLine(key, value);
}

void NolFileWrite::putIntInFile(int value, const std::string& key) {
  putLine(key, std::to_string(value));
}

void NolFileWrite::close() {
  if (stream.is_open()) stream.close();
}
