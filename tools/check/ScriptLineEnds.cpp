// ScriptLineEnds: the carriage returns without a line feed in a script, which an editor shows as
// line ends and the compiler reads as blanks. The script is compiled again with a line feed in
// their place, and the code it then makes is held against the game's: only where the two differ
// does such a carriage return change what the game runs.
//
// Alone, such a carriage return changes the code only inside a // or # comment, which it would
// end, with code after it up to the line feed: the game's lexer tells where its line comments
// run and what it meets first after each carriage return, and only those with code after them
// are compiled again, at most kListedLineFindings of them. So a file of any size costs a few
// compiles.
#include <algorithm>
#include <utility>
#include <vector>

#include "script/Compiler.h"
#include "script/Lexer.h"
#include "script/State.h"
#include "tools/check/CheckedFile.h"
#include "tools/check/ScriptCheck.h"

namespace check {
namespace {

// Delivers [text] byte by byte and then the end, as the game's reader delivers a file.
class TextSource : public VeskScript::Inputter {
 public:
  explicit TextSource(const std::string& text) : text(text) {}
  int ReadChar() override {
    if (at < text.size()) return static_cast<unsigned char>(text[at++]);
    ended = true;
    return -1;
  }
  // Where the character the lexer looks ahead at stands: the last one delivered, or the end of
  // the text once it has ended.
  std::size_t lookAhead() const { return ended ? at : at - 1; }

 private:
  const std::string& text;
  std::size_t at = 0;
  bool ended = false;
};

// The characters of a line comment: from the one after its "//" or "#" up to its line feed, or
// to the end of the source.
struct CommentSpan {
  std::size_t begin;
  std::size_t end;
};

// The lexer's line comments while it lives, read off [source] as the lexer reads it.
class CommentLog : public VeskScript::LineCommentObserver {
 public:
  explicit CommentLog(const TextSource& source)
      : source(source), previous(VeskScript::Lexer::lineCommentObserver) {
    VeskScript::Lexer::lineCommentObserver = this;
  }
  ~CommentLog() override { VeskScript::Lexer::lineCommentObserver = previous; }
  CommentLog(const CommentLog&) = delete;
  CommentLog& operator=(const CommentLog&) = delete;

  void commentBegins() override { begin = source.lookAhead(); }
  void commentEnds() override { spans.push_back({begin, source.lookAhead()}); }

  std::vector<CommentSpan> spans;

 private:
  const TextSource& source;
  VeskScript::LineCommentObserver* previous;
  std::size_t begin = 0;
};

// What the game's lexer meets first in a text lexed alone: a token; a line comment, which takes
// the rest of the text; nothing at all (blanks, and block comments that close); or an error (a
// character it cannot read, a text or a block comment that does not close).
enum class FirstLexeme { TOKEN, LINE_COMMENT, NOTHING, ERROR };

// Stops the lexing of firstLexeme at the first line comment, which would only take the rest.
class StopAtComment : public VeskScript::LineCommentObserver {
 public:
  struct Met {};
  StopAtComment() : previous(VeskScript::Lexer::lineCommentObserver) {
    VeskScript::Lexer::lineCommentObserver = this;
  }
  ~StopAtComment() override { VeskScript::Lexer::lineCommentObserver = previous; }
  StopAtComment(const StopAtComment&) = delete;
  StopAtComment& operator=(const StopAtComment&) = delete;

  void commentBegins() override { throw Met(); }
  void commentEnds() override {}

 private:
  VeskScript::LineCommentObserver* previous;
};

FirstLexeme firstLexeme(const std::string& text) {
  VeskScript::State state;
  TextSource input(text);
  VeskScript::Parser parser(&state, &input);
  const StopAtComment stop;
  try {
    return parser.lexer.GetTok().type == VeskScript::TOK_END ? FirstLexeme::NOTHING
                                                             : FirstLexeme::TOKEN;
  } catch (const StopAtComment::Met&) {
    return FirstLexeme::LINE_COMMENT;
  } catch (int) {
    return FirstLexeme::ERROR;
  }
}

// What a compile made, without the lines the opcodes name: two compiles alike here run alike.
struct CompiledCode {
  bool compiled = false;
  std::vector<std::pair<int, int>> code;  // each opcode with its operand
  std::vector<std::string> constants;
  std::vector<unsigned> labels;

  // Two compiles that failed are alike: neither runs anything.
  bool operator==(const CompiledCode& o) const {
    if (!compiled || !o.compiled) return compiled == o.compiled;
    return code == o.code && constants == o.constants && labels == o.labels;
  }
  bool operator!=(const CompiledCode& o) const { return !(*this == o); }
};

CompiledCode codeOf(const VeskScript::State& state, bool compiled) {
  CompiledCode made;
  made.compiled = compiled;
  for (unsigned i = 0; i < state.code.count; i++)
    made.code.emplace_back(state.code.index(i).op, state.code.index(i).arg);
  for (unsigned i = 0; i < state.constants.count; i++)
    made.constants.emplace_back(state.constants.index(i).str.view());
  for (unsigned i = 0; i < state.labels.count; i++) made.labels.push_back(state.labels.index(i));
  return made;
}

// What the game's compiler makes of [source].
CompiledCode compiledFrom(const std::string& source, bool cinema) {
  VeskScript::State state;
  TextSource input(source);
  const bool compiled = compileScript(state, input, cinema) == 1;
  return codeOf(state, compiled);
}

// Where [source] holds a carriage return that no line feed follows.
std::vector<std::size_t> loneCarriageReturns(const std::string& source) {
  std::vector<std::size_t> found;
  for (std::size_t at = source.find('\r'); at != std::string::npos; at = source.find('\r', at + 1))
    if (at + 1 == source.size() || source[at + 1] != '\n') found.push_back(at);
  return found;
}

// [source] with a line feed for each carriage return at [places].
std::string withLineFeeds(std::string source, const std::vector<std::size_t>& places) {
  for (std::size_t at : places) source[at] = '\n';
  return source;
}

// The line the compiler counts [at] on: one more than the line feeds before it.
int compilerLine(const std::string& source, std::size_t at) {
  return 1 + static_cast<int>(std::count(source.begin(), source.begin() + at, '\n'));
}

// The finding on a file whose lines all end in a carriage return alone, which the compiler reads
// as [asRead] and would read as [asShown] with line feeds there.
std::string oneLine(const CompiledCode& asRead, const CompiledCode& asShown, bool cinema) {
  std::string text =
      "the lines of this file end in a carriage return alone, which is no line end for the "
      "compiler: it reads the whole file as line 1";
  if (asRead == asShown)
    return text + (asRead.compiled ? ", so a run-time error names line 1 wherever it is" : "");
  // Only a line comment reads otherwise up to a carriage return than up to a line feed.
  text += ", and its first // or # comment takes all that follows";
  if (!asRead.compiled) return text;
  return text + (asRead == compiledFrom("", cinema)
                     ? ": the script runs nothing"
                     : ": the script runs only what comes before that comment");
}

// The finding on a carriage return without a line feed whose comment takes [hidden], the rest
// of its line up to the line feed.
std::string commentTakes(const std::string& hidden) {
  return "a carriage return without a line feed ends no line for the compiler: the // or # "
         "comment before it goes on to the next line feed, so the game never compiles " +
         droppedText(hidden) + " after it";
}

// The line comments that the game's compiler meets in [source]: a compile that fails meets
// those before its error, and nothing after the error changes whether it fails.
std::vector<CommentSpan> lineComments(const std::string& source, bool cinema) {
  VeskScript::State state;
  TextSource input(source);
  const CommentLog log(input);
  compileScript(state, input, cinema);
  return log.spans;
}

// Of the lone carriage returns [crs] inside the line comment [comment] of [source], those after
// which the rest of the comment, compiled as code, holds more than blanks and comments, as the
// game's lexer meets it first. Worked out from the last one back: what comes first after a
// carriage return is what its own piece of the comment begins with, or else what comes first
// after the next one.
std::vector<bool> codeAfter(const std::string& source, const std::vector<std::size_t>& crs,
                            const CommentSpan& comment) {
  std::vector<bool> code(crs.size());
  FirstLexeme after = FirstLexeme::NOTHING;
  for (std::size_t k = crs.size(); k-- > 0;) {
    const std::size_t end = k + 1 < crs.size() ? crs[k + 1] : comment.end;
    const FirstLexeme first = firstLexeme(source.substr(crs[k] + 1, end - crs[k] - 1));
    if (first != FirstLexeme::NOTHING) after = first;
    code[k] = after == FirstLexeme::TOKEN || after == FirstLexeme::ERROR;
  }
  return code;
}

// The finding on a carriage return at [at] of [source] inside the line comment [comment].
ScriptFinding commentFinding(const std::string& source, std::size_t at,
                             const CommentSpan& comment) {
  // A carriage return right before the line feed is part of the line end.
  const bool crlf = comment.end > at + 1 && source[comment.end - 1] == '\r';
  const std::size_t end = crlf ? comment.end - 1 : comment.end;
  return {compilerLine(source, at), commentTakes(source.substr(at + 1, end - at - 1))};
}

// The finding on the comments with code after a carriage return that were not compiled again.
ScriptFinding moreComments(long long more) {
  return {0, std::to_string(more) + " more // or # comments go on past a carriage return "
                                    "without a line feed, over code after it, which this "
                                    "report does not check one by one"};
}

// The lone carriage returns at [lone] in [source], which has line feeds too, that the game's
// compile [asRead] reads otherwise than a line end: each of them alone made a line feed changes
// the code. Only one inside a line comment with code after it can; the later ones of such a
// comment lie in what the first one's comment takes.
std::vector<ScriptFinding> commentsGoingOn(const std::string& source,
                                           const std::vector<std::size_t>& lone,
                                           const CompiledCode& asRead, bool cinema) {
  std::vector<ScriptFinding> findings;
  int compiles = 0;
  long long more = 0;
  auto next = lone.begin();
  for (const CommentSpan& comment : lineComments(source, cinema)) {
    next = std::lower_bound(next, lone.end(), comment.begin);
    std::vector<std::size_t> inside;
    for (; next != lone.end() && *next < comment.end; ++next) inside.push_back(*next);
    const std::vector<bool> code = codeAfter(source, inside, comment);
    for (std::size_t k = 0; k < inside.size(); k++) {
      if (!code[k]) continue;
      if (compiles == kListedLineFindings) {
        more++;
        break;
      }
      compiles++;
      if (compiledFrom(withLineFeeds(source, {inside[k]}), cinema) == asRead) continue;
      findings.push_back(commentFinding(source, inside[k], comment));
      break;
    }
  }
  if (more > 0) findings.push_back(moreComments(more));
  return findings;
}

}  // namespace

std::vector<ScriptFinding> lineEndFindings(const std::string& source,
                                           const VeskScript::State& game, bool compiled,
                                           bool cinema) {
  const std::vector<std::size_t> lone = loneCarriageReturns(source);
  if (lone.empty()) return {};
  const CompiledCode asRead = codeOf(game, compiled);
  const CompiledCode asShown = compiledFrom(withLineFeeds(source, lone), cinema);
  if (source.find('\n') == std::string::npos) {
    // Carriage returns that only end the file leave its one line as it is.
    if (source.find_first_not_of('\r', lone.front()) == std::string::npos) return {};
    return {{1, oneLine(asRead, asShown, cinema)}};
  }
  if (asRead == asShown) return {};
  return commentsGoingOn(source, lone, asRead, cinema);
}

}  // namespace check
