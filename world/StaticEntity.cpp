// StaticEntity and StaticEntityManager: level markers, the entity-list reader and the respawn
// of the player at a spawn point.
#include "world/StaticEntity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/NolFile.h"
#include "world/Actor.h"
#include "world/Cryobin.h"
#include "world/Weapon.h"

StaticEntity::StaticEntity(StaticEntityType type) : type(type) {}

// Written as !(r < 0) so that 0, -0.0 and NaN all pass, since each compares false against 0; only
// a value below zero is refused.
bool StaticEntity::radiusAllowed(float r) { return !(r < 0.0f); }

void StaticEntity::setRadius(float r) {
  // A refused radius leaves the previous one in place; for a marker fresh from newEntity that is
  // 0, so the marker still exists but only its exact centre counts as inside.
  if (!radiusAllowed(r)) {
    std::fprintf(stderr, "FAIL) StaticEntity cannot have negative radius (%f)\n", r);
    return;
  }
  radius = r;
}

void StaticEntity::setString(std::string s) {
  std::printf("Internal string now '%s'\n", s.c_str());
  text = std::move(s);
}

bool StaticEntity::withinRadius(float px, float py) const {
  // Double precision: the file's coordinates may be far apart, and a point on the edge must
  // come out exactly on it.
  double dx = static_cast<double>(x) - px;
  double dy = static_cast<double>(y) - py;
  // Example: a marker at (0, 0) with radius 5 holds (3, 4), whose distance is exactly 5, but not
  // (4, 4), whose distance is about 5.66.
  return std::sqrt(dx * dx + dy * dy) <= radius;
}

namespace {

// Each weapon row stores a pointer to one instance of this template, so make<Pistol> builds a
// fresh Pistol for every line that names it; the caller's list then owns the result.
template <class W>
Weapon* make() {
  return new W();
}

// The entity-list keywords, compared exactly and case-sensitively, in this order.
//   keyword           places                       marker type            weapon class
const EntityKeyword ENTITY_KEYWORDS[] = {
    {"null",          EntityPlaces::Marker,      ENTITY_NULL,          nullptr},
    {"light",         EntityPlaces::Marker,      ENTITY_LIGHT,         nullptr},
    {"spawn",         EntityPlaces::Marker,      ENTITY_SPAWN,         nullptr},
    {"jailspawn",     EntityPlaces::Marker,      ENTITY_JAILSPAWN,     nullptr},
    {"areasound",     EntityPlaces::Marker,      ENTITY_AREASOUND,     nullptr},
    {"nailgun",       EntityPlaces::Weapon,      ENTITY_NULL,          make<Nailgun>},
    {"shotgun",       EntityPlaces::Weapon,      ENTITY_NULL,          make<Shotgun>},
    {"smg",           EntityPlaces::Weapon,      ENTITY_NULL,          make<SubMachineGun>},
    {"ar",            EntityPlaces::Weapon,      ENTITY_NULL,          make<MicroAR>},
    {"pill",          EntityPlaces::Weapon,      ENTITY_NULL,          make<DrugPill>},
    {"health",        EntityPlaces::Weapon,      ENTITY_NULL,          make<HealthPill>},
    {"revolver",      EntityPlaces::Weapon,      ENTITY_NULL,          make<Revolver>},
    {"cryobin",       EntityPlaces::Cryobin,     ENTITY_NULL,          nullptr},
    {"pistol",        EntityPlaces::Weapon,      ENTITY_NULL,          make<Pistol>},
    {"areamessage",   EntityPlaces::AreaMessage, ENTITY_AREAMESSAGE,   nullptr},
    {"areascript",    EntityPlaces::AreaScript,  ENTITY_AREASCRIPT,    nullptr},
    {"hospitalspawn", EntityPlaces::Marker,      ENTITY_HOSPITALSPAWN, nullptr},
};
// Must match the number of rows, so adding a keyword without raising this count fails the build
// instead of letting the table and its count drift apart.
constexpr size_t ENTITY_KEYWORD_COUNT = 17;
static_assert(std::size(ENTITY_KEYWORDS) == ENTITY_KEYWORD_COUNT, "one row per keyword");

// Tokens are separated by one or more spaces; tabs belong to the tokens.
std::vector<std::string> splitAtSpaces(const std::string& line) {
  // Example: "  spawn  10\t20" gives "spawn" and "10\t20"; leading and repeated spaces make no
  // empty tokens, and a line of only spaces gives none, which readEntityLine treats as the end of
  // the list.
  std::vector<std::string> tokens;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t start = line.find_first_not_of(' ', pos);
    // Only trailing spaces remain here, so the loop stops without adding an empty token.
    if (start == std::string::npos) break;
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    tokens.push_back(line.substr(start, end - start));
    pos = end;
  }
  return tokens;
}

// How each kind of line is read, in the order of EntityPlaces. place() uses r where the row
// names it, and readText() takes the text from the fields up to fieldsRead.
//   places                     fields read  r         text
constexpr EntityLineForm ENTITY_LINE_FORMS[] = {
    {EntityPlaces::Marker,      4,           "radius", nullptr},
    {EntityPlaces::Weapon,      4,           nullptr,  nullptr},
    {EntityPlaces::Cryobin,     4,           "angle",  nullptr},
    {EntityPlaces::AreaMessage, kEveryField, "radius", "message"},
    {EntityPlaces::AreaScript,  5,           "radius", "script file"},
};
constexpr size_t ENTITY_LINE_FORM_COUNT = 5;
static_assert(std::size(ENTITY_LINE_FORMS) == ENTITY_LINE_FORM_COUNT, "one row per kind of line");
// AreaScript is the last kind of line.
static_assert(static_cast<size_t>(EntityPlaces::AreaScript) + 1 == ENTITY_LINE_FORM_COUNT,
              "one row per kind of line");

// entityLineForm indexes the table by the enum value directly, so each row must sit at the index
// of its places; this check runs at compile time.
constexpr bool formsInOrder() {
  for (size_t i = 0; i < ENTITY_LINE_FORM_COUNT; i++)
    if (static_cast<size_t>(ENTITY_LINE_FORMS[i].places) != i) return false;
  return true;
}
static_assert(formsInOrder(), "the rows in the order of EntityPlaces");
// FIELD_TEXT is 4, so fieldsRead 5 lets readText take exactly token 4 as the script file name and
// ignore any later words.
static_assert(ENTITY_LINE_FORMS[static_cast<size_t>(EntityPlaces::AreaScript)].fieldsRead ==
                  FIELD_TEXT + 1,
              "an area script's file name is one field");

// Token [index] read as a number; 0 when the line has no such token.
int numberAt(const std::vector<std::string>& tokens, size_t index) {
  // Example: "spawn 5" gives x 5, and y and r 0, since tokens 2 and 3 are absent.
  return index < tokens.size() ? readEntityNumber(tokens[index]) : 0;
}

// An area message's text is every token after the numbers, as entityMessage builds it; an area
// script's file name is the first of them, when there is one.
void readText(EntityLine& entry) {
  const EntityLineForm& form = entityLineForm(entry.keyword->places);
  // The Marker, Weapon and Cryobin forms have no text, so their tokens after r are ignored.
  if (!form.text) return;
  const std::vector<std::string>& tokens = entry.tokens;
  const auto at = [&](size_t field) {
    // Clamping to the token count turns kEveryField into the end of the line and keeps a short
    // line from giving an iterator past the end; on a line of four or fewer tokens first equals
    // last.
    return tokens.begin() + static_cast<std::ptrdiff_t>(std::min(field, tokens.size()));
  };
  const auto first = at(FIELD_TEXT);
  const auto last = at(form.fieldsRead);
  // An area message gets hasText even for an empty range, so its text may be empty. Example:
  // "areamessage 10 20 30 Hi  there" gives "Hi there ".
  if (entry.keyword->places == EntityPlaces::AreaMessage) {
    entry.hasText = true;
    entry.text = entityMessage(first, last);
  } else if (first != last) {
    entry.hasText = true;
    entry.text = *first;
  }
}

// Appends what [entry] places to the manager or to the caller's lists.
void place(StaticEntityManager& manager, const EntityLine& entry, std::list<Weapon*>& weapons,
           std::list<Cryobin*>& cryobins) {
  const EntityKeyword& row = *entry.keyword;
  switch (row.places) {
    case EntityPlaces::Marker:
      // Here r is the marker's radius.
      manager.newEntity(row.marker, entry.x, entry.y, entry.r);
      break;
    case EntityPlaces::Weapon: {
      // Every Weapon row in ENTITY_KEYWORDS has a maker, so this call always has a function to
      // run; the new object goes to the caller's list, which then owns it.
      Weapon* weapon = row.makeWeapon();
      weapon->x = static_cast<float>(entry.x);
      weapon->y = static_cast<float>(entry.y);
      weapons.push_back(weapon);
      break;
    }
    case EntityPlaces::Cryobin: {
      Cryobin* cryobin = new Cryobin();
      cryobin->setX(static_cast<float>(entry.x));
      cryobin->setY(static_cast<float>(entry.y));
      // For a cryobin r is its angle, not a radius, as the cryobin row of ENTITY_LINE_FORMS names
      // it.
      cryobin->setRotation(entry.r);
      cryobins.push_back(cryobin);
      break;
    }
    case EntityPlaces::AreaMessage:
    case EntityPlaces::AreaScript: {
      // The marker is made even when the text is missing, so a script line without a file name
      // still leaves a marker whose string stays empty.
      StaticEntity* marker = manager.newEntity(row.marker, entry.x, entry.y, entry.r);
      if (entry.hasText)
        marker->setString(entry.text);
      else
        std::fprintf(stderr, "StaticEntityManager: You must specify a script name\n");
      break;
    }
  }
}

}  // namespace

const EntityKeyword* findEntityKeyword(const std::string& name) {
  // Linear scan in table order; the first row whose keyword equals the name wins.
  for (const EntityKeyword& row : ENTITY_KEYWORDS)
    if (name == row.keyword) return &row;
  return nullptr;
}

const EntityLineForm& entityLineForm(EntityPlaces places) {
  // No range check: places must be one of the five enum values, which the static_asserts above tie
  // to the table's rows.
  return ENTITY_LINE_FORMS[static_cast<size_t>(places)];
}

int readEntityNumber(const std::string& field, std::size_t* used) {
  const char* end = nullptr;
  const int value = readDecimal(field.c_str(), &end);
  // The distance from the start of the field to end counts the characters the number took.
  if (used) *used = static_cast<std::size_t>(end - field.c_str());
  return value;
}

std::string entityMessage(std::vector<std::string>::const_iterator first,
                          std::vector<std::string>::const_iterator last) {
  std::string text;
  // Each word gets a trailing space, so the result ends in a space unless the range is empty,
  // which gives an empty string.
  for (; first != last; ++first) text += *first + " ";
  return text;
}

bool EntityLine::makesMarker() const {
  // True for Marker, AreaMessage and AreaScript entries; COMMENT, UNKNOWN and END lines have a
  // null keyword but never reach the dereference, because kind is checked first.
  return kind == ENTRY && keyword->places != EntityPlaces::Weapon &&
         keyword->places != EntityPlaces::Cryobin;
}

// entityLine -> keyword [x [y [r [word...]]]]
EntityLine readEntityLine(const std::string& line) {
  EntityLine entry;
  entry.tokens = splitAtSpaces(line);
  if (entry.tokens.empty()) return entry;  // a blank line ends the list
  // "#" must be a whole token: "#note" is looked up as a keyword and comes back UNKNOWN.
  if (entry.tokens[FIELD_KEYWORD] == "#") {
    entry.kind = EntityLine::COMMENT;
    return entry;
  }
  entry.keyword = findEntityKeyword(entry.tokens[FIELD_KEYWORD]);
  if (!entry.keyword) {
    entry.kind = EntityLine::UNKNOWN;
    return entry;
  }
  entry.kind = EntityLine::ENTRY;
  // x, y and r are read for every keyword, even for a weapon, which ignores r.
  entry.x = numberAt(entry.tokens, FIELD_X);
  entry.y = numberAt(entry.tokens, FIELD_Y);
  entry.r = numberAt(entry.tokens, FIELD_R);
  readText(entry);
  return entry;
}

int readEntityList(std::istream& in,
                   const std::function<void(int number, const EntityLine& line)>& visit) {
  std::string line;
  // number counts every line read, comments and unknown lines included, so it matches the line's
  // position in the file.
  for (int number = 1; readTextLine(in, line, kEntityLineChars); number++) {
    const EntityLine entry = readEntityLine(line);
    // The blank line that ends the list is not handed to visit.
    if (entry.kind == EntityLine::END) return number;
    visit(number, entry);
  }
  // Reaching the end of input without a blank line is reported as 0.
  return 0;
}

// Only markers are owned here; weapons and cryobins went to the caller's lists and are not
// deleted.
StaticEntityManager::~StaticEntityManager() { clear(); }

void StaticEntityManager::load(const char* path, std::list<Weapon*>& weapons,
                               std::list<Cryobin*>& cryobins) {
  std::ifstream file(path);
  // A missing file leaves the manager and both lists unchanged.
  if (!file.is_open()) {
    std::fprintf(stderr, "StaticEntityManager can't load from %s\n", path);
    return;
  }
  // Lines are placed as they are read, so markers, weapons and cryobins keep file order; comment
  // lines are passed over silently.
  readEntityList(file, [&](int, const EntityLine& entry) {
    if (entry.kind == EntityLine::UNKNOWN)
      std::fprintf(stderr, "StaticEntityManager: Unknown entity type '%s'\n",
                   entry.tokens[0].c_str());
    else if (entry.kind == EntityLine::ENTRY)
      place(*this, entry, weapons, cryobins);
  });
}

StaticEntity* StaticEntityManager::newEntity(StaticEntityType type, int x, int y, int radius) {
  std::printf("New entity type %i at (%i,%i) %i radius\n", static_cast<int>(type), x, y, radius);
  StaticEntity* entity = new StaticEntity(type);
  entity->setX(static_cast<float>(x));
  entity->setY(static_cast<float>(y));
  // A negative radius is refused by setRadius and the marker keeps radius 0, but it is still
  // appended and returned.
  entity->setRadius(static_cast<float>(radius));
  entities.push_back(entity);
  return entity;
}

StaticEntity* StaticEntityManager::getEntity(float x, float y, StaticEntityType type) {
  // Vector order is creation order, so where circles overlap the marker loaded earlier is
  // returned.
  for (StaticEntity* entity : entities)
    if (entity->getType() == type && entity->withinRadius(x, y)) return entity;
  return nullptr;
}

void StaticEntityManager::clear() {
  // Emptying the vector after deleting leaves no stale pointers, so a second clear, as the
  // destructor runs, deletes nothing twice.
  for (StaticEntity* entity : entities) delete entity;
  entities.clear();
}

void StaticEntityManager::respawnPlayer(Actor* actor, bool hospital) {
  StaticEntityType wanted = hospital ? ENTITY_HOSPITALSPAWN : ENTITY_JAILSPAWN;
  std::vector<StaticEntity*> candidates;
  // ENTITY_SPAWN markers are never chosen; only the jail or hospital type counts.
  for (StaticEntity* entity : entities)
    if (entity->getType() == wanted) candidates.push_back(entity);
  if (candidates.empty()) {
    std::printf("No targets for respawn detected, going to (10,10)\n");
    actor->x = 10.0f;
    actor->y = 10.0f;
  } else {
    // Example: with 3 candidates and rand() giving 7, index 7 % 3 = 1 picks the second candidate
    // in list order.
    StaticEntity* target = candidates[std::rand() % static_cast<int>(candidates.size())];
    actor->x = target->getX();
    actor->y = target->getY();
  }
  // The caller has already put the held gun down on the map.
  actor->setGun(nullptr);
  actor->setHealth(10);
}
