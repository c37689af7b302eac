// VeskScript texts: shared blocks, their reference counts, their growth and the ledgers they
// are charged to.
#include "script/Text.h"

#include <ostream>
#include <utility>

namespace VeskScript {

struct Text::Block {
  std::string chars;
  std::size_t holders;  // texts that share this block
  TextLedger* ledger;   // null until a State takes the block in
  std::size_t charged;  // bytes the ledger counts for it
};

namespace {

const std::string kEmpty;
// Characters a string keeps inside its own record, without an array of its own.
const std::size_t kLocalCapacity = std::string().capacity();

}  // namespace

TextLedger* TextLedger::create() { return new TextLedger(); }

void TextLedger::release() {
  if (--holders == 0) delete this;
}

Text::Text(std::string s) : block(nullptr) {
  if (s.empty()) return;
  // A host builds its texts as it likes; kept, a text has little room ahead of it.
  if (s.capacity() - s.size() > s.size() / 8) s.shrink_to_fit();
  block = new Block{std::move(s), 1, nullptr, 0};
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

const std::string& Text::string() const noexcept { return block ? block->chars : kEmpty; }

void Text::release() noexcept {
  Block* gone = block;
  block = nullptr;
  if (--gone->holders > 0) return;
  if (gone->ledger) {
    gone->ledger->used -= gone->charged;
    gone->ledger->release();
  }
  delete gone;
}

std::size_t Text::held(std::size_t capacity) {
  return sizeof(Block) + (capacity > kLocalCapacity ? capacity + 1 : 0);
}

std::size_t Text::footprint(std::size_t length) { return held(length); }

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
  block->charged = held(block->chars.capacity());
  ledger.used += block->charged;
}

void Text::chargeTo(TextLedger& ledger) {
  if (block && !block->ledger) recharge(ledger);
}

bool Text::append(const std::string& tail, TextLedger& ledger, std::size_t budget,
                  const Text* taker) {
  if (tail.empty()) return true;
  const bool inPlace = ownsBlock(ledger, taker);
  const std::size_t before = inPlace && block->ledger ? block->charged : 0;
  const std::string& head = string();
  const std::size_t length = head.size() + tail.size();
  if (inPlace && block->chars.capacity() >= length) {
    // The room ahead takes the tail, so the block holds what it held.
    if (!block->ledger && ledger.used + held(block->chars.capacity()) > budget) return false;
    block->chars.append(tail);
    ledger.copied += tail.size();
    chargeTo(ledger);
    return true;
  }
  // A new array: to measure, or with an eighth of room ahead for a block that grows in place,
  // so that the next pieces land in it. What it holds is checked before a byte is copied.
  std::string joined;
  joined.reserve(inPlace ? length + length / 8 : length);
  if (ledger.used - before + held(joined.capacity()) > budget) return false;
  joined.append(head).append(tail);
  ledger.copied += length;
  if (inPlace) {
    block->chars.swap(joined);
  } else {
    Block* made = new Block{std::move(joined), 1, nullptr, 0};
    clear();
    block = made;
  }
  recharge(ledger);
  return true;
}

bool operator==(const Text& a, const Text& b) { return a.string() == b.string(); }
bool operator==(const Text& a, const std::string& b) { return a.string() == b; }
bool operator==(const Text& a, const char* b) { return a.string() == b; }

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.string(); }

}  // namespace VeskScript
