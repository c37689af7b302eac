// StaticEntity and StaticEntityManager: level markers, the entity-list reader and the respawn
// of the player at a spawn point.
#include "world/StaticEntity.h"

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

void StaticEntity::setRadius(float r) {
  if (r < 0.0f) {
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
  return std::sqrt(dx * dx + dy * dy) <= radius;
}

namespace {

// Longest part of an entity-list line that is read; the rest of a longer line is skipped.
constexpr size_t MAX_LINE_CHARS = 199;

// What a keyword's line places.
enum class Places { Marker, Weapon, Cryobin, AreaMessage, AreaScript };

template <class W>
Weapon* make() {
  return new W();
}

struct EntityKeyword {
  const char* keyword;
  Places places;
  StaticEntityType marker;  // the kind of marker made (markers, area messages, area scripts)
  Weapon* (*makeWeapon)();  // the gun or power-up made (weapons)
};

// The entity-list keywords, compared exactly and case-sensitively, in this order.
//   keyword           places                 marker type            weapon class
const EntityKeyword ENTITY_KEYWORDS[] = {
    {"null",          Places::Marker,      ENTITY_NULL,          nullptr},
    {"light",         Places::Marker,      ENTITY_LIGHT,         nullptr},
    {"spawn",         Places::Marker,      ENTITY_SPAWN,         nullptr},
    {"jailspawn",     Places::Marker,      ENTITY_JAILSPAWN,     nullptr},
    {"areasound",     Places::Marker,      ENTITY_AREASOUND,     nullptr},
    {"nailgun",       Places::Weapon,      ENTITY_NULL,          make<Nailgun>},
    {"shotgun",       Places::Weapon,      ENTITY_NULL,          make<Shotgun>},
    {"smg",           Places::Weapon,      ENTITY_NULL,          make<SubMachineGun>},
    {"ar",            Places::Weapon,      ENTITY_NULL,          make<MicroAR>},
    {"pill",          Places::Weapon,      ENTITY_NULL,          make<DrugPill>},
    {"health",        Places::Weapon,      ENTITY_NULL,          make<HealthPill>},
    {"revolver",      Places::Weapon,      ENTITY_NULL,          make<Revolver>},
    {"cryobin",       Places::Cryobin,     ENTITY_NULL,          nullptr},
    {"pistol",        Places::Weapon,      ENTITY_NULL,          make<Pistol>},
    {"areamessage",   Places::AreaMessage, ENTITY_AREAMESSAGE,   nullptr},
    {"areascript",    Places::AreaScript,  ENTITY_AREASCRIPT,    nullptr},
    {"hospitalspawn", Places::Marker,      ENTITY_HOSPITALSPAWN, nullptr},
};
constexpr size_t ENTITY_KEYWORD_COUNT = 17;
static_assert(std::size(ENTITY_KEYWORDS) == ENTITY_KEYWORD_COUNT, "one row per keyword");

// Tokens are separated by one or more spaces; tabs belong to the tokens.
std::vector<std::string> splitAtSpaces(const std::string& line) {
  std::vector<std::string> tokens;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    tokens.push_back(line.substr(start, end - start));
    pos = end;
  }
  return tokens;
}

// Token [index] read as atoi reads it; 0 when the line has no such token.
int numberAt(const std::vector<std::string>& tokens, size_t index) {
  return index < tokens.size() ? readDecimal(tokens[index].c_str()) : 0;
}

const EntityKeyword* findKeyword(const std::string& keyword) {
  for (const EntityKeyword& row : ENTITY_KEYWORDS)
    if (keyword == row.keyword) return &row;
  return nullptr;
}

}  // namespace

StaticEntityManager::~StaticEntityManager() { clear(); }

// entityLine -> keyword [x [y [r [word...]]]]
void StaticEntityManager::load(const char* path, std::list<Weapon*>& weapons,
                               std::list<Cryobin*>& cryobins) {
  std::ifstream file(path);
  if (!file.is_open()) {
    std::fprintf(stderr, "StaticEntityManager can't load from %s\n", path);
    return;
  }
  std::string line;
  while (readTextLine(file, line, MAX_LINE_CHARS)) {
    std::vector<std::string> tokens = splitAtSpaces(line);
    if (tokens.empty()) break;  // a blank line ends the list
    if (tokens[0] == "#") continue;
    const EntityKeyword* row = findKeyword(tokens[0]);
    if (!row) {
      std::fprintf(stderr, "StaticEntityManager: Unknown entity type '%s'\n", tokens[0].c_str());
      continue;
    }
    int x = numberAt(tokens, 1);
    int y = numberAt(tokens, 2);
    int r = numberAt(tokens, 3);
    switch (row->places) {
      case Places::Marker:
        newEntity(row->marker, x, y, r);
        break;
      case Places::Weapon: {
        Weapon* weapon = row->makeWeapon();
        weapon->x = static_cast<float>(x);
        weapon->y = static_cast<float>(y);
        weapons.push_back(weapon);
        break;
      }
      case Places::Cryobin: {
        Cryobin* cryobin = new Cryobin();
        cryobin->setX(static_cast<float>(x));
        cryobin->setY(static_cast<float>(y));
        cryobin->setRotation(r);
        cryobins.push_back(cryobin);
        break;
      }
      case Places::AreaMessage: {
        StaticEntity* marker = newEntity(row->marker, x, y, r);
        std::string message;
        for (size_t i = 4; i < tokens.size(); ++i) message += tokens[i] + " ";
        marker->setString(message);
        break;
      }
      case Places::AreaScript: {
        StaticEntity* marker = newEntity(row->marker, x, y, r);
        if (tokens.size() > 4)
          marker->setString(tokens[4]);
        else
          std::fprintf(stderr, "StaticEntityManager: You must specify a script name\n");
        break;
      }
    }
  }
}

StaticEntity* StaticEntityManager::newEntity(StaticEntityType type, int x, int y, int radius) {
  std::printf("New entity type %i at (%i,%i) %i radius\n", static_cast<int>(type), x, y, radius);
  StaticEntity* entity = new StaticEntity(type);
  entity->setX(static_cast<float>(x));
  entity->setY(static_cast<float>(y));
  entity->setRadius(static_cast<float>(radius));
  entities.push_back(entity);
  return entity;
}

StaticEntity* StaticEntityManager::getEntity(float x, float y, StaticEntityType type) {
  for (StaticEntity* entity : entities)
    if (entity->getType() == type && entity->withinRadius(x, y)) return entity;
  return nullptr;
}

void StaticEntityManager::clear() {
  for (StaticEntity* entity : entities) delete entity;
  entities.clear();
}

void StaticEntityManager::respawnPlayer(Actor* actor, bool hospital) {
  StaticEntityType wanted = hospital ? ENTITY_HOSPITALSPAWN : ENTITY_JAILSPAWN;
  std::vector<StaticEntity*> candidates;
  for (StaticEntity* entity : entities)
    if (entity->getType() == wanted) candidates.push_back(entity);
  if (candidates.empty()) {
    std::printf("No targets for respawn detected, going to (10,10)\n");
    actor->x = 10.0f;
    actor->y = 10.0f;
  } else {
    StaticEntity* target = candidates[std::rand() % static_cast<int>(candidates.size())];
    actor->x = target->getX();
    actor->y = target->getY();
  }
  // The caller has already put the held gun down on the map.
  actor->setGun(nullptr);
  actor->setHealth(10);
}
