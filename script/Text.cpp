// VeskScript texts: shared blocks, their reference counts and the ledgers they are charged to.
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

// Bytes a block holds now: its record and its character array.
std::size_t bytesHeld(const std::string& chars, std::size_t record) {
  return record + chars.capacity() + 1;
}

}  // namespace

TextLedger* TextLedger::create() { return new TextLedger(); }

void TextLedger::release() {
  if (--holders == 0) delete this;
}

Text::Text(std::string s) : block(nullptr) {
  if (!s.empty()) block = new Block{std::move(s), 1, nullptr, 0};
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

void Text::clear() noexcept {
  if (!block) return;
  Block* gone = block;
  block = nullptr;
  if (--gone->holders > 0) return;
  if (gone->ledger) {
    gone->ledger->used -= gone->charged;
    gone->ledger->release();
  }
  delete gone;
}

void Text::chargeTo(TextLedger& ledger) {
  if (!block || block->ledger) return;
  ledger.retain();
  block->ledger = &ledger;
  block->charged = bytesHeld(block->chars, sizeof(Block));
  ledger.used += block->charged;
}

bool Text::append(const std::string& tail, TextLedger& ledger, std::size_t budget) {
  const std::string& head = string();
  const std::size_t length = head.size() + tail.size();
  if (length == 0) {
    clear();
    return true;
  }
  // A block that only this text holds grows in place, unless another State is charged for it;
  // the growth then replaces what the block is charged now.
  const bool inPlace =
      block && block->holders == 1 && (!block->ledger || block->ledger == &ledger);
  const std::size_t freed = inPlace && block->ledger ? block->charged : 0;
  if (ledger.used - freed + footprint(length) > budget) return false;
  if (inPlace) {
    block->chars.append(tail);
    if (block->ledger) {
      ledger.used -= block->charged;
    } else {
      ledger.retain();
      block->ledger = &ledger;
    }
    block->charged = bytesHeld(block->chars, sizeof(Block));
    ledger.used += block->charged;
    return true;
  }
  std::string joined;
  joined.reserve(length);
  joined.append(head).append(tail);
  Text fresh(std::move(joined));
  fresh.chargeTo(ledger);
  *this = std::move(fresh);
  return true;
}

std::size_t Text::footprint(std::size_t length) { return sizeof(Block) + length + 1; }

bool operator==(const Text& a, const Text& b) { return a.string() == b.string(); }
bool operator==(const Text& a, const std::string& b) { return a.string() == b; }
bool operator==(const Text& a, const char* b) { return a.string() == b; }

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.string(); }

}  // namespace VeskScript
