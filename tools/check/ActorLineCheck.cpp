// The lines of one actor definition file against what the game's loaders made of it: values
// that do not read as written or that the actor does not keep, lines that count for a key they
// do not name, missing keys, lines nothing reads and why, lines longer than the reader takes,
// pictures the game does not have, and the talk script.
//
// Which keys there are, and how each value reaches its field, come from the game's own key
// tables; what the actor ends with comes from the actor the game's loader made. The lines of the
// file are read once, in order, and are not kept: a file of any size costs one pass.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "tools/check/ActorFileCheck.h"
#include "tools/check/GameResources.h"
#include "world/AIActor.h"

namespace check {

std::string kindOf(Actor& actor) {
  if (actor.isCop()) return "a police officer";
  return asAIActor(&actor) ? "a person" : "a plain figure";
}

std::string shownNumber(double number) {
  // Every number a field holds here is whole, from an int; the bound keeps the cast defined.
  if (std::nearbyint(number) == number && std::fabs(number) < 1e18)
    return std::to_string(static_cast<long long>(number));
  char text[32];
  std::snprintf(text, sizeof text, "%g", number);
  return text;
}

bool readWholeLine(std::istream& in, std::string& line) {
  // std::getline reads in bulk; readTextLine counts a carriage return before the line feed, or
  // at the very end of the file, to the line end.
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

namespace {

// How much of a long line or text a report line shows before "...".
constexpr std::size_t kShownChars = 40;

// What the loaded actor holds for a key: a number, a text, or nothing (an NPC's field on a
// plain figure, or a kind key).
struct Held {
  enum Kind { NONE, NUMBER, TEXT };
  Kind kind = NONE;
  double number = 0;
  std::string text;
};

Held heldNumber(double number) {
  Held h;
  h.kind = Held::NUMBER;
  h.number = number;
  return h;
}

template <class T>
Held heldOf(const DefinitionKey<T>& row, const T& object) {
  switch (row.value) {
    case KeyValue::Whole:
    case KeyValue::NonZeroWhole:
      return heldNumber(object.*row.whole);
    case KeyValue::Real:
    case KeyValue::Milliseconds:
    case KeyValue::WrittenOnly:
      return heldNumber(object.*row.real);
    case KeyValue::Degrees:
      return heldNumber(object.*row.angle);
    case KeyValue::Flag:
      return heldNumber(object.*row.flag ? 1 : 0);
    case KeyValue::LookedUp:
      return heldNumber(row.number(object));
    case KeyValue::Text:
      break;
  }
  Held h;
  h.kind = Held::TEXT;
  h.text = object.*row.text;
  return h;
}

Held heldFor(const ActorKey* key, Actor& actor) {
  if (!key) return Held();
  if (key->actorRow) return heldOf(*key->actorRow, actor);
  AIActor* npc = asAIActor(&actor);
  return key->npcRow && npc ? heldOf(*key->npcRow, *npc) : Held();
}

// Whether a value of 0 or less leaves [value]'s field as the actor was built: an int field read
// straight does; every other number is read through a temporary, which reads 0 (or the row's
// fallback).
bool keepsBuiltValue(KeyValue value) {
  return value == KeyValue::Whole || value == KeyValue::NonZeroWhole;
}

// "this person", "this police officer" or "this plain figure".
std::string thisKind(Actor& actor) { return "this " + kindOf(actor).substr(2); }

// Whether [actor] answers SPACE with its own dialogue and portrait: an NPC that does not refuse
// the player and runs no script.
bool talksWithDialogue(Actor& actor) {
  AIActor* npc = asAIActor(&actor);
  return npc && !npc->refusesToTalk(Actor::kPlayerTeam) && !npc->hasScript();
}

// What a check of one loaded file looks at: the actor the game made, the lookups, and the
// lines they matched.
struct FileFacts {
  explicit FileFacts(const LoadedFile& file) : actor(*file.actor), file(file) {
    for (const NolLookup& lookup : file.lookups)
      if (lookup.lineNumber > 0) takenLines.push_back(lookup.lineNumber);
    std::sort(takenLines.begin(), takenLines.end());
    takenLines.erase(std::unique(takenLines.begin(), takenLines.end()), takenLines.end());
  }

  Actor& actor;
  const LoadedFile& file;
  std::vector<int> takenLines;  // in order, each once
};

// One finding on a definition file: its line (0 for the file as a whole), its text, and whether
// it is a warning.
struct Finding {
  int line;
  std::string text;
  bool warning = false;
};
using Findings = std::vector<Finding>;

bool onlySpaces(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// [text] quoted, or its first characters quoted and "..." when it is long.
std::string excerpt(const std::string& text) {
  if (text.size() <= kShownChars) return quoted(text);
  return quoted(text.substr(0, kShownChars)) + "...";
}

// Whether the digits that end [written] name another number than [number]: a number beyond
// the int range, which the game holds at its end.
bool beyondRange(const std::string& written, int number) {
  std::size_t start = written.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(written[start - 1]))) start--;
  std::string digits = written.substr(start);
  if (digits.empty()) return false;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  std::string read = std::to_string(static_cast<long long>(number));
  if (read[0] == '-') read.erase(0, 1);
  return digits != read;
}

// How many characters of [value] the game's integer reader takes; 0 when it finds no digit.
std::size_t numberChars(const std::string& value) {
  const char* start = value.c_str();
  const char* end = start;
  readDecimal(start, &end);
  return static_cast<std::size_t>(end - start);
}

// Whether [rest], what follows the digits of a number, is a fraction of zeros (".0", "." or
// ".000"), maybe followed by blanks: the number reads as written.
bool zeroFraction(std::string_view rest) {
  if (rest.empty() || rest[0] != '.') return false;
  const std::size_t digits = rest.find_first_not_of('0', 1);
  return digits == std::string::npos || onlySpaces(rest.substr(digits));
}

// How the game reads the integer [value] otherwise than it is written (as [number]), or "".
// The value's own size bounds it: a NUL byte inside ends the number like any other character.
std::string readOtherwise(const std::string& value, int number) {
  const std::size_t used = numberChars(value);
  if (used == 0) return quoted(value) + " is not a whole number: the game reads 0";
  const std::string rest = value.substr(used);
  if (!onlySpaces(rest) && !zeroFraction(rest))
    return "the game reads " + std::to_string(number) + " and ignores " + quoted(rest);
  if (beyondRange(value.substr(0, used), number))
    return quoted(value) + " is beyond the whole numbers the game reads: it reads " +
           std::to_string(number);
  return "";
}

// What the game does with the number [written] for [key] when its field ends at [end]
// instead, or "" when the field holds [written].
std::string numberNotKept(const ActorKey& key, int written, const Held& end) {
  if (end.kind != Held::NUMBER || end.number == written) return "";
  const std::string name = key.key;
  const std::string value = shownNumber(end.number);
  if (key.value == KeyValue::LookedUp)
    return "does not keep " + std::to_string(written) + " for " + name + ": it looks " + name +
           " up but stores nothing from it, so " + name + " is " + value;
  if (written <= 0)
    return "takes no value of 0 or less for " + name +
           (keepsBuiltValue(key.value) ? " and keeps " : " and makes it ") + value;
  return "does not keep " + std::to_string(written) + " for " + name + ": " + name + " is " +
         value;
}

// The same for the text [written]; a text that is not empty is kept.
std::string textNotKept(const ActorKey& key, const std::string& written, const Held& end) {
  if (end.kind != Held::TEXT || end.text == written) return "";
  const std::string name = key.key;
  if (written.empty()) return "takes no empty text for " + name + " and keeps " + quoted(end.text);
  return "does not keep " + quoted(written) + " for " + name + ": " + name + " is " +
         quoted(end.text);
}

// "isAI is missing here" or "isAI is 0 here": the kind key of a file that made a plain figure.
std::string npcKeyHere(const LoadedFile& file) {
  const NolLookup* kind = file.of(kNpcKindKey);
  if (!kind || kind->lineNumber == 0) return std::string(kNpcKindKey) + " is missing here";
  return std::string(kNpcKindKey) + " is " + std::to_string(kind->number) + " here";
}

// The findings of a lookup that matched a line, in parts: how its number reads and what the
// actor made of it.
struct LookupParts {
  std::string read;   // how the value reads otherwise than written, a whole clause
  std::string end;    // what the game then does with it, a clause without "the game"
  std::string taken;  // the value the actor ends with, as a report names it
};

// What the loaded actor made of [lookup]'s value, into [parts]: the value its field ends with
// and, when that is not the value written, what the game did instead.
void fieldParts(LookupParts& parts, const NolLookup& lookup, const FileFacts& facts) {
  const ActorKey* key = actorKey(lookup.key);
  if (!key) return;
  const Held end = heldFor(key, facts.actor);
  if (end.kind == Held::NUMBER) {
    parts.taken = shownNumber(end.number);
    parts.end = numberNotKept(*key, lookup.number, end);
  } else if (end.kind == Held::TEXT) {
    parts.taken = quoted(end.text);
    parts.end = textNotKept(*key, lookup.value, end);
  }
}

// The parts of a lookup that matched a line.
LookupParts lookupParts(const NolLookup& lookup, const FileFacts& facts) {
  LookupParts parts;
  if (lookup.kind == NolLookup::STRING) {
    parts.taken = quoted(lookup.value);
  } else {
    parts.read = readOtherwise(lookup.value, lookup.number);
    parts.taken = std::to_string(lookup.number);
  }
  if (lookup.kind != NolLookup::BOOL) {
    fieldParts(parts, lookup, facts);
    return parts;
  }
  if (numberChars(lookup.value) == 0) parts.read += ", so " + lookup.key + " is false";
  if (lookup.key == kPoliceKindKey && lookup.number > 0 && !facts.actor.isCop())
    parts.end = "makes a police officer only when " + std::string(kNpcKindKey) + " is 1, and " +
                npcKeyHere(facts.file) + ": it makes " + kindOf(facts.actor);
  return parts;
}

// A key the game reads that is in none of its tables: the checker cannot tell what it fills.
void checkKnown(Findings& found, const NolLookup& lookup) {
  if (lookup.kind == NolLookup::BOOL || actorKey(lookup.key)) return;
  const std::string where = lookup.lineNumber > 0 ? quoted(lookup.line) + ": " : "";
  found.push_back({lookup.lineNumber, where + "the checker knows no field of the actor for " +
                                          lookup.key + ", so it cannot tell what the game keeps"});
}

// A numeric key that no line gives a value: the game prints so and reads 0.
void checkMissing(Findings& found, const NolLookup& lookup, const FileFacts& facts) {
  const std::string what = lookup.lineNumber > 0
                               ? quoted(lookup.line) + " gives " + lookup.key + " no value"
                               : lookup.key + " is missing";
  std::string text = what + ": the game prints " + quoted(lookup.report) + " and reads 0";
  const Held end = heldFor(actorKey(lookup.key), facts.actor);
  if (end.kind == Held::NUMBER && end.number != 0)
    text += ", so " + lookup.key + " is " + shownNumber(end.number);
  found.push_back({lookup.lineNumber, text});
}

// The key as [lookup]'s line writes it: the text before its first "=".
std::string writtenKey(const NolLookup& lookup) {
  return lookup.line.substr(0, lookup.line.size() - lookup.value.size() - 1);
}

// Whether [lookup]'s line names its key: the key itself before the "=", or the key and blanks,
// as in "hp = 60". Any other line counts for the key only because it begins with it.
bool namesItsKey(const NolLookup& lookup) {
  const std::string written = writtenKey(lookup);
  return std::all_of(written.begin() + static_cast<std::ptrdiff_t>(lookup.key.size()),
                     written.end(), isBlank);
}

// The report text on [lookup]'s line from its [parts], or "" when the game reads the line as
// written. A line that counts for a key it does not name is always told.
std::string lookupText(const NolLookup& lookup, const LookupParts& parts) {
  const bool prefix = !namesItsKey(lookup);
  std::string text = quoted(lookup.line);
  if (prefix)
    text += " counts for " + lookup.key + " only because it begins with " + quoted(lookup.key);
  text += ": ";
  if (!parts.read.empty())
    return text + parts.read + (parts.end.empty() ? "" : "; it " + parts.end);
  if (!parts.end.empty()) return text + "the game " + parts.end;
  if (prefix) return text + "the game reads " + parts.taken + " for " + lookup.key;
  return "";
}

// A dialogue line with blanks around its "=" (as in "dialogue = Hello"): the value keeps the
// blank after the "=", which the talk box shows. (A script name that begins with a blank names
// no file, which the check of the talk script reports.)
void checkBlankBeforeText(Findings& found, const NolLookup& lookup, const FileFacts& facts) {
  if (lookup.key != npcKeyOf(&AIActor::dialogue) || !namesItsKey(lookup) ||
      writtenKey(lookup) == lookup.key)
    return;
  if (lookup.value.empty() || !isBlank(lookup.value[0]) || !talksWithDialogue(facts.actor)) return;
  found.push_back({lookup.lineNumber,
                   quoted(lookup.line) + ": the game keeps the blank after \"=\", so " +
                       lookup.key + " is " + quoted(lookup.value) +
                       ", which the talk box shows with a blank at its start",
                   true});
}

// What one lookup that the game's loaders made tells about the file: one line for all that the
// game does otherwise with the line it matched.
void checkLookup(Findings& found, const NolLookup& lookup, const FileFacts& facts) {
  const bool numeric = lookup.kind != NolLookup::STRING;
  checkKnown(found, lookup);
  if (numeric && lookup.value.empty()) return checkMissing(found, lookup, facts);
  if (lookup.lineNumber == 0) return;
  const std::string text = lookupText(lookup, lookupParts(lookup, facts));
  if (!text.empty()) found.push_back({lookup.lineNumber, text});
  if (!numeric) checkBlankBeforeText(found, lookup, facts);
}

// The longest of the keys of [lookups] that [line] begins with and whose lookup matched a line
// before [number]; null when there is none. Only a line with an "=" can match a key.
const NolLookup* longestEarlierKey(const std::vector<NolLookup>& lookups,
                                   const std::string& line, int number) {
  if (line.find('=') == std::string::npos) return nullptr;
  const NolLookup* longest = nullptr;
  for (const NolLookup& lookup : lookups) {
    if (lookup.lineNumber == 0 || lookup.lineNumber >= number) continue;
    if (!NolFileRead::lineStartsWith(line, lookup.key)) continue;
    if (!longest || lookup.key.size() > longest->key.size()) longest = &lookup;
  }
  return longest;
}

// The longest key that only an NPC's loader reads and that [line] begins with; "" when none.
std::string longestNpcKey(const std::string& line) {
  if (line.find('=') == std::string::npos) return "";
  std::string longest;
  for (const ActorKey& key : actorKeys())
    if (key.npcRow && NolFileRead::lineStartsWith(line, key.key) &&
        std::string(key.key).size() > longest.size())
      longest = key.key;
  return longest;
}

// Why no lookup took [line], number [number] of the file (as the game's reader cuts it).
std::string unreadReason(const std::string& line, int number, const FileFacts& facts) {
  if (const NolLookup* first = longestEarlierKey(facts.file.lookups, line, number))
    return "line " + std::to_string(first->lineNumber) + " gives " + first->key + " first";
  const std::string npcKey = asAIActor(&facts.actor) ? "" : longestNpcKey(line);
  if (!npcKey.empty())
    return "it reads " + npcKey + " only when " + kNpcKindKey + " is 1, and " +
           npcKeyHere(facts.file);
  return "no key it looks up matches this line";
}

// Whether the part of [line], number [number] of the file, past what the reader takes changes
// nothing the game reads: the line is blank, or a number's line ends in blanks, in a fraction
// of zeros or in more leading zeros, which the number reads the same without.
bool dropsNothingRead(const std::string& line, int number, const FileFacts& facts) {
  if (onlySpaces(line)) return true;
  for (const NolLookup& lookup : facts.file.lookups) {
    if (lookup.lineNumber != number) continue;
    if (lookup.kind == NolLookup::STRING) return false;
    const char* whole = line.c_str() + line.find('=') + 1;
    const char* end = nullptr;
    const int read = readDecimal(whole, &end);
    const std::string_view rest(end, static_cast<std::size_t>(line.c_str() + line.size() - end));
    return read == lookup.number && (onlySpaces(rest) || zeroFraction(rest));
  }
  return false;
}

// ", so KEY is ...,": the value the actor ends with for [lookup], read from a line the reader
// cut; for a text, how much of it the actor holds.
std::string cutValue(const NolLookup& lookup, const FileFacts& facts) {
  if (lookup.kind == NolLookup::BOOL)
    return ", so " + lookup.key + " is " + (lookup.number > 0 ? "true," : "false,");
  const Held end = heldFor(actorKey(lookup.key), facts.actor);
  if (end.kind == Held::TEXT)
    return ", so " + lookup.key + " is the first " + std::to_string(end.text.size()) +
           " characters of its text,";
  if (end.kind == Held::NUMBER)
    return ", so " + lookup.key + " is " + shownNumber(end.number) + ",";
  return "";
}

// The finding on [line], number [number] of the file, longer than the reader takes: what it
// keeps and what it drops, and the value the actor ends with for a key read from it.
std::string lengthText(const std::string& line, int number, const FileFacts& facts) {
  std::string text = excerpt(line.substr(0, kShownChars + 1)) + " is " +
                     std::to_string(line.size()) +
                     " characters long: the game reads only its first " +
                     std::to_string(kDefinitionLineChars);
  for (const NolLookup& lookup : facts.file.lookups)
    if (lookup.lineNumber == number) text += cutValue(lookup, facts);
  return text + " and drops " + excerpt(line.substr(kDefinitionLineChars, kShownChars + 1));
}

// The findings on the lines themselves, listed up to kListedLineFindings and counted after
// that: the lines that are listed or counted.
class LineFindings {
 public:
  explicit LineFindings(Findings& found) : found(found) {}

  // Lists the finding on line [number] that [text] makes, or counts it in [more].
  template <class Text>
  void add(int number, long long& more, Text text) {
    if (listed < kListedLineFindings) {
      found.push_back({number, text()});
      listed++;
    } else {
      more++;
    }
  }
  // The lines counted and not listed, as findings on the whole file.
  void addCounts() {
    const std::string notListed = ", which this report does not list one by one";
    if (unread > 0)
      found.push_back({0, "the game reads nothing from " + std::to_string(unread) +
                              " more lines" + notListed});
    if (cut > 0)
      found.push_back({0, std::to_string(cut) + " more lines are longer than the " +
                              std::to_string(kDefinitionLineChars) +
                              " characters the game reads" + notListed});
  }

  long long unread = 0;  // lines nothing reads, not listed
  long long cut = 0;     // lines longer than the reader takes, not listed

 private:
  Findings& found;
  int listed = 0;
};

// The findings on the lines themselves: lines no lookup took (blank lines aside), and lines
// longer than the game reads. The lines are read in one pass and none is kept.
void checkLines(Findings& found, const std::string& path, const FileFacts& facts) {
  LineFindings lines(found);
  std::ifstream file(path);
  std::string line;
  auto nextTaken = facts.takenLines.begin();
  for (int number = 1; readWholeLine(file, line); number++) {
    while (nextTaken != facts.takenLines.end() && *nextTaken < number) ++nextTaken;
    const bool taken = nextTaken != facts.takenLines.end() && *nextTaken == number;
    const std::string_view cut(line.data(), std::min(line.size(), kDefinitionLineChars));
    if (!taken && !onlySpaces(cut))
      lines.add(number, lines.unread, [&] {
        const std::string shown(cut);
        return "the game reads nothing from " + quoted(shown) + ": " +
               unreadReason(shown, number, facts);
      });
    if (line.size() > kDefinitionLineChars && !dropsNothingRead(line, number, facts))
      lines.add(number, lines.cut, [&] { return lengthText(line, number, facts); });
  }
  lines.addCounts();
}

// --- pictures ---

// The finding's start for [key]: the line the game read it from, quoted, or nothing when no line
// gives it; and that line's number.
std::string keyLine(const FileFacts& facts, const std::string& key, int& number) {
  const NolLookup* lookup = facts.file.of(key);
  number = lookup ? lookup->lineNumber : 0;
  return number > 0 ? quoted(lookup->line) + ": " : "";
}

// The first sprite of the walk cycle, which a figure shows standing.
void checkStartSprite(Findings& found, const FileFacts& facts, int sprites) {
  const std::string text =
      drawnFromMissingSprite(thisKind(facts.actor), walkCycleOf(facts.actor), sprites);
  if (text.empty()) return;
  int line = 0;
  const std::string start = keyLine(facts, actorKeyOf(&Actor::startSprite), line);
  found.push_back({line, start + text});
}

// The rest of the walk cycle, which an NPC shows while it walks; a plain figure never walks.
void checkWalkCycle(Findings& found, const FileFacts& facts, int sprites) {
  Actor& actor = facts.actor;
  if (!asAIActor(&actor)) return;
  const std::string text = walkCycleBeyondTheSet(thisKind(actor), walkCycleOf(actor), sprites);
  if (text.empty()) return;
  int line = 0;
  const std::string start = keyLine(facts, actorKeyOf(&Actor::numSprites), line);
  found.push_back({line, start + text});
}

// The face in the talk box of an NPC that answers with its own dialogue (talkToNPC shows the
// actor's portrait); a script's talk box shows the script's own.
void checkPortrait(Findings& found, const FileFacts& facts, int portraits) {
  Actor& actor = facts.actor;
  const int portrait = actor.getPortrait();
  if (!talksWithDialogue(actor) || (portrait >= 0 && portrait < portraits)) return;
  int line = 0;
  const std::string start = keyLine(facts, actorKeyOf(&Actor::portrait), line);
  found.push_back({line, start + "the game has " + setHolds(portraits, "portraits") +
                             ": when " + thisKind(actor) +
                             " talks, the talk box shows no face, and every frame the box is "
                             "open the game prints " +
                             missingPictureLines(portrait, "the face's place on the screen")});
}

void checkPictures(Findings& found, const FileFacts& facts) {
  const ResourceCounts& sets = resourceCounts();
  checkStartSprite(found, facts, sets.sprites);
  checkWalkCycle(found, facts, sets.sprites);
  checkPortrait(found, facts, sets.portraits);
}

std::string at(const std::string& path, int line) {
  return line > 0 ? path + ":" + std::to_string(line) : path;
}

// The script an NPC runs when talked to, when its file says it runs one. An NPC that refuses
// the player (every police officer) runs none, whatever its file names.
void checkTalkScript(LevelReport& report, ScriptFollower& scripts, const std::string& path,
                     const LoadedFile& file) {
  AIActor* npc = asAIActor(file.actor);
  if (!npc || !npc->hasScript()) return;
  const std::string flagKey = npcKeyOf(&AIActor::runsScript);
  const NolLookup* flag = file.of(flagKey);
  const NolLookup* script = file.of(npcKeyOf(&AIActor::script));
  const std::string flagAt = at(path, flag ? flag->lineNumber : 0);
  const std::string scriptAt = at(path, script ? script->lineNumber : 0);
  if (npc->refusesToTalk(Actor::kPlayerTeam)) {
    const std::string refuses = thisKind(*npc) + " refuses to talk to the player";
    if (npc->script.empty())
      report.warning(flagAt, flagKey + " is set, but " + refuses + ", so it runs no talk script");
    else
      report.warning(scriptAt, refuses + ", so the game never runs its talk script " +
                                   quoted(npc->script));
    return;
  }
  if (npc->script.empty()) {
    report.fault(flagAt + ": " + flagKey +
                 " is set but no script is named: talking to this NPC runs nothing");
    return;
  }
  scripts.follow(scriptAt, "talk script", npc->script, false);
}

}  // namespace

// The findings of a line come in line order, those of the whole file after them, then the talk
// script.
void checkLoadedFile(LevelReport& report, ScriptFollower& scripts, const std::string& path,
                     const LoadedFile& file) {
  Findings found;
  {
    const FileFacts facts(file);
    for (const NolLookup& lookup : file.lookups) checkLookup(found, lookup, facts);
    checkLines(found, path, facts);
    checkPictures(found, facts);
  }
  const auto order = [](const Finding& f) { return f.line > 0 ? f.line : INT_MAX; };
  std::stable_sort(found.begin(), found.end(), [&](const Finding& a, const Finding& b) {
    return order(a) < order(b);
  });
  for (const Finding& f : found) {
    if (f.warning)
      report.warning(at(path, f.line), f.text);
    else
      report.fault(at(path, f.line) + ": " + f.text);
  }
  checkTalkScript(report, scripts, path, file);
}

}  // namespace check
