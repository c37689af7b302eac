// VeskScript texts: shared blocks, their reference counts, their growth, the ledgers they are
// charged to and the long array a ledger keeps.
#include "script/Text.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <ostream>

namespace VeskScript {

struct Text::Block {
  std::size_t holders;   // texts that share this block
  TextLedger* ledger;    // null until a State takes the block in
  std::size_t charged;   // bytes the ledger counts for it
  std::size_t length;    // characters of the text
  std::size_t capacity;  // characters the block has room for, the terminator aside

  char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
};

namespace {

// Blocks from this size on are kept for reuse when released: the allocator maps memory this
// large on its own and would give it back to the system at once.
const std::size_t kKeptFrom = std::size_t{64} << 10;

}  // namespace

TextLedger* TextLedger::create() { return new TextLedger(); }

TextLedger::~TextLedger() { dropSpare(); }

void TextLedger::release() {
  if (--holders == 0) delete this;
}

void TextLedger::dropSpare() noexcept {
  if (!spare) return;
  std::free(spare);
  spare = nullptr;
  used -= spareBytes;
  spareBytes = 0;
}

bool TextLedger::within(std::size_t budget) {
  if (used > budget) dropSpare();
  return used <= budget;
}

void TextLedger::close() {
  open = false;
  dropSpare();
}

std::size_t Text::held(std::size_t capacity) { return sizeof(Block) + capacity + 1; }

std::size_t Text::footprint(std::size_t length) { return held(length); }

Text::Block* Text::allocate(std::size_t capacity, TextLedger* ledger) {
  const std::size_t bytes = held(capacity);
  void* memory;
  if (ledger && ledger->spare && bytes >= kKeptFrom) {
    // Resized, the kept array is what the allocator would map afresh, without the faults.
    memory = std::realloc(ledger->spare, bytes);
    if (!memory) throw std::bad_alloc();
    ledger->spare = nullptr;
    ledger->used -= ledger->spareBytes;
    ledger->spareBytes = 0;
  } else {
    memory = std::malloc(bytes);
    if (!memory) throw std::bad_alloc();
  }
  return new (memory) Block{1, nullptr, 0, 0, capacity};
}

Text::Text(std::string_view s) : block(nullptr) {
  if (s.empty()) return;
  block = allocate(s.size(), nullptr);
  std::memcpy(block->chars(), s.data(), s.size());
  block->chars()[s.size()] = '\0';
  block->length = s.size();
}

Text::Text(const Text& other) noexcept : block(other.block) {
  if (block) ++block->holders;
}

Text& Text::operator=(const Text& other) noexcept {
  // Taken first, so assigning a text to itself or to a sharer of its block keeps the block.
  if (other.block) ++other.block->holders;
  clear();
  block = other.block;
  return *this;
}

Text& Text::operator=(Text&& other) noexcept {
  if (this != &other) {
    clear();
    block = other.block;
    other.block = nullptr;
  }
  return *this;
}

std::string_view Text::view() const noexcept {
  return block ? std::string_view(block->chars(), block->length) : std::string_view();
}

std::size_t Text::size() const noexcept { return block ? block->length : 0; }

const char* Text::c_str() const noexcept { return block ? block->chars() : ""; }

void Text::release() noexcept {
  Block* gone = block;
  block = nullptr;
  if (--gone->holders > 0) return;
  TextLedger* ledger = gone->ledger;
  if (!ledger) {
    std::free(gone);
    return;
  }
  ledger->used -= gone->charged;
  if (ledger->open && gone->charged >= kKeptFrom) {
    // Kept, it still counts as what it holds.
    ledger->dropSpare();
    ledger->spare = gone;
    ledger->spareBytes = gone->charged;
    ledger->used += gone->charged;
  } else {
    std::free(gone);
  }
  ledger->release();
}

bool Text::ownsBlock(const TextLedger& ledger, const Text* taker) const noexcept {
  // A block charged to another State stays as that State counts it.
  if (!block || (block->ledger && block->ledger != &ledger)) return false;
  return block->holders == 1 || (block->holders == 2 && taker && taker->block == block);
}

void Text::recharge(TextLedger& ledger) {
  if (block->ledger) {
    ledger.used -= block->charged;
  } else {
    ledger.retain();
    block->ledger = &ledger;
  }
  block->charged = held(block->capacity);
  ledger.used += block->charged;
}

void Text::chargeTo(TextLedger& ledger) {
  if (block && !block->ledger) recharge(ledger);
}

void Text::growInPlace(std::size_t capacity, std::string_view tail, Text* taker) {
  // A tail read from this very block would move with it.
  std::string own;
  const std::less<const char*> before;
  const char* start = block->chars();
  if (!before(tail.data(), start) && !before(start + block->length, tail.data())) {
    own.assign(tail);
    tail = own;
  }
  const bool shared = taker && taker->block == block;
  Block* grown = static_cast<Block*>(std::realloc(block, held(capacity)));
  if (!grown) throw std::bad_alloc();
  block = grown;
  if (shared) taker->block = grown;
  grown->capacity = capacity;
  std::memcpy(grown->chars() + grown->length, tail.data(), tail.size());
  grown->length += tail.size();
  grown->chars()[grown->length] = '\0';
}

bool TextLedger::admits(std::size_t bytes, std::size_t freed, std::size_t budget) {
  if (used - freed + bytes <= budget) return true;
  dropSpare();
  return used - freed + bytes <= budget;
}

bool Text::append(std::string_view tail, TextLedger& ledger, std::size_t budget, Text* taker) {
  if (tail.empty()) return true;
  const std::size_t head = size(), length = head + tail.size();
  const bool inPlace = ownsBlock(ledger, taker);
  if (inPlace && block->capacity >= length) {
    // The room ahead takes the tail, so the block holds what it held.
    if (!block->ledger && !ledger.admits(held(block->capacity), 0, budget)) return false;
    std::memcpy(block->chars() + head, tail.data(), tail.size());
    block->length = length;
    block->chars()[length] = '\0';
    ledger.copied += tail.size();
    chargeTo(ledger);
    return true;
  }
  if (inPlace) {
    // An eighth of room ahead, so that the next pieces land in it.
    const std::size_t capacity = length + length / 8;
    if (!ledger.admits(held(capacity), block->ledger ? block->charged : 0, budget)) return false;
    growInPlace(capacity, tail, taker);
    ledger.copied += length;
    recharge(ledger);
    return true;
  }
  if (!ledger.admits(held(length), 0, budget)) return false;
  Block* made = allocate(length, &ledger);
  std::memcpy(made->chars(), c_str(), head);
  std::memcpy(made->chars() + head, tail.data(), tail.size());
  made->chars()[length] = '\0';
  made->length = length;
  ledger.copied += length;
  clear();
  block = made;
  recharge(ledger);
  return true;
}

bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
bool operator==(const Text& a, const std::string& b) { return a.view() == std::string_view(b); }
bool operator==(const Text& a, const char* b) { return a.view() == std::string_view(b); }

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.view(); }

namespace {

std::string joined(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a);
  out.append(b);
  return out;
}

}  // namespace

std::string operator+(const Text& a, std::string_view b) { return joined(a.view(), b); }
std::string operator+(std::string_view a, const Text& b) { return joined(a, b.view()); }
std::string operator+(const Text& a, const std::string& b) { return joined(a.view(), b); }
std::string operator+(const std::string& a, const Text& b) { return joined(a, b.view()); }
std::string operator+(const Text& a, const char* b) { return joined(a.view(), b); }
std::string operator+(const char* a, const Text& b) { return joined(a, b.view()); }
std::string operator+(const Text& a, const Text& b) { return joined(a.view(), b.view()); }

}  // namespace VeskScript
