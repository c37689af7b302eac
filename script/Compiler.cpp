// VeskScript compiler: the Parser object, its identifier table and scopes, the token window
// and opcode emission.
#include "script/Compiler.h"

#include <memory>
#include <new>
#include <stdexcept>

#include "script/State.h"
#include "script/Strings.h"

namespace VeskScript {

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
  int hash = Hash(name);
  for (unsigned i = 0; i < ids.count; ++i) {
    const Identifier& entry = ids.index(i);
    if (entry.hash == hash && entry.name == name) return static_cast<int>(i);
  }
  Identifier entry;
  entry.name = name;
  entry.hash = hash;
  ids.append(entry);
  return static_cast<int>(ids.count - 1);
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

void Parser::ScopeUp() { ++scopeDepth; }

// Only variables and parameters can have a scope above 0, since functions are global.
void Parser::ScopeDown() {
  for (unsigned i = 0; i < ids.count; ++i) {
    Identifier& entry = ids.index(i);
    if (entry.scope < scopeDepth) continue;
    entry.kind = ID_NONE;
    entry.scope = 0;
    entry.id = 0;
  }
  --scopeDepth;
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
