// VeskScript values: the language's one data type, a text form and a number form side by side.
//
// A Value converts lazily. Each form, and the verdict whether the text reads as a number, is
// computed the first time a reader asks for it and then kept in the Value, so a value read many
// times converts once. Every reader follows one protocol: call the Calc operation for a form
// whose valid flag is false, then read the field (the Read helpers below do exactly that). A
// number never formats its text unless the text is read, so arithmetic on numbers costs no
// string work at all. The text form is a Text: copies of a value share its text's bytes.
#pragma once

#include <string>
#include <string_view>

#include "script/Text.h"

namespace VeskScript {

class Value {
 public:
  Text str;           // text form
  double num;         // number form
  bool numeric;       // the text reads as a number; always true for values made from a number
  bool strValid;      // str is current
  bool numValid;      // num is current
  bool numericValid;  // numeric is current

  // The empty text: every form valid, number 0, numeric.
  Value();
  // A number; its text is made only when read. Every number counts as numeric, even a
  // negative one whose "%g" text would not pass the numeric rule.
  Value(double d);
  // A text; its number and its numeric flag are made only when read.
  Value(std::string s);
  Value(const Value& other) = default;
  // Takes all six fields as they are; a table that grows moves its values this way.
  Value(Value&& other) = default;
  // Copies the flags, and each form only when the source holds it valid. The number form
  // keeps its old content behind a false flag; a text the source does not hold is released.
  Value& operator=(const Value& other);
  virtual ~Value();

  // Prints the number with "%g" into the text form. Callers call it only when num is valid.
  void CalcStrFromNum();
  // Decides the numeric flag from the text (making the text first when needed): the empty text,
  // or digits with at most one point, and nothing else.
  void CalcNumericality();
  // Makes the number from the text: atof of numeric text, 1.0 for every other text.
  void CalcNumFromStr();
};

// The reading protocol, for the VM and for host functions.
inline double ReadNum(Value& v) {
  if (!v.numValid) v.CalcNumFromStr();
  return v.num;
}
inline std::string_view ReadText(Value& v) {
  if (!v.strValid) v.CalcStrFromNum();
  return v.str.view();
}
inline bool ReadNumeric(Value& v) {
  if (!v.numericValid) v.CalcNumericality();
  return v.numeric;
}

}  // namespace VeskScript
