// VeskScript compiler: expressions, from assignments down to constants, names and calls.
#include "script/Compiler.h"

#include "script/State.h"

namespace VeskScript {

// Concatenation binds looser than arithmetic and shifts but tighter than comparisons, and
// the bit operators bind looser than the comparisons.
const OperatorOp BINARY_OPS[NUM_BINARY_LEVELS][OPS_PER_LEVEL] = {
    /* 0  or          */ {{TOK_LOR, OP_LOR}},
    /* 1  and         */ {{TOK_LAND, OP_LAND}},
    /* 2  bit or      */ {{'|', OP_OR}},
    /* 3  bit xor     */ {{'^', OP_XOR}},
    /* 4  bit and     */ {{'&', OP_AND}},
    /* 5  equality    */ {{TOK_EQUAL, OP_EQUAL}, {TOK_NE, OP_NE}},
    /* 6  comparison  */ {{'<', OP_LT}, {'>', OP_GT}, {TOK_LE, OP_LE}, {TOK_GE, OP_GE}},
    /* 7  concatenate */ {{'.', OP_CAT}},
    /* 8  shift       */ {{TOK_SHL, OP_SHL}, {TOK_SHR, OP_SHR}},
    /* 9  additive    */ {{'+', OP_ADD}, {'-', OP_SUB}},
    /* 10 multiplying */ {{'*', OP_MUL}, {'/', OP_DIV}, {'%', OP_MOD}},
};

//                                          token            opcode
const OperatorOp ASSIGN_OPS[NUM_ASSIGN_OPS] = {
    /* +=  */ {TOK_ADD_ASSIGN, OP_ADD},
    /* -=  */ {TOK_SUB_ASSIGN, OP_SUB},
    /* *=  */ {TOK_MUL_ASSIGN, OP_MUL},
    /* /=  */ {TOK_DIV_ASSIGN, OP_DIV},
    /* %=  */ {TOK_MOD_ASSIGN, OP_MOD},
    /* .=  */ {TOK_CAT_ASSIGN, OP_CAT},
    /* &=  */ {TOK_AND_ASSIGN, OP_AND},
    /* |=  */ {TOK_OR_ASSIGN, OP_OR},
    /* ^=  */ {TOK_XOR_ASSIGN, OP_XOR},
    /* <<= */ {TOK_SHL_ASSIGN, OP_SHL},
    /* >>= */ {TOK_SHR_ASSIGN, OP_SHR},
};
static_assert(sizeof ASSIGN_OPS / sizeof ASSIGN_OPS[0] == TOK_SHR_ASSIGN - TOK_ADD_ASSIGN + 1,
              "every compound assignment token has its opcode");

namespace {

// The opcode of [token] at precedence [level], or -1 when the level has no such operator.
int binaryOpcode(int level, int token) {
  for (const OperatorOp& pair : BINARY_OPS[level]) {
    if (pair.token == 0) break;
    if (pair.token == token) return pair.opcode;
  }
  return -1;
}

// The opcode of a compound assignment [token], or -1 when it is none.
int compoundOpcode(int token) {
  for (const OperatorOp& pair : ASSIGN_OPS) {
    if (pair.token == token) return pair.opcode;
  }
  return -1;
}

// Whether [f] accepts a call with [argc] arguments.
bool takesArgs(const Function& f, int argc) {
  switch (f.paramLimit) {
    case PARAM_MIN: return argc >= f.numParams;
    case PARAM_MAX: return argc <= f.numParams;
    case PARAM_EXACT: return argc == f.numParams;
  }
  return false;
}

}  // namespace

void Parser::Expr() { AssignExpr(); }

// assignExpr -> name ( "=" | op= ) assignExpr | binaryExpr(0)
// Only the look-ahead tells an assignment, so its target is always a bare name.
void Parser::AssignExpr() {
  NestingGuard guard(*this);
  const int compound = compoundOpcode(next.type);
  if (next.type != '=' && compound < 0) {
    BinaryExpr(0);
    return;
  }
  if (cur.type != TOK_IDENTIFIER) state->Error(cur.line, "Expected identifier");
  const int line = cur.line;
  const int var = GetVarID();
  NextTok();
  NextTok();
  if (compound >= 0) AddOpcode(OP_GETVAR, line, var);
  AssignExpr();
  if (compound >= 0) AddOpcode(compound, line, 0);
  AddOpcode(OP_SETVAR, line, var);
}

// binaryExpr(level) -> binaryExpr(level + 1) { operator binaryExpr(level + 1) }
// Both operands always run: "&&" and "||" do not short-circuit.
void Parser::BinaryExpr(int level) {
  if (level == NUM_BINARY_LEVELS) {
    UnaryExpr();
    return;
  }
  BinaryExpr(level + 1);
  for (int opcode; (opcode = binaryOpcode(level, cur.type)) >= 0;) {
    const int line = cur.line;
    NextTok();
    BinaryExpr(level + 1);
    AddOpcode(opcode, line, 0);
  }
}

// unaryExpr -> ( "!" | "+" | "-" | "~" ) unaryExpr | ( "++" | "--" ) name
//            | name ( "++" | "--" ) | basicExpr
void Parser::UnaryExpr() {
  const int line = cur.line;
  switch (cur.type) {
    case '!': case '+': case '-': case '~': {
      NestingGuard guard(*this);
      const int opcode = cur.type == '!' ? OP_NOT : cur.type == '+' ? OP_POS
                       : cur.type == '-' ? OP_NEG : OP_COMP;
      NextTok();
      UnaryExpr();
      AddOpcode(opcode, line, 0);
      return;
    }
    case TOK_INC: case TOK_DEC: {
      const int opcode = cur.type == TOK_INC ? OP_INC : OP_DEC;
      NextTok();
      const int var = GetVarID();
      NextTok();
      AddOpcode(OP_GETVAR, line, var);
      AddOpcode(opcode, line, 0);
      AddOpcode(OP_SETVAR, line, var);
      return;
    }
    case TOK_IDENTIFIER:
      if (next.type == TOK_INC || next.type == TOK_DEC) {
        // DUP keeps the old value below the new one, which is stored and dropped.
        const int opcode = next.type == TOK_INC ? OP_INC : OP_DEC;
        const int var = GetVarID();
        NextTok();
        NextTok();
        AddOpcode(OP_GETVAR, line, var);
        AddOpcode(OP_DUP, line, 0);
        AddOpcode(opcode, line, 0);
        AddOpcode(OP_SETVAR, line, var);
        AddOpcode(OP_POP, line, 0);
        return;
      }
      break;
    default:
      break;
  }
  BasicExpr();
}

// basicExpr -> constant | name | name "(" [ assignExpr { "," assignExpr } [ "," ] ] ")"
//            | "(" assignExpr ")"
void Parser::BasicExpr() {
  switch (cur.type) {
    case TOK_CONSTANT:
      AddOpcode(OP_PUSH, cur.line, cur.value);
      NextTok();
      return;
    case TOK_IDENTIFIER:
      if (next.type == '(') {
        CallExpr();
        return;
      }
      AddOpcode(OP_GETVAR, cur.line, GetVarID());
      NextTok();
      return;
    case '(':
      NextTok();
      AssignExpr();
      Match(')');
      return;
    default:
      state->Error(cur.line, "Expected identifier, constant or '('");
  }
}

// The callee is found at compile time; the CALL operand carries its index and the count.
void Parser::CallExpr() {
  const int line = cur.line;
  const Identifier& entry = ids.index(cur.value);
  if (entry.kind != ID_FUNCTION && entry.kind != ID_PROTOTYPE)
    state->Error(line, "'%s' is not a function", entry.name.c_str());
  const int func = entry.id;
  NextTok();
  Match('(');
  int argc = 0;
  while (cur.type != ')') {
    AssignExpr();
    ++argc;
    if (cur.type != ')') Match(',');
  }
  Match(')');
  const Function& callee = state->functions.index(func);
  if (!takesArgs(callee, argc) || argc > MAX_CALL_ARGS)
    state->Error(line, "'%s()' doesn't take %d parameters", callee.name.c_str(), argc);
  const unsigned operand = (static_cast<unsigned>(argc) << 16) | (func & 0xFFFFu);
  AddOpcode(OP_CALL, line, static_cast<int>(operand));
}

}  // namespace VeskScript
