// VeskScript lexer: characters to tokens, literals into the constant pool, names into the
// compiler's identifier table.
#include "script/Lexer.h"

#include <cstdio>
#include <cstring>

#include "script/Compiler.h"
#include "script/IO.h"
#include "script/State.h"
#include "script/Strings.h"

namespace VeskScript {

namespace {

// Letters as the C library's default locale classifies them; no other locale applies.
bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isIdentChar(int c) { return isLetter(c) || isDigit(c) || c == '_'; }
bool isOctalDigit(int c) { return c >= '0' && c <= '7'; }

// The value of [c] as a digit of [radix] (8 or 16), or -1 when it is none.
int digitValue(int c, int radix) {
  int v = -1;
  if (isDigit(c)) v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < radix ? v : -1;
}

Token makeToken(int type, int value = 0) { return Token{type, value, 0}; }

}  // namespace

Lexer::Lexer(State* owner, Parser* names, Inputter* source)
    : line(1), state(owner), parser(names), input(source), cur(-2), next(-2) {
  InitKeywords();
}

void Lexer::InitKeywords() {
  for (int token : KEYWORD_TOKENS) {
    for (const TokenName& entry : TOKEN_NAMES) {
      if (entry.token != token) continue;
      Keyword k;
      k.name = entry.name;
      k.hash = Hash(entry.name.c_str());
      k.token = token;
      keywords.append(k);
    }
  }
}

Token Lexer::GetTokWrapper() {
  Token t = GetTok();
  t.line = line;
  return t;
}

void Lexer::NextChar() {
  if (!input) {
    cur = next = -1;
    return;
  }
  // A source that reports anything below 0 has ended; nothing above a byte is read.
  auto read = [this] {
    int c = input->ReadChar();
    return c < 0 ? -1 : (c & 0xFF);
  };
  cur = next == -2 ? read() : next;
  next = cur == -1 ? -1 : read();
}

bool Lexer::Accept(int c) {
  if (next != c) return false;
  NextChar();
  return true;
}

Token Lexer::Choose(int c, int ifNext, int otherwise) {
  return makeToken(Accept(c) ? ifNext : otherwise);
}

Token Lexer::AssignOrDoubled(int assignToken, int doubledToken) {
  if (Accept('=')) return makeToken(assignToken);
  return Choose(cur, doubledToken, cur);
}

Token Lexer::GetTok() {
  for (;;) {
    NextChar();
    switch (cur) {
      case '\t': case '\r': case ' ':
        continue;
      case '\n':
        ++line;
        continue;
      case '#':
        EatLineComment();
        continue;
      case -1:
        return makeToken(TOK_END);
      case '"': case '\'':
        return makeToken(TOK_CONSTANT, ReadStrConst());
      case '0':
        if (Accept('x')) return makeToken(TOK_CONSTANT, ReadHexConst());
        if (isOctalDigit(next)) return makeToken(TOK_CONSTANT, ReadOctConst());
        return makeToken(TOK_CONSTANT, 1);  // the State's preset constant "0"
      case '(': case ')': case ',': case ':': case ';': case '?': case '{': case '}': case '~':
        return makeToken(cur);
      case '!': return Choose('=', TOK_NE, '!');
      case '%': return Choose('=', TOK_MOD_ASSIGN, '%');
      case '*': return Choose('=', TOK_MUL_ASSIGN, '*');
      case '.': return Choose('=', TOK_CAT_ASSIGN, '.');
      case '=': return Choose('=', TOK_EQUAL, '=');
      case '^': return Choose('=', TOK_XOR_ASSIGN, '^');
      case '&': return AssignOrDoubled(TOK_AND_ASSIGN, TOK_LAND);
      case '|': return AssignOrDoubled(TOK_OR_ASSIGN, TOK_LOR);
      case '+': return AssignOrDoubled(TOK_ADD_ASSIGN, TOK_INC);
      case '-': return AssignOrDoubled(TOK_SUB_ASSIGN, TOK_DEC);
      case '<':
        if (Accept('<')) return Choose('=', TOK_SHL_ASSIGN, TOK_SHL);
        return Choose('=', TOK_LE, '<');
      case '>':
        if (Accept('>')) return Choose('=', TOK_SHR_ASSIGN, TOK_SHR);
        return Choose('=', TOK_GE, '>');
      case '/':
        if (Accept('=')) return makeToken(TOK_DIV_ASSIGN);
        if (Accept('/')) {
          EatLineComment();
          continue;
        }
        if (Accept('*')) {
          EatSlashStarComment();
          continue;
        }
        return makeToken('/');
      default:
        if (isDigit(cur)) return makeToken(TOK_CONSTANT, ReadDecConst());
        if (isLetter(cur) || cur == '_') return ReadID();
        state->Error(line, "Illegal character: '%c'", cur);
    }
  }
}

LineCommentObserver* Lexer::lineCommentObserver = nullptr;

// The line feed itself is left for the dispatch, which counts it.
void Lexer::EatLineComment() {
  if (lineCommentObserver) lineCommentObserver->commentBegins();
  while (next != '\n' && next != -1) NextChar();
  if (lineCommentObserver) lineCommentObserver->commentEnds();
}

// Entered on the "*" of the opening, which therefore cannot close the comment.
void Lexer::EatSlashStarComment() {
  for (;;) {
    NextChar();
    if (cur == -1) state->Error(line, "Reached end of script while parsing /* comment");
    if (cur == '\n') ++line;
    if (cur == '*' && Accept('/')) return;
  }
}

Token Lexer::ReadID() {
  char text[MAX_IDENTIFIER_CHARS + 1];
  int length = 0;
  for (;;) {
    text[length++] = static_cast<char>(cur);
    if (length == MAX_IDENTIFIER_CHARS + 1)
      state->Error(line, "Identifier too long (max is %d chars)", MAX_IDENTIFIER_CHARS);
    if (!isIdentChar(next)) break;
    NextChar();
  }
  text[length] = '\0';
  strlwr2(text);
  int hash = Hash(text);
  for (unsigned i = 0; i < keywords.count; ++i) {
    const Keyword& k = keywords.index(i);
    if (k.hash == hash && k.name == text) return makeToken(k.token);
  }
  return makeToken(TOK_IDENTIFIER, parser->AddID(text));
}

void Lexer::AppendConstChar(char* buffer, int& length, int c) {
  buffer[length++] = static_cast<char>(c);
  if (length == MAX_CONSTANT_CHARS + 1)
    state->Error(line, "Constant too long (max is %d chars)", MAX_CONSTANT_CHARS);
}

// The text is kept exactly as written: "2.50" and "7." stay so. At most one point belongs to
// the constant; a second one begins the next token.
int Lexer::ReadDecConst() {
  char text[MAX_CONSTANT_CHARS + 1];
  int length = 0;
  bool point = false;
  AppendConstChar(text, length, cur);
  while (isDigit(next) || (next == '.' && !point)) {
    NextChar();
    if (cur == '.') point = true;
    AppendConstChar(text, length, cur);
  }
  return state->AddConst(std::string(text, length));
}

int Lexer::ReadOctConst() { return ReadRadixConst(8); }

int Lexer::ReadHexConst() { return ReadRadixConst(16); }

// The value is computed digit by digit rather than by a scanf conversion, so a value that
// does not fit in 32 bits is caught instead of being left to the C library.
int Lexer::ReadRadixConst(int radix) {
  int length = 0;
  unsigned long long value = 0;
  while (digitValue(next, radix) >= 0) {
    NextChar();
    if (++length == MAX_CONSTANT_CHARS + 1)
      state->Error(line, "Constant too long (max is %d chars)", MAX_CONSTANT_CHARS);
    value = value * radix + digitValue(cur, radix);
    if (value > MAX_RADIX_CONSTANT)
      state->Error(line, "Constant too big (max is %llu)", MAX_RADIX_CONSTANT);
  }
  if (length == 0) state->Error(line, "'0x' constant requires at least one digit following it");
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  return state->AddConst(text);
}

int Lexer::ReadStrConst() {
  char text[MAX_CONSTANT_CHARS + 1];
  int length = 0;
  const int quote = cur;
  for (;;) {
    NextChar();
    if (cur == quote) break;
    if (cur == '\n' || cur == '\r') state->Error(line, "Newline in constant");
    if (cur == -1) state->Error(line, "Hit end-of-script while reading constant");
    AppendConstChar(text, length, cur == '\\' ? ReadEscape() : cur);
  }
  return state->AddConst(std::string(text, length));
}

// Reads the escape after a backslash; returns the character it stands for.
int Lexer::ReadEscape() {
  NextChar();
  switch (cur) {
    case '"': return 34;
    case '\'': return 39;
    case '?': return 63;
    case '\\': return 92;
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    case 'x': {
      int value = 0;
      int digits = 0;
      while (digits < 2 && digitValue(next, 16) >= 0) {
        NextChar();
        value = value * 16 + digitValue(cur, 16);
        ++digits;
      }
      if (digits == 0)
        state->Error(line, "'\\xdd' escape sequence requires at least one digit following it");
      return value;
    }
    default:
      break;
  }
  if (!isOctalDigit(cur)) state->Error(line, "'%c': Unrecognized escape sequence", cur);
  int value = cur - '0';
  for (int digits = 1; digits < 3 && isOctalDigit(next); ++digits) {
    NextChar();
    value = value * 8 + (cur - '0');
  }
  if (value > 255) state->Error(line, "'%d': Too big for one character", value);
  return value;
}

}  // namespace VeskScript
