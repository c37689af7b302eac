// Script values: the constructors, the numeric rule, the two conversions and copying; the
// shared texts and the ledger that counts them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "script/State.h"
#include "script/Value.h"
#include "tests/script/Harness.h"

using VeskScript::Text;
using VeskScript::TextLedger;
using VeskScript::Value;
using scripttest::numOf;
using scripttest::textOf;

TEST(Value, ConstructorsSetTheirFormsAndFlags) {
  Value empty;
  EXPECT_TRUE(empty.strValid && empty.numValid && empty.numericValid && empty.numeric);
  EXPECT_EQ(empty.str, "");
  EXPECT_EQ(empty.num, 0.0);

  Value number(-5.0);
  EXPECT_FALSE(number.strValid);
  EXPECT_TRUE(number.numValid && number.numericValid && number.numeric);

  Value text(std::string("12"));
  EXPECT_TRUE(text.strValid);
  EXPECT_FALSE(text.numValid);
  EXPECT_FALSE(text.numericValid);
}

struct TextCase {
  const char* text;
  bool numeric;
  double number;
};

TEST(Value, TextReadsByTheNumericRule) {
  const TextCase cases[] = {
      {"", true, 0.0},      {".", true, 0.0},      {"1.", true, 1.0},    {"5.", true, 5.0},
      {".5", true, 0.5},    {"007", true, 7.0},    {"2.50", true, 2.5},  {"10", true, 10.0},
      {"-5", false, 1.0},   {"+5", false, 1.0},    {"1e3", false, 1.0},  {" 5", false, 1.0},
      {"5 ", false, 1.0},   {"0x10", false, 1.0},  {"1.2.3", false, 1.0}, {"12a", false, 1.0},
      {"abc", false, 1.0},  {"..", false, 1.0},    {"1.23457e+06", false, 1.0},
  };
  for (const TextCase& c : cases) {
    Value v{std::string(c.text)};
    EXPECT_EQ(VeskScript::ReadNumeric(v), c.numeric) << '"' << c.text << '"';
    EXPECT_EQ(VeskScript::ReadNum(v), c.number) << '"' << c.text << '"';
    EXPECT_EQ(v.str, c.text) << "reading the number must not change the text";
  }
}

TEST(Value, TextWithEmbeddedNulIsNotNumeric) {
  Value v{std::string("1\0" "2", 3)};
  EXPECT_FALSE(VeskScript::ReadNumeric(v));
  EXPECT_EQ(VeskScript::ReadNum(v), 1.0);
}

struct NumberCase {
  double number;
  const char* text;
};

TEST(Value, NumbersPrintWithPercentG) {
  const NumberCase cases[] = {
      {1.0, "1"},          {0.5, "0.5"},       {-2.0, "-2"},       {100000.0, "100000"},
      {1234567.0, "1.23457e+06"}, {0.1, "0.1"}, {-5.0, "-5"},      {0.0001, "0.0001"},
      {0.00001, "1e-05"},  {-0.0, "-0"},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(textOf(Value(c.number)), c.text) << c.number;
}

TEST(Value, NumberStaysNumericWhateverItsText) {
  const double numbers[] = {-5.0, 1234567.0, std::numeric_limits<double>::infinity(),
                            std::nan("")};
  for (double d : numbers) {
    Value v(d);
    VeskScript::ReadText(v);
    EXPECT_TRUE(VeskScript::ReadNumeric(v)) << d;
  }
}

TEST(Value, ConversionIsKeptInTheValue) {
  Value v(2.0);
  VeskScript::ReadText(v);
  EXPECT_TRUE(v.strValid);
  v.num = 9.0;  // a cached text is not recomputed
  EXPECT_EQ(VeskScript::ReadText(v), "2");
}

TEST(Value, AssignmentCopiesOnlyValidForms) {
  Value target{std::string("abc")};
  target = Value(3.0);
  EXPECT_FALSE(target.strValid);
  EXPECT_TRUE(target.str.empty()) << "the text no reader can reach is released";
  EXPECT_EQ(numOf(target), 3.0);
  EXPECT_EQ(textOf(target), "3");

  Value text{std::string("7")};
  text = text;
  EXPECT_EQ(textOf(text), "7");
}

TEST(Value, CopyConstructionCopiesEverything) {
  Value source{std::string("x")};
  VeskScript::ReadNum(source);
  Value copy(source);
  EXPECT_EQ(copy.str, "x");
  EXPECT_EQ(copy.num, 1.0);
  EXPECT_TRUE(copy.strValid && copy.numValid && copy.numericValid);
  EXPECT_FALSE(copy.numeric);
}

// Copies share one block, which a ledger counts once however many copies it has; the last copy
// to go frees it and the ledger's count with it.
TEST(Text, CopiesShareOneBlockThatTheLedgerCountsOnce) {
  TextLedger* ledger = TextLedger::create();
  {
    Text first(std::string(1000, 'a'));
    first.chargeTo(*ledger);
    const std::size_t one = ledger->used;
    EXPECT_GE(one, Text::footprint(1000));
    Text second = first;
    Value third{std::string()};
    third.str = second;
    second.chargeTo(*ledger);
    third.str.chargeTo(*ledger);
    EXPECT_EQ(second.data(), first.data());
    EXPECT_EQ(third.str.data(), first.data());
    EXPECT_EQ(ledger->used, one);
    first.clear();
    second = Text("b");
    EXPECT_EQ(ledger->used, one) << "the third copy keeps the block";
    EXPECT_EQ(third.str, std::string(1000, 'a'));
  }
  EXPECT_EQ(ledger->used, 0u);
  ledger->release();
}

// Appending makes the joined text. A block held by one text grows in place; a shared one stays
// as its other holders see it. An append that would pass the budget changes nothing.
TEST(Text, AppendGrowsWhatIsUnsharedLeavesWhatIsSharedAndKeepsTheBudget) {
  TextLedger* ledger = TextLedger::create();
  {
    Text alone("ab");
    ASSERT_TRUE(alone.append("cd", *ledger, 1u << 20));
    EXPECT_EQ(alone, "abcd");
    const std::size_t afterOne = ledger->used;
    EXPECT_GE(afterOne, Text::footprint(4));

    Text shared = alone;
    ASSERT_TRUE(shared.append("ef", *ledger, 1u << 20));
    EXPECT_EQ(shared, "abcdef");
    EXPECT_EQ(alone, "abcd") << "the other holder keeps its text";
    EXPECT_GT(ledger->used, afterOne);

    // Shared again, so the append needs a block of its own: all of it must fit.
    const Text holder = shared;
    const std::size_t before = ledger->used;
    const std::string tail(1000, 'z');
    EXPECT_FALSE(shared.append(tail, *ledger, before + Text::footprint(1006) - 1));
    EXPECT_EQ(shared, "abcdef");
    EXPECT_EQ(ledger->used, before);
    EXPECT_TRUE(shared.append(tail, *ledger, before + Text::footprint(1006)));
    EXPECT_EQ(shared, "abcdef" + tail);
    EXPECT_EQ(holder, "abcdef");

    Text empty;
    ASSERT_TRUE(empty.append("", *ledger, 0));
    EXPECT_EQ(empty, "");
  }
  EXPECT_EQ(ledger->used, 0u);
  ledger->release();
}

// A block holds at most about an eighth more than its text, and the ledger charges what it
// holds: a host's roomy text is cut to measure, and a text that grows in place takes an
// eighth of room ahead, into which the next pieces go without a new array.
TEST(Text, BlocksKeepLittleRoomAndAreChargedForWhatTheyHold) {
  TextLedger* ledger = TextLedger::create();
  {
    std::string roomy(100, 'h');
    roomy.reserve(4096);
    Text host(roomy);
    host.chargeTo(*ledger);
    EXPECT_EQ(ledger->used, Text::footprint(100)) << "cut to measure";

    Text grown(std::string(1000, 'g'));
    grown.chargeTo(*ledger);
    ASSERT_TRUE(grown.append("x", *ledger, 1u << 20));
    const std::size_t afterGrowth = ledger->used - Text::footprint(100);
    EXPECT_GT(afterGrowth, Text::footprint(1001));
    EXPECT_LE(afterGrowth, Text::footprint(1001 + 1001 / 8));
    const char* array = grown.data();
    while (grown.size() < 1001 + 1001 / 8) ASSERT_TRUE(grown.append("x", *ledger, 1u << 20));
    EXPECT_EQ(grown.data(), array) << "the room ahead took every piece";
    EXPECT_EQ(ledger->used - Text::footprint(100), afterGrowth);
  }
  EXPECT_EQ(ledger->used, 0u);
  ledger->release();
}

// The ledger keeps the array of the last long block released, counted as what it holds, and
// the next long block takes it over; it never costs a step its budget, since an append that
// would not fit beside it lets it go first. A closed ledger keeps none.
TEST(Text, ALongArrayReleasedIsKeptForTheNextLongBlock) {
  const std::size_t longText = 100000;
  TextLedger* ledger = TextLedger::create();
  {
    Text kept;
    ASSERT_TRUE(kept.append(std::string(longText, 'a'), *ledger, 1u << 30));
    kept.clear();
    EXPECT_EQ(ledger->kept(), Text::footprint(longText));
    EXPECT_EQ(ledger->used, ledger->kept());

    Text next;
    ASSERT_TRUE(next.append(std::string(longText - 10, 'b'), *ledger, 1u << 30));
    EXPECT_EQ(ledger->kept(), 0u) << "taken over";
    EXPECT_EQ(ledger->used, Text::footprint(longText - 10));
    EXPECT_EQ(next, std::string(longText - 10, 'b'));

    Text other;
    ASSERT_TRUE(other.append(std::string(longText, 'c'), *ledger, 1u << 30));
    other.clear();
    ASSERT_GT(ledger->kept(), 0u);
    const std::size_t live = ledger->used - ledger->kept();
    Text small;
    EXPECT_TRUE(small.append("d", *ledger, live + Text::footprint(1)));
    EXPECT_EQ(ledger->kept(), 0u) << "let go to make room";
    EXPECT_EQ(ledger->used, live + Text::footprint(1));

    ledger->close();
    next.clear();
    EXPECT_EQ(ledger->kept(), 0u);
    EXPECT_EQ(ledger->used, Text::footprint(1));
  }
  EXPECT_EQ(ledger->used, 0u);
  ledger->release();
}

// A value can outlive the State that made its text: the ledger lives on with the text and
// goes with it.
TEST(Text, AValueOutlivesTheStateThatMadeItsText) {
  auto* state = new VeskScript::State();
  scripttest::CaptureOutputter out;
  ASSERT_EQ(scripttest::compileSource(*state, "var s = \"made \" . \"here\";", out), 1);
  while (state->Step(10)) {
  }
  Value kept = state->globals.index(0);
  EXPECT_GT(state->texts->used, 0u);
  delete state;
  EXPECT_EQ(textOf(kept), "made here");
}
