// tools/check-level on the scripts of a small level: the text files that scrollyText shows, the
// byte order mark at the top of a script, and the calls whose file is known only when the script
// runs; each report held against what the game's own script run, compiler and ScrollingText make
// of the same files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "game/ScrollingText.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "tests/tools/SmallLevel.h"
#include "tests/tools/ToolRun.h"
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
  std::string err;                   // what the run printed on standard error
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
    GetCapturedStdout();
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

// What the game's run of the area script prints when the text it shows is missing.
std::string missingText(const std::string& file) {
  return "ScrollingText: File " + file + " doesn't appear to exist.\n";
}

const LevelCase SCRIPT_LEVEL_CASES[] = {
    {"AreaScriptIsAFifo",
     [](const SmallLevel& l) {
       l.remove(kGate);
       ASSERT_EQ(mkfifo(l.path(kGate).c_str(), 0600), 0);
     },
     {"data/entities.txt:7: area script data/scripts/gate.vesk cannot be read",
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
     {"data/scripts/gate.vesk:4: text file data/texts/note.txt cannot be read: No such file or "
      "directory"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(runInLevel(game, l, kGate).err, missingText(kNote));
     }},
    {"TextFileIsAFolder",
     [](const SmallLevel& l) {
       l.remove(kNote);
       l.write(std::string(kNote) + "/inside.txt", "A note.\n");
     },
     {"data/scripts/gate.vesk:4: text file data/texts/note.txt cannot be read: Is a directory"},
     [](const SmallLevel& l, CGame& game) {
       // The game opens the folder without a complaint and reads one empty line from it.
       EXPECT_EQ(linesShown(game, l, kNote), std::vector<std::string>{""});
     }},
    {"TextFileIsAFifo",
     [](const SmallLevel& l) {
       l.remove(kNote);
       ASSERT_EQ(mkfifo(l.path(kNote).c_str(), 0600), 0);
     },
     {"data/scripts/gate.vesk:4: text file data/texts/note.txt cannot be read: not a regular "
      "file"},
     [](const SmallLevel& l, CGame& game) {
       // The game's reader would wait for a writer for ever: the script that names the FIFO
       // compiles, and the FIFO is left unopened.
       EXPECT_EQ(gameCompile(game, l, kGate, false),
                 "Script loading successful from " + l.path(kGate) + "\n");
       EXPECT_TRUE(l.isFifo(kNote));
     }},
    {"TextLineTooLong",
     [](const SmallLevel& l) {
       l.write(kNote, "A note.\r\n" + std::string(199, 'x') + "\r\n" + std::string(200, 'y') +
                          "\nIt scrolls.\n");
     },
     {"data/texts/note.txt:3: this line has 200 characters: the game shows only its first 199"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"A note.", std::string(199, 'x'),
                                               std::string(199, 'y'), "It scrolls.", ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
     }},
    {"TextByteOrderMark",
     [](const SmallLevel& l) { l.write(kNote, "\xEF\xBB\xBF" "A note.\nIt scrolls.\n"); },
     {"data/texts/note.txt:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF): "
      "the game prints its three bytes as characters at the start of this line; save it as "
      "UTF-8 without BOM, or as ASCII"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"\xEF\xBB\xBF" "A note.", "It scrolls.", ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
     }},
    {"TextByteOrderMarkBeforeALongLine",
     [](const SmallLevel& l) { l.write(kNote, "\xEF\xBB\xBF" + std::string(197, 'x') + "\n"); },
     {"data/texts/note.txt:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF): "
      "the game prints its three bytes as characters at the start of this line; save it as "
      "UTF-8 without BOM, or as ASCII",
      "data/texts/note.txt:1: this line has 197 characters: the game shows only its first 196"},
     [](const SmallLevel& l, CGame& game) {
       const std::vector<std::string> lines = {"\xEF\xBB\xBF" + std::string(196, 'x'), ""};
       EXPECT_EQ(linesShown(game, l, kNote), lines);
     }},
    {"TextSpriteIsASum",
     [](const SmallLevel& l) {
       l.replace(kGate, kGateCall, "scrollyText(\"data/texts/nowhere.txt\", 20 + 3);");
     },
     {"data/scripts/gate.vesk:4: text file data/texts/nowhere.txt cannot be read: No such file "
      "or directory"},
     [](const SmallLevel& l, CGame& game) {
       EXPECT_EQ(runInLevel(game, l, kGate).err, missingText("data/texts/nowhere.txt"));
     }},
    {"TextNameHoldsANul",
     [](const SmallLevel& l) {
       l.replace(kGate, kGateCall, "scrollyText(\"data/texts/note.txt\\0.old\", 23);");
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
     {"data/entities.txt:7: area script data/scripts/gate.vesk does not compile",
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
};

INSTANTIATE_TEST_SUITE_P(LevelScripts, LevelCaseTest, ::testing::ValuesIn(SCRIPT_LEVEL_CASES),
                         cryotest::caseName);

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
              std::vector<std::string>{"data/scripts/gate.vesk:3: text file "
                                       "data/texts/nowhere.txt cannot be read: No such file or "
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
