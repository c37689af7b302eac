// tools/check-level on the scripts of a small level: the text files that scrollyText shows, the
// byte order mark at the top of a script, the calls whose file is known only when the script
// runs, the constant numbers of calls against the level's sets and the map, carriage returns
// without a line feed and script names holding a NUL; each report held against what the game's
// own script run, compiler, sets, fonts and ScrollingText make of the same files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "game/ScrollingText.h"
#include "resources/NolBitmapFont.h"
#include "resources/SoundEffectManager.h"
#include "resources/SpriteManager.h"
#include "script/ScriptManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "tests/tools/SmallLevel.h"
#include "tests/tools/ToolRun.h"
#include "tools/check/CheckedFile.h"
#include "world/AIActor.h"
#include "world/Map.h"
#include "world/StaticEntity.h"

namespace {

using cryotest::LevelCaseTest;
using cryotest::gameCompile;
using cryotest::LevelCase;
using cryotest::sceneRequested;
using cryotest::SmallLevel;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

const char* const kGate = "data/scripts/gate.vesk";
const char* const kNote = "data/texts/note.txt";
const char* const kGateCall = "scrollyText(\"data/texts/note.txt\", 23);";

// What the game's run of a script did.
struct ScriptRun {
  std::vector<std::string> printed;  // the texts a scrolling screen printed in its first frame
  std::string out;                   // what the run printed on standard output
  std::string err;                   // and on standard error
};

// Runs the level's [script] in the level's folder as CGame::runScript runs an area script; a
// scrolling screen that it opens ends at a key in its first frame.
ScriptRun runInLevel(CGame& game, const SmallLevel& level, const std::string& script) {
  cryotest::ScriptedPlatform platform;
  platform.frame().press(SDLK_SPACE);
  cryotest::RecordingObserver observer;
  ScriptRun run;
  {
    const cryotest::InFolder inLevel(level.root);
    CaptureStdout();
    CaptureStderr();
    game.runScript(script.c_str());
    run.out = GetCapturedStdout();
    run.err = GetCapturedStderr();
  }
  for (const cryotest::TextPrint& print : observer.texts) run.printed.push_back(print.text);
  return run;
}

// The lines that a real ScrollingText reads from the level's [file].
std::vector<std::string> linesShown(CGame& game, const SmallLevel& level, const std::string& file) {
  CaptureStderr();
  const ScrollingText screen(game.font, level.path(file).c_str(), game.screenWidth,
                             game.screenHeight, game.sprites, 23);
  EXPECT_EQ(GetCapturedStderr(), "");
  return screen.lines;
}

// The size of the level's set in [dir], counted as the game's sprite sets count their pictures.
int levelSetSize(const SmallLevel& level, const char* dir) {
  return SpriteManager::countImages(level.path(dir).c_str());
}

// What a sprite set that the game loads from the level's [dir] prints on standard error when it
// draws its picture [n] at (10, 20), as the game draws every picture.
std::string drawnFromLevelSet(const SmallLevel& level, const char* dir, int n) {
  CaptureStdout();
  CaptureStderr();
  SpriteManager set(level.path(dir).c_str());
  GetCapturedStdout();
  GetCapturedStderr();
  CaptureStderr();
  set.drawSprite(n, 10, 20, 48, 48);
  return GetCapturedStderr();
}

// The first line a sprite set prints for picture [n], which it lacks.
std::string missingPictureLine(int n) {
  return "Requested sprite " + std::to_string(n) + " is out of bounds\n";
}

// The two lines a sprite set prints for picture [n], which it lacks, drawn at [place] on the
// screen.
std::string missingPicture(int n, const std::string& place = "10,20") {
  return missingPictureLine(n) + "FAIL) Requested dead sprite " + std::to_string(n) +
         " to be drawn at (" + place + ")\n";
}

// Whether the repository's big font, which the game prints scrolling texts with, has neither a
// picture nor any width for each of [bytes]: printed, they show as nothing.
void expectDrawnAsNothing(const std::string& bytes) {
  const std::string data = cryotest::sourceDir() + "/data/";
  CaptureStdout();
  NolBitmapFont font((data + "font.png").c_str(), (data + "font.fnt").c_str());
  GetCapturedStdout();
  ASSERT_TRUE(font.ready);
  for (const unsigned char c : bytes) {
    EXPECT_EQ(font.glyphs[c].width, 0) << static_cast<int>(c);
    EXPECT_EQ(font.glyphs[c].xadvance, 0) << static_cast<int>(c);
  }
}

// The level's big font, which its scrolling texts are printed with.
std::unique_ptr<NolBitmapFont> bigFont(const SmallLevel& level) {
  return cryotest::levelFont(level, CGame::kFontPage, CGame::kFontDefinition);
}

// Whether any pixel of column [x] of the window's [pixels] is lit.
bool litColumn(const CGame& game, const std::vector<unsigned char>& pixels, int x) {
  for (int y = 0; y < game.screenHeight; y++)
    for (int c = 0; c < 3; c++)
      if (pixels[(static_cast<std::size_t>(y) * game.screenWidth + x) * 3 + c] != 0) return true;
  return false;
}

// Checks on the game's window that the level's big font shows only the first [n] characters of
// the part of [line] that starts at [start] (0, or after a backslash): the glyph after them is
// cut by the screen's right edge, and nothing after it shows.
void expectShowsFirst(CGame& game, const SmallLevel& level, const std::string& line,
                      std::size_t start, std::size_t n) {
  const std::unique_ptr<NolBitmapFont> font = bigFont(level);
  const std::vector<unsigned char> whole = cryotest::screenOf(game, *font, line);
  const std::vector<unsigned char> shown =
      cryotest::screenOf(game, *font, line.substr(0, start + n));
  const std::vector<unsigned char> cut =
      cryotest::screenOf(game, *font, line.substr(0, start + n + 1));
  const int edge = game.screenWidth - 1;
  EXPECT_FALSE(litColumn(game, shown, edge)) << "the first " << n << " fit on the screen";
  EXPECT_TRUE(litColumn(game, cut, edge)) << "the edge cuts the next one";
  EXPECT_EQ(cut, whole) << "nothing after it shows";
}

// The warning on line 2 of the note when it starts with 198 x's and reaches x [reach].
std::string wideXs(int reach) {
  return "data/texts/note.txt:2: warning: this line is too wide for the screen: printed from x 20, "
         "it reaches x " + std::to_string(reach) + ", past the right edge at 800, so only its "
         "first 59 characters show and it leaves the screen in the 198-character word starting "
         "\"" + std::string(40, 'x') + "\"";
}

// The lines of a scrolling text wider than the screen, printed with the small level's big font.
const std::string kWideLine =
    "The note goes on past the old mill and the river, where the town ends and the road runs "
    "out into the fields of the valley.";
const std::string kCutWideLine =
    "It scrolls on past the bridge and the station, the square where the market stands, the "
    "long street of shops that close at six and the church, the school, the hospital and the "
    "last houses of the town, out to the hills where the night comes in and nobody goes.";
const std::string kWidePart = "It scrolls.\\" + kWideLine;
// A line of [length] characters in short parts, each of which a backslash starts again at the
// left of the screen: where the game cuts such a line, what it drops would show.
std::string shortParts(std::size_t length) {
  std::string line;
  while (line.size() < length) line += "One line of the note\\";
  return line.substr(0, length);
}
// A line the limit cuts after letters that the font lacks: they draw nothing and take no room.
const std::string kUnknownLetters = []() {
  std::string line;
  for (int n = 0; n < 95; n++) line += "\xC3\xA9";
  return line + "It scrolls on.";
}();

// The warning on the byte order mark at the top of the note.
const char* const kNoteByteOrderMark =
    "data/texts/note.txt:1: warning: the file begins with a UTF-8 byte order mark (bytes EF BB "
    "BF): the game reads its three bytes as part of line 1 and draws nothing for them; save it as "
    "UTF-8 without BOM, or as ASCII";

// What the game's run of the area script prints when the text it shows is missing.
std::string missingText(const std::string& file) {
  return "ScrollingText: File " + file + " doesn't appear to exist.\n";
}

// A chain of scenes each of which plays the next, longer than a follower that called itself
// for each scene could follow on the machine's stack.
constexpr int kChainedScenes = 20000;
std::string chainedScene(int n) { return "data/cinema/chain/" + std::to_string(n) + ".vesk"; }

// Lines whose comment goes on past a carriage return over a changeTile: more than the report
// lists one by one.
constexpr int kCommentsPastReturns = check::kListedLineFindings + 5;

// The area script of such lines: line N marks column N - 1 in row 78, and its comment hides the
// mark in row 77.
std::string commentsPastReturns() {
  std::string text;
  for (int n = 0; n < kCommentsPastReturns; n++) {
    const std::string column = std::to_string(n);
    text += "changeTile(" + column + ", 78, 48); // mark " + column + "\rchangeTile(" + column +
            ", 77, 48);\n";
  }
  return text;
}

// The report on it: the first lines one by one, the rest counted.
std::vector<std::string> commentsPastReturnsReport() {
  std::vector<std::string> lines;
  for (int n = 0; n < check::kListedLineFindings; n++)
    lines.push_back(std::string(kGate) + ":" + std::to_string(n + 1) +
                    ": a carriage return without a line feed ends no line for the compiler: the "
                    "// or # comment before it goes on to the next line feed, so the game never "
                    "compiles \"changeTile(" + std::to_string(n) + ", 77, 48);\" after it");
  lines.push_back(std::string(kGate) + ": " +
                  std::to_string(kCommentsPastReturns - check::kListedLineFindings) +
                  " more // or # comments go on past a carriage return without a line feed, over "
                  "code after it, which this report does not check one by one");
  return lines;
}

const LevelCase SCRIPT_LEVEL_CASES[] = {
    {"AreaScriptIsAFifo",
     [](const SmallLevel& l) {
       l.remove(kGate);
       ASSERT_EQ(mkfifo(l.path(kGate).c_str(), 0600), 0);
     },
     {"data/entities.txt:7: area script \"data/scripts/gate.vesk\" cannot be read",
      "data/scripts/gate.vesk: cannot be read: not a regular file"},
     [](const SmallLevel& l, CGame&) {
       // The game's script reader would wait for a writer for ever: the marker names the FIFO,
       // which is left unopened.
       cryotest::EntityLoad load(l);
       ASSERT_EQ(load.ofType(ENTITY_AREASCRIPT).size(), 1u);
       EXPECT_EQ(load.ofType(ENTITY_AREASCRIPT)[0]->getString(), kGate);
       EXPECT_TRUE(l.isFifo(kGate));
     }},
    {"TextFileMissing", [](const SmallLevel& l) { l.remove(kNote); },
     {"data/scripts/gate.vesk:4: text file \"data/texts/note.txt\" cannot be read: No such file or "
      "directory"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(runInLevel(game, l, kGate).err, missingText(kNote));
     }},
    {"TextFileIsAFolder",
     [](const SmallLevel& l) {
       l.remove(kNote);
       l.write(std::string(kNote) + "/inside.txt", "A note.\n");
     },
     {"data/scripts/gate.vesk:4: text file \"data/texts/note.txt\" cannot be read: Is a directory"},
     [](const SmallLevel& l, CGame& game) {
       // The game opens the folder without a complaint and reads one empty line from it.
       EXPECT_EQ(linesShown(game, l, kNote), std::vector<std::string>{""});
     }},
    {"TextFileIsAFifo",
     [](const SmallLevel& l) {
       l.remove(kNote);
       ASSERT_EQ(mkfifo(l.path(kNote).c_str(), 0600), 0);
     },
     {"data/scripts/gate.vesk:4: text file \"data/texts/note.txt\" cannot be read: not a regular "
      "file"},
     [](const SmallLevel& l, CGame& game) {
       // The game's reader would wait for a writer for ever: the script that names the FIFO
       // compiles, and the FIFO is left unopened.
       EXPECT_EQ(gameCompile(game, l, kGate, false),
                 "Script loading successful from " + l.path(kGate) + "\n");
       EXPECT_TRUE(l.isFifo(kNote));
     }},
    // Without the level's big font the lines are not measured: a cut that drops anything but
    // blanks is told.
    {"TextLineTooLongWithoutTheFont",
     [](const SmallLevel& l) {
       l.remove(CGame::kFontDefinition);
       l.write(kNote, "A note.\r\n" + std::string(199, 'x') + "\r\n" + std::string(200, 'y') +
                          "\nIt scrolls.\n");
     },
     {"data/texts/note.txt: warning: its lines are not measured against the screen's width: the "
      "big font's definition \"data/font.fnt\" cannot be read: No such file or directory",
      "data/texts/note.txt:3: this line has 200 characters: the game shows only its first 199"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"A note.", std::string(199, 'x'),
                                               std::string(199, 'y'), "It scrolls.", ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
       EXPECT_FALSE(bigFont(l)->ready) << "the game draws no text with it";
     }},
    // Lines wider than the screen, measured with the level's big font: what the limit drops of
    // the long one lies past the screen's right edge, where nothing shows anyway.
    {"TextLinesWiderThanTheScreen",
     [](const SmallLevel& l) {
       l.write(kNote, "A note.\n" + kWideLine + "\n" + kCutWideLine + "\n" + kWidePart + "\n");
     },
     {"data/texts/note.txt:2: warning: this line is too wide for the screen: printed from x 20, it "
      "reaches x 1398, past the right edge at 800, so only its first 67 characters show and it "
      "leaves the screen in the word \"ends\"",
      "data/texts/note.txt:3: warning: this line is too wide for the screen: printed from x 20, it "
      "reaches x 2946, past the right edge at 800, so only its first 68 characters show and it "
      "leaves the screen in the word \"market\"",
      "data/texts/note.txt:4: warning: the part of this line after its 1st backslash (which starts "
      "a new line on the screen) is too wide for the screen: printed from x 20, it reaches x "
      "1398, past the right edge at 800, so only its first 67 characters show and it leaves the "
      "screen in the word \"ends\"",
      "level-TextLinesWiderThanTheScreen: ok"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = linesShown(game, l, kNote);
       ASSERT_EQ(lines.size(), 5u);
       EXPECT_EQ(lines[2], kCutWideLine.substr(0, ScrollingText::kMaxLineLength));
       const std::unique_ptr<NolBitmapFont> font = bigFont(l);
       EXPECT_EQ(cryotest::screenOf(game, *font, lines[2]),
                 cryotest::screenOf(game, *font, kCutWideLine));
       expectShowsFirst(game, l, kWideLine, 0, 67);
       expectShowsFirst(game, l, kCutWideLine, 0, 68);
       expectShowsFirst(game, l, kWidePart, 12, 67);
     },
     0},
    // Where what the limit drops would show, the cut is a fault: after a backslash, which starts
    // again at the left, and after letters the font lacks, which take no room.
    {"TextLinesCutWhereTheyShow",
     [](const SmallLevel& l) {
       l.write(kNote, "A note.\n" + shortParts(210) + "\n" + kUnknownLetters + "\n");
     },
     {"data/texts/note.txt:2: this line has 210 characters: the game shows only its first 199",
      "data/texts/note.txt:3: this line has 204 characters: the game shows only its first 199"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = linesShown(game, l, kNote);
       ASSERT_EQ(lines.size(), 4u);
       const std::unique_ptr<NolBitmapFont> font = bigFont(l);
       EXPECT_NE(cryotest::screenOf(game, *font, lines[1]),
                 cryotest::screenOf(game, *font, shortParts(210)));
       EXPECT_NE(cryotest::screenOf(game, *font, lines[2]),
                 cryotest::screenOf(game, *font, kUnknownLetters));
     }},
    // What the limit drops shows nothing: blanks, and at the end of the file carriage returns.
    {"TextLineEndsDroppedUnseen",
     [](const SmallLevel& l) {
       l.write(kNote, "A note." + std::string(200, ' ') + "\nIt scrolls." + std::string(200, '\r'));
     },
     {"level-TextLineEndsDroppedUnseen: ok"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"A note." + std::string(192, ' '),
                                               "It scrolls." + std::string(188, '\r')};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
       // Blanks after the last character only move the pen on.
       expectDrawnAsNothing("\r");
     },
     0},
    {"TextEndingInBlankLinesAfterCarriageReturns",
     [](const SmallLevel& l) { l.write(kNote, "A note.\nIt scrolls.\r   \r\t\r"); },
     {"level-TextEndingInBlankLinesAfterCarriageReturns: ok"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"A note.", "It scrolls.\r   \r\t\r"};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
       expectDrawnAsNothing("\r\t");
     },
     0},
    {"TextByteOrderMark",
     [](const SmallLevel& l) { l.write(kNote, "\xEF\xBB\xBF" "A note.\nIt scrolls.\n"); },
     {kNoteByteOrderMark,
      "level-TextByteOrderMark: ok"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"\xEF\xBB\xBF" "A note.", "It scrolls.", ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
       expectDrawnAsNothing("\xEF\xBB\xBF");
     },
     0},
    {"TextByteOrderMarkBeforeALongLine",
     [](const SmallLevel& l) { l.write(kNote, "\xEF\xBB\xBF" + shortParts(197) + "\n"); },
     {kNoteByteOrderMark,
      "data/texts/note.txt:1: this line has 197 characters: the game shows only its first 196"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"\xEF\xBB\xBF" + shortParts(196), ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
     }},
    {"TextLinesJoinedByACarriageReturn",
     [](const SmallLevel& l) { l.write(kNote, "A note.\rIt scrolls.\nThe end.\r\r"); },
     {"data/texts/note.txt:1: a carriage return without a line feed ends no line for the game: it "
      "shows \"It scrolls.\" after it as part of this line, and draws nothing for the carriage "
      "return"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"A note.\rIt scrolls.", "The end.\r\r"};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
       expectDrawnAsNothing("\r");
     }},
    {"TextLinesJoinedByCarriageReturns",
     [](const SmallLevel& l) { l.write(kNote, "A note.\rIt scrolls.\rThe end.\r\n"); },
     {"data/texts/note.txt:1: 2 carriage returns without a line feed end no line for the game: it "
      "shows the 2 lines they start as part of this line, and draws nothing for the carriage "
      "returns"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"A note.\rIt scrolls.\rThe end.", ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
     }},
    // A carriage return that the limit leaves at the end of what the game keeps of a line shows
    // as nothing; what an editor shows after it is the part the game drops, though on the
    // screen it would lie past the right edge.
    {"TextLineCutAfterACarriageReturn",
     [](const SmallLevel& l) {
       l.write(kNote, "A note.\n" + std::string(198, 'x') + "\rIt scrolls.\n");
     },
     {"data/texts/note.txt:2: this line has 210 characters: the game shows only its first 199",
      wideXs(2699)},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"A note.", std::string(198, 'x') + "\r", ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
       expectDrawnAsNothing("\r");
     }},
    // The line of blanks that such a carriage return starts is dropped; an editor shows it as an
    // empty line before the next one, which the screen does not.
    {"TextLineCutAfterACarriageReturnBeforeBlanks",
     [](const SmallLevel& l) {
       l.write(kNote, "A note.\n" + std::string(198, 'x') + "\r" + std::string(10, ' ') +
                          "\nIt scrolls.\n");
     },
     {"data/texts/note.txt:2: this line has 209 characters: the game shows only its first 199",
      wideXs(2595)},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"A note.", std::string(198, 'x') + "\r",
                                               "It scrolls.", ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
     }},
    // Blanks after a carriage return before the next line make an empty line in an editor, which
    // the game shows as part of the line before, though the limit drops some of them.
    {"TextLineOfBlanksAfterACarriageReturnCut",
     [](const SmallLevel& l) {
       l.write(kNote, "A note.\r" + std::string(230, ' ') + "\nIt scrolls.\n");
     },
     {"data/texts/note.txt:1: a carriage return without a line feed ends no line for the game: it "
      "shows 191 characters, starting \"" + std::string(40, ' ') + "\" after it "
      "as part of this line, and draws nothing for the carriage return"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"A note.\r" + std::string(191, ' '), "It scrolls.",
                                               ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
     }},
    {"TextSpriteIsASum",
     [](const SmallLevel& l) {
       l.replace(kGate, kGateCall, "scrollyText(\"data/texts/nowhere.txt\", 20 + 3);");
     },
     {"data/scripts/gate.vesk:4: text file \"data/texts/nowhere.txt\" cannot be read: No such file "
      "or directory"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(runInLevel(game, l, kGate).err, missingText("data/texts/nowhere.txt"));
     }},
    // The game refuses the file before it looks at the background, which the set lacks: that
    // gets no finding.
    {"TextNameHoldsANul",
     [](const SmallLevel& l) {
       l.replace(kGate, kGateCall, "scrollyText(\"data/texts/note.txt\\0.old\", 64);");
     },
     {"data/scripts/gate.vesk:4: scrollyText's file name \"data/texts/note.txt\\0.old\" holds a "
      "NUL character: the game refuses it, and no text is shown"},
     [](const SmallLevel& l, CGame& game) {
       const ScriptRun run = runInLevel(game, l, kGate);
       EXPECT_EQ(run.err, "scrollyText: File data/texts/note.txt doesn't appear to exist.\n");
       EXPECT_TRUE(run.printed.empty());
     }},
    {"ScriptByteOrderMark",
     [](const SmallLevel& l) {
       l.write(kGate, "\xEF\xBB\xBF" + cryotest::readFile(l.path(kGate)));
     },
     {"data/entities.txt:7: area script \"data/scripts/gate.vesk\" does not compile",
      "data/scripts/gate.vesk:1: Error, line 1: Illegal character: '\\xef'",
      "data/scripts/gate.vesk:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF): "
      "the compiler takes its first byte for the character it cannot read; save it as UTF-8 "
      "without BOM, or as ASCII"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(gameCompile(game, l, kGate, false),
                 "ScriptIO: Error, line 1: Illegal character: '\xEF'\r\n");
     }},
    {"SceneNamedByAJoinedText",
     [](const SmallLevel& l) {
       l.replace("data/scripts/talk.vesk", "\"data/cinema/talk.vesk\"",
                 "\"data/cinema/\" . \"talk.vesk\"");
     },
     {"data/scripts/talk.vesk:4: warning: playCinema's file is not a text constant: the scene it "
      "plays is not checked",
      "level-SceneNamedByAJoinedText: ok"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(sceneRequested(game, l, "data/scripts/talk.vesk"), "data/cinema/talk.vesk");
     },
     0},
    {"SceneNameHoldsANul",
     [](const SmallLevel& l) {
       l.replace("data/scripts/talk.vesk", "talk.vesk\"", "talk.vesk\\0\"");
     },
     {"data/scripts/talk.vesk:4: playCinema's file name \"data/cinema/talk.vesk\\0\" holds a NUL "
      "character: the game refuses it, and no scene is played"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(sceneRequested(game, l, "data/scripts/talk.vesk"), "");
     }},
    {"TextNamedByAVariable",
     [](const SmallLevel& l) {
       l.replace(kGate, kGateCall,
                 "var note = \"data/texts/note.txt\";\n    scrollyText(note, 23);");
     },
     {"data/scripts/gate.vesk:5: warning: scrollyText's file is not a text constant: the text it "
      "shows is not checked",
      "level-TextNamedByAVariable: ok"},
     [](const SmallLevel& l, CGame& game) {
       const ScriptRun run = runInLevel(game, l, kGate);
       EXPECT_EQ(run.err, "");
       ASSERT_FALSE(run.printed.empty());
       EXPECT_EQ(run.printed[0], "A note.");
     },
     0},
    // --- carriage returns without a line feed, which end a line in an editor only ---
    {"ScriptWithCarriageReturnLineEnds",
     [](const SmallLevel& l) {
       std::string text = cryotest::readFile(l.path(kGate));
       std::replace(text.begin(), text.end(), '\n', '\r');
       l.write(kGate, text);
     },
     {"data/scripts/gate.vesk:1: the lines of this file end in a carriage return alone, which is "
      "no line end for the compiler: it reads the whole file as line 1, and its first // or # "
      "comment takes all that follows: the script runs nothing"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(gameCompile(game, l, kGate, false),
                 "Script loading successful from " + l.path(kGate) + "\n");
       EXPECT_EQ(game.scriptManager->getState()->code.count, 1u) << "DONE alone";
       const ScriptRun run = runInLevel(game, l, kGate);
       EXPECT_TRUE(run.printed.empty());
       EXPECT_EQ(game.map->getTileAt(0, 79), 0);
     }},
    {"CommentGoesOnPastACarriageReturn",
     [](const SmallLevel& l) {
       l.replace(kGate, "== 0) {\n", "== 0) { // the first visit\r");
     },
     {"data/scripts/gate.vesk:2: a carriage return without a line feed ends no line for the "
      "compiler: the // or # comment before it goes on to the next line feed, so the game never "
      "compiles \"    changeTile(0, 79, 48);\" after it"},
     [](const SmallLevel& l, CGame& game) {
       // The note shows, but the tile that marks the visit is never changed.
       const ScriptRun run = runInLevel(game, l, kGate);
       ASSERT_FALSE(run.printed.empty());
       EXPECT_EQ(run.printed[0], "A note.");
       EXPECT_EQ(game.map->getTileAt(0, 79), 0);
     }},
    {"CommentsGoingOnPastCarriageReturnsCounted",
     [](const SmallLevel& l) { l.write(kGate, commentsPastReturns()); },
     commentsPastReturnsReport(),
     [](const SmallLevel& l, CGame& game) {
       runInLevel(game, l, kGate);
       for (int column = 0; column < kCommentsPastReturns; column++) {
         EXPECT_EQ(game.map->getTileAt(column, 78), 48) << column;
         EXPECT_EQ(game.map->getTileAt(column, 77), 0) << column;
       }
     }},
    {"CarriageReturnBetweenStatementsChangesNothing",
     [](const SmallLevel& l) { l.replace(kGate, "48);\n", "48);\r"); },
     {"level-CarriageReturnBetweenStatementsChangesNothing: ok"},
     [](const SmallLevel& l, CGame& game) {
       const ScriptRun run = runInLevel(game, l, kGate);
       ASSERT_FALSE(run.printed.empty());
       EXPECT_EQ(game.map->getTileAt(0, 79), 48);
     },
     0},
    // --- scenes that play one another ---
    {"ScenesPlayingOneAnother",
     [](const SmallLevel& l) {
       l.replace("data/cinema/talk.vesk", "done();",
                 "playCinema(\"" + chainedScene(0) + "\");\ndone();");
       for (int n = 0; n + 1 < kChainedScenes; n++)
         l.write(chainedScene(n), "playCinema(\"" + chainedScene(n + 1) + "\");\n");
       l.write(chainedScene(kChainedScenes - 1), "gettil(0, 0);\n");
     },
     {chainedScene(kChainedScenes - 2) + ":1: scene \"" + chainedScene(kChainedScenes - 1) +
          "\" does not compile",
      chainedScene(kChainedScenes - 1) + ":1: Error, line 1: 'gettil' is not a function"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(sceneRequested(game, l, chainedScene(0)), chainedScene(1));
       EXPECT_EQ(gameCompile(game, l, chainedScene(kChainedScenes - 1), true),
                 "ScriptIO: Error, line 1: 'gettil' is not a function\r\n");
     }},
    // --- a NUL in a script's name, which the game opens up to the NUL ---
    {"AreaScriptNameHoldsANul",
     [](const SmallLevel& l) {
       l.replace("data/entities.txt", "gate.vesk\n", std::string("gate.vesk") + '\0' + ".old\n");
     },
     {"data/entities.txt:7: area script \"data/scripts/gate.vesk\\0.old\" holds a NUL character: "
      "the game runs \"data/scripts/gate.vesk\", the part before it"},
     [](const SmallLevel& l, CGame& game) {
       cryotest::EntityLoad load(l);
       const std::vector<StaticEntity*> scripts = load.ofType(ENTITY_AREASCRIPT);
       ASSERT_EQ(scripts.size(), 1u);
       EXPECT_EQ(scripts[0]->getString(), std::string("data/scripts/gate.vesk") + '\0' + ".old");
       const ScriptRun run = runInLevel(game, l, scripts[0]->getString());
       ASSERT_FALSE(run.printed.empty());
       EXPECT_EQ(run.printed[0], "A note.");
     }},
    {"TalkScriptNameHoldsANulBeforeAMissingFile",
     [](const SmallLevel& l) {
       l.replace("data/actors/1.def", "talk.vesk\n", std::string("talks") + '\0' + ".vesk\n");
     },
     {"data/actors/1.def:8: talk script \"data/scripts/talks\\0.vesk\" holds a NUL character: the "
      "game runs \"data/scripts/talks\", the part before it",
      "data/actors/1.def:8: talk script \"data/scripts/talks\" cannot be read",
      "data/scripts/talks: cannot be read: No such file or directory"},
     [](const SmallLevel& l, CGame& game) {
       const AIActor* talker = cryotest::loadedNpc(game, l, 1);
       ASSERT_NE(talker, nullptr);
       EXPECT_EQ(talker->script, std::string("data/scripts/talks") + '\0' + ".vesk");
       EXPECT_EQ(runInLevel(game, l, talker->script).err,
                 "ScriptManager: Cannot read script file data/scripts/talks: No such file or "
                 "directory\n");
     }},
};

INSTANTIATE_TEST_SUITE_P(LevelScripts, LevelCaseTest, ::testing::ValuesIn(SCRIPT_LEVEL_CASES),
                         cryotest::caseName);

// The gate's scrolling text on line 4 replaced by [call].
void gateCalls(const SmallLevel& l, const char* call) { l.replace(kGate, kGateCall, call); }

// The level's sets: data/ links the repository's own.
const char* const kSprites = "data/sprites";
const char* const kPortraits = "data/portraits";
const char* const kTiles = "data/tiles";
// The level's scenes.
const char* const kTalkScene = "data/cinema/talk.vesk";
const char* const kWinScene = "data/cinema/win.vesk";

// Game seconds a frame of a scene played in the level takes, and the most frames it plays: the
// talk scene's box stays open for 6.5 seconds.
constexpr float kSceneFrameSeconds = 0.1f;
constexpr int kSceneFrames = 200;

// What the game did while it played a scene of the level.
struct ScenePlay {
  int frames = 0;
  std::string err;                // what it printed on standard error
  std::vector<int> actorSprites;  // the sprites it asked for at the actors' size, in order
};

// Plays the level's [scene] in the level's folder, as the game plays it, with the level's own
// pictures.
ScenePlay playInLevel(CGame& game, const SmallLevel& l, const char* scene) {
  const cryotest::LevelPictures sprites(game, game.sprites, l, kSprites);
  const cryotest::LevelPictures portraits(game, game.portraits, l, kPortraits);
  const cryotest::LevelPictures tiles(game, game.tiles, l, kTiles);
  cryotest::RecordingObserver observer;
  ScenePlay play;
  {
    const cryotest::InFolder inLevel(l.root);
    CaptureStdout();
    CaptureStderr();
    game.initCinema(scene);
    play.frames = cryotest::playCinemaFrames(game, kSceneFrameSeconds, kSceneFrames);
    GetCapturedStdout();
    play.err = GetCapturedStderr();
  }
  // The HUD's crosshair is of that size too, at the mouse.
  for (const cryotest::SpriteDraw& d : observer.drawsOf(game.sprites))
    if (d.w == Actor::kBoxSize && !(d.x == game.mouseX - 24 && d.y == game.mouseY - 24))
      play.actorSprites.push_back(d.index);
  return play;
}

// Whether [play], of more than one frame, drew its one actor as [sprite] in every frame, and the
// game printed nothing of a sprite it lacks.
void showsOnly(const ScenePlay& play, int sprite) {
  EXPECT_GT(play.frames, 1);
  EXPECT_EQ(play.err, "");
  EXPECT_EQ(play.actorSprites, std::vector<int>(play.frames, sprite));
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; i++) all += text;
  return all;
}

// [numbers] sorted, each once.
std::vector<int> distinct(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// Constant numbers of calls held against the level's sets and the map.
const LevelCase SCRIPT_NUMBER_CASES[] = {
    {"PortraitBeyondTheSet", [](const SmallLevel& l) { gateCalls(l, "say(10, \"Welcome.\");"); },
     {"data/scripts/gate.vesk:4: say's portrait 10 is not in the portrait set (0 to 9): the talk "
      "box shows no portrait, and every frame while it is open standard error gets \"Requested "
      "sprite 10 is out of bounds\" and \"FAIL) Requested dead sprite 10 to be drawn at (X,Y)\""},
     [](const SmallLevel& l, CGame& game) {
       runInLevel(game, l, kGate);
       EXPECT_TRUE(game.talkShown);
       EXPECT_EQ(game.talkPortrait, 10);
       EXPECT_EQ(levelSetSize(l, kPortraits), 10);
       EXPECT_EQ(drawnFromLevelSet(l, kPortraits, 10), missingPicture(10));
     }},
    {"PortraitInTheSet", [](const SmallLevel& l) { gateCalls(l, "say(\"9.9\", \"Welcome.\");"); },
     {"level-PortraitInTheSet: ok"},
     [](const SmallLevel& l, CGame& game) {
       // The host function cuts the number toward zero.
       runInLevel(game, l, kGate);
       EXPECT_EQ(game.talkPortrait, 9);
       EXPECT_EQ(drawnFromLevelSet(l, kPortraits, 9), "");
     },
     0},
    {"PortraitOfAVariableIsNotChecked",
     [](const SmallLevel& l) { gateCalls(l, "var face = 10;\n    say(face, \"Welcome.\");"); },
     {"level-PortraitOfAVariableIsNotChecked: ok"},
     [](const SmallLevel& l, CGame& game) {
       runInLevel(game, l, kGate);
       EXPECT_EQ(game.talkPortrait, 10);
     },
     0},
    {"SceneSayLockPortraitBeyondTheSet",
     [](const SmallLevel& l) { l.replace("data/cinema/talk.vesk", "sayLock(5,", "sayLock(-1,"); },
     {"data/cinema/talk.vesk:3: sayLock's portrait -1 is not in the portrait set (0 to 9): the "
      "talk box shows no portrait, and every frame while it is open standard error gets "
      "\"Requested sprite -1 is out of bounds\" and \"FAIL) Requested dead sprite -1 to be drawn "
      "at (X,Y)\""},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(gameCompile(game, l, "data/cinema/talk.vesk", true),
                 "Script loading successful from " + l.path("data/cinema/talk.vesk") + "\n");
       EXPECT_EQ(drawnFromLevelSet(l, kPortraits, -1), missingPicture(-1));
     }},
    {"SampleBeyondTheSet", [](const SmallLevel& l) { gateCalls(l, "playSample(-1, 0);"); },
     {"data/scripts/gate.vesk:4: playSample's sample -1 is not in the sound set (0 to 11): it "
      "plays nothing, and standard output gets \"Sample -1 is out of bounds\""},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(SoundEffectManager::countSamples(l.path("data/sounds").c_str()), 12);
       EXPECT_NE(runInLevel(game, l, kGate).out.find("Sample -1 is out of bounds\n"),
                 std::string::npos);
     }},
    {"DrawnSpriteBeyondTheSet",
     [](const SmallLevel& l) { gateCalls(l, "drawSprite(63, 0, 0, 48, 48);"); },
     {"data/scripts/gate.vesk:4: drawSprite's sprite 63 is not in the sprite set (0 to 62): it "
      "draws nothing, and each call whose box is on screen prints on standard error \"Requested "
      "sprite 63 is out of bounds\" and \"FAIL) Requested dead sprite 63 to be drawn at (X,Y)\""},
     [](const SmallLevel& l, CGame&) {
       EXPECT_EQ(levelSetSize(l, kSprites), 63);
       EXPECT_EQ(drawnFromLevelSet(l, kSprites, 63), missingPicture(63));
     }},
    {"BackgroundBeyondTheSet",
     [](const SmallLevel& l) { gateCalls(l, "scrollyText(\"data/texts/note.txt\", 0x40);"); },
     {"data/scripts/gate.vesk:4: scrollyText's background sprite 64 is not in the sprite set (0 "
      "to 62): the screen shows no background, and every frame while it shows standard error "
      "gets \"Requested sprite 64 is out of bounds\" and \"FAIL) Requested dead sprite 64 to be "
      "drawn at (X,Y)\""},
     [](const SmallLevel& l, CGame& game) {
       const ScriptRun run = runInLevel(game, l, kGate);
       ASSERT_FALSE(run.printed.empty());
       EXPECT_EQ(run.printed[0], "A note.");
       EXPECT_NE(run.err.find("Requested sprite 64 is out of bounds\n"), std::string::npos);
       EXPECT_EQ(drawnFromLevelSet(l, kSprites, 64), missingPicture(64));
     }},
    {"TileTypeWithoutAPicture", [](const SmallLevel& l) { gateCalls(l, "changeTile(2, 3, 52);"); },
     {"data/scripts/gate.vesk:4: changeTile's tile type 52 has no picture in the tile set (0 to "
      "51): the map stores it, and where it is on screen the tile layer draws nothing and prints "
      "on standard error \"Requested sprite 52 is out of bounds\" and \"FAIL) Requested dead "
      "sprite 52 to be drawn at (X,Y)\" every frame"},
     [](const SmallLevel& l, CGame& game) {
       runInLevel(game, l, kGate);
       EXPECT_EQ(game.map->getTileAt(2, 3), 52);
       EXPECT_EQ(Map::tilePicture(52, 0), 52);
       EXPECT_EQ(levelSetSize(l, kTiles), 52);
       EXPECT_EQ(drawnFromLevelSet(l, kTiles, 52), missingPicture(52));
     }},
    {"AnimatedTileWithoutItsLaterPictures",
     [](const SmallLevel& l) {
       // A tile set of the pictures 0 to 35 only.
       l.remove(kTiles);
       std::filesystem::create_directory(l.path(kTiles));
       for (int n = 0; n <= 35; n++)
         std::filesystem::create_symlink(cryotest::sourceDir() + "/" + kTiles + "/" +
                                             std::to_string(n) + ".png",
                                         l.path(kTiles) + "/" + std::to_string(n) + ".png");
       gateCalls(l, "changeTile(2, 3, 35);");
     },
     // The flag tile 48 of both scripts is beyond such a set too.
     {"data/scripts/gate.vesk:3: changeTile's tile type 48 has no picture in the tile set (0 to "
      "35): the map stores it, and where it is on screen the tile layer draws nothing and prints "
      "on standard error \"Requested sprite 48 is out of bounds\" and \"FAIL) Requested dead "
      "sprite 48 to be drawn at (X,Y)\" every frame",
      "data/scripts/gate.vesk:4: changeTile's tile type 35 is drawn as pictures 35 to 37 in turn, "
      "and the tile set (0 to 35) lacks 36 and 37: the map stores it, and where it is on screen "
      "the tile layer draws nothing and prints on standard error \"Requested sprite 36 is out of "
      "bounds\" and \"FAIL) Requested dead sprite 36 to be drawn at (X,Y)\" in the frames of the "
      "pictures it lacks",
      "data/scripts/talk.vesk:3: changeTile's tile type 48 has no picture in the tile set (0 to "
      "35): the map stores it, and where it is on screen the tile layer draws nothing and prints "
      "on standard error \"Requested sprite 48 is out of bounds\" and \"FAIL) Requested dead "
      "sprite 48 to be drawn at (X,Y)\" every frame"},
     [](const SmallLevel& l, CGame&) {
       EXPECT_EQ(levelSetSize(l, kTiles), 36);
       EXPECT_EQ(Map::tilePicture(35, 0), 35);
       EXPECT_EQ(Map::tilePicture(35, 1), 36);
       EXPECT_EQ(Map::tilePicture(35, 2), 37);
       EXPECT_EQ(drawnFromLevelSet(l, kTiles, 35), "");
       EXPECT_EQ(drawnFromLevelSet(l, kTiles, 37), missingPicture(37));
     }},
    {"NegativeTileTypeDrawsTileZero",
     [](const SmallLevel& l) { gateCalls(l, "changeTile(2, 3, -7);"); },
     {"level-NegativeTileTypeDrawsTileZero: ok"},
     [](const SmallLevel& l, CGame& game) {
       runInLevel(game, l, kGate);
       EXPECT_EQ(game.map->getTileAt(2, 3), -7);
       for (int frame = 0; frame < Map::kAnimationFrames; frame++)
         EXPECT_EQ(Map::tilePicture(-7, frame), 0);
     },
     0},
    {"PlaceOffTheMap", [](const SmallLevel& l) { gateCalls(l, "changeTile(80, 5, 48);"); },
     {"data/scripts/gate.vesk:4: changeTile's place 80,5 is off the map (columns and rows 0 to "
      "79): the game prints \"changeTile: Tile 80,5 does not apply to the map\" on standard "
      "error and changes no tile"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(runInLevel(game, l, kGate).err,
                 "changeTile: Tile 80,5 does not apply to the map\n");
     }},
    {"RowOffTheMap",
     [](const SmallLevel& l) { l.replace(kGate, "getTile(0, 79)", "getTile(0, 80)"); },
     {"data/scripts/gate.vesk:2: getTile's place 0,80 is off the map (columns and rows 0 to 79): "
      "the game prints \"getTile: Tile 0,80 does not apply to the map\" on standard error and "
      "gives 0"},
     [](const SmallLevel& l, CGame& game) {
       // It gives 0 at every visit, so the note shows every time.
       for (int visit = 0; visit < 2; visit++) {
         const ScriptRun run = runInLevel(game, l, kGate);
         EXPECT_EQ(run.err, "getTile: Tile 0,80 does not apply to the map\n");
         EXPECT_FALSE(run.printed.empty());
       }
     }},
    // A number made of constants alone is worked out as the game's run works it out.
    {"RowOfConstantsOffTheMap",
     [](const SmallLevel& l) { l.replace(kGate, "getTile(0, 79)", "getTile(0, 7-9)"); },
     {"data/scripts/gate.vesk:2: getTile's place 0,-2 is off the map (columns and rows 0 to 79): "
      "the game prints \"getTile: Tile 0,-2 does not apply to the map\" on standard error and "
      "gives 0"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(runInLevel(game, l, kGate).err, "getTile: Tile 0,-2 does not apply to the map\n");
     }},
    {"BackgroundOfConstantsBeyondTheSet",
     [](const SmallLevel& l) {
       gateCalls(l, "scrollyText(\"data/texts/note.txt\", (\"3\" . 2) * 3 - 0x20 % 7);");
     },
     {"data/scripts/gate.vesk:4: scrollyText's background sprite 92 is not in the sprite set (0 "
      "to 62): the screen shows no background, and every frame while it shows standard error "
      "gets \"Requested sprite 92 is out of bounds\" and \"FAIL) Requested dead sprite 92 to be "
      "drawn at (X,Y)\""},
     [](const SmallLevel& l, CGame& game) {
       const ScriptRun run = runInLevel(game, l, kGate);
       EXPECT_NE(run.err.find("Requested sprite 92 is out of bounds\n"), std::string::npos);
     }},
    {"RowOffTheMapWhateverTheColumn",
     [](const SmallLevel& l) { gateCalls(l, "var column = 2;\n    changeTile(column, -1, 48);"); },
     {"data/scripts/gate.vesk:5: changeTile's row -1 is off the map (rows 0 to 79): whatever the "
      "column C, the game prints \"changeTile: Tile C,-1 does not apply to the map\" on standard "
      "error and changes no tile"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(runInLevel(game, l, kGate).err,
                 "changeTile: Tile 2,-1 does not apply to the map\n");
     }},
    // --- the actors a scene adds, played by the game's cinema frames with the level's sprites ---
    {"SceneActorFromASpriteBeyondTheSet",
     [](const SmallLevel& l) {
       l.replace(kTalkScene, "var talker = npcAdd(48, 3,",
                 "var frames = 3;\nvar talker = npcAdd(63, frames,");
     },
     {"data/cinema/talk.vesk:3: npcAdd's startSprite 63: the game has sprites 0 to 62 only, so "
      "the scene's actor, until it is killed, is drawn from sprite 63, which it does not have: it "
      "is invisible, and every frame it is on screen the game prints \"Requested sprite 63 is out "
      "of bounds\" and \"FAIL) Requested dead sprite 63 to be drawn at (X,Y)\" on standard "
      "error, X and Y its place on the screen"},
     [](const SmallLevel& l, CGame& game) {
       // The camera at (2024, 1024) shows the actor's corner (2000, 1000) at (376, 276).
       const ScenePlay play = playInLevel(game, l, kTalkScene);
       EXPECT_GT(play.frames, 1);
       EXPECT_EQ(play.err, repeated(missingPicture(63, "376,276"), play.frames));
       EXPECT_EQ(play.actorSprites, std::vector<int>(play.frames, 63));
     }},
    {"SceneActorWalksPastTheSet",
     [](const SmallLevel& l) { l.replace(kWinScene, "npcAdd(0, 3,", "npcAdd(60, 5,"); },
     {"data/cinema/win.vesk:1: npcAdd's numSprites 5: while the scene's actor walks, its walk "
      "cycle shows sprites 60 to 64, and the game has sprites 0 to 62 only: at sprites 63 to 64 "
      "it is invisible, and every such frame it is on screen the game prints for sprite 63 (and "
      "so on for each later one), \"Requested sprite 63 is out of bounds\" and \"FAIL) "
      "Requested dead sprite 63 to be drawn at (X,Y)\" on standard error, X and Y its place on "
      "the screen"},
     [](const SmallLevel& l, CGame& game) {
       const ScenePlay play = playInLevel(game, l, kWinScene);
       EXPECT_EQ(distinct(play.actorSprites), (std::vector<int>{60, 61, 62, 63, 64}));
       EXPECT_NE(play.err.find(missingPictureLine(63)), std::string::npos);
       EXPECT_NE(play.err.find(missingPictureLine(64)), std::string::npos);
       EXPECT_EQ(play.err.find(missingPictureLine(62)), std::string::npos);
     }},
    // Only lockWalk steps an actor through its walk cycle: one that never walks shows its
    // first sprite alone.
    {"SceneActorThatNeverWalks",
     [](const SmallLevel& l) { l.replace(kTalkScene, "npcAdd(48, 3,", "npcAdd(48, 20,"); },
     {"level-SceneActorThatNeverWalks: ok"},
     [](const SmallLevel& l, CGame& game) { showsOnly(playInLevel(game, l, kTalkScene), 48); },
     0},
    // numSprites of 1 or less: the walk cycle is its first frame alone, walking or not.
    {"SceneActorWithoutFrames",
     [](const SmallLevel& l) { l.replace(kWinScene, "npcAdd(0, 3,", "npcAdd(62, -5,"); },
     {"level-SceneActorWithoutFrames: ok"},
     [](const SmallLevel& l, CGame& game) { showsOnly(playInLevel(game, l, kWinScene), 62); },
     0},
};

INSTANTIATE_TEST_SUITE_P(LevelScriptNumbers, LevelCaseTest,
                         ::testing::ValuesIn(SCRIPT_NUMBER_CASES), cryotest::caseName);

// A call of scrollyText on line 3 of an area script that defines a function and a variable
// first: whether its first argument is a text constant, found among arguments of every shape.
struct TextCallCase {
  const char* label;
  const char* call;
  // The first argument is the constant "data/texts/nowhere.txt", which the checker follows;
  // otherwise it is an expression that makes "data/texts/note.txt" when the script runs.
  bool constant;
};

const TextCallCase TEXT_CALL_CASES[] = {
    {"SpriteOfACall", "scrollyText(\"data/texts/nowhere.txt\", getTile(1, 2));", true},
    {"SpriteOfNestedCalls",
     "scrollyText(\"data/texts/nowhere.txt\", -getTile(getTile(0, 0), 2) * (3 + 4) % 9);", true},
    {"SpriteAfterAnIncrement", "scrollyText(\"data/texts/nowhere.txt\", x++);", true},
    {"SpriteAssigned", "scrollyText(\"data/texts/nowhere.txt\", x = 23);", true},
    {"SpriteJoined", "scrollyText(\"data/texts/nowhere.txt\", \"2\" . \"3\");", true},
    {"SpriteOfAScriptFunction", "scrollyText(\"data/texts/nowhere.txt\", sprite(22));", true},
    {"FileInParentheses", "scrollyText((\"data/texts/nowhere.txt\"), 23);", true},
    {"FileJoined", "scrollyText(\"data/texts/\" . \"note.txt\", 23);", false},
    {"FileOfAVariable", "scrollyText(note, 23);", false},
    {"FileAssigned", "scrollyText(x = \"data/texts/note.txt\", 23);", false},
    {"FileOfAScriptFunction", "scrollyText(name(), getTile(0, 0));", false},
};

void PrintTo(const TextCallCase& c, std::ostream* os) { *os << c.label; }

class CheckTextCall : public cryotest::GameFixture,
                      public ::testing::WithParamInterface<TextCallCase> {};

TEST_P(CheckTextCall, FindsTheFileAConstantNamesAsTheGameRunFindsIt) {
  const TextCallCase& c = GetParam();
  const SmallLevel level(c.label);
  level.write(kGate,
              "function sprite(n) { return n + 1; } function name() { return \"" +
                  std::string(kNote) + "\"; }\nvar x = 22; var note = \"" + kNote + "\";\n" +
                  c.call + "\n");
  const cryotest::ToolRun run = cryotest::runTool("check-level", {level.root});
  const ScriptRun played = runInLevel(*game, level, kGate);
  if (c.constant) {
    EXPECT_EQ(run.lines(),
              std::vector<std::string>{"data/scripts/gate.vesk:3: text file \""
                                       "data/texts/nowhere.txt\" cannot be read: No such file or "
                                       "directory"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(played.err, missingText("data/texts/nowhere.txt"));
  } else {
    const std::vector<std::string> expected = {
        "data/scripts/gate.vesk:3: warning: scrollyText's file is not a text constant: the text "
        "it shows is not checked",
        level.root + ": ok"};
    EXPECT_EQ(run.lines(), expected);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(played.err, "");
    ASSERT_FALSE(played.printed.empty());
    EXPECT_EQ(played.printed[0], "A note.");
  }
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Calls, CheckTextCall, ::testing::ValuesIn(TEXT_CALL_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
