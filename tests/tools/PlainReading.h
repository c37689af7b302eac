// Test support for the level checker's differential run: what an actor file, the entity list and
// the map say when their text is read plainly, and how that compares with what the game's own
// loaders made of the same file.
//
// The plain readings are written for the tests from the file formats alone, and call none of
// the game's readers: were they to, they would agree with them by construction. Each reading
// either takes a file for plainly written (and says what it says) or tells why it is not; the
// comparison then names every value that the game's loader holds otherwise. Where a file is not
// plain as a whole, each line that the reading can still take for what it says is judged on its
// own: it is read as written when the loader holds what it says.
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Actor;
class Cryobin;
class StaticEntityManager;
class Weapon;
struct Map;

namespace cryotest::plain {

// What one comparison found: why the file is not plainly written, or the values the loader
// holds otherwise than written; both empty when the game read the file as written. Apart from
// that, the lines that the game read as written one by one.
struct Verdict {
  std::vector<std::string> notPlain;
  std::vector<std::string> differences;
  // The lines, counted from 1 at the line feeds, that the reading took for what they say and
  // the loader holds as they say it.
  std::set<std::size_t> linesAsWritten;
  // What the loader made of the file, written as the reading writes values.
  std::string loaded;

  bool asWritten() const { return notPlain.empty() && differences.empty(); }
  // Whether line [number] was read as written: on its own, or with the whole file.
  bool lineAsWritten(std::size_t number) const {
    return asWritten() || linesAsWritten.count(number) > 0;
  }
  // Every finding, one a line.
  std::string text() const;
};

// [text] with line [number] (counted from 1) saying another value than it says, as the
// reading took it: another number for an actor file's key or for an entity's x, a longer text
// for a text key. Were the line read as written, the loader would follow the change; the value
// of a line that is not read, or read from another line, stays. Empty when the line places or
// gives nothing: there is nothing to change.
std::optional<std::string> probeActorLine(const std::string& text, std::size_t number);
std::optional<std::string> probeEntityLine(const std::string& text, std::size_t number);

// The lines an editor shows of the text file [text], to be shown one under another: a line
// feed, a carriage return and the two together each end a line; a byte order mark at the top
// shows as nothing, and so do the blanks at the end of a line and the empty lines at the end
// of the file.
std::vector<std::string> editorTextLines(const std::string& text);
// [line] without the blanks at its end, which show as nothing.
std::string withoutTrailingBlanks(std::string line);
// [text] with each carriage return that no line feed follows made a line feed: the lines of a
// script as an editor shows them.
std::string withEditorLineEnds(const std::string& text);
// Whether every byte of [text] is a line end or a printable character of ASCII other than the
// backslash, which the game's font takes for a line break: a text that a screen of the game
// shows as an editor shows it, or not at all.
bool printableText(const std::string& text);

// How many pictures the numbered set in [folder] holds: the files 0.png, 1.png, ... up to the
// first number that has none.
int pictureCount(const std::string& folder);

// An actor definition file of [text] against the actor that loadActorDefinition made of it.
Verdict compareActor(const std::string& text, Actor& loaded);

// An entity list of [text] against what StaticEntityManager::load placed.
Verdict compareEntities(const std::string& text, const StaticEntityManager& markers,
                        const std::list<Weapon*>& weapons, const std::list<Cryobin*>& cryobins);

// A map file of [text] against the tiles Map::loadMap laid, the tile set holding [pictures].
Verdict compareMap(const std::string& text, const Map& loaded, int pictures);

}  // namespace cryotest::plain
