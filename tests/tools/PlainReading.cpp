// Test support: the plain readings of the level files and their comparison with the loaders.
#include "tests/tools/PlainReading.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <typeinfo>

#include "tools/check/CheckedFile.h"
#include "world/AIActor.h"
#include "world/Cryobin.h"
#include "world/Map.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

namespace cryotest::plain {

std::string Verdict::text() const {
  std::string all;
  for (const std::string& line : notPlain) all += "  not plain: " + line + "\n";
  for (const std::string& line : differences) all += "  loaded otherwise: " + line + "\n";
  return all;
}

namespace {

// --- text as a reader sees it ---

// The lines of [text] without their line ends: a line feed ends a line, and a carriage return
// right before it, or at the very end of the file, belongs to the line end. Text after the last
// line feed is a last line.
std::vector<std::string> plainLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = last ? end : end + 1;
  }
  return lines;
}

// The lines an editor shows of [line]: a carriage return without a line feed ends a line too.
std::vector<std::string> shownPieces(const std::string& line) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0;;) {
    const std::size_t end = std::min(line.find('\r', at), line.size());
    pieces.push_back(line.substr(at, end - at));
    if (end == line.size()) return pieces;
    at = end + 1;
  }
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool blankLine(const std::string& line) {
  for (char c : line)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// [text] without the white space at its ends.
std::string trimmed(const std::string& text) {
  std::size_t start = 0, end = text.size();
  while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) start++;
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) end--;
  return text.substr(start, end - start);
}

// Whether [text] is a plain decimal whole number of the int range: a sign at most, then digits
// and nothing else. Its value goes to [value].
bool plainWhole(const std::string& text, long long& value) {
  std::size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  if (at == text.size()) return false;
  value = 0;
  for (; at < text.size(); at++) {
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) return false;
    value = value * 10 + (text[at] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (text[0] == '-') value = -value;
  return value >= INT_MIN && value <= INT_MAX;
}

// Whether [text] is a plain whole number of the int range as an actor file writes one: the same,
// or one with a fraction of zeros (as "5.0"), which is the same number.
bool plainActorNumber(const std::string& text, long long& value) {
  const std::size_t point = text.find('.');
  const bool zeros = point != std::string::npos && point > 0 &&
                     text.find_first_not_of('0', point + 1) == std::string::npos;
  return plainWhole(zeros ? text.substr(0, point) : text, value);
}

// [number] written out exactly, so that a float that lost a unit shows it.
std::string exactly(double number) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", number);
  return text;
}

std::string onLine(std::size_t index) { return "line " + std::to_string(index + 1) + ": "; }

// [text] with the body of line [number] (counted from 1; its line end kept) made what [change]
// makes of it; nothing when [change] makes nothing of it.
std::optional<std::string> withLine(
    const std::string& text, std::size_t number,
    const std::function<std::optional<std::string>(const std::string&)>& change) {
  std::size_t start = 0;
  for (std::size_t n = 1; n < number && start < text.size(); n++) {
    const std::size_t feed = text.find('\n', start);
    start = feed == std::string::npos ? text.size() : feed + 1;
  }
  std::size_t end = std::min(text.find('\n', start), text.size());
  if (end > start && text[end - 1] == '\r') end--;
  const std::optional<std::string> changed = change(text.substr(start, end - start));
  if (!changed) return std::nullopt;
  return text.substr(0, start) + *changed + text.substr(end);
}

// [field] with the number in it, between any white space, made [number].
std::string withNumber(const std::string& field, long long number) {
  std::size_t start = 0, end = field.size();
  while (start < end && std::isspace(static_cast<unsigned char>(field[start]))) start++;
  while (end > start && std::isspace(static_cast<unsigned char>(field[end - 1]))) end--;
  return field.substr(0, start) + std::to_string(number) + field.substr(end);
}

// --- actor files ---

// How an actor file writes a key's value.
enum class Form {
  Flag,    // a whole number; above 0 is yes, as the guide's "0 or 1" means
  Number,  // a whole number
  Text,    // the rest of the line; a file may leave the key out
};

AIActor& person(Actor& actor) { return *asAIActor(&actor); }
std::string flag(bool yes) { return yes ? "yes" : "no"; }

// The keys of an actor file, the form of each, whether only a person (an NPC) has its field,
// and the value the loaded actor holds for it, written as the reading writes a value.
struct ActorKey {
  const char* key;
  Form form;
  bool personOnly;
  std::string (*held)(Actor& actor);
};
//   key             form          person only  the loaded actor's value
const ActorKey ACTOR_KEYS[] = {
    {"isAI",         Form::Flag,   false, [](Actor& a) { return flag(asAIActor(&a)); }},
    {"isCop",        Form::Flag,   false, [](Actor& a) { return flag(a.isCop()); }},
    {"hasScript",    Form::Flag,   true,  [](Actor& a) { return flag(person(a).hasScript()); }},
    {"dialogue",     Form::Text,   true,  [](Actor& a) { return person(a).dialogue; }},
    {"runAwayAngle", Form::Number, true,  [](Actor& a) { return exactly(person(a).runAwayAngle); }},
    {"state",        Form::Number, true,  [](Actor& a) { return exactly(person(a).state); }},
    {"targetX",      Form::Number, true,  [](Actor& a) { return exactly(person(a).targetX); }},
    {"targetY",      Form::Number, true,  [](Actor& a) { return exactly(person(a).targetY); }},
    {"script",       Form::Text,   true,  [](Actor& a) { return person(a).script; }},
    {"hp",           Form::Number, false, [](Actor& a) { return exactly(a.health); }},
    {"max_hp",       Form::Number, false, [](Actor& a) { return exactly(a.healthMax); }},
    {"level",        Form::Number, false, [](Actor& a) { return exactly(a.level); }},
    {"heading",      Form::Number, false, [](Actor& a) { return exactly(a.rotation); }},
    {"numSprites",   Form::Number, false, [](Actor& a) { return exactly(a.numSprites); }},
    {"startSprite",  Form::Number, false, [](Actor& a) { return exactly(a.startSprite); }},
    {"portrait",     Form::Number, false, [](Actor& a) { return exactly(a.portrait); }},
    {"x",            Form::Number, false, [](Actor& a) { return exactly(a.x); }},
    {"y",            Form::Number, false, [](Actor& a) { return exactly(a.y); }},
    {"team",         Form::Number, false, [](Actor& a) { return exactly(a.team); }},
};
constexpr std::size_t ACTOR_KEY_COUNT = 19;
static_assert(std::size(ACTOR_KEYS) == ACTOR_KEY_COUNT, "one row per key");

const ActorKey* actorKey(const std::string& key) {
  for (const ActorKey& row : ACTOR_KEYS)
    if (key == row.key) return &row;
  return nullptr;
}

// One key=value line of an actor file.
struct Written {
  const ActorKey* key;
  std::size_t index;  // the line, counted from 0
  std::string value;
  long long number = 0;  // Flag and Number
};

const Written* find(const std::vector<Written>& written, const std::string& key) {
  for (const Written& w : written)
    if (key == w.key->key) return &w;
  return nullptr;
}

// Reads the actor file line [line] into [written], or says in [v] why it is not plain.
void readActorLine(Verdict& v, std::vector<Written>& written, std::size_t index,
                   const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos)
    return v.notPlain.push_back(onLine(index) + check::quoted(line) + " is no key=value line");
  // Blanks between the key and its "=" (as in "hp = 60") are no part of the key.
  std::string key = line.substr(0, equals);
  while (!key.empty() && isBlank(key.back())) key.pop_back();
  const ActorKey* row = actorKey(key);
  if (!row)
    return v.notPlain.push_back(onLine(index) + check::quoted(key) + " is no key of the format");
  if (const Written* first = find(written, key))
    return v.notPlain.push_back(onLine(index) + key + " given again, first on line " +
                                std::to_string(first->index + 1));
  Written w{row, index, line.substr(equals + 1)};
  if (row->form != Form::Text && !plainActorNumber(trimmed(w.value), w.number))
    return v.notPlain.push_back(onLine(index) + check::quoted(line) +
                                " has no plain whole number of the int range");
  written.push_back(w);
}

bool flagSet(const std::vector<Written>& written, const std::string& key) {
  const Written* w = find(written, key);
  return w && w->number > 0;
}

// The numeric keys every actor file gives (and those of a person when it makes one).
void requireKeys(Verdict& v, const std::vector<Written>& written) {
  const bool makesPerson = flagSet(written, "isAI");
  for (const ActorKey& row : ACTOR_KEYS)
    if (row.form != Form::Text && (!row.personOnly || makesPerson) && !find(written, row.key))
      v.notPlain.push_back(std::string(row.key) + " is not given");
}

// The value [w] gives, written as the reading writes a value.
std::string writtenValue(const Written& w) {
  if (w.key->form == Form::Text) return w.value;
  return w.key->form == Form::Flag ? flag(w.number > 0) : exactly(double(w.number));
}

// What the loaded actor holds otherwise than [w] says.
void compareKey(Verdict& v, const Written& w, Actor& loaded) {
  const std::string at = onLine(w.index) + w.key->key;
  if (w.key->personOnly && !asAIActor(&loaded))
    return v.differences.push_back(at + " is written, but the game made a plain figure");
  const std::string held = w.key->held(loaded);
  if (held != writtenValue(w))
    v.differences.push_back(at + " is " + check::quoted(writtenValue(w)) + ", the actor holds " +
                            check::quoted(held));
}

// The key of [line] with the blanks around it left out, and in [equals] where its "=" stands;
// "" for a line without one.
std::string blankTrimmedKey(const std::string& line, std::size_t& equals) {
  equals = line.find('=');
  if (equals == std::string::npos) return "";
  std::size_t start = 0, end = equals;
  while (start < end && isBlank(line[start])) start++;
  while (end > start && isBlank(line[end - 1])) end--;
  return line.substr(start, end - start);
}

// Judges each line of [lines] that gives a key on its own: "hp = 60" says 60 for hp as plainly
// as "hp=60" does. A text is all after the "=", so its key must stand as it is written; a key
// that two lines give is left unjudged.
void judgeActorLines(Verdict& v, const std::vector<std::string>& lines, Actor& loaded) {
  std::vector<const ActorKey*> keys(lines.size(), nullptr);
  std::vector<std::size_t> equals(lines.size(), 0);
  for (std::size_t i = 0; i < lines.size(); i++)
    keys[i] = actorKey(blankTrimmedKey(lines[i], equals[i]));
  for (std::size_t i = 0; i < lines.size(); i++) {
    const ActorKey* row = keys[i];
    if (!row || std::count(keys.begin(), keys.end(), row) > 1) continue;
    Written w{row, i, lines[i].substr(equals[i] + 1)};
    const bool plain = row->form == Form::Text ? lines[i].compare(0, equals[i], row->key) == 0
                                               : plainWhole(trimmed(w.value), w.number);
    if (!plain || (row->personOnly && !asAIActor(&loaded))) continue;
    if (row->held(loaded) == writtenValue(w)) v.linesAsWritten.insert(i + 1);
  }
}

// --- the entity list ---

// What an entity-list line places.
enum class Places { Marker, Gun, Cryobin, Message, Script };

// The keywords of the entity list, what each places, and as what.
//   keyword          places            marker type            gun or power-up
struct Keyword {
  const char* keyword;
  Places places;
  StaticEntityType marker;
  const std::type_info* gun;
};
const Keyword KEYWORDS[] = {
    {"null",          Places::Marker,  ENTITY_NULL,          nullptr},
    {"spawn",         Places::Marker,  ENTITY_SPAWN,         nullptr},
    {"jailspawn",     Places::Marker,  ENTITY_JAILSPAWN,     nullptr},
    {"hospitalspawn", Places::Marker,  ENTITY_HOSPITALSPAWN, nullptr},
    {"light",         Places::Marker,  ENTITY_LIGHT,         nullptr},
    {"areasound",     Places::Marker,  ENTITY_AREASOUND,     nullptr},
    {"areamessage",   Places::Message, ENTITY_AREAMESSAGE,   nullptr},
    {"areascript",    Places::Script,  ENTITY_AREASCRIPT,    nullptr},
    {"pistol",        Places::Gun,     ENTITY_NULL,          &typeid(Pistol)},
    {"revolver",      Places::Gun,     ENTITY_NULL,          &typeid(Revolver)},
    {"shotgun",       Places::Gun,     ENTITY_NULL,          &typeid(Shotgun)},
    {"smg",           Places::Gun,     ENTITY_NULL,          &typeid(SubMachineGun)},
    {"ar",            Places::Gun,     ENTITY_NULL,          &typeid(MicroAR)},
    {"nailgun",       Places::Gun,     ENTITY_NULL,          &typeid(Nailgun)},
    {"pill",          Places::Gun,     ENTITY_NULL,          &typeid(DrugPill)},
    {"health",        Places::Gun,     ENTITY_NULL,          &typeid(HealthPill)},
    {"cryobin",       Places::Cryobin, ENTITY_NULL,          nullptr},
};
constexpr std::size_t KEYWORD_COUNT = 17;
static_assert(std::size(KEYWORDS) == KEYWORD_COUNT, "one row per keyword");

const Keyword* keyword(const std::string& word) {
  for (const Keyword& row : KEYWORDS)
    if (word == row.keyword) return &row;
  return nullptr;
}

// The lists a line places its thing in, and their names in a verdict.
enum List { MARKERS, GUNS, CRYOBINS, LIST_COUNT };
const char* const LIST_NAMES[] = {"marker", "gun or power-up", "cryobin"};
static_assert(std::size(LIST_NAMES) == LIST_COUNT, "one name per list");

// What the entity list places, each thing written as one line of text, in file order.
using Placed = std::array<std::vector<std::string>, LIST_COUNT>;

// What the plain reading makes of one line of the entity list as an editor shows it.
struct ShownLine {
  std::string notPlain;  // why it is not plain; "" when it is
  bool says = false;     // it holds fields and is no comment
  int list = -1;         // the list it places its thing in; -1 when it places nothing
  std::string thing;     // what it places, written as the verdict writes a thing
};

std::string at(double x, double y) { return " at (" + exactly(x) + ", " + exactly(y) + ")"; }

std::string markerText(const char* name, double x, double y, double radius) {
  return name + at(x, y) + " radius " + exactly(radius);
}

// The fields of [line] and where each starts; fields are separated by spaces and tabs. (Other
// white space in a field is no part of a number either.)
std::vector<std::pair<std::size_t, std::string>> fieldsOf(const std::string& line) {
  std::vector<std::pair<std::size_t, std::string>> fields;
  for (std::size_t at = 0; at < line.size();) {
    while (at < line.size() && isBlank(line[at])) at++;
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) at++;
    if (at > start) fields.push_back({start, line.substr(start, at - start)});
  }
  return fields;
}

// Whether a line is a comment: "#" alone or followed by a space, after any spaces.
bool commentLine(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  return start != std::string::npos && line[start] == '#' &&
         (start + 1 == line.size() || line[start + 1] == ' ');
}

// A loaded message [text] without the blanks at its ends and the carriage returns at its end,
// and with the space the game keeps after the last word: they show as nothing at the ends of a
// message (the game's small font has no picture for a tab or a carriage return), so neither
// reading counts them. A line keeps a carriage return at the end of its text where two come
// before its line feed.
std::string withoutOuterBlanks(const std::string& text) {
  std::size_t start = 0, end = text.size();
  while (start < end && isBlank(text[start])) start++;
  while (end > start && (isBlank(text[end - 1]) || text[end - 1] == '\r')) end--;
  return end > start ? text.substr(start, end - start) + " " : "";
}

// The text of a message that starts at [start] of [line]: to the end, without the blanks at its
// end. The game keeps a space after the last word, which shows as nothing.
std::string messageText(const std::string& line, std::size_t start) {
  std::size_t end = line.size();
  while (end > start && isBlank(line[end - 1])) end--;
  return end > start ? line.substr(start, end - start) + " " : "";
}

// What [line], shown as line [index], places, or why it is not plain.
ShownLine readShownLine(std::size_t index, const std::string& line) {
  ShownLine read;
  const auto fields = fieldsOf(line);
  if (fields.empty() || commentLine(line)) return read;
  read.says = true;
  const Keyword* row = keyword(fields[0].second);
  const std::string quotedLine = onLine(index) + check::quoted(line);
  if (!row) return read.notPlain = quotedLine + " has no keyword", read;
  const std::size_t count = fields.size();
  const bool countOk = row->places == Places::Gun       ? count == 3 || count == 4
                       : row->places == Places::Message ? count >= 4
                       : row->places == Places::Script  ? count == 5
                                                        : count == 4;
  if (!countOk) return read.notPlain = quotedLine + " has not the fields of its keyword", read;
  long long n[3] = {0, 0, 0};
  const std::size_t numbers = row->places == Places::Gun ? 2 : 3;
  for (std::size_t i = 0; i < numbers; i++)
    if (!plainWhole(trimmed(fields[i + 1].second), n[i]))
      return read.notPlain = quotedLine + " has no plain whole number in field " +
                             std::to_string(i + 2),
             read;
  const double x = double(n[0]), y = double(n[1]), r = double(n[2]);
  read.list = row->places == Places::Gun       ? GUNS
              : row->places == Places::Cryobin ? CRYOBINS
                                               : MARKERS;
  switch (row->places) {
    case Places::Marker:
      read.thing = markerText(row->keyword, x, y, r);
      break;
    case Places::Message:
      read.thing = markerText(row->keyword, x, y, r) + " text " +
                   check::quoted(count > 4 ? messageText(line, fields[4].first) : "");
      break;
    case Places::Script:
      read.thing = markerText(row->keyword, x, y, r) + " file " + check::quoted(fields[4].second);
      break;
    case Places::Gun:
      read.thing = row->keyword + at(x, y);
      break;
    case Places::Cryobin:
      read.thing = std::string("cryobin") + at(x, y) + " turned " + exactly(r);
      break;
  }
  return read;
}

const char* markerName(StaticEntityType type) {
  for (const Keyword& row : KEYWORDS)
    if (row.places != Places::Gun && row.places != Places::Cryobin && row.marker == type)
      return row.keyword;
  return "marker of no keyword";
}

std::string gunName(const Weapon& gun) {
  for (const Keyword& row : KEYWORDS)
    if (row.gun && *row.gun == typeid(gun)) return row.keyword;
  return typeid(gun).name();
}

// What the loader placed, written as the plain reading writes what a line places.
Placed loadedPlaces(const StaticEntityManager& markers, const std::list<Weapon*>& weapons,
                    const std::list<Cryobin*>& cryobins) {
  Placed loaded;
  for (const StaticEntity* e : markers.entities) {
    std::string text = markerText(markerName(e->getType()), e->getX(), e->getY(), e->getRadius());
    if (e->getType() == ENTITY_AREAMESSAGE)
      text += " text " + check::quoted(withoutOuterBlanks(e->getString()));
    if (e->getType() == ENTITY_AREASCRIPT) text += " file " + check::quoted(e->getString());
    loaded[MARKERS].push_back(text);
  }
  for (const Weapon* w : weapons) loaded[GUNS].push_back(gunName(*w) + at(w->x, w->y));
  for (Cryobin* c : cryobins)
    loaded[CRYOBINS].push_back("cryobin" + at(c->getX(), c->getY()) + " turned " +
                               exactly(c->getRotation()));
  return loaded;
}

// The things of [what] that the loader holds otherwise than written, in order.
void compareList(Verdict& v, const char* what, const std::vector<std::string>& written,
                 const std::vector<std::string>& loaded) {
  for (std::size_t i = 0; i < std::max(written.size(), loaded.size()); i++) {
    const std::string w = i < written.size() ? written[i] : "nothing";
    const std::string l = i < loaded.size() ? loaded[i] : "nothing";
    if (w != l)
      v.differences.push_back(std::string(what) + " " + std::to_string(i + 1) + ": written " + w +
                              ", loaded " + l);
  }
}

// One line of the entity list as the game counts lines: the lines an editor shows of it.
struct ListLine {
  bool ends = false;  // only spaces: the list ends here
  bool says = false;  // one of the lines shown says something
  bool plain = true;  // not too long, every line shown plain, and one thing placed at most
  int list = -1;      // the list of the thing it places, or -1
  std::string thing;
};

// The most characters of a line of the entity list that the format reads: the reading judges
// no longer line on its own.
constexpr std::size_t kListLineChars = 199;

ListLine readListLine(const std::vector<ShownLine>& shown, const std::string& line) {
  ListLine read;
  read.ends = line.find_first_not_of(' ') == std::string::npos;
  read.plain = line.size() <= kListLineChars;
  int things = 0;
  for (const ShownLine& one : shown) {
    read.says = read.says || one.says;
    read.plain = read.plain && one.notPlain.empty();
    if (one.list < 0) continue;
    things++;
    read.list = one.list;
    read.thing = one.thing;
  }
  read.plain = read.plain && things <= 1;
  return read;
}

// The only place from [first] to [last] where [loaded] holds [thing]; -1 when there is none,
// or more than one.
long onlyPlace(const std::vector<std::string>& loaded, std::size_t first, std::size_t last,
               const std::string& thing) {
  long found = -1;
  for (std::size_t at = first; at <= last && at < loaded.size(); at++) {
    if (loaded[at] != thing) continue;
    if (found >= 0) return -1;
    found = static_cast<long>(at);
  }
  return found;
}

// Judges each line of the list on its own. A line places one thing at most, in file order, so
// the place in each list of what a plain line places is known but for the lines before it that
// are not plain, each of which may have placed one thing or none: the line was read as written
// when its thing stands in that span of places, and only once. An empty line that ends the list
// was read as written when no line after it says anything; the lines after it are not read.
void judgeListLines(Verdict& v, const std::vector<ListLine>& lines, const Placed& loaded) {
  std::size_t first[LIST_COUNT] = {}, last[LIST_COUNT] = {};
  for (std::size_t i = 0; i < lines.size(); i++) {
    const ListLine& line = lines[i];
    if (line.ends) {
      const bool more = std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end(),
                                    [](const ListLine& after) { return after.says; });
      if (!more) v.linesAsWritten.insert(i + 1);
      return;
    }
    if (!line.plain) {
      for (std::size_t& l : last) l++;
      continue;
    }
    if (line.list < 0) {
      v.linesAsWritten.insert(i + 1);
      continue;
    }
    const std::size_t k = static_cast<std::size_t>(line.list);
    const long place = onlyPlace(loaded[k], first[k], last[k], line.thing);
    if (place < 0) {
      last[k]++;
      continue;
    }
    v.linesAsWritten.insert(i + 1);
    first[k] = last[k] = static_cast<std::size_t>(place) + 1;
  }
}

// --- the map ---

// The most tiles a verdict names one by one.
constexpr std::size_t kShownTiles = 5;
// The tile types that show three pictures in turn: their own and the next two.
constexpr int kAnimatedTypes[] = {22, 35};
constexpr int kAnimationPictures = 3;

// The last picture a tile of [type] shows.
int lastPicture(int type) {
  for (int animated : kAnimatedTypes)
    if (type == animated) return type + kAnimationPictures - 1;
  return type;
}

// Whether [c] is a tile, and one whose pictures a tile set of [pictures] holds: "A" is type 0,
// up to character 127.
bool tileCharacter(char c, int pictures) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 127 && lastPicture(u - 'A') < pictures;
}

// One row of a map file: the line it is on, counted from 0, its text, and whether it is plain.
struct MapRow {
  std::size_t index;
  std::string text;
  bool plain;
};

// Reads the rows of a map file into [rows], or says in [v] why it is not plain; comments and
// empty lines after the last row say nothing, and are read as written.
void readMapLines(Verdict& v, std::vector<MapRow>& rows, const std::string& text, int pictures) {
  const std::vector<std::string> lines = plainLines(text);
  for (std::size_t i = 0; i < lines.size(); i++) {
    const bool full = rows.size() == static_cast<std::size_t>(Map::kSize);
    if (lines[i].rfind("##", 0) == 0 || (full && lines[i].empty())) {
      v.linesAsWritten.insert(i + 1);
      continue;
    }
    if (full) {
      v.notPlain.push_back(onLine(i) + "a line after the 80th row");
      continue;
    }
    const std::string& row = lines[i];
    bool plain = row.size() == static_cast<std::size_t>(Map::kSize);
    if (!plain)
      v.notPlain.push_back(onLine(i) + "a row of " + std::to_string(row.size()) + " characters");
    for (char c : row)
      if (!tileCharacter(c, pictures)) {
        v.notPlain.push_back(onLine(i) + check::quoted(std::string(1, c)) +
                             " is no tile with pictures");
        plain = false;
        break;
      }
    rows.push_back({i, row, plain});
  }
  if (rows.size() < static_cast<std::size_t>(Map::kSize))
    v.notPlain.push_back("only " + std::to_string(rows.size()) + " rows");
}

// The columns of [row] where [loaded] holds another tile than [text] says.
std::vector<int> tilesOtherwise(const std::string& text, const Map& loaded, int row) {
  std::vector<int> columns;
  for (int col = 0; col < Map::kSize; col++)
    if (loaded.tiles[row][col] != static_cast<unsigned char>(text[col]) - 'A')
      columns.push_back(col);
  return columns;
}

}  // namespace

Verdict compareActor(const std::string& text, Actor& loaded) {
  Verdict v;
  std::vector<Written> written;
  const std::vector<std::string> lines = plainLines(text);
  for (std::size_t i = 0; i < lines.size(); i++)
    if (!blankLine(lines[i])) readActorLine(v, written, i, lines[i]);
  requireKeys(v, written);
  judgeActorLines(v, lines, loaded);
  for (const ActorKey& row : ACTOR_KEYS)
    if (!row.personOnly || asAIActor(&loaded))
      v.loaded += std::string(row.key) + "=" + check::quoted(row.held(loaded)) + "\n";
  if (!v.notPlain.empty()) return v;
  for (const Written& w : written) compareKey(v, w, loaded);
  return v;
}

Verdict compareEntities(const std::string& text, const StaticEntityManager& markers,
                        const std::list<Weapon*>& weapons, const std::list<Cryobin*>& cryobins) {
  Verdict v;
  Placed written;
  std::vector<ListLine> listLines;
  std::size_t index = 0;  // of the line shown
  for (const std::string& line : plainLines(text)) {
    std::vector<ShownLine> shown;
    for (const std::string& piece : shownPieces(line))
      shown.push_back(readShownLine(index++, piece));
    for (const ShownLine& one : shown) {
      if (!one.notPlain.empty()) v.notPlain.push_back(one.notPlain);
      if (one.list >= 0) written[one.list].push_back(one.thing);
    }
    listLines.push_back(readListLine(shown, line));
  }
  const Placed loaded = loadedPlaces(markers, weapons, cryobins);
  for (const std::vector<std::string>& list : loaded)
    for (const std::string& thing : list) v.loaded += thing + "\n";
  judgeListLines(v, listLines, loaded);
  if (!v.notPlain.empty()) return v;
  for (std::size_t k = 0; k < LIST_COUNT; k++) compareList(v, LIST_NAMES[k], written[k], loaded[k]);
  return v;
}

Verdict compareMap(const std::string& text, const Map& loaded, int pictures) {
  Verdict v;
  std::vector<MapRow> rows;
  readMapLines(v, rows, text, pictures);
  for (std::size_t row = 0; row < rows.size(); row++)
    if (rows[row].plain && tilesOtherwise(rows[row].text, loaded, static_cast<int>(row)).empty())
      v.linesAsWritten.insert(rows[row].index + 1);
  if (!v.notPlain.empty()) return v;
  std::size_t wrong = 0;
  for (int row = 0; row < Map::kSize; row++)
    for (int col : tilesOtherwise(rows[row].text, loaded, row)) {
      if (++wrong > kShownTiles) continue;
      const int written = static_cast<unsigned char>(rows[row].text[col]) - 'A';
      v.differences.push_back("tile " + std::to_string(col) + "," + std::to_string(row) +
                              ": written " + std::to_string(written) + ", loaded " +
                              std::to_string(loaded.tiles[row][col]));
    }
  if (wrong > kShownTiles)
    v.differences.push_back(std::to_string(wrong - kShownTiles) + " more tiles loaded otherwise");
  return v;
}

std::optional<std::string> probeActorLine(const std::string& text, std::size_t number) {
  return withLine(text, number, [](const std::string& line) -> std::optional<std::string> {
    std::size_t equals = 0;
    const ActorKey* row = actorKey(blankTrimmedKey(line, equals));
    if (!row) return std::nullopt;
    const std::string value = line.substr(equals + 1);
    if (row->form == Form::Text) return line + "x";
    long long n = 0;
    if (!plainWhole(trimmed(value), n)) return std::nullopt;
    const long long probe = row->form == Form::Flag ? (n > 0 ? 0 : 1) : (n == 1 ? 2 : 1);
    return line.substr(0, equals + 1) + withNumber(value, probe);
  });
}

// The field of an entity-list line that a probe changes: x, after the keyword.
constexpr std::size_t kXField = 1;

std::optional<std::string> probeEntityLine(const std::string& text, std::size_t number) {
  return withLine(text, number, [](const std::string& line) -> std::optional<std::string> {
    std::vector<std::string> pieces = shownPieces(line);
    for (std::string& piece : pieces) {
      if (readShownLine(0, piece).list < 0) continue;
      const auto fields = fieldsOf(piece);
      long long x = 0;
      plainWhole(trimmed(fields[kXField].second), x);
      piece.replace(fields[kXField].first, fields[kXField].second.size(),
                    withNumber(fields[kXField].second, x == 1 ? 2 : 1));
      std::string probed = pieces[0];
      for (std::size_t i = 1; i < pieces.size(); i++) probed += "\r" + pieces[i];
      return probed;
    }
    return std::nullopt;
  });
}

std::vector<std::string> editorTextLines(const std::string& text) {
  const std::string mark = check::kByteOrderMark;
  const std::string body = text.rfind(mark, 0) == 0 ? text.substr(mark.size()) : text;
  std::vector<std::string> lines;
  for (const std::string& line : plainLines(withEditorLineEnds(body)))
    lines.push_back(withoutTrailingBlanks(line));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string withoutTrailingBlanks(std::string line) {
  while (!line.empty() && isBlank(line.back())) line.pop_back();
  return line;
}

std::string withEditorLineEnds(const std::string& text) {
  std::string shown = text;
  for (std::size_t at = 0; at < shown.size(); at++)
    if (shown[at] == '\r' && (at + 1 == shown.size() || shown[at + 1] != '\n')) shown[at] = '\n';
  return shown;
}

bool printableText(const std::string& text) {
  for (const char c : text)
    if (c != '\n' && c != '\r' && (c < 0x20 || c > 0x7e || c == '\\')) return false;
  return true;
}

int pictureCount(const std::string& folder) {
  int count = 0;
  while (std::filesystem::exists(folder + "/" + std::to_string(count) + ".png")) count++;
  return count;
}

}  // namespace cryotest::plain
