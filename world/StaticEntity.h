// StaticEntity: the level's fixed markers (spawn points, lights, area sounds, area messages,
// area scripts) and StaticEntityManager, which reads them from the entity list.
//
// One entity-list line places one thing. Markers stay in the manager, which owns them; the guns,
// power-ups and cryobins a line names are appended to the caller's lists, which own those.
// Loading never removes anything: the level reset empties the manager with clear(). A marker is
// a circle whose edge counts as inside.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <list>
#include <string>
#include <vector>

class Actor;
class Cryobin;
class Weapon;

// The kinds of marker; the numbers are printed when a marker is made.
enum StaticEntityType {
  ENTITY_NULL = 0,
  ENTITY_SPAWN = 1,
  ENTITY_JAILSPAWN = 2,
  ENTITY_HOSPITALSPAWN = 3,
  ENTITY_LIGHT = 4,
  ENTITY_AREASOUND = 5,
  ENTITY_AREAMESSAGE = 6,
  ENTITY_AREASCRIPT = 7,
};

class StaticEntity {
 public:
  explicit StaticEntity(StaticEntityType type);

  float getX() const { return x; }
  float getY() const { return y; }
  void setX(float newX) { x = newX; }
  void setY(float newY) { y = newY; }
  StaticEntityType getType() const { return type; }
  float getRadius() const { return radius; }
  // Takes [r] when radiusAllowed(r); any other radius is reported and ignored.
  void setRadius(float r);
  // Whether a marker can have radius [r]: anything but a negative one.
  static bool radiusAllowed(float r);
  // An area message's text or an area script's file name.
  std::string getString() const { return text; }
  void setString(std::string s);
  // Whether (px, py) lies inside the circle or on its edge.
  bool withinRadius(float px, float py) const;

 private:
  float radius = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  StaticEntityType type;
  std::string text;
};

// What an entity-list line places.
enum class EntityPlaces { Marker, Weapon, Cryobin, AreaMessage, AreaScript };

// One keyword of the entity list and what a line of it places.
struct EntityKeyword {
  const char* keyword;
  EntityPlaces places;
  StaticEntityType marker;  // the kind of marker made (markers, area messages, area scripts)
  Weapon* (*makeWeapon)();  // the gun or power-up made (weapons)
};

// The keyword row that [name] matches, compared exactly and case-sensitively; null for none.
const EntityKeyword* findEntityKeyword(const std::string& name);

// The fields of an entity-list line, counted from 0: the keyword, the numbers x, y and r, then
// the text of an area message or the file name of an area script.
enum EntityField : std::size_t { FIELD_KEYWORD, FIELD_X, FIELD_Y, FIELD_R, FIELD_TEXT };

// The fieldsRead of a line whose text takes every field after r.
constexpr std::size_t kEveryField = static_cast<std::size_t>(-1);

// What the reader takes from a line of each kind: every line reads x, y and r, whether it uses
// r or not; the fields after r are text or are ignored.
struct EntityLineForm {
  EntityPlaces places;
  std::size_t fieldsRead;  // the fields read, the keyword included; the rest are ignored
  const char* r;           // what r is to the line ("radius", "angle"); null when it is unused
  const char* text;        // what its text is ("message", "script file"); null when it has none
};

// How a line of [places] is read.
const EntityLineForm& entityLineForm(EntityPlaces places);

// Reads the number field [field] as atoi reads it (white space, a sign, then digits up to the
// first other character, a NUL included; 0 without digits), a number beyond the int range held
// at its end. [used], when given, is set to the characters the number takes: 0 without digits.
int readEntityNumber(const std::string& field, std::size_t* used = nullptr);

// The message an area message shows for the words [first] to [last] after its r: each word
// followed by one space, so that spaces in a row show as one.
std::string entityMessage(std::vector<std::string>::const_iterator first,
                          std::vector<std::string>::const_iterator last);

// What the entity list makes of one line.
struct EntityLine {
  enum Kind {
    END,      // no token at all: the list ends here
    COMMENT,  // the first token is "#"
    UNKNOWN,  // the first token matches no keyword: the line is skipped
    ENTRY,    // the line places what its keyword says
  };
  Kind kind = END;
  std::vector<std::string> tokens;         // the line split at spaces (tabs belong to tokens)
  const EntityKeyword* keyword = nullptr;  // ENTRY: the keyword's row
  int x = 0;                               // tokens 2 to 4 as numbers; 0 for a missing one
  int y = 0;
  int r = 0;
  bool hasText = false;  // an area message's text (always) or an area script's file name
  std::string text;

  // Whether the line makes a marker, whose radius is r.
  bool makesMarker() const;
};

// Longest part of an entity-list line that is read; the rest of a longer line is skipped.
constexpr std::size_t kEntityLineChars = 199;

// Reads one line of the entity list.
EntityLine readEntityLine(const std::string& line);
// Reads the entity list from [in] line by line, handing [visit] each line before the one that
// ends the list, with its number counted from 1. Returns the number of the line that ended the
// list, or 0 when the file ended first.
int readEntityList(std::istream& in,
                   const std::function<void(int number, const EntityLine& line)>& visit);

class StaticEntityManager {
 public:
  StaticEntityManager() = default;
  ~StaticEntityManager();
  StaticEntityManager(const StaticEntityManager&) = delete;
  StaticEntityManager& operator=(const StaticEntityManager&) = delete;

  // Reads the entity list at [path]: markers into this manager, guns and power-ups appended to
  // [weapons], cryobins to [cryobins].
  void load(const char* path, std::list<Weapon*>& weapons, std::list<Cryobin*>& cryobins);
  // Makes a marker at (x, y) with [radius] and appends it.
  StaticEntity* newEntity(StaticEntityType type, int x, int y, int radius);
  // The first marker of [type], in file order, whose circle holds (x, y); null when none does.
  StaticEntity* getEntity(float x, float y, StaticEntityType type);
  // Deletes every marker.
  void clear();
  // Moves [actor] to a random hospital (true) or jail (false) spawn point, or to (10, 10) when
  // there is none; it then holds no gun and has health 10.
  void respawnPlayer(Actor* actor, bool hospital);

  // The markers in file order; owned.
  std::vector<StaticEntity*> entities;
};
