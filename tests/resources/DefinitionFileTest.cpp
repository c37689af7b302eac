// Definition files (lookups, integer and boolean rules, bulk read, writer) and the physics
// settings read from one.
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/ConfLoader.h"
#include "engine/NolFile.h"
#include "tests/support/TempDir.h"

using cryotest::readFile;
using cryotest::TempDir;
using cryotest::writeFile;

namespace {

// Three hundred characters are more than a line can hold. The line "v=" plus this value is 302
// characters, and it is cut to 199.
const std::string kLongValue(300, 'v');

// content is the whole file; expected is the value found for key, or "" when no line matches.
struct LookupCase {
  const char* label;
  std::string content;
  const char* key;
  std::string expected;
};
// Cases show their label in test names and failure messages.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.label; }

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

// A line matches when it begins with the key and holds an "=". The value is everything after the
// first "=", without the line end.
TEST_P(LookupTest, FindsTheFirstLineThatBeginsWithTheKey) {
  TempDir dir;
  writeFile("a.def", GetParam().content);
  NolFileRead reader("a.def");
  ASSERT_TRUE(reader.isOkay());
  EXPECT_EQ(reader.getIdentifier(GetParam().key), GetParam().expected);
}

// Matching is on the prefix, not the whole key: "x" finds "xspeed=3" before "x=7". The
// 302-character line keeps 199 characters, "v=" and 197 'v', and the scan still reaches the lines
// after it.
INSTANTIATE_TEST_SUITE_P(
    DefinitionFile, LookupTest,
    ::testing::Values(
        LookupCase{"KeyIsNotFoundInsideAnother", "max_hp=10\nhp=5\n", "hp", "5"},
        LookupCase{"LongerKey", "hp=5\nmax_hp=10\n", "max_hp", "10"},
        LookupCase{"PrefixMatchTakesTheFirstLine", "xspeed=3\nx=7\n", "x", "3"},
        LookupCase{"OnlyLaterOccurrenceDoesNotMatch", "max_hp=10\n", "hp", ""},
        LookupCase{"BlanksStayInTheValue", "dialogue= Hello there \n", "dialogue",
                   " Hello there "},
        LookupCase{"LaterEqualsBelongToTheValue", "a=b=c", "a", "b=c"},
        LookupCase{"LastLineWithoutLineEnd", "a=1\nb=2", "b", "2"},
        LookupCase{"CarriageReturnIsPartOfTheLineEnd", "hp=5\r\nname=Bob\r\n", "name", "Bob"},
        LookupCase{"KeyLineWithoutEqualsIsSkipped", "hp\nhp=4\n", "hp", "4"},
        LookupCase{"MissingKey", "a=1\n", "b", ""},
        LookupCase{"OverlongLineIsCutAt199Characters", "v=" + kLongValue + "\n", "v",
                   std::string(197, 'v')},
        LookupCase{"ScanGoesOnAfterAnOverlongLine", "v=" + kLongValue + "\nafter=1\n", "after",
                   "1"},
        LookupCase{"OverlongLineWithCrLf", "v=" + kLongValue + "\r\nafter=1\r\n", "after",
                   "1"}),
    [](const auto& info) { return std::string(info.param.label); });

// reportsMissing: whether "Couldn't find identifier hp" must appear on stdout.
struct IntCase {
  const char* label;
  const char* content;
  int expected;
  bool reportsMissing;
};
// Cases show their label in test names and failure messages.
void PrintTo(const IntCase& c, std::ostream* os) { *os << c.label; }

class IntLookupTest : public ::testing::TestWithParam<IntCase> {};

// The target starts at 42, so a case can tell a stored value from a kept one.
TEST_P(IntLookupTest, StoresOnlyPositiveValues) {
  TempDir dir;
  writeFile("a.def", GetParam().content);
  NolFileRead reader("a.def");
  int target = 42;
  testing::internal::CaptureStdout();
  reader.getIntFromFile(target, "hp");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(target, GetParam().expected);
  EXPECT_EQ(out, GetParam().reportsMissing ? "Couldn't find identifier hp\n" : "");
}

// Zero, negative and non-numeric values keep 42 and print nothing. An empty value and a missing
// key both store 0 and report the key. A value too large for an int is held at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    DefinitionFile, IntLookupTest,
    ::testing::Values(IntCase{"Positive", "hp=12\n", 12, false},
                      IntCase{"TrailingTextIsIgnored", "hp=12abc\n", 12, false},
                      IntCase{"LeadingBlank", "hp= 7\n", 7, false},
                      IntCase{"ZeroKeepsTheTarget", "hp=0\n", 42, false},
                      IntCase{"NegativeKeepsTheTarget", "hp=-5\n", 42, false},
                      IntCase{"NonNumericKeepsTheTarget", "hp=abc\n", 42, false},
                      IntCase{"HugeNumberIsHeldAtTheLimit", "hp=99999999999\n", INT_MAX, false},
                      IntCase{"EmptyValueCountsAsMissing", "hp=\n", 0, true},
                      IntCase{"MissingKeyStoresZero", "mp=3\n", 0, true}),
    [](const auto& info) { return std::string(info.param.label); });

struct BoolCase {
  const char* value;
  bool expected;
};
// Cases show their value in test names and failure messages.
void PrintTo(const BoolCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class BoolLookupTest : public ::testing::TestWithParam<BoolCase> {};

// The target starts at the opposite of the expected value, so a lookup that skipped storing would
// fail.
TEST_P(BoolLookupTest, TrueOnlyForAPositiveValue) {
  TempDir dir;
  writeFile("a.def", std::string("isAI=") + GetParam().value + "\n");
  NolFileRead reader("a.def");
  bool target = !GetParam().expected;  // the lookup must always store
  reader.getBoolFromFile(target, "isAI");
  EXPECT_EQ(target, GetParam().expected);
}

// Only a value that parses to a positive number gives true: "2" does, and "-1", "yes" and "" do
// not.
INSTANTIATE_TEST_SUITE_P(DefinitionFile, BoolLookupTest,
                         ::testing::Values(BoolCase{"1", true}, BoolCase{"2", true},
                                           BoolCase{"0", false}, BoolCase{"-1", false},
                                           BoolCase{"yes", false}, BoolCase{"", false}));

TEST(DefinitionFile, MissingBooleanStoresFalseWithTheMessage) {
  TempDir dir;
  writeFile("a.def", "hp=1\n");
  NolFileRead reader("a.def");
  bool target = true;
  testing::internal::CaptureStdout();
  reader.getBoolFromFile(target, "isAI");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Couldn't find identifier isAI\n");
  EXPECT_FALSE(target);
}

// A string lookup prints nothing, even for a missing key. It replaces the target only when the
// value is non-empty.
TEST(DefinitionFile, StringLookupReplacesOnlyWithANonEmptyValue) {
  TempDir dir;
  writeFile("a.def", "script=data/a.vesk\nempty=\n");
  NolFileRead reader("a.def");
  std::string found = "old", empty = "old", missing = "old";
  testing::internal::CaptureStdout();
  reader.getStringFromFile(found, "script");
  reader.getStringFromFile(empty, "empty");
  reader.getStringFromFile(missing, "dialogue");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(found, "data/a.vesk");
  EXPECT_EQ(empty, "old");
  EXPECT_EQ(missing, "old");
}

// Looking up a before b and after it, and twice in a row, still finds each value. A missing key
// sets its target from 5 to 0 and prints one message.
TEST(DefinitionFile, EveryLookupScansFromTheStart) {
  TempDir dir;
  writeFile("a.def", "a=1\nb=2");
  NolFileRead reader("a.def");
  int missing = 5, b = 0, a = 0, again = 0;
  testing::internal::CaptureStdout();
  reader.getIntFromFile(missing, "zz");
  reader.getIntFromFile(b, "b");
  reader.getIntFromFile(a, "a");
  reader.getIntFromFile(again, "a");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Couldn't find identifier zz\n");
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(again, 1);
}

// Both a bad path and a default-constructed reader print nothing and find nothing. They keep the
// int and string targets, yet set the boolean to false.
TEST(DefinitionFile, ReaderWithoutFileIsSilentAndKeepsTargets) {
  TempDir dir;
  for (NolFileRead* reader : {new NolFileRead("none.def"), new NolFileRead()}) {
    EXPECT_FALSE(reader->isOkay());
    int number = 7;
    std::string text = "kept";
    bool flag = true;
    testing::internal::CaptureStdout();
    reader->getIntFromFile(number, "hp");
    reader->getStringFromFile(text, "dialogue");
    reader->getBoolFromFile(flag, "isAI");
    std::map<std::string, int> map;
    reader->dumpToIntMap(map);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(reader->getIdentifier("hp"), "");
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(flag);
    EXPECT_TRUE(map.empty());
    delete reader;
  }
}

// openFile gives a default-constructed reader a file to read.
TEST(DefinitionFile, OpenFileOpensAnEmptyReader) {
  TempDir dir;
  writeFile("a.def", "hp=3\n");
  NolFileRead reader;
  reader.openFile("a.def");
  ASSERT_TRUE(reader.isOkay());
  EXPECT_EQ(reader.getIdentifier("hp"), "3");
}

// lineContains matches the key anywhere in the line; lineStartsWith needs the key at the start.
TEST(DefinitionFile, LineHelpers) {
  EXPECT_TRUE(NolFileRead::lineContains("max_hp=10", "hp"));
  EXPECT_FALSE(NolFileRead::lineContains("mp=10", "hp"));
  EXPECT_TRUE(NolFileRead::lineStartsWith("hp=5", "hp"));
  EXPECT_FALSE(NolFileRead::lineStartsWith("max_hp=10", "hp"));
  // The first occurrence decides, even when a later one would be at a line start elsewhere.
  EXPECT_FALSE(NolFileRead::lineStartsWith("ahp", "hp"));
}

// Each line with an "=" becomes a key and number, negatives included, and each assignment is
// printed. A line without "=" is skipped silently, and the later a=3 overwrites a=1.
TEST(DefinitionFile, DumpToIntMapLaterLineWins) {
  TempDir dir;
  writeFile("a.def", "a=1\nb=-2\nno equals here\na=3\n");
  NolFileRead reader("a.def");
  std::map<std::string, int> map;
  testing::internal::CaptureStdout();
  reader.dumpToIntMap(map);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Assigning value 1 to key a\nAssigning value -2 to key b\nAssigning value 3 to key a\n");
  EXPECT_EQ(map, (std::map<std::string, int>{{"a", 3}, {"b", -2}}));
}

// Values are written as key=value lines in call order, a negative int included. They read back
// once the writer is closed at the end of the block.
TEST(DefinitionFile, WriterWritesKeyThenValueAndReadsBack) {
  TempDir dir;
  {
    NolFileWrite writer("w.def", false);
    ASSERT_TRUE(writer.isOkay());
    writer.putIntInFile(-1, "team");
    writer.putStringInFile("Hi", "dialogue");
    writer.putIntInFile(250, "hp");
    // Each line is flushed at once, before the writer closes.
    EXPECT_EQ(readFile("w.def"), "team=-1\ndialogue=Hi\nhp=250\n");
  }
  NolFileRead reader("w.def");
  int hp = 0;
  std::string dialogue;
  reader.getIntFromFile(hp, "hp");
  reader.getStringFromFile(dialogue, "dialogue");
  EXPECT_EQ(hp, 250);
  EXPECT_EQ(dialogue, "Hi");
}

// Each temporary writer is destroyed at the end of its statement, before the file is read. Append
// mode keeps the old line, while the other mode empties the file first.
TEST(DefinitionFile, WriterAppendsOrEmpties) {
  TempDir dir;
  writeFile("w.def", "old=1\n");
  NolFileWrite("w.def", true).putIntInFile(2, "new");
  EXPECT_EQ(readFile("w.def"), "old=1\nnew=2\n");
  NolFileWrite("w.def", false).putIntInFile(3, "only");
  EXPECT_EQ(readFile("w.def"), "only=3\n");
}

// A writer that failed to open ignores every put and close, and no file appears.
TEST(DefinitionFile, WriterThatCannotOpenWritesNothing) {
  TempDir dir;
  NolFileWrite writer("no/such/dir/w.def", false);
  EXPECT_FALSE(writer.isOkay());
  writer.putStringInFile("x", "y");
  writer.putIntInFile(1, "z");
  writer.close();
  EXPECT_FALSE(cryotest::fileExists("no/such/dir/w.def"));
}

// Parsing follows atoi: leading blanks and one sign are allowed, and parsing stops at the first
// non-digit. A blank after the sign gives 0, and values out of range are held at INT_MIN or
// INT_MAX.
TEST(DefinitionFile, ReadDecimalFollowsAtoiAndHoldsTheIntRange) {
  const std::pair<const char*, int> cases[] = {
      {"12abc", 12}, {"  7", 7},          {"-3", -3},
      {"+4", 4},     {"abc", 0},          {"", 0},
      {"- 5", 0},    {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(readDecimal(text), expected) << text;
}

TEST(DefinitionFile, ReadDecimalTellsWhereTheNumberEnds) {
  // How many characters the number takes, leading blanks and sign included; 0 without a digit.
  const std::pair<const char*, long> cases[] = {
      {"12abc", 2}, {"  7", 3}, {"+4 ", 2}, {"-0", 2},  {"99999999999x", 11},
      {"abc", 0},   {"", 0},    {"-", 0},   {"- 5", 0}, {"  ", 0},
  };
  for (const auto& [text, taken] : cases) {
    // readDecimal sets end even when there is no digit, to the start of the text. That is how
    // those cases measure 0.
    const char* end = nullptr;
    readDecimal(text, &end);
    EXPECT_EQ(end - text, taken) << text;
  }
}

// Every lookup a reader answers, as its observer is told of it.
class LookupRecorder : public NolLookupObserver {
 public:
  // The observer is a single static pointer on NolFileRead, so one recorder at a time. The
  // destructor clears it so that later readers do not call a destroyed object.
  LookupRecorder() { NolFileRead::lookupObserver = this; }
  ~LookupRecorder() override { NolFileRead::lookupObserver = nullptr; }
  void lookedUp(const NolLookup& lookup) override { seen.push_back(lookup); }
  std::vector<NolLookup> seen;
};

TEST(DefinitionFile, TheLookupObserverSeesEveryLookupWithItsLine) {
  TempDir dir;
  writeFile("a.def", "xspeed=3\nx=7\nhp=\nisAI=yes\ndialogue=Hi there\n");
  LookupRecorder recorder;
  NolFileRead reader("a.def");
  int x = 0, hp = 5, level = 1;
  bool isAI = true;
  std::string dialogue;
  testing::internal::CaptureStdout();
  reader.getIntFromFile(x, "x");
  reader.getIntFromFile(hp, "hp");
  reader.getIntFromFile(level, "level");
  reader.getBoolFromFile(isAI, "isAI");
  reader.getStringFromFile(dialogue, "dialogue");
  // The lookups' messages are only discarded here; the observer's report field carries them.
  testing::internal::GetCapturedStdout();
  struct Seen {
    NolLookup::Kind kind;
    const char* key;
    int lineNumber;
    const char* line;
    const char* value;
    int number;
    const char* report;
  };
  const Seen expected[] = {
      {NolLookup::INT, "x", 1, "xspeed=3", "3", 3, ""},
      {NolLookup::INT, "hp", 3, "hp=", "", 0, "Couldn't find identifier hp"},
      {NolLookup::INT, "level", 0, "", "", 0, "Couldn't find identifier level"},
      {NolLookup::BOOL, "isAI", 4, "isAI=yes", "yes", 0, ""},
      {NolLookup::STRING, "dialogue", 5, "dialogue=Hi there", "Hi there", 0, ""},
  };
  ASSERT_EQ(recorder.seen.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); i++) {
    const NolLookup& got = recorder.seen[i];
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(got.kind, expected[i].kind);
    EXPECT_EQ(got.key, expected[i].key);
    EXPECT_EQ(got.lineNumber, expected[i].lineNumber);
    EXPECT_EQ(got.line, expected[i].line);
    EXPECT_EQ(got.value, expected[i].value);
    EXPECT_EQ(got.number, expected[i].number);
    EXPECT_EQ(got.report, expected[i].report);
  }
  // What the lookups stored is what they would store with no observer.
  EXPECT_EQ(x, 3);
  // hp started at 5, and the empty value stored 0, as a missing key does.
  EXPECT_EQ(hp, 0);
  EXPECT_FALSE(isAI);
  EXPECT_EQ(dialogue, "Hi there");

  // A reader without a file answers nothing, so the observer hears nothing.
  NolFileRead closed("no-such.def");
  closed.getIntFromFile(x, "x");
  EXPECT_EQ(recorder.seen.size(), std::size(expected));
}

// --- Physics settings ---

struct PhysicsCase {
  const char* label;
  const char* content;
  float playerSpeed, slowmo, friction, bulletSpeed;
  // output is what is expected after the loading line.
  std::string output;  // everything after the loading line
};
// Cases show their label in test names and failure messages.
void PrintTo(const PhysicsCase& c, std::ostream* os) { *os << c.label; }

class PhysicsTest : public ::testing::TestWithParam<PhysicsCase> {};

TEST_P(PhysicsTest, FileSettingsOverDefaults) {
  TempDir dir;
  writeFile("data/physics.dat", GetParam().content);
  testing::internal::CaptureStdout();
  ConfLoader conf("data/physics.dat");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ConfLoader: Loading configuration from data/physics.dat\n" + GetParam().output);
  EXPECT_FLOAT_EQ(conf.getValue("PLAYER_SPEED"), GetParam().playerSpeed);
  EXPECT_FLOAT_EQ(conf.getValue("SLOWMO_MULTIPLIER"), GetParam().slowmo);
  EXPECT_FLOAT_EQ(conf.getValue("FRICTION_MULTIPLIER"), GetParam().friction);
  EXPECT_FLOAT_EQ(conf.getValue("BULLET_SPEED_MULTIPLIER"), GetParam().bulletSpeed);
}

// File values are in tenths: PLAYER_SPEED=3000 gives 300, SLOWMO 25 gives 2.5, FRICTION 15 gives
// 1.5 and BULLET 1 gives 0.1. The defaults are 275, 1.8, 1.0 and 1.0. Messages follow a fixed key
// order, whatever the order in the file. A zero, negative or non-numeric value keeps the default
// and prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTest,
    ::testing::Values(
        PhysicsCase{"OnlyPlayerSpeed", "PLAYER_SPEED=3000\n", 300.0f, 1.8f, 1.0f, 1.0f,
                    "Couldn't find identifier SLOWMO_MULTIPLIER\n"
                    "ConfLoader: Loaded custom player speed.\n"
                    "Couldn't find identifier FRICTION_MULTIPLIER\n"
                    "Couldn't find identifier BULLET_SPEED_MULTIPLIER\n"},
        PhysicsCase{"ZeroKeepsTheDefault", "SLOWMO_MULTIPLIER=25\nPLAYER_SPEED=0\n", 275.0f,
                    2.5f, 1.0f, 1.0f,
                    "ConfLoader: Loaded custom slow motion multiplier\n"
                    "Couldn't find identifier FRICTION_MULTIPLIER\n"
                    "Couldn't find identifier BULLET_SPEED_MULTIPLIER\n"},
        PhysicsCase{"AllFourInFileOrder",
                    "BULLET_SPEED_MULTIPLIER=1\nFRICTION_MULTIPLIER=15\nPLAYER_SPEED=2000\n"
                    "SLOWMO_MULTIPLIER=30\n",
                    200.0f, 3.0f, 1.5f, 0.1f,
                    "ConfLoader: Loaded custom slow motion multiplier\n"
                    "ConfLoader: Loaded custom player speed.\n"
                    "ConfLoader: Loaded custom corpse friction (15).\n"
                    "ConfLoader: Loaded custom bulletspeed multiplier (1).\n"},
        PhysicsCase{"NegativeAndNonNumericKeepDefaults",
                    "PLAYER_SPEED=-3000\nSLOWMO_MULTIPLIER=fast\nFRICTION_MULTIPLIER=-1\n"
                    "BULLET_SPEED_MULTIPLIER=x10\n",
                    275.0f, 1.8f, 1.0f, 1.0f, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// An unreadable file is reported on stderr, and all four values keep their defaults.
TEST(Physics, MissingFileKeepsEveryDefault) {
  TempDir dir;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ConfLoader conf("data/physics.dat");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Conf file data/physics.dat not readable. Using default values.\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ConfLoader: Loading configuration from data/physics.dat\n");
  EXPECT_EQ(conf.getValue("PLAYER_SPEED"), 275.0f);
  EXPECT_EQ(conf.getValue("SLOWMO_MULTIPLIER"), 1.8f);
  EXPECT_EQ(conf.getValue("FRICTION_MULTIPLIER"), 1.0f);
  EXPECT_EQ(conf.getValue("BULLET_SPEED_MULTIPLIER"), 1.0f);
}

// A key with no value reads 0, the second read as well, and the table then holds five entries.
TEST(Physics, UnknownKeyReadsZeroEveryTime) {
  TempDir dir;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ConfLoader conf("data/physics.dat");
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(conf.getValue("GRAVITY"), 0.0f);
  EXPECT_EQ(conf.getValue("GRAVITY"), 0.0f);
  EXPECT_EQ(conf.values.size(), 5u);
}

// setDefaultData overwrites the loaded 300 with the default 275.
TEST(Physics, SetDefaultDataRestoresTheDefaults) {
  TempDir dir;
  writeFile("data/physics.dat", "PLAYER_SPEED=3000\n");
  testing::internal::CaptureStdout();
  ConfLoader conf("data/physics.dat");
  testing::internal::GetCapturedStdout();
  conf.setDefaultData();
  EXPECT_EQ(conf.getValue("PLAYER_SPEED"), 275.0f);
}

}  // namespace
