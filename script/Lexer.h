// VeskScript lexer: turns the characters of one script source into tokens for the compiler.
//
// The lexer reads each character exactly once, with one character of look-ahead and no
// backtracking, and does part of the compiler's bookkeeping on the way: every literal goes
// straight into the State's constant pool and every identifier, lower-cased, into the
// compiler's identifier table, so a token only carries an index. There is no token list; the
// compiler pulls one token at a time. A lexical error ends the whole compile through
// State::Error; there is no recovery.
#pragma once

#include <string>

#include "script/Containers.h"
#include "script/Token.h"

namespace VeskScript {

class State;
class Parser;
class Inputter;

// Longest identifier, bounded by the buffer it is collected in.
const int MAX_IDENTIFIER_CHARS = 255;
// Longest number or string literal, bounded by the buffer it is collected in.
const int MAX_CONSTANT_CHARS = 4095;
// Largest hexadecimal or octal constant: the value must fit in 32 bits.
const unsigned long long MAX_RADIX_CONSTANT = 0xFFFFFFFFull;

// Told of every line comment ("//" or "#" up to the line feed) that a lexer skips, as it
// begins, right after its mark, and as it ends, before its line feed or at the end of the source.
// The game installs none; a checker installs one to see where comments run.
class LineCommentObserver {
 public:
  virtual ~LineCommentObserver() = default;
  virtual void commentBegins() = 0;
  virtual void commentEnds() = 0;
};

// One entry of the keyword table.
class Keyword {
 public:
  std::string name;  // lower case, as in TOKEN_NAMES
  int hash = 0;      // Hash of the name
  int token = 0;     // its token number
  virtual ~Keyword() {}
};

class Lexer {
 public:
  int line;            // current source line, raised by every line feed consumed
  State* state;        // receives the constants and the errors; not owned
  Parser* parser;      // receives the identifiers; not owned
  Inputter* input;     // the source; not owned; null reads as an empty source
  int cur;             // current character: -2 before the first read, -1 at the end
  int next;            // the character after cur
  Vector<Keyword, 10> keywords;

  // The observer of every lexer's line comments; null (none) unless a checker sets one.
  static LineCommentObserver* lineCommentObserver;

  Lexer(State* state, Parser* parser, Inputter* input);
  virtual ~Lexer() {}

  // The next token, with its line.
  Token GetTokWrapper();

  // Advances by one character; the first call reads two.
  void NextChar();
  // The next token with line 0. Every reader leaves cur on the token's last character.
  Token GetTok();
  // An identifier or keyword starting at cur.
  Token ReadID();
  // Each reads one literal and returns the id of the constant it added.
  int ReadDecConst();
  int ReadOctConst();
  int ReadHexConst();
  int ReadStrConst();
  void EatSlashStarComment();
  void InitKeywords();

 private:
  void EatLineComment();
  // Appends [c] to a literal of [length] characters in [buffer], failing past the limit.
  void AppendConstChar(char* buffer, int& length, int c);
  int ReadEscape();
  // Reads the digits of [radix] (8 or 16) that follow cur into a constant; returns its id.
  int ReadRadixConst(int radix);
  // Consumes the look-ahead when it is [c].
  bool Accept(int c);
  // [ifNext] when the look-ahead is [c] (which is consumed), else [otherwise].
  Token Choose(int c, int ifNext, int otherwise);
  // For an operator character at cur: [assignToken] when "=" follows, [doubledToken] when the
  // same character follows, else the character itself.
  Token AssignOrDoubled(int assignToken, int doubledToken);
};

}  // namespace VeskScript
