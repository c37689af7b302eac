// tools/check-level against the game's own compile and runs of a level's scripts and scenes and
// its scrolling text: levels made from the small level by seeded changes to one of its scripts or
// to the text the area script shows. Wherever the checker says ok, the game must compile and run
// the script without a complaint, alike as written and with its lines as an editor shows them,
// and the scrolling screen must show the text's lines as an editor shows them (a line that it
// reads otherwise but draws alike on the screen, with the level's own font, shows as written);
// where it says that a script does not compile or that its line ends mislead, or faults the text,
// the game must do otherwise than the file as written and shown; and where it says that a number
// names what the level lacks, the game's run of the script as written must print what the
// finding says it prints.
//
// The checker runs in this process (check::checkLevel); the same seeds make the same levels on
// every run. CRYO_DIFF_LEVELS sets the number of levels and CRYO_DIFF_SEED the first seed, for
// longer runs by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bindings/CinemaScene.h"
#include "bindings/HostFunctions.h"
#include "engine/CGame.h"
#include "game/ScrollingText.h"
#include "resources/NolBitmapFont.h"
#include "resources/SoundEffectManager.h"
#include "script/ScriptManager.h"
#include "script/State.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "tests/tools/LevelMutation.h"
#include "tests/tools/PlainReading.h"
#include "tests/tools/SmallLevel.h"
#include "tools/check/CapturedOutput.h"
#include "tools/check/CheckedFile.h"
#include "tools/check/LevelCheck.h"
#include "world/Actor.h"
#include "world/Map.h"

namespace {

using cryotest::SmallLevel;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// The files a run changes: the scripts, with whether the game runs them as scenes, and the text.
struct ChangedFile {
  const char* path;
  bool scene;
  bool text;
};
//   file                       scene  text
const ChangedFile kChangedFiles[] = {
    {"data/scripts/gate.vesk", false, false},
    {"data/scripts/talk.vesk", false, false},
    {"data/cinema/talk.vesk",  true,  false},
    {"data/cinema/win.vesk",   true,  false},
    {"data/texts/note.txt",    false, true},
};

// Levels of a run by default, and its first seed.
constexpr std::size_t kLevels = 300;
constexpr std::uint64_t kSeed = 7;
// The most failing levels a run shows in full; the rest are only counted.
constexpr std::size_t kShownLevels = 8;
// One script in this many has a number changed to one the level may lack.
constexpr std::size_t kNumberOdds = 3;
// Visits of a script a level plays: the small level's scripts take another branch at the second.
constexpr int kVisits = 2;

// The faults that say a script is read otherwise than written and shown: the comparison sees
// each. (A file that the game lacks may lie on a branch that the runs never take, the scene of a
// playCinema is not run, and the line a run-time error names is no part of the comparison: those
// faults are kept. A number is judged by what the run prints, below.)
//   text of the fault line                             what the game does otherwise
const char* const SEEN_FAULTS[] = {
    " does not compile",                                // the script named where the game runs it
    ": Error, line ",                                   // the compiler's own message
    "ends no line for the compiler: the // or # comm",  // a comment takes the code after it
    "comment takes all that follows",                   // in a file without line feeds
    "more // or # comments go on past",                 // the same, counted
};

// The ends of the game's messages on a number that names what the level lacks: a number finding
// quotes the message that the game prints, which its run must then print.
const char* const NUMBER_MESSAGE_ENDS[] = {" is out of bounds", " does not apply to the map"};

// A coordinate that a finding on a place off the map does not know, as the finding writes it
// and as the game prints it: any whole number.
struct UnknownCoordinate {
  const char* written;  // around the letter that stands for it
  std::size_t letter;   // the letter's place in [written]
};
//   written   letter
const UnknownCoordinate UNKNOWN_COORDINATES[] = {
    {"Tile C,", 5},  // the column
    {",R does", 1},  // the row
};

// A scene's frames in the runs: game seconds each, and the most a run plays.
constexpr float kSceneFrameSeconds = 0.1f;
constexpr int kSceneFrames = 300;

// Two scripts of a run's level differ from the small level's. The gate finds its column in a
// variable, always 0, so that a row off the map is a place of which the checker knows the row
// alone. The win scene's hero walks to and fro in view for more frames of its walk cycle than the
// sprite set has sprites, so that a cycle that goes past the set shows in the run.
const char* const kGate = "data/scripts/gate.vesk";
const char* const kGateOfAColumn =
    "// The gate: the first visit shows the note.\n"
    "var column = getTile(5, 5);\n"
    "if (getTile(column, 79) == 0) {\n"
    "    changeTile(column, 79, 48);\n"
    "    scrollyText(\"data/texts/note.txt\", 23);\n"
    "}\n";
const char* const kWinScene = "data/cinema/win.vesk";
const char* const kLongWalk =
    "var hero = npcAdd(0, 3, -300, 100);\n"
    "lockWalk(hero, 350, 100);\n"
    "lockWalk(hero, -300, 100);\n"
    "lockWalk(hero, 350, 100);\n"
    "done();\n";

std::size_t fromEnvironment(const char* name, std::size_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// What the game made of a script: its compile and, for a script it runs at once, kVisits runs of
// it in the level as an area script runs, or for a scene the cinema frames that play it; then
// the frames that show what the runs left. All with the level's own pictures.
struct Played {
  bool compiled = false;
  std::string code;        // the compiled program without the lines it names, written out
  std::string printed;     // everything the compile and the runs printed
  std::string complaints;  // what it printed of something the level lacks, and of errors
  std::string after;       // the talk box and the tiles the runs changed, written out
};

// The lines of [text], split at its line feeds.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The lines of [printed] that tell of something the level lacks or of an error.
std::string complaintsIn(const std::string& printed) {
  static const char* const kComplaints[] = {"out of bounds", "does not apply to the map",
                                            "doesn't appear to exist", "Cannot read",
                                            "Error"};
  std::string found;
  for (const std::string& line : linesOf(printed))
    for (const char* complaint : kComplaints)
      if (line.find(complaint) != std::string::npos) {
        found += line + "\n";
        break;
      }
  return found;
}

// What the runs left: the talk box when it is open, with the portrait held against the level's
// set, and each tile changed, with whether the level's tile set has its pictures.
std::string leftBehind(CGame& game, int portraits, int tiles) {
  std::string after;
  if (game.talkShown)
    after += "talk box " + check::quoted(game.talkText) + " portrait " +
             std::to_string(game.talkPortrait) +
             (game.talkPortrait >= 0 && game.talkPortrait < portraits ? "" : " (none)") + "\n";
  for (int row = 0; row < Map::kSize; row++)
    for (int col = 0; col < Map::kSize; col++) {
      const int type = game.map->tiles[row][col];
      if (type == 0) continue;
      bool drawn = true;
      for (int frame = 0; frame < Map::kAnimationFrames; frame++)
        drawn = drawn && Map::tilePicture(type, frame) < tiles;
      after += "tile " + std::to_string(col) + "," + std::to_string(row) + " " +
               std::to_string(type) + (drawn ? "" : " (no picture)") + "\n";
    }
  return after;
}

// The level of a run, with the sizes of its sets, which the game's runs use: its pictures take
// the place of the game's own while it lives. Its big font draws its scrolling text.
struct RunLevel {
  RunLevel(CGame& game, const std::string& name)
      : small(name),
        sprites(game, game.sprites, small, "data/sprites"),
        portraitSet(game, game.portraits, small, "data/portraits"),
        tileSet(game, game.tiles, small, "data/tiles"),
        portraits(cryotest::plain::pictureCount(small.path("data/portraits"))),
        tiles(cryotest::plain::pictureCount(small.path("data/tiles"))),
        font(cryotest::levelFont(small, CGame::kFontPage, CGame::kFontDefinition)) {
    small.write(kGate, kGateOfAColumn);
    small.write(kWinScene, kLongWalk);
  }

  const SmallLevel small;
  const cryotest::LevelPictures sprites;
  const cryotest::LevelPictures portraitSet;
  const cryotest::LevelPictures tileSet;
  const int portraits;
  const int tiles;
  const std::unique_ptr<NolBitmapFont> font;
};

// The program the game compiled into [state], without the lines its opcodes name.
std::string programOf(const VeskScript::State& state) {
  std::string code;
  for (unsigned i = 0; i < state.code.count; i++)
    code += std::to_string(state.code.index(i).op) + " " + std::to_string(state.code.index(i).arg) +
            "\n";
  for (unsigned i = 0; i < state.constants.count; i++)
    code += check::quoted(std::string(state.constants.index(i).str.view())) + "\n";
  for (unsigned i = 0; i < state.labels.count; i++)
    code += "label " + std::to_string(state.labels.index(i)) + "\n";
  return code;
}

// kVisits runs of the script [file], as an area script runs; a scrolling screen it opens ends at a
// key in its first frame.
void visit(CGame& game, const char* file) {
  cryotest::ScriptedPlatform platform;
  for (int visit = 0; visit < kVisits; visit++) {
    platform.frame().press(SDLK_SPACE);
    game.runScript(file);
    // The scene the talk script asks for is started, and left at once.
    game.cinemaActive = false;
  }
}

// What the game's next frame draws of what the runs left: the talk box, with its portrait, and
// each tile they changed, with the camera on it, in every frame of the tile animation.
void drawWhatIsLeft(CGame& game) {
  game.frameDelta = 0.0f;
  game.drawHUD();
  const int kept = game.map->animFrame;
  for (int row = 0; row < Map::kSize; row++)
    for (int col = 0; col < Map::kSize; col++) {
      if (game.map->tiles[row][col] == 0) continue;
      for (int frame = 0; frame < Map::kAnimationFrames; frame++) {
        game.map->animFrame = frame;
        game.drawTileLayer(col * Map::kTilePixels, row * Map::kTilePixels);
      }
    }
  game.map->animFrame = kept;
}

Played play(CGame& game, const RunLevel& run, const ChangedFile& file) {
  Played played;
  cryotest::clearWorld(game);
  game.player = new Actor();
  game.actors.push_front(game.player);
  const SmallLevel& level = run.small;
  const cryotest::InFolder inLevel(level.root);
  CaptureStdout();
  CaptureStderr();
  if (file.scene) {
    game.initCinema(file.path);
  } else {
    game.scriptManager->reset();
    bindings::registerHostFunctions(game.scriptManager, bindings::GENERAL_HOST_FUNCTIONS,
                                    bindings::GENERAL_HOST_FUNCTION_COUNT);
    game.scriptManager->loadScript(file.path);
  }
  const std::string compile = GetCapturedStdout() + GetCapturedStderr();
  played.compiled = compile.find("Script loading successful from ") != std::string::npos;
  if (played.compiled) played.code = programOf(*game.scriptManager->getState());
  CaptureStdout();
  CaptureStderr();
  if (played.compiled) {
    if (file.scene)
      cryotest::playCinemaFrames(game, kSceneFrameSeconds, kSceneFrames);
    else
      visit(game, file.path);
    drawWhatIsLeft(game);
  }
  game.cinemaActive = false;
  played.printed = compile + GetCapturedStdout() + GetCapturedStderr();
  played.complaints = complaintsIn(played.printed);
  played.after = leftBehind(game, run.portraits, run.tiles);
  for (const std::string& line : linesOf(played.after))
    if (line.find(" (none)") != std::string::npos || line.find(" (no picture)") != std::string::npos)
      played.complaints += line + "\n";
  return played;
}

// One changed level: which file, how it was changed, and the text it now holds.
struct Level {
  std::uint64_t seed;
  std::size_t index;
  const ChangedFile* file;
  std::vector<std::string> changes;
  std::string text;
};

// What a run found.
struct Tally {
  std::size_t levels = 0;
  std::size_t ok = 0;
  std::size_t misses = 0;  // checked ok, but not read as written and shown
  // Read as written and shown but faulted for what that sees, or faulted for a number whose
  // message the game's run does not print.
  std::size_t falseFaults = 0;
  std::size_t numbers = 0;  // number findings whose message the game's run printed
  std::string shownMisses;
  std::string shownFalseFaults;
};

void noteFailure(std::string& shown, std::size_t count, const Level& level,
                 const check::LevelReport& report, const std::string& found) {
  if (count > fromEnvironment("CRYO_DIFF_SHOWN", kShownLevels)) return;
  shown += "seed " + std::to_string(level.seed) + ", level " + std::to_string(level.index) +
           ", " + level.file->path + "\n";
  for (const std::string& change : level.changes) shown += "  " + check::escaped(change) + "\n";
  shown += "  the file: " + check::quoted(level.text) + "\n";
  for (const std::string& line : report.lines) shown += "  report: " + check::escaped(line) + "\n";
  shown += check::escaped(found) + "\n";
}

// The fault lines of [report] that name [file], at its own lines or where it is named.
std::vector<std::string> faultsOn(const check::LevelReport& report, const std::string& file) {
  std::vector<std::string> faults;
  for (const std::string& line : report.lines)
    if (line.find(": warning: ") == std::string::npos &&
        (line.rfind(file + ":", 0) == 0 || line.find(check::quoted(file)) != std::string::npos))
      faults.push_back(line);
  return faults;
}

bool seenFault(const std::string& line) {
  for (const char* text : SEEN_FAULTS)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The messages of the game on a number that the fault [line] quotes as what the game prints;
// none when it is no number finding.
std::vector<std::string> numberMessages(const std::string& line) {
  std::vector<std::string> messages;
  for (std::size_t open = line.find('"'); open != std::string::npos;
       open = line.find('"', open + 1)) {
    std::size_t close = open + 1;
    while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
    if (close >= line.size()) break;
    const std::string text = line.substr(open + 1, close - open - 1);
    for (const char* end : NUMBER_MESSAGE_ENDS)
      if (endsWith(text, end)) messages.push_back(text);
    open = close;
  }
  return messages;
}

bool wholeNumber(const std::string& text) {
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  return text.size() > digits &&
         text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Whether the game's [line] is the [message] a finding quotes, where a letter of
// UNKNOWN_COORDINATES stands for a whole number.
bool printedAs(const std::string& line, const std::string& message) {
  if (line == message) return true;
  for (const UnknownCoordinate& unknown : UNKNOWN_COORDINATES) {
    const std::size_t at = message.find(unknown.written);
    if (at == std::string::npos) continue;
    const std::string before = message.substr(0, at + unknown.letter);
    const std::string after = message.substr(at + unknown.letter + 1);
    if (line.size() < before.size() + after.size() || line.rfind(before, 0) != 0 ||
        !endsWith(line, after))
      return false;
    return wholeNumber(line.substr(before.size(), line.size() - before.size() - after.size()));
  }
  return false;
}

// The messages of [messages] that none of the lines [printed] is.
std::string notPrinted(const std::vector<std::string>& messages, const std::string& printed) {
  std::string missing;
  for (const std::string& message : messages) {
    bool found = false;
    for (const std::string& line : linesOf(printed)) found = found || printedAs(line, message);
    if (!found) missing += "  not printed by the game's run: " + check::quoted(message) + "\n";
  }
  return missing;
}

// Whether the game read the script of [level] as written and shown, and if not, why not; its
// run of the script as written goes to [written].
bool scriptAsWritten(CGame& game, const RunLevel& run, const Level& level, std::string& why,
                     Played& written) {
  const SmallLevel& small = run.small;
  written = play(game, run, *level.file);
  why = written.complaints;
  if (!written.compiled || !written.complaints.empty()) {
    if (!written.compiled) why = "the game does not compile it:\n" + written.printed;
    return false;
  }
  const std::string shownText = cryotest::plain::withEditorLineEnds(level.text);
  if (shownText == level.text) return true;
  cryotest::writeFile(small.path(level.file->path), shownText);
  const Played shown = play(game, run, *level.file);
  cryotest::writeFile(small.path(level.file->path), level.text);
  // The same program runs alike: the line a run-time error names aside.
  const bool alike = shown.compiled && shown.code == written.code;
  if (!alike)
    why = "as written:\n" + written.printed + written.after + written.code +
          "as an editor shows it:\n" + (shown.compiled ? "" : "(does not compile)\n") +
          shown.printed + shown.after + shown.code;
  return alike;
}

// The lines the game's scrolling screen reads from the text of [level], as they show: a byte
// order mark at the top, blanks that end a line, and the blanks and carriage returns that end the
// file show as nothing.
std::vector<std::string> textShown(CGame& game, const SmallLevel& small, const Level& level) {
  const cryotest::InFolder inLevel(small.root);
  CaptureStderr();
  const ScrollingText screen(game.font, level.file->path, game.screenWidth, game.screenHeight,
                             game.sprites, 23);
  GetCapturedStderr();
  std::vector<std::string> lines = screen.lines;
  if (!lines.empty() && check::startsWithByteOrderMark(lines.front()))
    lines.front().erase(0, std::string(check::kByteOrderMark).size());
  for (std::string& line : lines) line = cryotest::plain::withoutTrailingBlanks(line);
  while (!lines.empty() && lines.back().find_first_not_of(" \t\r") == std::string::npos)
    lines.pop_back();
  if (!lines.empty()) lines.back().erase(lines.back().find_last_not_of(" \t\r") + 1);
  return lines;
}

// Whether the lines [shown] of the game's screen show as the lines [written] of an editor: the
// same lines, or lines that the level's font draws alike on the screen (what the screen's right
// edge cuts off is not seen). Past the end of the shorter list each line is taken for empty, as
// the lines that show nothing at the end of the file are left out of both.
bool shownAsWritten(CGame& game, const RunLevel& run, const std::vector<std::string>& shown,
                    const std::vector<std::string>& written) {
  for (std::size_t i = 0; i < std::max(shown.size(), written.size()); i++) {
    const std::string gameLine = i < shown.size() ? shown[i] : "";
    const std::string editorLine = i < written.size() ? written[i] : "";
    if (gameLine != editorLine && cryotest::screenOf(game, *run.font, gameLine) !=
                                      cryotest::screenOf(game, *run.font, editorLine))
      return false;
  }
  return true;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + check::quoted(line) + "\n";
  return text;
}

// The faults of [report] on the file of [level] that the game does not bear out, with why: where
// it read the file as written and shown ([asWritten]), those of the text and those that the
// comparison sees; and the number findings whose messages its run of the file as [written] does
// not print. The number findings it bears out are counted in [tally].
std::string unfounded(Tally& tally, const check::LevelReport& report, const Level& level,
                      const Played& written, bool asWritten) {
  // A level of more changes than one may have made a number's call one that the runs never
  // reach, or moved what it draws off the screen: a number finding is judged where the number is
  // the level's one change.
  const bool oneChange = level.changes.size() == 1;
  std::string faults;
  for (const std::string& line : faultsOn(report, level.file->path)) {
    const std::vector<std::string> messages = numberMessages(line);
    if (messages.empty()) {
      if (asWritten && (level.file->text || seenFault(line))) faults += "  fault: " + line + "\n";
    } else if (oneChange) {
      const std::string missing = notPrinted(messages, written.printed);
      if (missing.empty()) tally.numbers++;
      faults += missing.empty() ? "" : "  fault: " + line + "\n" + missing;
    }
  }
  return faults;
}

// Makes, checks and compares level [index] of the run from [seed], then puts the file back.
void runLevel(Tally& tally, CGame& game, const RunLevel& run, std::uint64_t seed,
              std::size_t index) {
  const SmallLevel& small = run.small;
  cryotest::Random random(seed * 0x100000001B3ull + index);
  Level level{seed, index, &kChangedFiles[random.below(std::size(kChangedFiles))], {}, ""};
  const std::string path = small.path(level.file->path);
  const std::string original = cryotest::readFile(path);
  level.text = original;
  // One script in kNumberOdds has a number changed to one the level may lack; the others, and
  // the text, get the changes of every level file.
  if (!level.file->text && random.below(kNumberOdds) == 0)
    level.changes = {cryotest::mutateScriptNumber(level.text, random)};
  else
    level.changes = cryotest::mutate(level.text, random);
  cryotest::writeFile(path, level.text);
  check::LevelReport report;
  {
    const cryotest::InFolder inLevel(small.root);
    const check::CapturedOutput quiet;
    report = check::checkLevel();
  }
  std::string why;
  Played written;
  bool asWritten = true, judged = true;
  if (level.file->text) {
    const std::string mark = check::kByteOrderMark;
    const bool marked = level.text.rfind(mark, 0) == 0;
    judged = cryotest::plain::printableText(marked ? level.text.substr(mark.size()) : level.text);
    const std::vector<std::string> shown = textShown(game, small, level);
    const std::vector<std::string> written = cryotest::plain::editorTextLines(level.text);
    asWritten = shownAsWritten(game, run, shown, written);
    if (!asWritten) why = "the game shows:\n" + joinedLines(shown) + "an editor shows:\n" +
                          joinedLines(written);
  } else {
    asWritten = scriptAsWritten(game, run, level, why, written);
  }
  cryotest::writeFile(path, original);
  tally.levels++;
  if (!judged) return;
  if (report.faults == 0) {
    tally.ok++;
    if (!asWritten) noteFailure(tally.shownMisses, ++tally.misses, level, report, why);
    return;
  }
  const std::string faults = unfounded(tally, report, level, written, asWritten);
  if (!faults.empty())
    noteFailure(tally.shownFalseFaults, ++tally.falseFaults, level, report, faults);
}

class CheckScriptDifferential : public cryotest::GameFixture {};

TEST_F(CheckScriptDifferential, OkMeansCompiledRunAndShownAsWritten) {
  const RunLevel run(*game, "script-differential");
  const SmallLevel& small = run.small;
  ASSERT_TRUE(run.font->ready);
  ASSERT_NE(cryotest::screenOf(*game, *run.font, "A note."),
            cryotest::screenOf(*game, *run.font, ""))
      << "the font draws on the window";
  // The window is the screen the checker measures the text's lines on.
  ASSERT_EQ(game->screenWidth, CGame::kScreenWidth);
  {
    const cryotest::InFolder inLevel(small.root);
    const check::CapturedOutput quiet;
    ASSERT_EQ(check::checkLevel().faults, 0) << "the unchanged level must check ok";
  }
  // The runs play the game's own sounds: the level's set must be as large, or a sample the level
  // lacks would play.
  ASSERT_EQ(SoundEffectManager::countSamples(small.path("data/sounds").c_str()),
            static_cast<int>(game->sounds->samples.size()));
  const std::size_t levels = fromEnvironment("CRYO_DIFF_LEVELS", kLevels);
  const std::uint64_t seed = fromEnvironment("CRYO_DIFF_SEED", kSeed);
  Tally tally;
  for (std::size_t i = 0; i < levels; i++) runLevel(tally, *game, run, seed, i);
  std::printf("Scripts: %zu levels, %zu ok, %zu checked ok but not read as written, %zu faulted "
              "falsely, %zu number findings printed by the game\n",
              tally.levels, tally.ok, tally.misses, tally.falseFaults, tally.numbers);
  EXPECT_GT(tally.ok, levels / 10);
  EXPECT_GT(tally.numbers, levels / 30);
  EXPECT_EQ(tally.misses, 0u) << "checked ok but not read as written:\n" << tally.shownMisses;
  EXPECT_EQ(tally.falseFaults, 0u) << "faulted falsely:\n" << tally.shownFalseFaults;
}

}  // namespace
