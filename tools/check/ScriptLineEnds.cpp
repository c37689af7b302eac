// ScriptLineEnds: the carriage returns without a line feed in a script, which an editor shows as
// line ends and the compiler reads as blanks. The script is compiled again with a line feed in
// their place, and the code it then makes is held against the game's: only where the two differ
// does such a carriage return change what the game runs.
#include <algorithm>
#include <utility>
#include <vector>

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
    return at < text.size() ? static_cast<unsigned char>(text[at++]) : -1;
  }

 private:
  const std::string& text;
  std::size_t at = 0;
};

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

// The lone carriage returns at [lone] in [source], which has line feeds too, that the game's
// compile [asRead] reads otherwise than a line end: each of them alone made a line feed changes
// the code. The later ones of such a line lie in what the first one's comment takes.
std::vector<ScriptFinding> commentsGoingOn(const std::string& source,
                                           const std::vector<std::size_t>& lone,
                                           const CompiledCode& asRead, bool cinema) {
  std::vector<ScriptFinding> findings;
  std::size_t lineEnd = 0;
  for (std::size_t at : lone) {
    if (at < lineEnd) continue;
    if (compiledFrom(withLineFeeds(source, {at}), cinema) == asRead) continue;
    lineEnd = std::min(source.find('\n', at), source.size());
    // A carriage return right before the line feed is part of the line end.
    const bool crlf = source[lineEnd - 1] == '\r' && lineEnd - 1 > at;
    const std::size_t end = crlf ? lineEnd - 1 : lineEnd;
    findings.push_back(
        {compilerLine(source, at), commentTakes(source.substr(at + 1, end - at - 1))});
  }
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
