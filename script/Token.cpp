// VeskScript token tables: the program's one copy of TOKEN_NAMES and KEYWORD_TOKENS.
#include "script/Token.h"

namespace VeskScript {

// Each VESK_TOKEN_LIST row expands to one {number, text} entry in list order, so TOK_END (256)
// comes first and TOK_CONSTANT (291) last.
const TokenName TOKEN_NAMES[NUM_TOKEN_NAMES] = {
#define VESK_TOKEN_ROW(name, number, text) {number, text},
    VESK_TOKEN_LIST(VESK_TOKEN_ROW)
#undef VESK_TOKEN_ROW
};

#define VESK_TOKEN_COUNT(name, number, text) +1
// Each row expands to "+1" after the leading 0, giving 36, so a row added without raising
// NUM_TOKEN_NAMES stops the build.
static_assert(0 VESK_TOKEN_LIST(VESK_TOKEN_COUNT) == NUM_TOKEN_NAMES,
              "TOKEN_NAMES must hold every token from 256 on");
#undef VESK_TOKEN_COUNT
static_assert(TOK_CONSTANT - TOK_END + 1 == NUM_TOKEN_NAMES, "token numbers must be contiguous");

const int KEYWORD_TOKENS[NUM_KEYWORDS] = {
    TOK_IF,       TOK_ELSE,  TOK_FOR,      TOK_WHILE,  TOK_DO,     TOK_CONTINUE,
    TOK_BREAK,    TOK_FUNCTION, TOK_RETURN, TOK_VAR,   TOK_PROTOTYPE, TOK_EXIT,
};
static_assert(TOK_EXIT - TOK_IF + 1 == NUM_KEYWORDS, "every keyword is in KEYWORD_TOKENS");

std::string GetTokenName(int token) {
  // Below 256 the token is its own character, so ';' names itself.
  if (token < 256) return std::string(1, static_cast<char>(token));
  for (const TokenName& entry : TOKEN_NAMES) {
    if (entry.token == token) return entry.name;
  }
  return "<<ERROR!!!>>";
}

}  // namespace VeskScript
