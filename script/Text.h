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
// A block holds at most about an eighth more than its text: new blocks are made to measure,
// and only a block that grows in place keeps that much room ahead, so that a text built piece
// by piece is copied a few times over its length instead of once per piece. The same content
// therefore costs about the same however it was built.
//
// Texts are not thread-safe; a State and its values live on one thread.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace VeskScript {

// The bytes that the text blocks charged to one State hold together. Blocks keep their
// ledger alive, so a value that outlives its State can still release its block.
class TextLedger {
 public:
  std::size_t used = 0;    // bytes of every live block charged here
  std::size_t copied = 0;  // characters appends have written into blocks, ever

  TextLedger() = default;
  TextLedger(const TextLedger&) = delete;
  TextLedger& operator=(const TextLedger&) = delete;

  // A new ledger with one holder, its State.
  static TextLedger* create();
  void retain() { ++holders; }
  // Drops one holder; the last one frees the ledger.
  void release();

 private:
  std::size_t holders = 1;
};

class Text {
 public:
  // The empty text, which holds no block.
  Text() noexcept : block(nullptr) {}
  // Takes the bytes of [s] into a new block that no ledger is charged for yet; an array with
  // more than an eighth of room ahead is cut to measure first.
  Text(std::string s);
  Text(const char* s) : Text(std::string(s)) {}
  // Shares [other]'s block.
  Text(const Text& other) noexcept;
  Text(Text&& other) noexcept : block(other.block) { other.block = nullptr; }
  Text& operator=(const Text& other) noexcept;
  Text& operator=(Text&& other) noexcept;
  ~Text() { clear(); }

  const std::string& string() const noexcept;
  operator const std::string&() const noexcept { return string(); }
  std::size_t size() const noexcept { return string().size(); }
  bool empty() const noexcept { return string().empty(); }
  const char* c_str() const noexcept { return string().c_str(); }
  const char* data() const noexcept { return string().data(); }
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
  bool append(const std::string& tail, TextLedger& ledger, std::size_t budget,
              const Text* taker = nullptr);

  // Bytes a block of [length] characters with no room ahead holds, as a ledger counts them.
  static std::size_t footprint(std::size_t length);

 private:
  struct Block;
  Block* block;

  // Drops this text's hold on its block, freeing the block when no other text holds it.
  void release() noexcept;
  // Bytes a block whose array has room for [capacity] characters holds.
  static std::size_t held(std::size_t capacity);
  // Whether the block may grow in place for an append charged to [ledger].
  bool ownsBlock(const TextLedger& ledger, const Text* taker) const noexcept;
  // Charges the block's present size to [ledger], in place of what it was charged before.
  void recharge(TextLedger& ledger);
};

bool operator==(const Text& a, const Text& b);
bool operator==(const Text& a, const std::string& b);
bool operator==(const Text& a, const char* b);
inline bool operator!=(const Text& a, const Text& b) { return !(a == b); }
inline bool operator!=(const Text& a, const std::string& b) { return !(a == b); }
inline bool operator!=(const Text& a, const char* b) { return !(a == b); }
std::ostream& operator<<(std::ostream& out, const Text& text);

}  // namespace VeskScript
