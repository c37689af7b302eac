// Test support for the level checker's differential run: what an actor file, the entity list and
// the map say when their text is read plainly, and how that compares with what the game's own
// loaders made of the same file.
//
// The plain readings are written for the tests from the file formats alone, and call none of
// the game's readers: were they to, they would agree with them by construction. Each reading
// either takes a file for plainly written (and says what it says) or tells why it is not; the
// comparison then names every value that the game's loader holds otherwise.
#pragma once

#include <list>
#include <string>
#include <vector>

class Actor;
class Cryobin;
class StaticEntityManager;
class Weapon;
struct Map;

namespace cryotest::plain {

// What one comparison found: why the file is not plainly written, or the values the loader
// holds otherwise than written; both empty when the game read the file as written.
struct Verdict {
  std::vector<std::string> notPlain;
  std::vector<std::string> differences;

  bool asWritten() const { return notPlain.empty() && differences.empty(); }
  // Every finding, one a line.
  std::string text() const;
};

// An actor definition file of [text] against the actor that loadActorDefinition made of it.
Verdict compareActor(const std::string& text, Actor& loaded);

// An entity list of [text] against what StaticEntityManager::load placed.
Verdict compareEntities(const std::string& text, const StaticEntityManager& markers,
                        const std::list<Weapon*>& weapons, const std::list<Cryobin*>& cryobins);

// A map file of [text] against the tiles Map::loadMap laid.
Verdict compareMap(const std::string& text, const Map& loaded);

}  // namespace cryotest::plain
