// The entity list as StaticEntityManager::load reads it: a list it cannot read, lines it skips
// or cuts, numbers it reads otherwise than written, lines it never reaches, markers it cannot
// make as written, and the area scripts it names.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <limits>
#include <list>

#include "engine/CGame.h"
#include "engine/NolFile.h"
#include "game/StoryLevel.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/LevelCheck.h"
#include "tools/check/LevelFont.h"
#include "world/Cryobin.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

namespace check {
namespace {

const std::string kList = kLevelEntityList;

// Why a tab does not end a field.
const std::string kTabRule = "fields are separated by spaces only, not tabs";
// What a level without its entity list lacks.
constexpr const char* kNothingPlaced = "the level has no markers, guns, power-ups or cryobins";

// The first line the game prints when it loads the entity list; "" when it prints nothing.
// Never called on a FIFO or a device, which the load would wait on.
std::string loadComplaint() {
  CapturedOutput printed;
  StaticEntityManager markers;
  std::list<Weapon*> weapons;
  std::list<Cryobin*> cryobins;
  markers.load(kLevelEntityList, weapons, cryobins);
  for (Weapon* w : weapons) delete w;
  for (Cryobin* c : cryobins) delete c;
  const std::string text = printed.text();
  return text.substr(0, text.find('\n'));
}

// The list cannot be read, for [reason]: what the game does instead.
void reportUnreadable(LevelReport& report, const std::string& reason) {
  if (reportSpecialFile(report, kList, reason, "at New Game", "the entity list")) return;
  // A file that cannot be opened, or a directory: the game's load returns at once on both.
  const std::string complaint = loadComplaint();
  if (complaint.empty()) {
    report.fault(kList + ": cannot be read: " + reason +
                 ": the game reads nothing from it and says nothing, and " + kNothingPlaced);
    return;
  }
  report.fault(kList + ": cannot be opened" + openFailure(reason) + ": the game prints " +
               quoted(complaint) + " and " + kNothingPlaced);
}

// The lines of the list read whole, in step with the game's reading of them.
class WholeLines {
 public:
  WholeLines() : file(kLevelEntityList) {}
  std::string next() {
    std::string line;
    readTextLine(file, line, std::numeric_limits<std::size_t>::max());
    return line;
  }

 private:
  std::ifstream file;
};

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Why [keyword] is not one, when that can be told.
std::string unknownHint(const std::string& keyword) {
  if (keyword.rfind('#', 0) == 0) return "; only \"# \" (with a space) starts a comment";
  if (keyword.find('\t') != std::string::npos) return "; " + kTabRule;
  if (const EntityKeyword* row = findEntityKeyword(lowerCase(keyword)))
    return std::string("; keywords are lower case (\"") + row->keyword + "\")";
  return "";
}

// Line 1 of a list that begins with a byte order mark, whose first field [field] then holds it.
void reportByteOrderMark(LevelReport& report, const std::string& where, const std::string& field) {
  const std::string written = field.substr(std::strlen(kByteOrderMark));
  std::string effect;
  if (readEntityLine(written).kind == EntityLine::COMMENT)
    effect = "so \"#\" starts no comment, and the game skips the line as an unknown keyword";
  else if (findEntityKeyword(written))
    effect = "so the game does not know the keyword " + quoted(written) + " and skips the line";
  else
    effect = "and the game skips the line as an unknown keyword" +
             (written.empty() ? "" : unknownHint(written));
  report.fault(where + ": " +
               byteOrderMarkFinding("the game reads it as part of the first field, " + effect));
}

// The form the game reads [entry]'s line in.
const EntityLineForm& formOf(const EntityLine& entry) {
  return entityLineForm(entry.keyword->places);
}

// The name of the last field the game reads of a line in [form]: r, named after what it is, or
// the text.
std::string lastFieldName(const EntityLineForm& form) {
  if (form.fieldsRead > FIELD_TEXT) return std::string("the ") + form.text;
  return form.r ? std::string("the ") + form.r : "the fourth field";
}

bool onlyWhiteSpace(const std::string& text) {
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// The pieces of [token] between its tabs, as an author who takes a tab for a separator sees
// them: the text of one field, or of several.
std::vector<std::string> tabSeparated(const std::string& token) {
  std::vector<std::string> pieces;
  for (std::size_t at = token.find_first_not_of('\t'); at != std::string::npos;) {
    const std::size_t end = std::min(token.find('\t', at), token.size());
    pieces.push_back(token.substr(at, end - at));
    at = token.find_first_not_of('\t', end);
  }
  return pieces;
}

// The fields of [entry] after the last one the game reads, but for those of only white space (a
// tab between spaces), which show as nothing. A gun reads its fourth field but uses none of it,
// so what a tab joins to that field is ignored as well.
std::vector<std::string> ignoredFields(const EntityLine& entry) {
  std::vector<std::string> ignored;
  const EntityLineForm& form = formOf(entry);
  if (!form.r && entry.tokens.size() > FIELD_R) {
    const std::vector<std::string> pieces = tabSeparated(entry.tokens[FIELD_R]);
    if (pieces.size() > 1) ignored.assign(pieces.begin() + 1, pieces.end());
  }
  for (std::size_t i = form.fieldsRead; i < entry.tokens.size(); i++)
    if (!onlyWhiteSpace(entry.tokens[i])) ignored.push_back(entry.tokens[i]);
  return ignored;
}

// Whether two readings of a line place the same: nothing, or the same thing with the same
// numbers the game uses and the same text.
bool placesAlike(const EntityLine& a, const EntityLine& b) {
  if (a.kind != EntityLine::ENTRY || b.kind != EntityLine::ENTRY)
    return a.kind != EntityLine::ENTRY && b.kind != EntityLine::ENTRY;
  const bool usesR = formOf(a).r != nullptr;
  return a.keyword == b.keyword && a.x == b.x && a.y == b.y && (!usesR || a.r == b.r) &&
         a.hasText == b.hasText && a.text == b.text;
}

// Whether two readings of a line are the same to the report: the same kind of line, and for an
// entry the same placing and the same fields after the last one read.
bool samePlacing(const EntityLine& a, const EntityLine& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == EntityLine::UNKNOWN) return a.tokens[0] == b.tokens[0];
  if (a.kind != EntityLine::ENTRY) return true;
  return placesAlike(a, b) && ignoredFields(a).size() == ignoredFields(b).size();
}

// Whether the game, reading only the first characters of [whole], places otherwise than the
// whole line says: a comment's end, blanks at the end or more of a field nothing uses change
// nothing.
bool dropsWhatItPlaces(const std::string& whole) {
  if (whole.size() <= kEntityLineChars) return false;
  return !samePlacing(readEntityLine(whole.substr(0, kEntityLineChars)), readEntityLine(whole));
}

// "the 3 lines after it (2 of them place something)", for the lines the game never reads.
std::string unreadLines(int lines, int placing) {
  if (lines == 1)
    return std::string("the line after it (it places ") + (placing ? "something)" : "nothing)");
  return "the " + std::to_string(lines) + " lines after it (" + std::to_string(placing) +
         " of them place something)";
}

// Whether [shown], read whole as a line of its own, says nothing: it is blank, a comment, or a
// line of white space that the game skips as an unknown keyword.
bool saysNothing(const std::string& shown) {
  const EntityLine line = readEntityLine(shown);
  return line.kind == EntityLine::END || line.kind == EntityLine::COMMENT ||
         (line.kind == EntityLine::UNKNOWN && onlyWhiteSpace(shown));
}

// Whether [line] says anything in a line an editor shows of it.
bool saysSomething(const std::string& line) {
  for (const std::string& shown : editorLines(line))
    if (!saysNothing(shown)) return true;
  return false;
}

// Whether the part of [whole] past the characters the game reads holds a line of its own, as an
// editor shows it, that says something: the game drops it with the rest.
bool dropsEditorLines(const std::string& whole) {
  if (whole.size() <= kEntityLineChars) return false;
  const std::vector<std::string> shown = editorLines(whole.substr(kEntityLineChars));
  for (std::size_t i = 1; i < shown.size(); i++)
    if (!saysNothing(shown[i])) return true;
  return false;
}

// A line longer than the game reads: what it drops of [whole], when that changes what it places
// or holds a line an editor shows.
void reportLongLine(LevelReport& report, const std::string& where, const std::string& whole) {
  if (!dropsWhatItPlaces(whole) && !dropsEditorLines(whole)) return;
  report.fault(where + ": the line is " + std::to_string(whole.size()) +
               " characters long and the game reads only the first " +
               std::to_string(kEntityLineChars) + ": it drops " +
               droppedText(whole.substr(kEntityLineChars)));
}

// A line at [endLine], [whole] as written, ended the list: what follows it in [file] is never
// read. Lines that say nothing (empty ones, comments) lose nothing by that.
void reportEnd(LevelReport& report, std::istream& file, int endLine, const std::string& whole) {
  int lines = 0;
  int saying = 0;
  int placing = 0;
  std::string line;
  while (readTextLine(file, line, std::numeric_limits<std::size_t>::max())) {
    lines++;
    if (saysSomething(line)) saying++;
    if (readEntityLine(line.substr(0, kEntityLineChars)).kind == EntityLine::ENTRY) placing++;
  }
  const std::string where = kList + ":" + std::to_string(endLine);
  reportLongLine(report, where, whole);
  if (saying == 0) return;
  const std::string ending = whole.size() > kEntityLineChars
                                 ? "this line, blank in the characters the game reads, ends"
                                 : "this empty line ends";
  report.fault(where + ": " + ending + " the entity list: the game does not read " +
               unreadLines(lines, placing));
}

// --- the number fields: x, y and r ---

// A number field of an entity line: its token and its name in a finding.
struct NumberField {
  std::size_t token;
  std::string name;
};

// The number fields the game uses on [entry]'s line: x and y always, r where the line uses it
// (a marker's radius, a cryobin's angle; a gun or power-up ignores it).
std::vector<NumberField> usedFields(const EntityLine& entry) {
  std::vector<NumberField> fields = {{FIELD_X, "x"}, {FIELD_Y, "y"}};
  if (const char* r = formOf(entry).r) fields.push_back({FIELD_R, std::string("the ") + r});
  return fields;
}

int valueOf(const EntityLine& entry, const NumberField& field) {
  return field.token == FIELD_X ? entry.x : field.token == FIELD_Y ? entry.y : entry.r;
}

bool isRadius(const EntityLine& entry, const NumberField& field) {
  return field.token == FIELD_R && entry.makesMarker();
}

// "x as 5", with the radius the game keeps when it refuses the one it read.
std::string valueText(const EntityLine& entry, const NumberField& field) {
  const int value = valueOf(entry, field);
  std::string text = field.name + " as " + std::to_string(value);
  if (isRadius(entry, field) && !StaticEntity::radiusAllowed(static_cast<float>(value)))
    text += " (negative, so it keeps radius 0)";
  return text;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); i++)
    text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

// What became of an area message's text or an area script's file name when the field for r
// held no number: the words after it moved one field left.
std::string shiftedText(const EntityLine& entry) {
  if (entry.keyword->places == EntityPlaces::AreaMessage)
    return entry.text.empty() ? ", and the message is empty"
                              : ", and the message as " + quoted(entry.text);
  if (entry.keyword->places != EntityPlaces::AreaScript) return "";
  return entry.hasText ? ", and the script file as " + quoted(entry.text)
                       : ", and the marker has no script file";
}

// Whether [token] holds a whole decimal number of the int range, as the game reads it; sets
// [problem] to why not, and [hasDigits] to whether it starts with a number at all. White space
// around the number (a tab after it, a lone carriage return before it) is no part of it.
bool wholeNumber(const std::string& token, int value, std::string& problem, bool& hasDigits) {
  std::size_t used = 0;
  readEntityNumber(token, &used);
  hasDigits = used > 0;
  // The rest is taken by the token's size, not its strlen: a NUL byte inside it ends the number.
  if (!hasDigits || !onlyWhiteSpace(token.substr(used))) {
    problem = "is not a whole number";
    return false;
  }
  const std::string number = token.substr(0, used);
  const std::size_t first = number.find_first_of("123456789");
  const std::string digits = first == std::string::npos ? "0" : number.substr(first);
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  if (digits == std::to_string(magnitude)) return true;
  problem = value > 0 ? "is larger than the game's largest number"
                      : "is smaller than the game's smallest number";
  return false;
}

// What the numbers of one line tell besides themselves: whether a finding named the radius or
// the area script's missing file, so that no second line says it again.
struct NumberNotes {
  bool radiusNamed = false;
  bool scriptFileNamed = false;
};

// Notes that a finding on [fields], from [first] on, named r, and what it said of the text.
void noteNamed(NumberNotes& notes, const EntityLine& entry, const std::vector<NumberField>& fields,
               std::size_t first, bool shifted) {
  for (std::size_t i = first; i < fields.size(); i++)
    if (isRadius(entry, fields[i])) notes.radiusNamed = true;
  if (shifted && entry.keyword->places == EntityPlaces::AreaScript && !entry.hasText)
    notes.scriptFileNamed = true;
}

// The fields from [first] on are missing: the game reads each as 0.
void reportMissing(LevelReport& report, const std::string& where, const EntityLine& entry,
                   const std::vector<NumberField>& fields, std::size_t first, NumberNotes& notes) {
  std::vector<std::string> names;
  for (std::size_t i = first; i < fields.size(); i++) names.push_back(fields[i].name);
  const bool one = names.size() == 1;
  const bool shifted = fields.back().token == FIELD_R;
  report.fault(where + ": " + listed(names) + (one ? " is" : " are") + " missing: the game reads " +
               (one ? "it" : "them") + " as 0" + (shifted ? shiftedText(entry) : ""));
  noteNamed(notes, entry, fields, first, shifted);
}

// Whether [token] holds text on both sides of a tab: fields the author meant to separate.
bool joinsFields(const std::string& token) { return tabSeparated(token).size() > 1; }

// Field [i] holds two fields joined by a tab: the game reads the fields after it one place
// further on.
void reportTab(LevelReport& report, const std::string& where, const EntityLine& entry,
               const std::vector<NumberField>& fields, std::size_t i, NumberNotes& notes) {
  std::vector<std::string> values;
  for (std::size_t j = i; j < fields.size(); j++) values.push_back(valueText(entry, fields[j]));
  const NumberField& last = fields.back();
  bool lastHasDigits = last.token < entry.tokens.size();
  std::string problem;
  if (lastHasDigits)
    wholeNumber(entry.tokens[last.token], valueOf(entry, last), problem, lastHasDigits);
  const bool shifted = last.token == FIELD_R && !lastHasDigits;
  report.fault(where + ": " + quoted(entry.tokens[fields[i].token]) + " is one field (" + kTabRule +
               "): the game reads " + listed(values) + (shifted ? shiftedText(entry) : ""));
  noteNamed(notes, entry, fields, i, shifted);
}

// The float the game keeps field [field] of [entry] in (a position or a radius; a cryobin's angle
// is a double, which holds every int): a whole number beyond 2^24 it may hold only rounded.
void checkHeldExactly(LevelReport& report, const std::string& where, const EntityLine& entry,
                      const NumberField& field, const std::string& token) {
  if (field.token == FIELD_R && !entry.makesMarker()) return;
  const int value = valueOf(entry, field);
  const float held = static_cast<float>(value);
  // A negative radius is refused whole, which its own finding tells.
  if (static_cast<double>(held) == value || (isRadius(entry, field) && value < 0)) return;
  report.fault(where + ": " + quoted(token) + " is beyond the whole numbers the game keeps " +
               "exactly for " + field.name + ": " + field.name + " is " +
               std::to_string(static_cast<long long>(held)));
}

// Checks that each number field the game uses is written as the game reads it.
NumberNotes checkNumbers(LevelReport& report, const std::string& where, const EntityLine& entry) {
  NumberNotes notes;
  const std::vector<NumberField> fields = usedFields(entry);
  for (std::size_t i = 0; i < fields.size(); i++) {
    const NumberField& field = fields[i];
    if (field.token >= entry.tokens.size()) {
      reportMissing(report, where, entry, fields, i, notes);
      break;
    }
    const std::string& token = entry.tokens[field.token];
    std::string problem;
    bool hasDigits = false;
    if (wholeNumber(token, valueOf(entry, field), problem, hasDigits)) {
      checkHeldExactly(report, where, entry, field, token);
      continue;
    }
    if (joinsFields(token)) {
      reportTab(report, where, entry, fields, i, notes);
      break;
    }
    const bool shifted = field.token == FIELD_R && !hasDigits;
    const bool tab = token.find('\t') != std::string::npos;
    report.fault(where + ": " + quoted(token) + " " + problem + ": the game reads " +
                 valueText(entry, field) + (shifted ? shiftedText(entry) : "") +
                 (tab ? "; " + kTabRule : ""));
    noteNamed(notes, entry, {field}, 0, shifted);
  }
  return notes;
}

// --- one line ---

// Fields after the last one the game reads: it ignores them, and so never places a second thing
// written on the same line.
void checkIgnoredFields(LevelReport& report, const std::string& where, const EntityLine& entry) {
  const std::vector<std::string> fields = ignoredFields(entry);
  if (fields.empty()) return;
  std::string ignored;
  for (const std::string& field : fields) ignored += (ignored.empty() ? "" : " ") + field;
  report.fault(where + ": the game reads one thing a line, nothing after " +
               lastFieldName(formOf(entry)) + ": it ignores " + quoted(ignored));
}

// An area message's text as [line], which the game read as [entry], writes it: from the first
// field of its text to the end of its last field. The fields are found in the line in order.
std::string writtenMessage(const std::string& line, const EntityLine& entry) {
  std::size_t at = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < entry.tokens.size(); i++) {
    at = line.find(entry.tokens[i], at);
    if (i == FIELD_TEXT) start = at;
    at += entry.tokens[i].size();
  }
  return entry.tokens.size() > FIELD_TEXT ? line.substr(start, at - start) : "";
}

// The game builds an area message from its words: where it shows [line]'s text otherwise than
// written as one piece, spaces in a row became one.
void checkMessageSpaces(LevelReport& report, const std::string& where, const EntityLine& entry,
                        const std::string& line) {
  if (entry.keyword->places != EntityPlaces::AreaMessage || entry.text.empty()) return;
  const std::vector<std::string> written = {writtenMessage(line, entry)};
  if (entityMessage(written.begin(), written.end()) == entry.text) return;
  report.fault(where + ": the message has spaces in a row, which the game makes one: it shows " +
               quoted(entry.text));
}

// Checks entry [entry], read by the game from [line].
void checkEntry(LevelReport& report, ScriptFollower& scripts, const std::string& where,
                const EntityLine& entry, const std::string& line) {
  const NumberNotes notes = checkNumbers(report, where, entry);
  if (entry.makesMarker() && !notes.radiusNamed &&
      !StaticEntity::radiusAllowed(static_cast<float>(entry.r)))
    report.fault(where + ": negative radius " + std::to_string(entry.r) +
                 ": the game keeps radius 0");
  checkIgnoredFields(report, where, entry);
  checkMessageSpaces(report, where, entry, line);
  if (entry.keyword->places != EntityPlaces::AreaScript) return;
  if (entry.hasText)
    scripts.follow(where, "area script", entry.text, false);
  else if (!notes.scriptFileNamed)
    report.fault(where +
                 ": area script without a script file: the game makes the marker "
                 "with no script to run");
}

// Checks line [number], [line] as the game reads it and [entry] what it makes of it.
void checkLine(LevelReport& report, ScriptFollower& scripts, int number, const EntityLine& entry,
               const std::string& line, bool byteOrderMark) {
  const std::string where = kList + ":" + std::to_string(number);
  // A line of tabs is skipped as an unknown keyword, which places nothing, as a blank line
  // should; it does not end the list as a blank line of spaces does.
  if (entry.kind == EntityLine::UNKNOWN && !onlyWhiteSpace(line)) {
    if (number == 1 && byteOrderMark)
      reportByteOrderMark(report, where, entry.tokens[0]);
    else
      report.fault(where + ": unknown keyword " + quoted(entry.tokens[0]) +
                   ": the game skips this line" + unknownHint(entry.tokens[0]));
  }
  if (entry.kind == EntityLine::ENTRY) checkEntry(report, scripts, where, entry, line);
}

// --- carriage returns without a line feed ---

// "a carriage return without a line feed ends no line for the game: it reads ", for [count]
// of them.
std::string returnsEndNoLine(std::size_t count) {
  const std::string returns = count == 1 ? "a carriage return without a line feed ends no line"
                                         : std::to_string(count) +
                                               " carriage returns without a line feed end no line";
  return returns + " for the game: it reads ";
}

// The lines an editor shows after the first of [shown] are part of that one to the game, which
// places none of them, [placing] of which would place something as lines of their own.
void reportLoneCarriageReturns(LevelReport& report, const std::string& where,
                               const std::vector<std::string>& shown, int placing) {
  const std::size_t after = shown.size() - 1;
  std::string text = returnsEndNoLine(after);
  if (after == 1)
    text += droppedText(shown[1]) + " after it as part of this line" +
            (placing ? ", and does not place it" : "");
  else
    text += "the " + std::to_string(after) + " lines they start as part of this line (" +
            std::to_string(placing) + " of them place something)" +
            (placing ? ", and places none of them" : "");
  report.fault(where + ": " + text);
}

// Whether two readings of a line place the same as far as anyone sees: as placesAlike, but for
// two area messages that the talk box shows alike, whose texts differ only in characters at their
// ends that the small font draws nothing for (a carriage return the line keeps, blanks). Without
// the small font, [font] null, messages must be the same.
bool showsAlike(EntityLine a, const EntityLine& b, const NolBitmapFont* font) {
  if (font && a.kind == EntityLine::ENTRY && b.kind == EntityLine::ENTRY &&
      a.keyword == b.keyword && a.keyword->places == EntityPlaces::AreaMessage &&
      withoutUnseenEnd(a.text, *font) == withoutUnseenEnd(b.text, *font))
    a.text = b.text;
  return placesAlike(a, b);
}

// The carriage returns without a line feed in the part of [line] that the game reads, with only
// blanks after them, are kept by the game in the text of [entry], its message or script file,
// which it then reads otherwise than an editor shows it.
void reportKeptCarriageReturns(LevelReport& report, const std::string& where,
                               const EntityLine& entry, const std::string& line) {
  const std::string read = line.substr(0, kEntityLineChars);
  const auto returns = std::count(read.begin(), read.end(), '\r');
  report.fault(where + ": " + returnsEndNoLine(static_cast<std::size_t>(returns)) + "the " +
               formOf(entry).text + " as " + quoted(entry.text));
}

// Checks [line] as written for carriage returns without a line feed in the part the game reads,
// the game having read it as [entry]; what lies beyond that part the line's length tells of.
// Returns the line to check further: the first line an editor shows of it when the game places
// from [line] what that one says, [line] itself when it places otherwise. An area message that
// keeps a carriage return at its end, with nothing but blanks after it, places what the first
// line says where the talk box draws nothing for it.
std::string checkLoneCarriageReturns(LevelReport& report, const std::string& where,
                                     const EntityLine& entry, const std::string& line,
                                     TalkFont& talkFont) {
  const std::vector<std::string> shown = editorLines(line.substr(0, kEntityLineChars));
  if (shown.size() == 1) return line;
  int placing = 0;
  bool saying = false;
  for (std::size_t i = 1; i < shown.size(); i++) {
    if (readEntityLine(shown[i]).kind == EntityLine::ENTRY) placing++;
    saying = saying || !saysNothing(shown[i]);
  }
  const EntityLine first = readEntityLine(shown[0]);
  const bool alike = placesAlike(first, entry) ||
                     (!saying && showsAlike(first, entry, talkFont.get()));
  // Where only blanks follow the returns, only a text the game reads up to the line's end can
  // place otherwise for them: it holds them.
  const bool blanksAfter = std::all_of(shown.begin() + 1, shown.end(), onlyWhiteSpace);
  const bool inText = entry.kind == EntityLine::ENTRY && entry.hasText && formOf(entry).text;
  if (blanksAfter && !alike && inText)
    reportKeptCarriageReturns(report, where, entry, line);
  else if (saying || !alike)
    reportLoneCarriageReturns(report, where, shown, placing);
  return alike ? shown[0] : line;
}

}  // namespace

void checkEntityList(LevelReport& report, ScriptFollower& scripts) {
  // Before any reader opens it: a FIFO would make it wait.
  const std::string reason = unreadableReason(kList);
  if (!reason.empty()) {
    reportUnreadable(report, reason);
    return;
  }
  std::ifstream file(kLevelEntityList);
  WholeLines whole;
  TalkFont talkFont;
  const bool byteOrderMark = fileStartsWithByteOrderMark(kList);
  const int endLine = readEntityList(file, [&](int number, const EntityLine& entry) {
    const std::string where = kList + ":" + std::to_string(number);
    const std::string written = whole.next();
    const std::string line = checkLoneCarriageReturns(report, where, entry, written, talkFont);
    // A long line whose end changes nothing it places is checked as written, so that a field
    // that the limit cuts off, and the game reads as 0 anyway, is not told as missing.
    if (dropsWhatItPlaces(line)) {
      checkLine(report, scripts, number, entry, line.substr(0, kEntityLineChars), byteOrderMark);
      reportLongLine(report, where, line);
    } else {
      checkLine(report, scripts, number, readEntityLine(line), line, byteOrderMark);
      // Past the characters the game reads, the line may still hold lines an editor shows.
      reportLongLine(report, where, written);
    }
  });
  if (endLine > 0) reportEnd(report, file, endLine, whole.next());
}

}  // namespace check
