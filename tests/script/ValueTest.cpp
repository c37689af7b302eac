// Script values: the constructors, the numeric rule, the two conversions and copying.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "script/Value.h"
#include "tests/script/Harness.h"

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
  EXPECT_EQ(target.str, "abc") << "the stale text stays behind its false flag";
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
