// VeskScript texts: the text form of a value, an immutable byte string that copies share.
//
// A script copies its values all the time (every variable read pushes a copy, every call
// copies its arguments into the frame), so a copy of a text only takes another reference to
// the same block; only concatenation makes new text. That keeps a copy of a long text as
// cheap as a copy of a number, and it makes the memory of a script's texts countable: every
// block is charged once, to the ledger of the State that made or received it, however many
// values share it, for the bytes it really holds. A State refuses a step that would take its
// ledger past its budget, so a script cannot grow the game without end.
//
// A block is one allocation, its record followed by its characters and a terminator. New
// blocks are made to measure; only a block that grows in place takes an eighth of room ahead,
// so that a text built piece by piece is copied a few times over its length instead of once
// per piece. The same content therefore costs about the same however it was built. A long
// block released is kept by its ledger for the next long block, which takes it over at its
// own size: the allocator would otherwise hand such memory back to the system and fault it
// in again at the next request, which for a text rebuilt in every pass of a loop costs more
// than the copy.
//
// Texts are not thread-safe; a State and its values live on one thread.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace VeskScript {

// The bytes that the text blocks charged to one State hold together. Blocks keep their
// ledger alive, so a value that outlives its State can still release its block.
class TextLedger {
 public:
  std::size_t used = 0;    // bytes of every live block charged here, and of the kept array
  std::size_t copied = 0;  // characters appends have written into blocks, ever

  TextLedger() = default;
  TextLedger(const TextLedger&) = delete;
  TextLedger& operator=(const TextLedger&) = delete;

  // A new ledger with one holder, its State.
  static TextLedger* create();
  void retain() { ++holders; }
  // Drops one holder; the last one frees the ledger.
  void release();
  // Bytes of the array kept for the next long block, counted in used.
  std::size_t kept() const { return spareBytes; }
  // Whether the bytes used are within [budget], once the kept array is let go if need be.
  bool within(std::size_t budget);
  // The State lets its texts go: the kept array is freed and no other is kept.
  void close();

 private:
  friend class Text;

  ~TextLedger();
  // Frees the kept array.
  void dropSpare() noexcept;
  // Whether a block of [bytes] in place of [freed] keeps the bytes used within [budget]; the
  // kept array is let go first when that is what it takes.
  bool admits(std::size_t bytes, std::size_t freed, std::size_t budget);

  std::size_t holders = 1;
  bool open = true;            // false once the State has closed the ledger
  void* spare = nullptr;       // the array of the last long block released, for the next
  std::size_t spareBytes = 0;  // its size, counted in used
};

class Text {
 public:
  // The empty text, which holds no block.
  Text() noexcept : block(nullptr) {}
  // Copies [s] into a new block, made to measure, that no ledger is charged for yet.
  Text(std::string_view s);
  Text(const std::string& s) : Text(std::string_view(s)) {}
  Text(const char* s) : Text(std::string_view(s)) {}
  // Shares [other]'s block.
  Text(const Text& other) noexcept;
  Text(Text&& other) noexcept : block(other.block) { other.block = nullptr; }
  Text& operator=(const Text& other) noexcept;
  Text& operator=(Text&& other) noexcept;
  ~Text() { clear(); }

  std::string_view view() const noexcept;
  operator std::string_view() const noexcept { return view(); }
  // A copy of the characters, NUL bytes included, for host code that reads a value's text as
  // a std::string: `std::string s = v.str;`, `return v.str;` or a `const std::string&` bound
  // to it (which then holds the copy). The engine itself reads the view.
  operator std::string() const { return std::string(view()); }
  std::size_t size() const noexcept;
  bool empty() const noexcept { return size() == 0; }
  // The characters, always followed by a terminator.
  const char* c_str() const noexcept;
  const char* data() const noexcept { return c_str(); }
  // Whether this text and [other] share one block.
  bool shares(const Text& other) const noexcept { return block && block == other.block; }

  // Becomes the empty text, releasing the block.
  void clear() noexcept {
    if (block) release();
  }

  // Charges the block to [ledger] when no ledger holds it yet; a block made by one State
  // stays charged to it wherever it goes.
  void chargeTo(TextLedger& ledger);
  // Makes this text itself followed by [tail], charged to [ledger]; false, with nothing
  // changed, when the block that would hold the result takes the ledger past [budget] bytes.
  // A block no other text shares grows in place, and so does one whose only other holder is
  // [taker], a text that takes the result right after; a shared block is left as it is for
  // its other holders. An empty [tail] changes nothing.
  bool append(std::string_view tail, TextLedger& ledger, std::size_t budget,
              Text* taker = nullptr);

  // Bytes a block of [length] characters with no room ahead holds, as a ledger counts them.
  static std::size_t footprint(std::size_t length);

 private:
  struct Block;
  Block* block;

  // Bytes a block with room for [capacity] characters holds.
  static std::size_t held(std::size_t capacity);
  // A block with room for [capacity] characters and none in it yet; a long one takes over
  // the array that [ledger] keeps, when it keeps one.
  static Block* allocate(std::size_t capacity, TextLedger* ledger);
  // Drops this text's hold on its block; the last holder frees it, or leaves a long one to
  // its ledger to keep.
  void release() noexcept;
  // Whether the block may grow in place for an append charged to [ledger].
  bool ownsBlock(const TextLedger& ledger, const Text* taker) const noexcept;
  // Charges the block's present size to [ledger], in place of what it was charged before.
  void recharge(TextLedger& ledger);
  // Grows the block in place to [capacity] and puts [tail] after its text; [taker] is the
  // other holder it has, if any.
  void growInPlace(std::size_t capacity, std::string_view tail, Text* taker);
};

bool operator==(const Text& a, const Text& b);
bool operator==(const Text& a, std::string_view b);
bool operator==(const Text& a, const std::string& b);
bool operator==(const Text& a, const char* b);
inline bool operator!=(const Text& a, const Text& b) { return !(a == b); }
inline bool operator!=(const Text& a, std::string_view b) { return !(a == b); }
inline bool operator!=(const Text& a, const std::string& b) { return !(a == b); }
inline bool operator!=(const Text& a, const char* b) { return !(a == b); }
// The same comparisons with the text on the right.
inline bool operator==(std::string_view a, const Text& b) { return b == a; }
inline bool operator==(const std::string& a, const Text& b) { return b == a; }
inline bool operator==(const char* a, const Text& b) { return b == a; }
inline bool operator!=(std::string_view a, const Text& b) { return !(b == a); }
inline bool operator!=(const std::string& a, const Text& b) { return !(b == a); }
inline bool operator!=(const char* a, const Text& b) { return !(b == a); }
// Joining a text with a std::string or a C string gives a std::string, as it does for two
// std::strings.
std::string operator+(const Text& a, std::string_view b);
std::string operator+(std::string_view a, const Text& b);
std::string operator+(const Text& a, const std::string& b);
std::string operator+(const std::string& a, const Text& b);
std::string operator+(const Text& a, const char* b);
std::string operator+(const char* a, const Text& b);
std::string operator+(const Text& a, const Text& b);
std::ostream& operator<<(std::ostream& out, const Text& text);

}  // namespace VeskScript
