// VeskScript compiler: the Parser object, its identifier table and scopes, the token window
// and opcode emission.
#include "script/Compiler.h"

#include <memory>
#include <new>
#include <stdexcept>

#include "script/State.h"
#include "script/Strings.h"

namespace VeskScript {

namespace {

// The test of the table search: the hash first, then the text.
bool named(const Identifier& entry, int hash, const char* name) {
  return entry.hash == hash && entry.name == name;
}

// The reset a scope end gives every entry of its depth or deeper.
void forgetIfDeclaredFrom(Identifier& entry, int depth) {
  if (entry.scope < depth) return;
  entry.kind = ID_NONE;
  entry.scope = 0;
  entry.id = 0;
}

}  // namespace

// Memory running out anywhere in the compile becomes the compile error "Out of memory" at the
// token being compiled, so a source too big for the memory left fails like a bad one.
void Compile(State* state, Inputter* input) {
  std::unique_ptr<Parser> parser;
  try {
    parser.reset(new Parser(state, input));
    parser->Start();
    return;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  state->Error(parser ? parser->cur.line : 0, "Out of memory");
}

Parser::Parser(State* owner, Inputter* input)
    : scopeDepth(0),
      state(owner),
      lexer(owner, this, input),
      inFunction(false),
      localCount(0),
      cur{-2, 0, 0},
      next{-2, 0, 0},
      nesting(0) {
  // Host functions are known names from the start; of two with one name, the later wins.
  for (unsigned i = 0; i < state->functions.count; ++i) {
    Identifier& entry = ids.index(AddID(state->functions.index(i).name.c_str()));
    entry.kind = ID_FUNCTION;
    entry.id = static_cast<int>(i);
  }
}

int Parser::AddID(const char* name) {
  const int hash = Hash(name);
  const int found = FindID(name, hash);
  if (found >= 0) return found;
  Identifier entry;
  entry.name = name;
  entry.hash = hash;
  ids.append(entry);
  IndexNewEntries();
  return static_cast<int>(ids.count - 1);
}

int Parser::FindID(const char* name, int hash) {
  IndexNewEntries();
  const unsigned slot = nameSlots[SlotOf(name, hash)];
  return slot ? static_cast<int>(slot - 1) : -1;
}

size_t Parser::SlotOf(const char* name, int hash) const {
  const size_t mask = nameSlots.size() - 1;
  size_t slot = static_cast<unsigned>(hash) & mask;
  while (nameSlots[slot] && !named(ids.index(nameSlots[slot] - 1), hash, name))
    slot = (slot + 1) & mask;
  return slot;
}

// The index stays at most half full, so every probe soon reaches a free slot; when the table
// outgrows it, it is built again twice as large.
void Parser::IndexNewEntries() {
  if (indexed == ids.count && !nameSlots.empty()) return;
  const size_t needed = 2 * static_cast<size_t>(ids.count) + 2;
  if (nameSlots.size() < needed) {
    size_t size = 64;
    while (size < needed) size *= 2;
    nameSlots.assign(size, 0);
    indexed = 0;
  }
  for (; indexed < ids.count; ++indexed) {
    const Identifier& added = ids.index(indexed);
    unsigned& slot = nameSlots[SlotOf(added.name.c_str(), added.hash)];
    if (!slot) slot = indexed + 1;  // else an earlier entry has the name
  }
}

void Parser::NextTok() {
  cur = next.type == -2 ? lexer.GetTokWrapper() : next;
  next = lexer.GetTokWrapper();
}

void Parser::Match(int token) {
  if (cur.type != token)
    state->Error(cur.line, "Expected '%s', got '%s'", GetTokenName(token).c_str(),
                 GetTokenName(cur.type).c_str());
  NextTok();
}

void Parser::ScopeUp() {
  ++scopeDepth;
  scopeStarts.push_back(static_cast<unsigned>(scopeNames.size()));
}

// Only variables and parameters can have a scope above 0, since functions are global. Every
// entry of this scope's depth or deeper was declared since the scope opened (deeper scopes
// have ended already), so the names declared since then are all that need a look. A scope
// end without its opening (a caller driving the Parser by hand) looks at the whole table.
void Parser::ScopeDown() {
  if (scopeStarts.empty()) {
    for (unsigned i = 0; i < ids.count; ++i) forgetIfDeclaredFrom(ids.index(i), scopeDepth);
  } else {
    const unsigned start = scopeStarts.back();
    scopeStarts.pop_back();
    for (size_t i = start; i < scopeNames.size(); ++i)
      forgetIfDeclaredFrom(ids.index(scopeNames[i]), scopeDepth);
    scopeNames.resize(start);
  }
  --scopeDepth;
}

void Parser::DeclareVariable(int entry, int var) {
  Identifier& declared = ids.index(static_cast<unsigned>(entry));
  declared.kind = ID_VARIABLE;
  declared.scope = scopeDepth;
  declared.id = var;
  if (!scopeStarts.empty()) scopeNames.push_back(static_cast<unsigned>(entry));
}

int Parser::GetVarID() {
  if (cur.type != TOK_IDENTIFIER) Match(TOK_IDENTIFIER);
  const Identifier& entry = ids.index(cur.value);
  if (entry.kind == ID_NONE) state->Error(cur.line, "Undeclared identifier '%s'", entry.name.c_str());
  if (entry.kind != ID_VARIABLE) state->Error(cur.line, "Not a variable: '%s'", entry.name.c_str());
  return entry.id;
}

int Parser::AddOpcode(int op, int line, int arg) {
  Opcode opcode;
  opcode.op = op;
  opcode.line = line;
  opcode.arg = arg;
  state->code.append(opcode);
  return static_cast<int>(state->code.count - 1);
}

Parser::NestingGuard::NestingGuard(Parser& owner) : parser(owner) {
  if (parser.nesting == MAX_NESTING)
    parser.state->Error(parser.cur.line, "Nesting too deep (max is %d levels)", MAX_NESTING);
  ++parser.nesting;
}

void Parser::BindLabel(int label, int line) {
  state->labels.index(label) = static_cast<unsigned>(AddOpcode(OP_NOOP, line, 0));
}

}  // namespace VeskScript
