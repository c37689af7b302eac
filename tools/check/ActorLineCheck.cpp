// The lines of one actor definition file against what the game's loaders made of it: values
// that do not read as written or that the actor does not keep, lines that count for a key they
// do not name, missing keys, lines nothing reads and why, lines longer than the reader takes.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <type_traits>

#include "engine/NolFile.h"
#include "tools/check/ActorFileCheck.h"
#include "tools/check/CapturedOutput.h"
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

namespace {

// The kind keys that loadActorDefinition reads before it makes the actor.
constexpr const char* kNpcKey = "isAI";
constexpr const char* kPoliceKey = "isCop";

// How much of a long line or text a report line shows before "...".
constexpr std::size_t kShownChars = 40;
// A line length limit that no line reaches: the line reader then keeps every line whole.
constexpr std::size_t kWholeLine = std::string::npos - 1;

// What the loaded actor holds for a key: a number, a text, or nothing (an NPC's field on a
// plain figure).
struct Held {
  enum Kind { NONE, NUMBER, TEXT };
  Kind kind = NONE;
  double number = 0;
  std::string text;
};

template <class T>
Held held(const T& value) {
  Held h;
  if constexpr (std::is_same_v<T, std::string>) {
    h.kind = Held::TEXT;
    h.text = value;
  } else {
    h.kind = Held::NUMBER;
    h.number = static_cast<double>(value);
  }
  return h;
}

// A value put into a field before the file loads, to tell a field that the loaders leave as it
// was: they store no negative number and no text that begins with a control byte.
template <class T>
T keptMark() {
  if constexpr (std::is_same_v<T, std::string>)
    return "\x01";
  else
    return static_cast<T>(-7777);
}

// One field of an actor, reached from the actor: its value, and the kept mark put in and looked
// for. An NPC's field on a plain figure has no value and takes no mark.
struct FieldAccess {
  Held (*value)(Actor& actor);
  void (*mark)(Actor& actor);
  bool (*marked)(Actor& actor);
};

template <class Owner, class T, T Owner::*Field>
struct Access {
  static Owner* owner(Actor& actor) {
    if constexpr (std::is_same_v<Owner, Actor>)
      return &actor;
    else
      return asAIActor(&actor);
  }
  static Held value(Actor& actor) {
    Owner* o = owner(actor);
    return o ? held(o->*Field) : Held();
  }
  // A state holds only its own values, so it takes no mark.
  static void mark(Actor& actor) {
    if constexpr (!std::is_enum_v<T>)
      if (Owner* o = owner(actor)) o->*Field = keptMark<T>();
  }
  static bool marked(Actor& actor) {
    if constexpr (std::is_enum_v<T>) {
      return false;
    } else {
      Owner* o = owner(actor);
      return o && o->*Field == keptMark<T>();
    }
  }
};

template <class Owner, class T, T Owner::*Field>
constexpr FieldAccess field() {
  using A = Access<Owner, T, Field>;
  return {A::value, A::mark, A::marked};
}

// The field that the loaders fill from each integer and text key, read from the actor they
// made; a note says why a field ends where it does whatever the file says.
struct KeyField {
  const char* key;
  FieldAccess field;
  const char* note = nullptr;
};
//   key             the loaded actor's field
const KeyField KEY_FIELDS[] = {
    {"hp",           field<Actor, int, &Actor::health>()},
    {"max_hp",       field<Actor, int, &Actor::healthMax>()},
    {"level",        field<Actor, int, &Actor::level>()},
    {"heading",      field<Actor, double, &Actor::rotation>()},
    {"numSprites",   field<Actor, int, &Actor::numSprites>()},
    {"startSprite",  field<Actor, int, &Actor::startSprite>()},
    {"portrait",     field<Actor, int, &Actor::portrait>()},
    {"x",            field<Actor, float, &Actor::x>()},
    {"y",            field<Actor, float, &Actor::y>()},
    {"team",         field<Actor, int, &Actor::team>()},
    {"dialogue",     field<AIActor, std::string, &AIActor::dialogue>()},
    {"runAwayAngle", field<AIActor, double, &AIActor::runAwayAngle>()},
    {"state",        field<AIActor, ActorState, &AIActor::state>(),
                     "every person the game loads starts idle whatever the file says"},
    {"targetX",      field<AIActor, float, &AIActor::targetX>()},
    {"targetY",      field<AIActor, float, &AIActor::targetY>()},
    {"script",       field<AIActor, std::string, &AIActor::script>()},
};

const KeyField* fieldOf(const std::string& key) {
  for (const KeyField& row : KEY_FIELDS)
    if (key == row.key) return &row;
  return nullptr;
}

// A new actor of [actor]'s kind, as its constructor leaves it.
Actor* sameKind(Actor& actor) {
  if (actor.isCop()) return new CopActor();
  if (asAIActor(&actor)) return new AIActor();
  return new Actor();
}

// The lookups that the NPC loader makes of the file at [path] beyond those in [plain]: the keys
// that a plain figure never reads.
std::vector<NolLookup> npcOnlyLookups(const std::string& path, const LookupLog& plain) {
  LookupLog log;
  {
    CapturedOutput quiet;
    AIActor probe;
    probe.load(path.c_str());
  }
  std::vector<NolLookup> npcOnly;
  for (const NolLookup& lookup : log.lookups)
    if (!plain.of(lookup.key)) npcOnly.push_back(lookup);
  return npcOnly;
}

// An actor of [actor]'s kind with every field of the table marked, then loaded from [path]
// as the game loads one: a field that still holds its mark is one the loaders left as built.
Actor* markedLoad(Actor& actor, const std::string& path) {
  LookupLog unlogged;
  Actor* marked = sameKind(actor);
  for (const KeyField& row : KEY_FIELDS) row.field.mark(*marked);
  marked->load(path.c_str());
  return marked;
}

// What a check of one loaded file looks at besides a lookup: the actor the game made, the same
// file loaded into marked fields, the lookups, and for a plain figure the lookups only an NPC
// would make.
struct FileFacts {
  FileFacts(const std::string& path, const LoadedFile& file)
      : actor(*file.actor), log(file.log) {
    CapturedOutput quiet;
    marked.reset(markedLoad(actor, path));
    if (!asAIActor(&actor)) npcOnly = npcOnlyLookups(path, log);
  }
  ~FileFacts() {
    CapturedOutput quiet;
    marked.reset();
  }
  FileFacts(const FileFacts&) = delete;
  FileFacts& operator=(const FileFacts&) = delete;

  // Whether the loaders leave [row]'s field as the actor was built, whatever the file says.
  bool keeps(const KeyField& row) const { return row.field.marked(*marked); }

  Actor& actor;
  const LookupLog& log;
  std::unique_ptr<Actor> marked;
  std::vector<NolLookup> npcOnly;
};

// One finding on a definition file: its line (0 for the file as a whole) and its text.
struct Finding {
  int line;
  std::string text;
};
using Findings = std::vector<Finding>;

bool onlySpaces(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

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

// How the game reads the integer [value] otherwise than it is written (as [number]), or "".
// The value's own size bounds it: a NUL byte inside ends the number like any other character.
std::string readOtherwise(const std::string& value, int number) {
  const std::size_t used = numberChars(value);
  if (used == 0) return quoted(value) + " is not a whole number: the game reads 0";
  const std::string rest = value.substr(used);
  if (!onlySpaces(rest))
    return "the game reads " + std::to_string(number) + " and ignores " + quoted(rest);
  if (beyondRange(value.substr(0, used), number))
    return quoted(value) + " is beyond the whole numbers the game reads: it reads " +
           std::to_string(number);
  return "";
}

// What the game does with the number [written] for [row]'s key when the field ends at [end]
// instead ([kept]: as the actor was built), or "" when the field holds [written].
std::string numberNotKept(const KeyField& row, int written, const Held& end, bool kept) {
  if (end.kind != Held::NUMBER || end.number == written) return "";
  const std::string key = row.key;
  const std::string value = shownNumber(end.number);
  if (row.note)
    return "does not keep " + std::to_string(written) + " for " + key + ": " + row.note +
           ", so " + key + " is " + value;
  if (written <= 0)
    return "takes no value of 0 or less for " + key +
           (kept ? " and keeps " : " and makes it ") + value;
  return "does not keep " + std::to_string(written) + " for " + key + ": " + key + " is " + value;
}

// The same for the text [written].
std::string textNotKept(const KeyField& row, const std::string& written, const Held& end,
                        bool kept) {
  if (end.kind != Held::TEXT || end.text == written) return "";
  const std::string key = row.key;
  if (written.empty())
    return "takes no empty text for " + key +
           (kept ? " and keeps " : " and makes it ") + quoted(end.text);
  return "does not keep " + quoted(written) + " for " + key + ": " + key + " is " +
         quoted(end.text);
}

// "isAI is missing here" or "isAI is 0 here": the kind key of a file that made a plain figure.
std::string npcKeyHere(const LookupLog& log) {
  const NolLookup* kind = log.of(kNpcKey);
  if (!kind || kind->lineNumber == 0) return std::string(kNpcKey) + " is missing here";
  return std::string(kNpcKey) + " is " + std::to_string(kind->number) + " here";
}

// The findings of a lookup that matched a line, in parts: how its number reads and what the
// actor made of it.
struct LookupParts {
  std::string read;  // how the value reads otherwise than written, a whole clause
  std::string end;   // what the game then does with it, a clause without "the game"
  std::string taken;  // the value the actor ends with, as a report names it
};

// What the loaded actor made of [lookup]'s value, into [parts]: the value its field ends with
// and, when that is not the value written, what the game did instead.
void fieldParts(LookupParts& parts, const NolLookup& lookup, FileFacts& facts) {
  const KeyField* row = fieldOf(lookup.key);
  if (!row) return;
  const Held end = row->field.value(facts.actor);
  const bool kept = facts.keeps(*row);
  if (end.kind == Held::NUMBER) {
    parts.taken = shownNumber(end.number);
    parts.end = numberNotKept(*row, lookup.number, end, kept);
  } else if (end.kind == Held::TEXT) {
    parts.taken = quoted(end.text);
    parts.end = textNotKept(*row, lookup.value, end, kept);
  }
}

// The parts of a lookup that matched a line.
LookupParts lookupParts(const NolLookup& lookup, FileFacts& facts) {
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
  if (lookup.key == kPoliceKey && lookup.number > 0 && !facts.actor.isCop())
    parts.end = "makes a police officer only when " + std::string(kNpcKey) + " is 1, and " +
                npcKeyHere(facts.log) + ": it makes " + kindOf(facts.actor);
  return parts;
}

// A key the game reads that the checker knows no field for: it cannot tell what the game keeps.
void checkKnown(Findings& found, const NolLookup& lookup) {
  if (lookup.kind == NolLookup::BOOL || fieldOf(lookup.key)) return;
  const std::string where = lookup.lineNumber > 0 ? quoted(lookup.line) + ": " : "";
  found.push_back({lookup.lineNumber, where + "the checker knows no field of the actor for " +
                                          lookup.key + ", so it cannot tell what the game keeps"});
}

// A numeric key that no line gives a value: the game prints so and reads 0.
void checkMissing(Findings& found, const NolLookup& lookup, FileFacts& facts) {
  const std::string what = lookup.lineNumber > 0
                               ? quoted(lookup.line) + " gives " + lookup.key + " no value"
                               : lookup.key + " is missing";
  std::string text = what + ": the game prints " + quoted(lookup.report) + " and reads 0";
  const KeyField* row = fieldOf(lookup.key);
  const Held end = row ? row->field.value(facts.actor) : Held();
  if (end.kind == Held::NUMBER && end.number != 0)
    text += ", so " + lookup.key + " is " + shownNumber(end.number);
  found.push_back({lookup.lineNumber, text});
}

// The report text on [lookup]'s line from its [parts], or "" when the game reads the line as
// written. A line that counts for a key it does not name is always told.
std::string lookupText(const NolLookup& lookup, const LookupParts& parts) {
  const std::string lineKey = lookup.line.substr(0, lookup.line.size() - lookup.value.size() - 1);
  const bool prefix = lineKey != lookup.key;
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

// What one lookup that the game's loaders made tells about the file: one line for all that the
// game does otherwise with the line it matched.
void checkLookup(Findings& found, const NolLookup& lookup, FileFacts& facts) {
  const bool numeric = lookup.kind != NolLookup::STRING;
  checkKnown(found, lookup);
  if (numeric && lookup.value.empty()) return checkMissing(found, lookup, facts);
  if (lookup.lineNumber == 0) return;
  const std::string text = lookupText(lookup, lookupParts(lookup, facts));
  if (!text.empty()) found.push_back({lookup.lineNumber, text});
}

// The longest of the keys of [lookups] that [line] begins with and whose lookup matched a line
// before [number] (any line, when [before] is false); null when there is none. Only a line
// with an "=" can match a key.
const NolLookup* longestKey(const std::vector<NolLookup>& lookups, const std::string& line,
                            int number, bool before) {
  if (line.find('=') == std::string::npos) return nullptr;
  const NolLookup* longest = nullptr;
  for (const NolLookup& lookup : lookups) {
    if (before && (lookup.lineNumber == 0 || lookup.lineNumber >= number)) continue;
    if (!NolFileRead::lineStartsWith(line, lookup.key)) continue;
    if (!longest || lookup.key.size() > longest->key.size()) longest = &lookup;
  }
  return longest;
}

// Why no lookup took [line], number [number] of the file (as the game's reader cuts it).
std::string unreadReason(const std::string& line, int number, const FileFacts& facts) {
  if (const NolLookup* first = longestKey(facts.log.lookups, line, number, true))
    return "line " + std::to_string(first->lineNumber) + " gives " + first->key + " first";
  if (const NolLookup* npc = longestKey(facts.npcOnly, line, number, false))
    return "it reads " + npc->key + " only when " + kNpcKey + " is 1, and " +
           npcKeyHere(facts.log);
  return "no key it looks up matches this line";
}

// Whether the part of [line], number [number] of the file, past what the reader takes changes
// nothing the game reads: the line is blank, or a number's line ends in blanks (or in more
// leading zeros) that the number reads the same without.
bool dropsNothingRead(const std::string& line, int number, const FileFacts& facts) {
  if (onlySpaces(line)) return true;
  for (const NolLookup& lookup : facts.log.lookups) {
    if (lookup.lineNumber != number) continue;
    if (lookup.kind == NolLookup::STRING) return false;
    const std::string whole = line.substr(line.find('=') + 1);
    const char* end = nullptr;
    const int read = readDecimal(whole.c_str(), &end);
    return read == lookup.number && onlySpaces(whole.substr(end - whole.c_str()));
  }
  return false;
}

// ", so KEY is ...,": the value the actor ends with for [lookup], read from a line the reader
// cut; for a text, how much of it the actor holds.
std::string cutValue(const NolLookup& lookup, FileFacts& facts) {
  if (lookup.kind == NolLookup::BOOL)
    return ", so " + lookup.key + " is " + (lookup.number > 0 ? "true," : "false,");
  const KeyField* row = fieldOf(lookup.key);
  const Held end = row ? row->field.value(facts.actor) : Held();
  if (end.kind == Held::TEXT)
    return ", so " + lookup.key + " is the first " + std::to_string(end.text.size()) +
           " characters of its text,";
  if (end.kind == Held::NUMBER)
    return ", so " + lookup.key + " is " + shownNumber(end.number) + ",";
  return "";
}

// A line longer than the reader takes: what it keeps and what it drops, and the value the actor
// ends with for a key read from it.
void checkLength(Findings& found, const std::string& line, int number, FileFacts& facts) {
  if (line.size() <= kDefinitionLineChars || dropsNothingRead(line, number, facts)) return;
  std::string text = excerpt(line) + " is " + std::to_string(line.size()) +
                     " characters long: the game reads only its first " +
                     std::to_string(kDefinitionLineChars);
  for (const NolLookup& lookup : facts.log.lookups)
    if (lookup.lineNumber == number) text += cutValue(lookup, facts);
  found.push_back({number, text + " and drops " + excerpt(line.substr(kDefinitionLineChars))});
}

// The lines of the file at [path], each whole and without its line end, as the game's line
// reader splits them.
std::vector<std::string> wholeLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  std::string line;
  while (readTextLine(file, line, kWholeLine)) lines.push_back(line);
  return lines;
}

// The findings on the lines themselves: lines no lookup took (blank lines aside), and lines
// longer than the game reads.
void checkLines(Findings& found, const std::string& path, FileFacts& facts) {
  std::set<int> taken;
  for (const NolLookup& lookup : facts.log.lookups) taken.insert(lookup.lineNumber);
  const std::vector<std::string> lines = wholeLines(path);
  for (std::size_t i = 0; i < lines.size(); i++) {
    const int number = static_cast<int>(i) + 1;
    const std::string cut = lines[i].substr(0, kDefinitionLineChars);
    if (!onlySpaces(cut) && !taken.count(number))
      found.push_back({number, "the game reads nothing from " + quoted(cut) + ": " +
                                   unreadReason(cut, number, facts)});
    checkLength(found, lines[i], number, facts);
  }
}

std::string at(const std::string& path, int line) {
  return line > 0 ? path + ":" + std::to_string(line) : path;
}

// The script an NPC runs when talked to, when its file says it runs one.
void checkTalkScript(LevelReport& report, ScriptFollower& scripts, const std::string& path,
                     const LoadedFile& file) {
  AIActor* npc = asAIActor(file.actor);
  if (!npc || !npc->hasScript()) return;
  if (npc->script.empty()) {
    const NolLookup* flag = file.log.of("hasScript");
    report.fault(at(path, flag ? flag->lineNumber : 0) +
                     ": hasScript is set but no script is named: talking to this NPC runs "
                     "nothing");
    return;
  }
  const NolLookup* script = file.log.of("script");
  scripts.follow(at(path, script ? script->lineNumber : 0), "talk script", npc->script, false);
}

}  // namespace

// The findings of a line come in line order, those of the whole file after them, then the talk
// script.
void checkLoadedFile(LevelReport& report, ScriptFollower& scripts, const std::string& path,
                     const LoadedFile& file) {
  Findings found;
  {
    FileFacts facts(path, file);
    for (const NolLookup& lookup : file.log.lookups) checkLookup(found, lookup, facts);
    checkLines(found, path, facts);
  }
  const auto order = [](const Finding& f) { return f.line > 0 ? f.line : INT_MAX; };
  std::stable_sort(found.begin(), found.end(), [&](const Finding& a, const Finding& b) {
    return order(a) < order(b);
  });
  for (const Finding& f : found) report.fault(at(path, f.line) + ": " + f.text);
  checkTalkScript(report, scripts, path, file);
}

}  // namespace check
