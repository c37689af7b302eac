// How the checkers print what a file holds: every byte that would cut or garble a report line
// escaped, and every well-formed UTF-8 character kept, so that a name leads back to the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/check/CheckedFile.h"

namespace {

struct EscapeCase {
  const char* label;
  std::string text;
  std::string shown;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.label; }

const EscapeCase ESCAPE_CASES[] = {
    {"PlainAscii",           "data/scripts/a b.vesk", "data/scripts/a b.vesk"},
    {"ControlBytes",         std::string("a\0b\tc\rd\x7f", 8), "a\\0b\\tc\\x0dd\\x7f"},
    {"TwoByteCharacter",     "caf\xc3\xa9", "caf\xc3\xa9"},
    {"ThreeByteCharacter",   "\xe2\x82\xac 5", "\xe2\x82\xac 5"},
    {"FourByteCharacter",    "\xf0\x9f\x8d\x9e", "\xf0\x9f\x8d\x9e"},
    {"LoneLeadByte",         "caf\xc3", "caf\\xc3"},
    {"LeadByteBeforeAscii",  "\xc3" "e", "\\xc3e"},
    {"LoneContinuation",     "\xa9", "\\xa9"},
    {"OverlongSlash",        "\xc0\xaf", "\\xc0\\xaf"},
    {"OverlongThreeBytes",   "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
    {"Surrogate",            "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"BeyondTheLastCode",    "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"CutFourByteCharacter", "\xf0\x9f\x8d", "\\xf0\\x9f\\x8d"},
    {"C1Control",            "a\xc2\x85" "b", "a\\xc2\\x85b"},
    {"FirstCharacterAfterC1", "\xc2\xa0", "\xc2\xa0"},
    {"ByteOrderMark",        "\xef\xbb\xbfspawn", "\\xef\\xbb\\xbfspawn"},
};

class Escaped : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escaped, KeepsWellFormedUtf8AndEscapesTheRest) {
  EXPECT_EQ(check::escaped(GetParam().text), GetParam().shown);
  EXPECT_EQ(check::quoted(GetParam().text), "\"" + GetParam().shown + "\"");
}

INSTANTIATE_TEST_SUITE_P(Texts, Escaped, ::testing::ValuesIn(ESCAPE_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

// The place in front of a finding: a name that nothing in the line can be mistaken for stands
// as it is, any other between quotes.
TEST(Located, QuotesANameOnlyWhereItCouldBeMisread) {
  EXPECT_EQ(check::located("data/scripts/gate.vesk", 4), "data/scripts/gate.vesk:4");
  EXPECT_EQ(check::located("data/caf\xc3\xa9/a.vesk"), "data/caf\xc3\xa9/a.vesk");
  EXPECT_EQ(check::located("data/scripts/informant.vesk "), "\"data/scripts/informant.vesk \"");
  EXPECT_EQ(check::located("a:2.vesk", 3), "\"a:2.vesk\":3");
  EXPECT_EQ(check::located("say\"hi.vesk"), "\"say\"hi.vesk\"");
  EXPECT_EQ(check::located(std::string("a\0b", 3), 1), "\"a\\0b\":1");
  EXPECT_EQ(check::located("", 2), "\"\":2");
}

// The lines an editor shows of one line that the game reads: a carriage return without a line
// feed ends one, at the start and at the end too.
TEST(EditorLines, EndAtEveryCarriageReturn) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(check::editorLines("spawn 1 2 3"), Lines({"spawn 1 2 3"}));
  EXPECT_EQ(check::editorLines(""), Lines({""}));
  EXPECT_EQ(check::editorLines("a\rb\r\rc"), Lines({"a", "b", "", "c"}));
  EXPECT_EQ(check::editorLines("\ra\r"), Lines({"", "a", ""}));
}

// What a file that the game cannot read is told as: the system's reason, or what the file is.
TEST(UnreadableReason, NamesWhatTheFileIs) {
  const cryotest::TempDir dir;
  cryotest::writeFile("plain.txt", "text\n");
  cryotest::makeDirs("folder");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  ASSERT_EQ(symlink("nowhere.txt", "dangling"), 0);
  ASSERT_EQ(symlink("plain.txt", "link"), 0);
  ASSERT_EQ(symlink("loop", "loop"), 0);

  EXPECT_EQ(check::unreadableReason("plain.txt"), "");
  EXPECT_EQ(check::unreadableReason("link"), "");
  EXPECT_EQ(check::unreadableReason("missing.txt"), "No such file or directory");
  EXPECT_EQ(check::unreadableReason("folder"), "Is a directory");
  EXPECT_EQ(check::unreadableReason("fifo"), check::kNotRegularFile);
  EXPECT_EQ(check::unreadableReason("loop"), "Too many levels of symbolic links");
  EXPECT_EQ(check::unreadableReason("dangling"),
            "a symbolic link to \"nowhere.txt\", which does not exist");
  EXPECT_TRUE(check::isDanglingLink("dangling"));
  EXPECT_FALSE(check::isDanglingLink("link"));
  EXPECT_FALSE(check::isDanglingLink("missing.txt"));
}

}  // namespace
