// Test support for the level checker's differential run: seeded changes to the text of a level
// file, of the kinds a slip of the hand or an editor makes, the same changes for the same seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cryotest {

// A small seeded generator (splitmix64): the same numbers for the same seed on every machine,
// unlike the standard library's distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state(seed) {}
  std::uint64_t next();
  // A number from 0 to [n] - 1; 0 when [n] is 0.
  std::size_t below(std::size_t n);

 private:
  std::uint64_t state;
};

// Makes one to three changes to [text] as [random] picks them, and returns what each was, one
// line per change, for the message of a failure.
std::vector<std::string> mutate(std::string& text, Random& random);

// Replaces one number of the script [text], as [random] picks it, by a number at an edge of the
// sets of pictures and sounds and of the map, or by an expression of constants; says what it
// made, for the message of a failure.
std::string mutateScriptNumber(std::string& text, Random& random);

}  // namespace cryotest
