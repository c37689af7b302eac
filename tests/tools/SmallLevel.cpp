// Test support: the small level of the checker's cases, written file by file, and the game's
// loaders and cinema frames run on it.
#include "tests/tools/SmallLevel.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "bindings/CinemaScene.h"
#include "bindings/HostFunctions.h"
#include "engine/CGame.h"
#include "game/ScrollingText.h"
#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"
#include "script/ScriptManager.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"
#include "world/AIActor.h"
#include "world/Cryobin.h"
#include "world/Weapon.h"
#include "world/WholeNumber.h"

namespace cryotest {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// Joins the first [count] strings of [text], each followed by a newline, so the last line also
// ends in one; a count of 0 gives "".
std::string lines(const char* const* text, std::size_t count) {
  std::string joined;
  for (std::size_t i = 0; i < count; i++) joined += std::string(text[i]) + "\n";
  return joined;
}

// The comment line, then 80 rows of 80 'A' characters, 81 lines in all; every tile of the clean
// level is the same grass.
std::string grassMap() {
  std::string map = "## the small level: all grass\n";
  for (int row = 0; row < 80; row++) map += std::string(80, 'A') + "\n";
  return map;
}

// The actor files, one key a line in the order the loaders read them.
const char* const kCivilian =
    R"(isAI=1
isCop=0
hasScript=0
dialogue=Good morning.\Fine weather.
runAwayAngle=20
state=0
targetX=0
targetY=0
hp=60
max_hp=60
level=1
heading=0
numSprites=3
startSprite=45
portrait=4
x=1000
y=1000
team=1
)";
// Unlike kCivilian, it has hasScript=1 and a script line naming data/scripts/talk.vesk in place of
// a dialogue. Its startSprite 48, position (2000, 1000) and portrait 5 are the numbers that
// talk.vesk's npcAdd and say calls use.
const char* const kTalker =
    R"(isAI=1
isCop=0
hasScript=1
runAwayAngle=20
state=0
targetX=0
targetY=0
script=data/scripts/talk.vesk
hp=60
max_hp=60
level=1
heading=90
numSprites=3
startSprite=48
portrait=5
x=2000
y=1000
team=1
)";
// The officer: isCop=1, team 2, 120 hp, with neither dialogue nor script, placed at (3000, 3000),
// away from the two civilians.
const char* const kOfficer =
    R"(isAI=1
isCop=1
hasScript=0
runAwayAngle=17
state=0
targetX=0
targetY=0
hp=120
max_hp=120
level=1
heading=180
numSprites=3
startSprite=29
portrait=2
x=3000
y=3000
team=2
)";

}  // namespace

// The message is written with "\\" so that the file holds one backslash, the same separator
// kCivilian's dialogue uses.
const char* const kSmallEntities[] = {
    "# The small level of the checker's cases.",
    "spawn 40 40 0",
    "pistol 152 56 0",
    "health 600 200 0",
    "cryobin 336 400 90",
    "areamessage 144 48 40 Stand on the pistol\\and press SPACE.",
    "areascript 600 600 40 data/scripts/gate.vesk",
    "hospitalspawn 1200 1200 0",
};
// Other files see the array only through the extern declaration, with no size, so this keeps it in
// step with kSmallEntityLines; a line added without changing the constant stops the build.
static_assert(sizeof kSmallEntities / sizeof kSmallEntities[0] == kSmallEntityLines,
              "one line each");

// Each case gets its own folder, "level-" plus its name, under the working directory. A folder
// left by an earlier run is removed first, so the writes and the links below start from nothing.
SmallLevel::SmallLevel(const std::string& name) : root("level-" + name) {
  std::filesystem::remove_all(root);
  write("data/map0.dat", grassMap());
  write("data/entities.txt", lines(kSmallEntities, kSmallEntityLines));
  write("data/actors/0.def", kCivilian);
  write("data/actors/1.def", kTalker);
  write("data/actors/2.def", kOfficer);
  // The gate keeps its once-only flag in the map: it acts only while tile (0, 79) is 0 and sets it
  // to 48 when it does, so a second visit skips the note.
  write("data/scripts/gate.vesk",
        "// The gate: the first visit shows the note.\n"
        "if (getTile(0, 79) == 0) {\n"
        "    changeTile(0, 79, 48);\n"
        "    scrollyText(\"data/texts/note.txt\", 23);\n"
        "}\n");
  // The same flag scheme on tile (1, 79): the first talk plays the scene, and every later one
  // calls say with portrait 5.
  write("data/scripts/talk.vesk",
        "// The talker: the first talk plays a scene, later ones say a line.\n"
        "if (getTile(1, 79) == 0) {\n"
        "    changeTile(1, 79, 48);\n"
        "    playCinema(\"data/cinema/talk.vesk\");\n"
        "} else {\n"
        "    say(5, \"Hello again.\");\n"
        "}\n");
  // The camera is snapped 24 right of and 24 below the talker's (2000, 1000).
  write("data/cinema/talk.vesk",
        "snapCamera(2024, 1024);\n"
        "var talker = npcAdd(48, 3, 2000, 1000);\n"
        "sayLock(5, \"Hello.\");\n"
        "done();\n");
  // Adds an actor at (100, 100) and walks it 200 along x, to (300, 100).
  write("data/cinema/win.vesk",
        "var hero = npcAdd(0, 3, 100, 100);\n"
        "lockWalk(hero, 300, 100);\n"
        "done();\n");
  write("data/texts/note.txt", "A note.\nIt scrolls.\n");
  // The resource sets become links into the source tree, shared by every case; the fonts become
  // copies, which a case may edit.
  linkResourceSets(root);
  copyFonts(root);
}

// create_directory_symlink throws when the link path already exists, so this relies on the
// constructor having emptied the folder first.
void linkResourceSets(const std::string& root) {
  for (const char* set : kResourceSets)
    std::filesystem::create_directory_symlink(sourceDir() + "/" + set, root + "/" + set);
}

// With default options, copy_file throws when the target already exists.
void copyFonts(const std::string& root) {
  for (const char* file : {CGame::kFontPage, CGame::kFontDefinition, CGame::kSmallFontPage,
                           CGame::kSmallFontDefinition})
    std::filesystem::copy_file(sourceDir() + "/" + file, root + "/" + file);
}

// Output is captured around the constructor and then thrown away, so the font's load messages stay
// out of the test log; each Capture call is ended by its Get call.
std::unique_ptr<NolBitmapFont> levelFont(const SmallLevel& level, const char* page,
                                         const char* definition) {
  CaptureStdout();
  CaptureStderr();
  auto font =
      std::make_unique<NolBitmapFont>(level.path(page).c_str(), level.path(definition).c_str());
  GetCapturedStdout();
  GetCapturedStderr();
  return font;
}

// glFinish makes the printing complete before the read. The buffer holds 3 bytes a pixel, so a
// 640x480 window gives 921600 bytes. A pack alignment of 1 keeps rows unpadded; with the default
// of 4, any width whose width*3 is not a multiple of 4 would write past the buffer.
std::vector<unsigned char> screenOf(CGame& game, NolBitmapFont& font, const std::string& text) {
  glClear(GL_COLOR_BUFFER_BIT);
  font.print(text, ScrollingText::kTextX, 0);
  glFinish();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(game.screenWidth) *
                                    static_cast<std::size_t>(game.screenHeight) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, game.screenWidth, game.screenHeight, GL_RGB, GL_UNSIGNED_BYTE,
               pixels.data());
  return pixels;
}

// remove_all deletes symlinks themselves and not their targets, so the linked resource sets in the
// source tree survive.
SmallLevel::~SmallLevel() { std::filesystem::remove_all(root); }

std::string SmallLevel::path(const std::string& file) const { return root + "/" + file; }

// Only the first match is replaced. ASSERT_NE returns from this function on failure, so the file
// is then left unchanged.
void SmallLevel::replace(const std::string& file, const std::string& from,
                         const std::string& to) const {
  std::string text = readFile(path(file));
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  writeFile(path(file), text.replace(at, from.size(), to));
}

void SmallLevel::write(const std::string& file, const std::string& text) const {
  writeFile(path(file), text);
}

// Reads the whole file and writes it back with [text] added at the end.
void SmallLevel::append(const std::string& file, const std::string& text) const {
  writeFile(path(file), readFile(path(file)) + text);
}

// remove_all takes a file, a link or a whole folder alike, and a missing path is no error.
void SmallLevel::remove(const std::string& file) const { std::filesystem::remove_all(path(file)); }

void SmallLevel::rename(const std::string& from, const std::string& to) const {
  std::filesystem::rename(path(from), path(to));
}

bool SmallLevel::exists(const std::string& file) const {
  return std::filesystem::exists(path(file));
}

void SmallLevel::replaceByDirectory(const std::string& file) const {
  remove(file);
  std::filesystem::create_directory(path(file));
}

void SmallLevel::replaceByFifo(const std::string& file) const {
  remove(file);
  ASSERT_EQ(mkfifo(path(file).c_str(), 0644), 0) << file;
}

// The link's target is the file's own base name, relative to its folder, so "data/map0.dat"
// becomes a link to "map0.dat" inside data/, which is the link itself.
void SmallLevel::replaceByLinkLoop(const std::string& file) const {
  remove(file);
  std::filesystem::create_symlink(std::filesystem::path(file).filename(), path(file));
}

bool SmallLevel::isFifo(const std::string& file) const {
  return std::filesystem::is_fifo(path(file));
}

// Without this, gtest would print a failing case's parameter as raw bytes; it shows the label
// instead.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.label; }

// The label also names the case's level folder; gtest accepts only letters, digits and underscores
// in a test name.
std::string caseName(const ::testing::TestParamInfo<LevelCase>& info) { return info.param.label; }

TEST_P(LevelCaseTest, ReportsWhatTheGameDoes) { checkLevelCase(GetParam(), *game); }

// The order matters: the clean level is broken before check-level reads it, and agree runs the
// game's loaders on the same broken files before the level's folder is removed on return. The
// EXPECTs let every mismatch be reported in one run.
void checkLevelCase(const LevelCase& c, CGame& game) {
  const SmallLevel level(c.label);
  c.breakIt(level);
  const ToolRun run = runTool("check-level", {level.root});
  EXPECT_EQ(run.lines(), c.expected);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, "");
  c.agree(level, game);
}

EntityLoad::EntityLoad(const SmallLevel& level) {
  CaptureStdout();
  CaptureStderr();
  markers.load(level.path("data/entities.txt").c_str(), weapons, cryobins);
  out = GetCapturedStdout();
  err = GetCapturedStderr();
}

// Only the weapons and cryobins that the load put in the lists are deleted here; markers frees
// what it holds itself.
EntityLoad::~EntityLoad() {
  for (Weapon* w : weapons) delete w;
  for (Cryobin* c : cryobins) delete c;
}

// The pointers belong to markers and are valid only while this EntityLoad lives.
std::vector<StaticEntity*> EntityLoad::ofType(StaticEntityType type) const {
  std::vector<StaticEntity*> found;
  for (StaticEntity* e : markers.entities)
    if (e->getType() == type) found.push_back(e);
  return found;
}

// Every tile is filled with [before] first, so that a test can tell the tiles the loader left
// alone from the ones it wrote.
MapLoad::MapLoad(const SmallLevel& level, int before) : map(std::make_unique<Map>()) {
  for (auto& row : map->tiles)
    for (int& t : row) t = before;
  CaptureStdout();
  CaptureStderr();
  result = map->loadMap(level.path("data/map0.dat").c_str());
  out = GetCapturedStdout();
  err = GetCapturedStderr();
}

// A final newline adds no empty entry: "a\nb\n" gives {"a", "b"}.
std::vector<std::string> MapLoad::errLines() const {
  std::vector<std::string> split;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) split.push_back(line);
  return split;
}

// negativeTiles(3, 0, 2) gives "negative tile at 3,0", "negative tile at 3,1" and "negative tile
// at 3,2"; the result is empty when lastRow is below firstRow.
std::vector<std::string> negativeTiles(int col, int firstRow, int lastRow) {
  std::vector<std::string> lines;
  for (int row = firstRow; row <= lastRow; row++)
    lines.push_back("negative tile at " + std::to_string(col) + "," + std::to_string(row));
  return lines;
}

// The copy holds every actor in game.actors, including any that were there before this load.
std::vector<Actor*> massLoad(CGame& game, const SmallLevel& level) {
  CaptureStdout();
  CaptureStderr();
  game.ActorMassLoader(level.path("data/actors").c_str());
  GetCapturedStdout();
  GetCapturedStderr();
  return std::vector<Actor*>(game.actors.begin(), game.actors.end());
}

// For example, with the three actors of the clean level, number 3 gives null.
AIActor* loadedNpc(CGame& game, const SmallLevel& level, std::size_t number) {
  std::vector<Actor*> actors = massLoad(game, level);
  if (number >= actors.size()) return nullptr;
  return asAIActor(actors[number]);
}

// [set] is a reference to the game's own pointer, and kept remembers what it held. The level's set
// gets the screen size before the game's pointer is switched to it.
LevelPictures::LevelPictures(CGame& game, SpriteManager*& set, const SmallLevel& l,
                             const char* dir)
    : set(set), kept(set) {
  CaptureStdout();
  CaptureStderr();
  own = std::make_unique<SpriteManager>(l.path(dir).c_str());
  GetCapturedStdout();
  GetCapturedStderr();
  own->setScreenSize(game.screenWidth, game.screenHeight);
  set = own.get();
}

// The destructor body runs before own is destroyed, so the game's pointer is restored before the
// level's set is freed.
LevelPictures::~LevelPictures() { set = kept; }

int LevelPictures::size() const { return own->size(); }

// The first capture swallows whatever reset and registration print. The second holds only what
// loadScript prints. Cinema functions are registered on top of the general ones.
std::string gameCompile(CGame& game, const SmallLevel& level, const std::string& file,
                        bool cinema) {
  CaptureStdout();
  game.scriptManager->reset();
  bindings::registerHostFunctions(game.scriptManager, bindings::GENERAL_HOST_FUNCTIONS,
                                  bindings::GENERAL_HOST_FUNCTION_COUNT);
  if (cinema)
    bindings::registerHostFunctions(game.scriptManager, bindings::CINEMA_HOST_FUNCTIONS,
                                    bindings::CINEMA_HOST_FUNCTION_COUNT);
  GetCapturedStdout();
  CaptureStdout();
  game.scriptManager->loadScript(level.path(file).c_str());
  return GetCapturedStdout();
}

// The request is read and then cleared, so that a later run in the same game does not start the
// same scene.
std::string sceneRequested(CGame& game, const SmallLevel& level, const std::string& file) {
  CaptureStdout();
  CaptureStderr();
  game.scriptManager->reset();
  game.scriptEngineInterface();
  game.scriptManager->execScript(level.path(file).c_str(), false);
  GetCapturedStdout();
  GetCapturedStderr();
  const std::string scene = game.cinemaRequested ? game.cinemaFile : "";
  game.cinemaRequested = false;
  game.cinemaFile = "";
  return scene;
}

// When the game has no player, one is created and pushed to the front of game.actors, where the
// game keeps it.
int playCinemaFrames(CGame& game, float dt, int frames) {
  if (!game.player) {
    game.player = new Actor();
    game.actors.push_front(game.player);
  }
  // A frame is counted before the ready and done checks, so a scene that finishes on its first
  // tick returns 1. A frames value of 0 returns 0 without a tick, but still leaves cinema mode.
  int played = 0;
  while (played < frames && game.cinemaScene) {
    // The loop condition checks game.cinemaScene again each pass, so the reference is taken again
    // each time.
    CinemaScene& scene = *game.cinemaScene;
    game.frameDelta = dt;
    scene.tickScript(dt);
    game.clearScreen();
    const int camX = truncateToInt(scene.camX);
    const int camY = truncateToInt(scene.camY);
    game.drawTileLayer(camX, camY);
    game.drawSpriteLayer(camX, camY, scene.actors);
    game.drawHUD();
    played++;
    if (!scene.isReady() || scene.isDone()) break;
  }
  // Cinema mode is left however the loop ended.
  game.cinemaActive = false;
  return played;
}

}  // namespace cryotest
