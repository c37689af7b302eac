// VeskScript values: construction, copying and the three lazy conversions.
#include "script/Value.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace VeskScript {

Value::Value()
    : str(), num(0.0), numeric(true), strValid(true), numValid(true), numericValid(true) {}

Value::Value(double d)
    : str(), num(d), numeric(true), strValid(false), numValid(true), numericValid(true) {}

Value::Value(std::string s)
    : str(s),
      num(0.0),
      numeric(false),
      strValid(true),
      numValid(false),
      numericValid(false) {}

Value& Value::operator=(const Value& other) {
  numeric = other.numeric;
  strValid = other.strValid;
  numValid = other.numValid;
  numericValid = other.numericValid;
  // A number form the source does not hold valid is not copied. A text it does not hold is
  // released instead: no reader looks behind a false flag, and a long text kept there would
  // still count against the script's budget.
  if (!other.strValid)
    str.clear();
  else if (this != &other)
    str = other.str;
  if (other.numValid) num = other.num;
  return *this;
}

Value::~Value() {}

void Value::CalcStrFromNum() {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%g", num);
  str = Text(std::string_view(text, length > 0 ? static_cast<std::size_t>(length) : 0));
  strValid = true;
}

void Value::CalcNumericality() {
  if (!strValid) CalcStrFromNum();
  bool seenPoint = false;
  numeric = true;
  for (char c : str.view()) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c < '0' || c > '9') {
      numeric = false;
      break;
    }
  }
  numericValid = true;
}

void Value::CalcNumFromStr() {
  if (!numericValid) CalcNumericality();
  // Numeric text holds only digits and one point, so atof reads all of it.
  num = numeric ? std::atof(str.c_str()) : 1.0;
  numValid = true;
}

}  // namespace VeskScript
