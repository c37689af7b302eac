// Test support: the plain readings of the level files and their comparison with the loaders.
#include "tests/tools/PlainReading.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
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

// The lines of [text] as an editor shows them: a carriage return without a line feed ends a
// line too.
std::vector<std::string> shownLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : plainLines(text))
    for (std::size_t at = 0;;) {
      const std::size_t end = std::min(line.find('\r', at), line.size());
      lines.push_back(line.substr(at, end - at));
      if (end == line.size()) break;
      at = end + 1;
    }
  return lines;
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

// What the entity list places, each thing written as one line of text, in file order.
struct Placed {
  std::vector<std::string> markers;
  std::vector<std::string> guns;
  std::vector<std::string> cryobins;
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

// A loaded message [text] without the blanks at its ends, and with the space the game keeps
// after the last word: blanks show as nothing at the ends of a message (the game's font has no
// picture for a tab), so neither reading counts them.
std::string withoutOuterBlanks(const std::string& text) {
  std::size_t start = 0, end = text.size();
  while (start < end && isBlank(text[start])) start++;
  while (end > start && isBlank(text[end - 1])) end--;
  return end > start ? text.substr(start, end - start) + " " : "";
}

// The text of a message that starts at [start] of [line]: to the end, without the blanks at its
// end. The game keeps a space after the last word, which shows as nothing.
std::string messageText(const std::string& line, std::size_t start) {
  std::size_t end = line.size();
  while (end > start && isBlank(line[end - 1])) end--;
  return end > start ? line.substr(start, end - start) + " " : "";
}

// Reads one line of the entity list into [placed], or says in [v] why it is not plain.
void readEntityLine(Verdict& v, Placed& placed, std::size_t index, const std::string& line) {
  const auto fields = fieldsOf(line);
  if (fields.empty() || commentLine(line)) return;
  const Keyword* row = keyword(fields[0].second);
  const std::string quotedLine = onLine(index) + check::quoted(line);
  if (!row) return v.notPlain.push_back(quotedLine + " has no keyword");
  const std::size_t count = fields.size();
  const bool countOk = row->places == Places::Gun       ? count == 3 || count == 4
                       : row->places == Places::Message ? count >= 4
                       : row->places == Places::Script  ? count == 5
                                                        : count == 4;
  if (!countOk) return v.notPlain.push_back(quotedLine + " has not the fields of its keyword");
  long long n[3] = {0, 0, 0};
  const std::size_t numbers = row->places == Places::Gun ? 2 : 3;
  for (std::size_t i = 0; i < numbers; i++)
    if (!plainWhole(trimmed(fields[i + 1].second), n[i]))
      return v.notPlain.push_back(quotedLine + " has no plain whole number in field " +
                                  std::to_string(i + 2));
  const double x = double(n[0]), y = double(n[1]), r = double(n[2]);
  switch (row->places) {
    case Places::Marker:
      return placed.markers.push_back(markerText(row->keyword, x, y, r));
    case Places::Message:
      return placed.markers.push_back(
          markerText(row->keyword, x, y, r) + " text " +
          check::quoted(count > 4 ? messageText(line, fields[4].first) : ""));
    case Places::Script:
      return placed.markers.push_back(markerText(row->keyword, x, y, r) + " file " +
                                      check::quoted(fields[4].second));
    case Places::Gun:
      return placed.guns.push_back(row->keyword + at(x, y));
    case Places::Cryobin:
      return placed.cryobins.push_back(std::string("cryobin") + at(x, y) + " turned " +
                                       exactly(r));
  }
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
    loaded.markers.push_back(text);
  }
  for (const Weapon* w : weapons) loaded.guns.push_back(gunName(*w) + at(w->x, w->y));
  for (Cryobin* c : cryobins)
    loaded.cryobins.push_back("cryobin" + at(c->getX(), c->getY()) + " turned " +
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

// --- the map ---

// The most tiles a verdict names one by one.
constexpr std::size_t kShownTiles = 5;

bool tileCharacter(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 127;
}

// Reads the rows of a map file into [rows], or says in [v] why it is not plain.
void readMapLines(Verdict& v, std::vector<std::string>& rows, const std::string& text) {
  const std::vector<std::string> lines = plainLines(text);
  for (std::size_t i = 0; i < lines.size(); i++) {
    if (lines[i].rfind("##", 0) == 0) continue;
    if (rows.size() == static_cast<std::size_t>(Map::kSize)) {
      if (!lines[i].empty()) v.notPlain.push_back(onLine(i) + "a line after the 80th row");
      continue;
    }
    const std::string& row = lines[i];
    if (row.size() != static_cast<std::size_t>(Map::kSize))
      v.notPlain.push_back(onLine(i) + "a row of " + std::to_string(row.size()) + " characters");
    for (char c : row)
      if (!tileCharacter(c)) {
        v.notPlain.push_back(onLine(i) + check::quoted(std::string(1, c)) + " is no tile");
        break;
      }
    rows.push_back(row);
  }
  if (rows.size() < static_cast<std::size_t>(Map::kSize))
    v.notPlain.push_back("only " + std::to_string(rows.size()) + " rows");
}

}  // namespace

Verdict compareActor(const std::string& text, Actor& loaded) {
  Verdict v;
  std::vector<Written> written;
  const std::vector<std::string> lines = plainLines(text);
  for (std::size_t i = 0; i < lines.size(); i++)
    if (!blankLine(lines[i])) readActorLine(v, written, i, lines[i]);
  requireKeys(v, written);
  if (!v.notPlain.empty()) return v;
  for (const Written& w : written) compareKey(v, w, loaded);
  return v;
}

Verdict compareEntities(const std::string& text, const StaticEntityManager& markers,
                        const std::list<Weapon*>& weapons, const std::list<Cryobin*>& cryobins) {
  Verdict v;
  Placed written;
  const std::vector<std::string> lines = shownLines(text);
  for (std::size_t i = 0; i < lines.size(); i++) readEntityLine(v, written, i, lines[i]);
  if (!v.notPlain.empty()) return v;
  const Placed loaded = loadedPlaces(markers, weapons, cryobins);
  compareList(v, "marker", written.markers, loaded.markers);
  compareList(v, "gun or power-up", written.guns, loaded.guns);
  compareList(v, "cryobin", written.cryobins, loaded.cryobins);
  return v;
}

Verdict compareMap(const std::string& text, const Map& loaded) {
  Verdict v;
  std::vector<std::string> rows;
  readMapLines(v, rows, text);
  if (!v.notPlain.empty()) return v;
  std::size_t wrong = 0;
  for (int row = 0; row < Map::kSize; row++)
    for (int col = 0; col < Map::kSize; col++) {
      const int written = static_cast<unsigned char>(rows[row][col]) - 'A';
      if (loaded.tiles[row][col] == written || ++wrong > kShownTiles) continue;
      v.differences.push_back("tile " + std::to_string(col) + "," + std::to_string(row) +
                              ": written " + std::to_string(written) + ", loaded " +
                              std::to_string(loaded.tiles[row][col]));
    }
  if (wrong > kShownTiles)
    v.differences.push_back(std::to_string(wrong - kShownTiles) + " more tiles loaded otherwise");
  return v;
}

}  // namespace cryotest::plain
