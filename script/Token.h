// VeskScript tokens: the record the lexer hands the compiler, and the one-copy token tables.
//
// A one-character token has the character's code as its type (below 256); every other token
// has a number from 256 on. The numbers, the enum and TOKEN_NAMES come from one list, so
// they cannot drift apart.
#pragma once

#include <string>

namespace VeskScript {

// One token. [type] is a character code or a token number; [value] is an identifier-table
// index for TOK_IDENTIFIER and a constant id for TOK_CONSTANT, else 0; [line] is the source
// line the token stands on.
struct Token {
  int type;
  int value;
  int line;
};

//                  enum name      number  text
#define VESK_TOKEN_LIST(X)                  \
  X(TOK_END,          256, "end-of-script") \
  X(TOK_SHL,          257, "<<")            \
  X(TOK_SHR,          258, ">>")            \
  X(TOK_INC,          259, "++")            \
  X(TOK_DEC,          260, "--")            \
  X(TOK_LAND,         261, "&&")            \
  X(TOK_LOR,          262, "||")            \
  X(TOK_LE,           263, "<=")            \
  X(TOK_GE,           264, ">=")            \
  X(TOK_EQUAL,        265, "==")            \
  X(TOK_NE,           266, "!=")            \
  X(TOK_ADD_ASSIGN,   267, "+=")            \
  X(TOK_SUB_ASSIGN,   268, "-=")            \
  X(TOK_MUL_ASSIGN,   269, "*=")            \
  X(TOK_DIV_ASSIGN,   270, "/=")            \
  X(TOK_MOD_ASSIGN,   271, "%=")            \
  X(TOK_CAT_ASSIGN,   272, ".=")            \
  X(TOK_AND_ASSIGN,   273, "&=")            \
  X(TOK_OR_ASSIGN,    274, "|=")            \
  X(TOK_XOR_ASSIGN,   275, "^=")            \
  X(TOK_SHL_ASSIGN,   276, "<<=")           \
  X(TOK_SHR_ASSIGN,   277, ">>=")           \
  X(TOK_IF,           278, "if")            \
  X(TOK_ELSE,         279, "else")          \
  X(TOK_FOR,          280, "for")           \
  X(TOK_WHILE,        281, "while")         \
  X(TOK_DO,           282, "do")            \
  X(TOK_CONTINUE,     283, "continue")      \
  X(TOK_BREAK,        284, "break")         \
  X(TOK_FUNCTION,     285, "function")      \
  X(TOK_RETURN,       286, "return")        \
  X(TOK_VAR,          287, "var")           \
  X(TOK_PROTOTYPE,    288, "prototype")     \
  X(TOK_EXIT,         289, "exit")          \
  X(TOK_IDENTIFIER,   290, "identifier")    \
  X(TOK_CONSTANT,     291, "constant")

enum TokenNumber {
#define VESK_TOKEN_ENUM(name, number, text) name = number,
  VESK_TOKEN_LIST(VESK_TOKEN_ENUM)
#undef VESK_TOKEN_ENUM
};

// One row of TOKEN_NAMES.
struct TokenName {
  int token;
  std::string name;
};

const unsigned NUM_TOKEN_NAMES = 36;
const unsigned NUM_KEYWORDS = 12;

// Every token from 256 on with its text, in token-number order.
extern const TokenName TOKEN_NAMES[NUM_TOKEN_NAMES];
// The keyword token numbers, "if" to "exit", ascending.
extern const int KEYWORD_TOKENS[NUM_KEYWORDS];

// The text of [token] for messages: the character itself below 256, else its TOKEN_NAMES
// text, or "<<ERROR!!!>>" for a number no entry has.
std::string GetTokenName(int token);

}  // namespace VeskScript
