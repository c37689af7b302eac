// Script lexer: token streams, literal forms and escapes, lines, lexical errors with their
// limits, single reading of the source, and the token tables.
#include <gtest/gtest.h>

#include <string>

#include "script/Compiler.h"
#include "script/Lexer.h"
#include "script/State.h"
#include "script/Strings.h"
#include "script/Token.h"
#include "tests/script/Harness.h"

using namespace VeskScript;
using scripttest::StringInputter;

namespace {

// Lexes a whole source through a Parser's own lexer, as a compile does.
struct Lexed {
  // Members are built in declaration order, so state and in exist before parser receives their
  // addresses.
  State state;
  StringInputter in;
  Parser parser;
  std::string error;  // the State's error text when lexing failed, else empty
  std::string tokens;  // every token up to the end: "id:name", "\"constant\"" or its text
  std::string lines;   // the line of every token, blank-separated

  // Lexical errors arrive as a thrown int; the message is then read from the State, while tokens
  // and lines keep what was lexed before it.
  explicit Lexed(const std::string& source) : in(source), parser(&state, &in) {
    try {
      for (;;) {
        Token t = parser.lexer.GetTokWrapper();
        if (t.type == TOK_END) break;
        append(tokens, describe(t));
        append(lines, std::to_string(t.line));
      }
    } catch (int) {
      error = state.errorText;
    }
  }

  std::string describe(const Token& t) {
    // Identifier tokens carry an index into the parser's ids, constant tokens an index into the
    // State's constants, where the literal's text is kept.
    if (t.type == TOK_IDENTIFIER) return "id:" + parser.ids.index(t.value).name;
    if (t.type == TOK_CONSTANT) return "\"" + std::string(state.constants.index(t.value).str.view()) + "\"";
    return GetTokenName(t.type);
  }

  static void append(std::string& list, const std::string& item) {
    list += (list.empty() ? "" : " ") + item;
  }

  // The text of the only constant the source holds.
  std::string constant() {
    // Four constants mean the three a fresh State holds plus the one literal, which is therefore
    // the last entry.
    EXPECT_EQ(state.constants.count, 4u) << "one literal expected";
    return std::string(state.constants.index(state.constants.count - 1).str.view());
  }
};

}  // namespace

TEST(Lexer, TokenStreams) {
  struct {
    const char* source;
    const char* tokens;
  } cases[] = {
      {"IF (X) y = 1;", "if ( id:x ) id:y = \"1\" ;"},
      {"a<<=b a<<b a< <b", "id:a <<= id:b id:a << id:b id:a < < id:b"},
      {"x+++y", "id:x ++ + id:y"},
      {"+ = ! =", "+ = ! ="},
      {"! != % %= & &= && * *= + += ++ - -= -- . .= / /= < <= << <<=",
       "! != % %= & &= && * *= + += ++ - -= -- . .= / /= < <= << <<="},
      {"= == > >= >> >>= ^ ^= | |= || ( ) , : ; ? { } ~",
       "= == > >= >> >>= ^ ^= | |= || ( ) , : ; ? { } ~"},
      {"if else for while do continue break function return var prototype exit",
       "if else for while do continue break function return var prototype exit"},
      {"While WHILE whileX _a1 a_b Count count", "while while id:whilex id:_a1 id:a_b id:count id:count"},
      {"0x1F 0xff 017 00 0", "\"31\" \"255\" \"15\" \"0\" \"0\""},
      {"0.5 1.5 1.2.3 7. 2.50 10", "\"0\" . \"5\" \"1.5\" \"1.2\" . \"3\" \"7.\" \"2.50\" \"10\""},
      {"08 0X1F 1e3 -5", "\"0\" \"8\" \"0\" id:x1f \"1\" id:e3 - \"5\""},
      {"0xFFFFFFFF 037777777777 0x00000000000000001", "\"4294967295\" \"4294967295\" \"1\""},
      {"'say \"hi\"' \"it's\" ''", "\"say \"hi\"\" \"it's\" \"\""},
      {"a # note ; b\nc // note ; d\ne", "id:a id:c id:e"},
      {"/* a\nb */ x /**/ y /* * / still */ z", "id:x id:y id:z"},
      {"\t\r\n a \r\n", "id:a"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Lexed lexed(c.source);
    EXPECT_EQ(lexed.error, "") << c.source;
    EXPECT_EQ(lexed.tokens, c.tokens) << c.source;
  }
}

// A token gets the line it is on; a \r\n pair counts as one line break, and comments, even
// multi-line ones, advance the count.
TEST(Lexer, TokenLines) {
  struct {
    const char* source;
    const char* lines;
  } cases[] = {
      {"a\n# note\nb", "1 3"},
      {"a // note\nb", "1 2"},
      {"/*a\nb*/x", "2"},
      {"a\r\n\r\nb 'c'\n\n", "1 3 3"},
      {"x\n/*\n\n*/ y\n\n", "1 4"},
  };
  for (const auto& c : cases) {
    Lexed lexed(c.source);
    EXPECT_EQ(lexed.lines, c.lines) << c.source;
  }
}

// Octal escapes take up to three digits and hex escapes up to two, so \1234 is octal 123 then '4',
// and \x414 is 0x41 then '4'; \08 stops after \0 because 8 is no octal digit. Raw bytes, tabs and
// NULs pass through unchanged.
TEST(Lexer, StringEscapes) {
  struct {
    const char* source;
    std::string text;
  } cases[] = {
      {"'a\\tb'", "a\tb"},
      {"'\\101'", "A"},
      {"'\\x41'", "A"},
      {"'\\x414'", "A4"},
      {"'\\1234'", "S4"},
      {"'\\7\\08'", "\a" + std::string(1, '\0') + "8"},
      {"'a\\0b'", std::string("a\0b", 3)},
      {"'\\377'", "\xff"},
      {"'\\\"\\'\\?\\\\\\a\\b\\f\\n\\r\\v'", "\"'?\\\a\b\f\n\r\v"},
      {"\"\\xfF\\xA\"", "\xff\n"},
      {"'raw\ttab \xc8 byte'", "raw\ttab \xc8 byte"},
      {"'\"'", "\""},
      {"\"'\"", "'"},
  };
  for (const auto& c : cases) {
    Lexed lexed(c.source);
    EXPECT_EQ(lexed.error, "") << c.source;
    EXPECT_EQ(lexed.constant(), c.text) << c.source;
  }
  Lexed nul(std::string("'a\0b'", 5));
  EXPECT_EQ(nul.constant(), std::string("a\0b", 3)) << "a raw NUL is part of the text";
}

// A lone 0 takes index 1 among the preset constants instead of adding a new entry.
TEST(Lexer, LoneZeroUsesThePresetConstant) {
  Lexed lexed("0");
  EXPECT_EQ(lexed.state.constants.count, 3u) << "no constant is added";
  StringInputter in("0");
  State state;
  Parser parser(&state, &in);
  Token t = parser.lexer.GetTokWrapper();
  EXPECT_EQ(t.type, TOK_CONSTANT);
  EXPECT_EQ(t.value, 1);
}

// Errors name the line where lexing stopped, so an unclosed comment reports its last line. Octal
// escapes over 255 report their value (\777 is 511), an escape cut off by the end of source counts
// as unrecognized, and a carriage return inside a literal counts as a newline. Hex and octal
// values over 32 bits fail, and leading zeros count toward the length limit.
TEST(Lexer, ErrorsWithTheirLines) {
  const std::string longId(MAX_IDENTIFIER_CHARS + 1, 'a');
  const std::string longText(MAX_CONSTANT_CHARS + 1, 'z');
  const std::string longDigits(MAX_CONSTANT_CHARS + 1, '7');
  struct {
    std::string source;
    const char* error;
  } cases[] = {
      {"[", "Error, line 1: Illegal character: '['"},
      {"a\n\n$", "Error, line 3: Illegal character: '$'"},
      {"\\", "Error, line 1: Illegal character: '\\'"},
      {"`", "Error, line 1: Illegal character: '`'"},
      {"\x01", "Error, line 1: Illegal character: '\x01'"},
      {"\x7f", "Error, line 1: Illegal character: '\x7f'"},
      {"\xe9", "Error, line 1: Illegal character: '\xe9'"},
      {"/*/ x", "Error, line 1: Reached end of script while parsing /* comment"},
      {"/* a\n\n", "Error, line 3: Reached end of script while parsing /* comment"},
      {"'abc", "Error, line 1: Hit end-of-script while reading constant"},
      {"'abc\\", "Error, line 1: '\xff': Unrecognized escape sequence"},
      {"x\n'a\nb'", "Error, line 2: Newline in constant"},
      {"'a\rb'", "Error, line 1: Newline in constant"},
      {"'\\777'", "Error, line 1: '511': Too big for one character"},
      {"'\\400'", "Error, line 1: '256': Too big for one character"},
      {"'\\q'", "Error, line 1: 'q': Unrecognized escape sequence"},
      {"'\\xg'", "Error, line 1: '\\xdd' escape sequence requires at least one digit following it"},
      {"0x", "Error, line 1: '0x' constant requires at least one digit following it"},
      {"0xg", "Error, line 1: '0x' constant requires at least one digit following it"},
      {"0x100000000", "Error, line 1: Constant too big (max is 4294967295)"},
      {"040000000000", "Error, line 1: Constant too big (max is 4294967295)"},
      {"0xFFFFFFFFFFFFFFFFFFFF", "Error, line 1: Constant too big (max is 4294967295)"},
      {longId, "Error, line 1: Identifier too long (max is 255 chars)"},
      {"'" + longText + "'", "Error, line 1: Constant too long (max is 4095 chars)"},
      {longDigits, "Error, line 1: Constant too long (max is 4095 chars)"},
      {"0x" + std::string(MAX_CONSTANT_CHARS + 1, '0'),
       "Error, line 1: Constant too long (max is 4095 chars)"},
      {"0" + std::string(MAX_CONSTANT_CHARS + 1, '0'),
       "Error, line 1: Constant too long (max is 4095 chars)"},
  };
  for (const auto& c : cases) {
    Lexed lexed(c.source);
    EXPECT_EQ(lexed.error, c.error) << c.source.substr(0, 40);
  }
}

// Exactly the maximum lengths pass. For hex only the digits after 0x count: 4094 zeros and an a
// make 4095 digits, so with the prefix it still lexes, giving 10.
TEST(Lexer, LongestAcceptedLiterals) {
  const std::string id(MAX_IDENTIFIER_CHARS, 'B');
  Lexed idLexed(id);
  EXPECT_EQ(idLexed.error, "");
  EXPECT_EQ(idLexed.tokens, "id:" + std::string(MAX_IDENTIFIER_CHARS, 'b'));

  const std::string text(MAX_CONSTANT_CHARS, 'z');
  Lexed textLexed("'" + text + "'");
  EXPECT_EQ(textLexed.constant(), text);

  const std::string digits(MAX_CONSTANT_CHARS, '9');
  Lexed decLexed(digits);
  EXPECT_EQ(decLexed.constant(), digits);

  Lexed hexLexed("0x" + std::string(MAX_CONSTANT_CHARS - 1, '0') + "a");
  EXPECT_EQ(hexLexed.constant(), "10");
}

TEST(Lexer, ReadsEachCharacterOnce) {
  const std::string source = "var x = 'a' + 017; # end";
  State state;
  StringInputter in(source);
  Parser parser(&state, &in);
  // Twenty requests outnumber the source's tokens, so most come after the end; the read count
  // shows the end is read once, later requests returning TOK_END without reading.
  for (int i = 0; i < 20; ++i) parser.lexer.GetTokWrapper();
  EXPECT_EQ(in.reads, static_cast<int>(source.size()) + 1)
      << "every character once, then the end once, and never again";
  EXPECT_EQ(parser.lexer.GetTokWrapper().type, TOK_END);
}

// Where each line comment an observer is told of begins and ends, as the characters the source
// had delivered by then.
class CommentReads : public LineCommentObserver {
 public:
  // The observer is one static slot on Lexer: the constructor installs this object and the
  // destructor clears it, so only one can be active and it must not outlive its test.
  explicit CommentReads(const StringInputter& in) : in(in) { Lexer::lineCommentObserver = this; }
  ~CommentReads() override { Lexer::lineCommentObserver = nullptr; }
  void commentBegins() override { seen += "begins at " + std::to_string(in.reads) + "; "; }
  void commentEnds() override { seen += "ends at " + std::to_string(in.reads) + "; "; }
  std::string seen;

 private:
  const StringInputter& in;
};

TEST(Lexer, TellsTheObserverWhereLineCommentsRun) {
  // The look-ahead is one character: a comment begins with the character after its mark read,
  // and ends with its line feed read, or the end of the source.
  const std::string source = "a // x\r y\nb /* c */ #z";
  State state;
  StringInputter in(source);
  Parser parser(&state, &in);
  const CommentReads reads(in);
  std::string tokens;
  for (Token t = parser.lexer.GetTokWrapper(); t.type != TOK_END; t = parser.lexer.GetTokWrapper())
    tokens += parser.ids.index(t.value).name;
  EXPECT_EQ(tokens, "ab");
  EXPECT_EQ(reads.seen, "begins at 5; ends at 10; begins at 22; ends at 23; ");
}

TEST(Lexer, NoInputIsAnEmptySource) {
  State state;
  // A null inputter acts as an empty source: every request gives TOK_END, and the keyword table is
  // filled regardless.
  Parser parser(&state, nullptr);
  EXPECT_EQ(parser.lexer.GetTokWrapper().type, TOK_END);
  EXPECT_EQ(parser.lexer.GetTokWrapper().type, TOK_END);
  EXPECT_EQ(parser.lexer.keywords.count, NUM_KEYWORDS);
}

TEST(Lexer, IdentifiersEnterTheTableOnce) {
  Lexed lexed("Alpha beta ALPHA if");
  // Keywords never enter ids, and ALPHA folds onto alpha's entry, leaving two.
  EXPECT_EQ(lexed.parser.ids.count, 2u) << "keywords are not names; case is folded";
  EXPECT_EQ(lexed.parser.ids.index(0).name, "alpha");
  EXPECT_EQ(lexed.parser.ids.index(1).name, "beta");
}

// Enough names to grow the table many times, read again in the opposite order, and two
// names with one hash ("brjc" and "fwbd"): each name has exactly one entry, in the order the
// names were first read, and every later reading finds it.
TEST(Lexer, EveryNameFindsItsOwnEntry) {
  std::string source;
  std::string expected;
  const int names = 700;
  // Uppercase N is folded, so the reversed lowercase pass must find the 700 entries made by the
  // first; each entry's stored hash is then checked against Hash of its name.
  for (int i = 0; i < names; ++i) source += "N" + std::to_string(i) + " ";
  for (int i = names - 1; i >= 0; --i) source += "n" + std::to_string(i) + " ";
  source += "brjc fwbd FWBD Brjc";
  for (int i = 0; i < names; ++i) expected += "id:n" + std::to_string(i) + " ";
  for (int i = names - 1; i >= 0; --i) expected += "id:n" + std::to_string(i) + " ";
  expected += "id:brjc id:fwbd id:fwbd id:brjc";
  Lexed lexed(source);
  ASSERT_EQ(lexed.error, "");
  EXPECT_EQ(lexed.tokens, expected);
  const auto& ids = lexed.parser.ids;
  ASSERT_EQ(ids.count, static_cast<unsigned>(names + 2));
  for (int i = 0; i < names; ++i) {
    const Identifier& entry = ids.index(static_cast<unsigned>(i));
    ASSERT_EQ(entry.name, "n" + std::to_string(i));
    ASSERT_EQ(entry.hash, Hash(entry.name.c_str()));
  }
  EXPECT_EQ(ids.index(names).name, "brjc");
  EXPECT_EQ(ids.index(names + 1).name, "fwbd");
  EXPECT_EQ(ids.index(names).hash, ids.index(names + 1).hash) << "the pair shares its hash";
  // AddID returns the existing index for a known name, including one sharing another's hash, and
  // appends only an unseen name, at names + 2.
  EXPECT_EQ(lexed.parser.AddID("fwbd"), names + 1);
  EXPECT_EQ(lexed.parser.AddID("n0"), 0);
  EXPECT_EQ(lexed.parser.AddID("new"), names + 2);
}

TEST(TokenTables, NamesAndKeywords) {
  struct {
    int token;
    const char* name;
  } cases[] = {
      {';', ";"}, {'|', "|"}, {TOK_END, "end-of-script"}, {TOK_LOR, "||"},
      {TOK_SHR_ASSIGN, ">>="}, {TOK_IF, "if"}, {TOK_EXIT, "exit"},
      {TOK_IDENTIFIER, "identifier"}, {TOK_CONSTANT, "constant"}, {300, "<<ERROR!!!>>"},
  };
  // Single-character tokens are named by their character; an unknown number gives the error name.
  for (const auto& c : cases) EXPECT_EQ(GetTokenName(c.token), c.name) << c.token;
  EXPECT_EQ(TOK_LOR, 262);
  EXPECT_EQ(TOK_CONSTANT, 291);
  // Multi-character token numbers start at 256 and follow TOKEN_NAMES order, which the two pinned
  // values 262 and 291 also fix.
  for (unsigned i = 0; i < NUM_TOKEN_NAMES; ++i)
    EXPECT_EQ(TOKEN_NAMES[i].token, static_cast<int>(256 + i)) << TOKEN_NAMES[i].name;
  std::string keywords;
  // KEYWORD_TOKENS lists the keywords in exactly the order checked here.
  for (int token : KEYWORD_TOKENS) keywords += GetTokenName(token) + " ";
  EXPECT_EQ(keywords, "if else for while do continue break function return var prototype exit ");
}
