// tools/check-script run as a level author runs it: each fault of a script file with the
// engine's own message and the file's line, carriage returns that change what compiles, the
// constant numbers of calls against the sets of data/ and the map, and the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/tools/SmallLevel.h"
#include "tests/tools/ToolRun.h"

namespace {

using cryotest::runTool;

// One run of check-script in a fresh folder. Each line of expected is one line of standard output:
// "file: ok", or "file:N: message" with N the file's line as the game's compiler counts it. The
// status is 1 when any file of the run faults, even if others are ok, and 0 otherwise. The fifos
// case expects "not a regular file" for the pipe and goes on to the next file. sets gives data/
// real sets, so that portraits, samples, sprites and tiles can be held against their counts;
// without it, only the map's bounds are known.
struct ScriptCase {
  const char* label;
  std::vector<std::pair<std::string, std::string>> files;  // written before the run
  std::vector<std::string> args;
  std::vector<std::string> expected;  // standard output, line by line
  int status;
  std::vector<std::string> fifos = {};  // made before the run, never opened
  bool sets = false;  // data/ holds the repository's sets of pictures and sounds
};

// npcAdd is a cinema call. In a general script the compiler rejects it under its lower-cased name,
// and the tool adds a line that names the cinema rule. With --cinema before the file, or with the
// file under data/cinema, the same text is ok.
const char* const kCinemaCall = "var hero = npcAdd(0, 3, 10, 10);\n";

// Calls that name pictures, sounds, tiles and places by constants, each beyond what the game
// has but for the last two.
const char* const kNumbers =
    "say(10, \"hi\");\n"
    "playSample(12, 1);\n"
    "drawSprite(-2, 0, 0, 48, 48);\n"
    "changeTile(1, 2, 52);\n"
    "changeTile(1, 80, 52);\n"
    "var n = getTile(-1, 3) + getTile(3, 3);\n"
    "scrollyText(\"notes.txt\", +n);\n";
// What check-script says of kNumbers where data/ holds the sets, and everywhere.
const char* const kOffTheMap[] = {
    "numbers.vesk:5: changeTile's place 1,80 is off the map (columns and rows 0 to 79): the game "
    "prints \"changeTile: Tile 1,80 does not apply to the map\" on standard error and changes no "
    "tile",
    "numbers.vesk:6: getTile's place -1,3 is off the map (columns and rows 0 to 79): the game "
    "prints \"getTile: Tile -1,3 does not apply to the map\" on standard error and gives 0",
};
const char* const kBeyondTheSets[] = {
    "numbers.vesk:1: say's portrait 10 is not in the portrait set (0 to 9): the talk box shows "
    "no portrait, and every frame while it is open standard error gets \"Requested sprite 10 is "
    "out of bounds\" and \"FAIL) Requested dead sprite 10 to be drawn at (X,Y)\"",
    "numbers.vesk:2: playSample's sample 12 is not in the sound set (0 to 11): it plays nothing, "
    "and standard output gets \"Sample 12 is out of bounds\"",
    "numbers.vesk:3: drawSprite's sprite -2 is not in the sprite set (0 to 62): it draws "
    "nothing, and each call whose box is on screen prints on standard error \"Requested sprite "
    "-2 is out of bounds\" and \"FAIL) Requested dead sprite -2 to be drawn at (X,Y)\"",
    "numbers.vesk:4: changeTile's tile type 52 has no picture in the tile set (0 to 51): the map "
    "stores it, and where it is on screen the tile layer draws nothing and prints on standard "
    "error \"Requested sprite 52 is out of bounds\" and \"FAIL) Requested dead sprite 52 to be "
    "drawn at (X,Y)\" every frame",
};

// A file whose lines end in a carriage return alone is one line for the compiler.
const char* const kOneLine =
    "cr.vesk:1: the lines of this file end in a carriage return alone, which is no line end for "
    "the compiler: it reads the whole file as line 1";

// These cases pin down several things. Options apply only to files after them; "--" ends the
// options. A fault in one file does not stop the tool from checking the rest. CRLF line ends count
// lines as the game does. Carriage returns alone matter only where they change what a comment
// swallows.
const ScriptCase SCRIPT_CASES[] = {
    {"GoodScript", {{"good.vesk", "say(1, \"hi\");\n"}}, {"good.vesk"}, {"good.vesk: ok"}, 0},
    {"MisspelledFunction",
     {{"talk.vesk", "// greets\nsya(1, \"hi\");\n"}},
     {"talk.vesk"},
     {"talk.vesk:2: Error, line 2: 'sya' is not a function"},
     1},
    {"MisspelledVariable",
     {{"count.vesk", "var count;\ncuont = 1;\n"}},
     {"count.vesk"},
     {"count.vesk:2: Error, line 2: Undeclared identifier 'cuont'"},
     1},
    {"WrongArgumentCount",
     {{"say.vesk", "say(1);\n"}},
     {"say.vesk"},
     {"say.vesk:1: Error, line 1: 'say()' doesn't take 1 parameters"},
     1},
    {"SyntaxError",
     {{"if.vesk", "var a;\nif (1 {\n}\n"}},
     {"if.vesk"},
     {"if.vesk:2: Error, line 2: Expected ')', got '{'"},
     1},
    {"MissingFile", {}, {"gone.vesk"}, {"gone.vesk: cannot be read: No such file or directory"}, 1},
    {"Folder",
     {{"folder.vesk/inside.txt", ""}},
     {"folder.vesk"},
     {"folder.vesk: cannot be read: Is a directory"},
     1},
    {"CinemaFunctionInGeneralScript",
     {{"scene.vesk", kCinemaCall}},
     {"scene.vesk"},
     {"scene.vesk:1: Error, line 1: 'npcadd' is not a function",
      "scene.vesk:1: npcAdd() works only in a cinema scene, a script started by playCinema"},
     1},
    {"SameFileAsCinema", {{"scene.vesk", kCinemaCall}}, {"--cinema", "scene.vesk"},
     {"scene.vesk: ok"}, 0},
    {"FileInACinemaFolder", {{"data/cinema/scene.vesk", kCinemaCall}}, {"data/cinema/scene.vesk"},
     {"data/cinema/scene.vesk: ok"}, 0},
    {"CinemaOnlyForFilesAfterTheOption",
     {{"scene.vesk", kCinemaCall}},
     {"scene.vesk", "--cinema", "scene.vesk"},
     {"scene.vesk:1: Error, line 1: 'npcadd' is not a function",
      "scene.vesk:1: npcAdd() works only in a cinema scene, a script started by playCinema",
      "scene.vesk: ok"},
     1},
    {"OneBadFileAmongGoodOnes",
     {{"a.vesk", "say(1, \"a\");\n"}, {"b.vesk", "say(1, \"b\")\n"}, {"c.vesk", ""}},
     {"a.vesk", "b.vesk", "c.vesk"},
     {"a.vesk: ok", "b.vesk:2: Error, line 2: Expected ';', got 'end-of-script'", "c.vesk: ok"},
     1},
    // After "--" even "--cinema" and "--" are files.
    {"DoubleDashEndsTheOptions",
     {{"--cinema", kCinemaCall}, {"--", "say(1, \"hi\");\n"}},
     {"--", "--cinema", "--"},
     {"--cinema:1: Error, line 1: 'npcadd' is not a function",
      "--cinema:1: npcAdd() works only in a cinema scene, a script started by playCinema",
      "--: ok"},
     1},
    {"CinemaOptionBeforeTheDoubleDash",
     {{"--cinema", kCinemaCall}},
     {"--cinema", "--", "--cinema"},
     {"--cinema: ok"},
     0},
    {"ByteOrderMark",
     {{"bom.vesk", "\xEF\xBB\xBFsay(1, \"hi\");\n"}},
     {"bom.vesk"},
     {"bom.vesk:1: Error, line 1: Illegal character: '\\xef'",
      "bom.vesk:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF): the compiler "
      "takes its first byte for the character it cannot read; save it as UTF-8 without BOM, or "
      "as ASCII"},
     1},
    {"ByteOrderMarkNotAtTheTop",
     {{"mid.vesk", "say(1, \"hi\");\n\xEF\xBB\xBF"}},
     {"mid.vesk"},
     {"mid.vesk:2: Error, line 2: Illegal character: '\\xef'"},
     1},
    {"Fifo", {{"good.vesk", "say(1, \"hi\");\n"}}, {"pipe.vesk", "good.vesk"},
     {"pipe.vesk: cannot be read: not a regular file", "good.vesk: ok"}, 1, {"pipe.vesk"}},
    {"CarriageReturnLineFeed",
     {{"crlf.vesk", "// greets\r\nsay(1, \"hi\");\r\n\r\nsay(2, \"bye\");\r\n"}},
     {"crlf.vesk"},
     {"crlf.vesk: ok"},
     0},
    {"CarriageReturnLineFeedCountsLinesAsTheGameDoes",
     {{"crlf.vesk", "// greets\r\n\r\nsya(1, \"hi\");\r\n"}},
     {"crlf.vesk"},
     {"crlf.vesk:3: Error, line 3: 'sya' is not a function"},
     1},
    // A NUL byte is named as the character it is.
    {"NulCharacter",
     {{"nul.vesk", std::string("say(1, \"hi\");\n") + '\0' + "\n"}},
     {"nul.vesk"},
     {"nul.vesk:2: Error, line 2: Illegal character: '\\0'"},
     1},
    {"NulAfterABackslash",
     {{"nul.vesk", std::string("say(1, \"a\\") + '\0' + "\");\n"}},
     {"nul.vesk"},
     {"nul.vesk:1: Error, line 1: '\\0': Unrecognized escape sequence"},
     1},
    // --- carriage returns without a line feed ---
    {"CarriageReturnLineEnds",
     {{"cr.vesk", "// a note\rthis is ( not valid\r"}},
     {"cr.vesk"},
     {std::string(kOneLine) +
      ", and its first // or # comment takes all that follows: the script runs nothing"},
     1},
    {"CarriageReturnLineEndsAfterCode",
     {{"cr.vesk", "say(1, \"a\");\r// later\rsay(2, \"b\");\r"}},
     {"cr.vesk"},
     {std::string(kOneLine) + ", and its first // or # comment takes all that follows: the "
                              "script runs only what comes before that comment"},
     1},
    {"CarriageReturnLineEndsKeepTheCode",
     {{"cr.vesk", "say(1, \"a\");\rsay(2, \"b\");\r"}},
     {"cr.vesk"},
     {std::string(kOneLine) + ", so a run-time error names line 1 wherever it is"},
     1},
    {"CarriageReturnLineEndsHideWhatCompiles",
     {{"cr.vesk", "if (1) # greets\rsay(1, \"a\");\r"}},
     {"cr.vesk"},
     {"cr.vesk:1: Error, line 1: Expected identifier, constant or '('",
      std::string(kOneLine) + ", and its first // or # comment takes all that follows"},
     1},
    {"CarriageReturnEndsTheOnlyLine", {{"cr.vesk", "say(1, \"a\");\r\r"}}, {"cr.vesk"},
     {"cr.vesk: ok"}, 0},
    {"CommentGoesOnPastACarriageReturn",
     {{"cr.vesk", "say(1, \"a\");\nsay(2, \"b\"); // greets\rsay(3, \"c\");\r\nsay(4, \"d\");\n"}},
     {"cr.vesk"},
     {"cr.vesk:2: a carriage return without a line feed ends no line for the compiler: the // or "
      "# comment before it goes on to the next line feed, so the game never compiles \"say(3, "
      "\"c\");\" after it"},
     1},
    {"CarriageReturnsOutsideCommentsChangeNothing",
     {{"cr.vesk", "say(1, \"a\");\rsay(2, \"b\");\n/* a\rb */ say(3, \"c\");\r\n"}},
     {"cr.vesk"},
     {"cr.vesk: ok"},
     0},
    // --- constant numbers, held against the sets of data/ in the working directory ---
    {"NumbersAgainstTheSets",
     {{"numbers.vesk", kNumbers}},
     {"numbers.vesk"},
     {kBeyondTheSets[0], kBeyondTheSets[1], kBeyondTheSets[2], kBeyondTheSets[3], kOffTheMap[0],
      kOffTheMap[1]},
     1,
     {},
     true},
    {"NumbersWithoutTheSets",
     {{"numbers.vesk", kNumbers}},
     {"numbers.vesk"},
     {kOffTheMap[0], kOffTheMap[1]},
     1},
    // A scene's actor: its first sprite counts whatever its count of frames, which only the run
    // knows.
    {"SceneActorsAgainstTheSprites",
     {{"scene.vesk", "var n = 3;\nvar a = npcAdd(63, n, 10, 10);\n"}},
     {"--cinema", "scene.vesk"},
     {"scene.vesk:2: npcAdd's startSprite 63: the game has sprites 0 to 62 only, so the scene's "
      "actor, until it is killed, is drawn from sprite 63, which it does not have: it is "
      "invisible, and every frame it is on screen the game prints \"Requested sprite 63 is out of "
      "bounds\" and \"FAIL) Requested dead sprite 63 to be drawn at (X,Y)\" on standard error, X "
      "and Y its place on the screen"},
     1,
     {},
     true},
    {"NumbersInTheSets",
     {{"numbers.vesk", "say(9, \"hi\");\nplaySample(11, 0);\ndrawSprite(62, 1, 1, 2, 2);\n"
                       "changeTile(0, 79, 51);\nvar p = 10;\nsay(p, \"hi\");\n"}},
     {"numbers.vesk"},
     {"numbers.vesk: ok"},
     0,
     {},
     true},
};

// googletest finds this overload by argument-dependent lookup and uses it when it prints a case in
// a failure message. Without it, a failure would dump the struct's bytes instead of the case's
// label.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.label; }

class CheckScript : public ::testing::TestWithParam<ScriptCase> {};

// Each parameter writes its own files and makes its own fifos and data/. The checks that follow
// look at standard output, the status, standard error and the log file.
TEST_P(CheckScript, PrintsEveryFaultAndExitsWithItsStatus) {
  cryotest::TempDir dir;
  // A path may hold folders. In the Folder case this makes folder.vesk a directory, which the tool
  // must report as "Is a directory" and not try to compile.
  for (const auto& [path, content] : GetParam().files) cryotest::writeFile(path, content);
  // ASSERT stops this case if the fifo cannot be made, for instance if the path already exists.
  // Running the tool without the fifo would make the expected "not a regular file" line
  // meaningless.
  for (const std::string& path : GetParam().fifos) ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  if (GetParam().sets) {
    // data/ is made first so that the repository's sets can be linked inside it, under the folder
    // the tool looks in.
    std::filesystem::create_directories("data");
    cryotest::linkResourceSets(".");
  }
  // The built tool runs as a separate process with these arguments, and its standard output,
  // standard error and exit status are kept apart.
  const cryotest::ToolRun run = runTool("check-script", GetParam().args);
  // The whole list of lines is compared, so an extra finding, a missing one or a change of order
  // fails the case. Order matters too, as in kNumbers.
  EXPECT_EQ(run.lines(), GetParam().expected);
  EXPECT_EQ(run.status, GetParam().status);
  // Findings, even faults, go only to standard output. Standard error stays empty for every case
  // here; only usage errors write to it.
  EXPECT_EQ(run.err, "");
  // The checker has a State of its own: no script manager writes its log here.
  EXPECT_FALSE(cryotest::fileExists("veskscript-log.txt"));
}

// Each instance is named by its label. googletest allows only letters, digits and underscores in
// such names, so each label is a single CamelCase word.
INSTANTIATE_TEST_SUITE_P(Scripts, CheckScript, ::testing::ValuesIn(SCRIPT_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CheckScriptUsage, WithoutAFileIsAUsageError) {
  // None of these calls names a file: "--cinema" and a first "--" are options here. A "--" after a
  // "--" would be a file, as DoubleDashEndsTheOptions shows.
  const std::vector<std::vector<std::string>> calls = {
      {}, {"--cinema"}, {"--"}, {"--cinema", "--"}};
  for (const auto& args : calls) {
    const cryotest::ToolRun run = runTool("check-script", args);
    // A usage error prints nothing on standard output, so no finding is mixed with the usage line.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "usage: tools/check-script [--cinema] [--] FILE...\n");
    // A usage error exits with the same status 1 as a faulted file.
    EXPECT_EQ(run.status, 1);
  }
  // The option is misspelled, and it is rejected even though a file follows it. The tool stops
  // without checking a.vesk, so standard output stays empty.
  const cryotest::ToolRun unknown = runTool("check-script", {"--cinma", "a.vesk"});
  EXPECT_EQ(unknown.out, "");
  // The tool names the unknown option on its own line, then prints the usage line.
  EXPECT_EQ(unknown.err,
            "check-script: unknown option --cinma\nusage: tools/check-script [--cinema] [--] "
            "FILE...\n");
  EXPECT_EQ(unknown.status, 1);
}

// Every script and scene the game ships compiles as the game compiles it.
TEST(CheckScriptShipped, EveryScriptAndSceneIsOk) {
  // The shipped files are found in the source tree, not in a temporary folder.
  std::vector<std::string> files;
  // Files from data/cinema are passed without --cinema. For their "ok" to hold, the tool must take
  // a file under data/cinema for a scene, as FileInACinemaFolder shows; otherwise every npcAdd
  // would fault.
  for (const char* folder : {"data/scripts", "data/cinema"})
    for (const auto& entry :
         std::filesystem::directory_iterator(cryotest::sourceDir() + "/" + folder))
      if (entry.path().extension() == ".vesk") files.push_back(entry.path().string());
  // directory_iterator gives no set order. Sorting makes the expected lines follow the same order
  // as the arguments, and the tool prints one line per file in that order.
  std::sort(files.begin(), files.end());
  // This guards against a wrong source folder. There the loops would find no files, and the run
  // would test nothing useful.
  ASSERT_GE(files.size(), 5u);
  std::vector<std::string> expected;
  for (const std::string& file : files) expected.push_back(file + ": ok");
  // All files go to one run. One faulting file would set the status to 1 and replace its "ok" line
  // with its findings.
  const cryotest::ToolRun run = runTool("check-script", files);
  EXPECT_EQ(run.lines(), expected);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
