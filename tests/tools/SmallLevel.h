// Test support for the level checker's cases: a small level of its own that checks clean, for a
// case to break one rule in, and what the game's own loaders make of it.
//
// The level is written by the test, not copied from the generated data/, so that a case names
// lines that stay where they are when the shipped level changes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/GameFixture.h"
#include "world/Map.h"
#include "world/StaticEntity.h"

class Actor;
class AIActor;
class CGame;
class NolBitmapFont;
class Cryobin;
class SpriteManager;
class Weapon;

namespace cryotest {

// The small level, in the folder "level-NAME" of the working directory:
//   data/map0.dat          a comment line, then 80 rows of grass ("A")
//   data/entities.txt      one line of each kind the game acts on (see kSmallEntities)
//   data/actors/0.def      a civilian with a dialogue, at (1000, 1000)
//   data/actors/1.def      a civilian who talks through data/scripts/talk.vesk, at (2000, 1000)
//   data/actors/2.def      a police officer, at (3000, 3000)
//   data/scripts/gate.vesk the area script: shows data/texts/note.txt once
//   data/scripts/talk.vesk the talk script: plays data/cinema/talk.vesk once, then says a line
//   data/cinema/talk.vesk, data/cinema/win.vesk, data/texts/note.txt
//   data/sprites, data/portraits, data/tiles, data/sounds: links to the repository's own sets
//   data/font.*, data/smallfont.*: copies of the repository's own fonts
class SmallLevel {
 public:
  explicit SmallLevel(const std::string& name);
  ~SmallLevel();
  SmallLevel(const SmallLevel&) = delete;
  SmallLevel& operator=(const SmallLevel&) = delete;

  // A path of the level, as the working directory sees it.
  std::string path(const std::string& file) const;
  // Replaces the first [from] in [file] by [to]; a test failure when [from] is not there.
  void replace(const std::string& file, const std::string& from, const std::string& to) const;
  void write(const std::string& file, const std::string& text) const;
  void append(const std::string& file, const std::string& text) const;
  void remove(const std::string& file) const;
  void rename(const std::string& from, const std::string& to) const;
  bool exists(const std::string& file) const;
  // Puts in the place of [file] what no reader of the game can read as a file: a directory, a
  // FIFO, or a symbolic link to itself (which no open gets through).
  void replaceByDirectory(const std::string& file) const;
  void replaceByFifo(const std::string& file) const;
  void replaceByLinkLoop(const std::string& file) const;
  bool isFifo(const std::string& file) const;

  const std::string root;
};

// The numbered sets of pictures and sounds that a level's numbers name, as data/ holds them.
constexpr const char* kResourceSets[] = {"data/sprites", "data/portraits", "data/tiles",
                                         "data/sounds"};
// Links [root]/data's resource sets to the repository's own, which no test changes.
void linkResourceSets(const std::string& root);
// Copies the repository's two fonts, their page images and definitions, into [root]/data:
// copies, so that a case may change them.
void copyFonts(const std::string& root);
// The font of [level] with the page image [page] and the definition [definition], loaded as the
// game started in the level loads it (CGame::kFontPage and CGame::kFontDefinition: its big font).
std::unique_ptr<NolBitmapFont> levelFont(const SmallLevel& level, const char* page,
                                         const char* definition);
// Every pixel of the game's window once [font] has printed [text] on it alone, at the top, from
// the x at which the scrolling screen prints each line.
std::vector<unsigned char> screenOf(CGame& game, NolBitmapFont& font, const std::string& text);

// The lines of the small level's data/entities.txt, line 1 first.
extern const char* const kSmallEntities[];
constexpr std::size_t kSmallEntityLines = 8;
// What they place.
constexpr std::size_t kSmallMarkers = 4;
constexpr std::size_t kSmallWeapons = 2;
constexpr std::size_t kSmallCryobins = 1;
constexpr std::size_t kSmallActors = 3;

// One broken level of a table of cases: how the small level is broken, the report check-level
// gives on it, and what the game's own loaders make of the same files.
struct LevelCase {
  const char* label;
  void (*breakIt)(const SmallLevel& level);
  std::vector<std::string> expected;  // standard output, line by line
  void (*agree)(const SmallLevel& level, CGame& game);
  int status = 1;  // the exit status: 1 for a fault, 0 when there are only warnings
};
void PrintTo(const LevelCase& c, std::ostream* os);

// Breaks a small level of its own as [c] says, runs check-level on it and compares the report
// and the exit status, then runs [c]'s agreement with the game's loaders.
void checkLevelCase(const LevelCase& c, CGame& game);

// The one runner of every table of broken levels: each table file instantiates it with its
// cases, under a prefix of its own, named by caseName.
class LevelCaseTest : public GameFixture, public ::testing::WithParamInterface<LevelCase> {};
// A case's test name: its label.
std::string caseName(const ::testing::TestParamInfo<LevelCase>& info);

// Makes [folder] the working directory for as long as it lives, as the game runs in its level.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous;
};

// What StaticEntityManager::load makes of the level's entity list.
struct EntityLoad {
  explicit EntityLoad(const SmallLevel& level);
  ~EntityLoad();
  EntityLoad(const EntityLoad&) = delete;
  EntityLoad& operator=(const EntityLoad&) = delete;
  std::vector<StaticEntity*> ofType(StaticEntityType type) const;

  StaticEntityManager markers;
  std::list<Weapon*> weapons;
  std::list<Cryobin*> cryobins;
  std::string out;  // what the load printed on standard output
  std::string err;  // and on standard error
};

// What Map::loadMap makes of the level's data/map0.dat, loaded over a map whose every tile
// held [before].
struct MapLoad {
  explicit MapLoad(const SmallLevel& level, int before = kUnloadedTile);
  static constexpr int kUnloadedTile = 9;

  int tile(int col, int row) const { return map->tiles[row][col]; }
  // What the load printed on standard error, line by line.
  std::vector<std::string> errLines() const;

  std::unique_ptr<Map> map;
  int result = 0;   // what loadMap returned
  std::string out;  // what it printed on standard output
  std::string err;  // and on standard error
};

// The lines "negative tile at C,R" that the map loader prints for column [col] of each row from
// [firstRow] to [lastRow], in its order.
std::vector<std::string> negativeTiles(int col, int firstRow, int lastRow);

// The actors CGame::ActorMassLoader loads from the level, in file-number order. The game owns
// them until the next case empties its world.
std::vector<Actor*> massLoad(CGame& game, const SmallLevel& level);
// The NPC of file [number], or null when the mass loader made none there.
AIActor* loadedNpc(CGame& game, const SmallLevel& level, std::size_t number);

// The game's picture set [set] replaced, while this lives, by the level's own in [dir], loaded as
// the game started in the level loads it.
class LevelPictures {
 public:
  LevelPictures(CGame& game, SpriteManager*& set, const SmallLevel& l, const char* dir);
  ~LevelPictures();
  LevelPictures(const LevelPictures&) = delete;
  LevelPictures& operator=(const LevelPictures&) = delete;

  int size() const;

 private:
  SpriteManager*& set;
  SpriteManager* kept;
  std::unique_ptr<SpriteManager> own;
};

// What the game's script manager prints when it compiles [file] of the level as a general
// script, or as a cinema scene.
std::string gameCompile(CGame& game, const SmallLevel& level, const std::string& file,
                        bool cinema);
// The scene that the game's run of the level's [file] asks for; "" when none.
std::string sceneRequested(CGame& game, const SmallLevel& level, const std::string& file);

// Plays the game's current cinema scene as the game loop's cinema frames play it, [dt] game
// seconds a frame, until it is done or [frames] frames have passed: each frame the scene's tick,
// then the tile layer, the scene's actors and the HUD drawn around the scene's camera. A game
// without a player gets one for the HUD. The frames played; cinema mode is left afterwards.
int playCinemaFrames(CGame& game, float dt, int frames);

}  // namespace cryotest
