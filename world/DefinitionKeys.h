// DefinitionKeys: the keys of an actor or weapon definition file as one table, so that a file
// is read and written with the same keys in the same order.
//
// Each row names a key, how its value reaches the field, and the field. An int field read
// straight takes only positive values (the reader's rule), so 0 or less keeps what the field
// held; the float and double kinds go through a temporary that starts at 0, so for them 0 or
// less (or a missing key) gives 0, or the row's fallback. A flag is true for a positive value and
// false otherwise; a text replaces its field only with a value that is not empty. Writing
// truncates toward zero, except milliseconds, which are rounded.
#pragma once

#include <cstddef>
#include <string>

#include "engine/NolFile.h"
#include "world/WholeNumber.h"

enum class KeyValue {
  Whole,         // an int field, read straight
  Real,          // a float field, read through a temporary
  Degrees,       // a double field, read through a temporary; 0 reads as the row's fallback
  Milliseconds,  // a float field of seconds that the file holds in milliseconds
  NonZeroWhole,  // an int field, replaced only by a value other than 0
  Flag,          // a bool field: true for a positive value, false for anything else
  Text,          // a string field, replaced only by a value that is not empty
  LookedUp,      // read through a temporary and then dropped; written from the row's number
  WrittenOnly,   // a float field that is written and never read
};

template <class T>
struct DefinitionKey {
  const char* key;
  KeyValue value;
  int T::*whole = nullptr;
  float T::*real = nullptr;
  double T::*angle = nullptr;
  bool T::*flag = nullptr;
  std::string T::*text = nullptr;
  // Degrees: the value a key that reads 0 (missing, empty, 0 or less) gives the field.
  int fallback = 0;
  // LookedUp: the number the object holds for the key, which the writer writes.
  int (*number)(const T& object) = nullptr;
};

// A row of [value] that fills [field], held in the row's [slot] for fields of its type.
template <class T, class F>
constexpr DefinitionKey<T> fieldKey(const char* key, KeyValue value,
                                    F T::*DefinitionKey<T>::*slot, F T::*field) {
  DefinitionKey<T> k{key, value};
  k.*slot = field;
  return k;
}

template <class T>
constexpr DefinitionKey<T> wholeKey(const char* key, int T::*field) {
  return fieldKey(key, KeyValue::Whole, &DefinitionKey<T>::whole, field);
}
template <class T>
constexpr DefinitionKey<T> nonZeroKey(const char* key, int T::*field) {
  return fieldKey(key, KeyValue::NonZeroWhole, &DefinitionKey<T>::whole, field);
}
template <class T>
constexpr DefinitionKey<T> realKey(const char* key, float T::*field) {
  return fieldKey(key, KeyValue::Real, &DefinitionKey<T>::real, field);
}
template <class T>
constexpr DefinitionKey<T> millisecondsKey(const char* key, float T::*field) {
  return fieldKey(key, KeyValue::Milliseconds, &DefinitionKey<T>::real, field);
}
template <class T>
constexpr DefinitionKey<T> writtenOnlyKey(const char* key, float T::*field) {
  return fieldKey(key, KeyValue::WrittenOnly, &DefinitionKey<T>::real, field);
}
template <class T>
constexpr DefinitionKey<T> degreesKey(const char* key, double T::*field, int fallback = 0) {
  DefinitionKey<T> k = fieldKey(key, KeyValue::Degrees, &DefinitionKey<T>::angle, field);
  k.fallback = fallback;
  return k;
}
template <class T>
constexpr DefinitionKey<T> flagKey(const char* key, bool T::*field) {
  return fieldKey(key, KeyValue::Flag, &DefinitionKey<T>::flag, field);
}
template <class T>
constexpr DefinitionKey<T> textKey(const char* key, std::string T::*field) {
  return fieldKey(key, KeyValue::Text, &DefinitionKey<T>::text, field);
}
template <class T>
constexpr DefinitionKey<T> lookedUpKey(const char* key, int (*number)(const T& object)) {
  DefinitionKey<T> k{key, KeyValue::LookedUp};
  k.number = number;
  return k;
}

constexpr float kMsPerSecond = 1000.0f;

// Reads integer [key] through a temporary that starts at 0.
inline int readWhole(NolFileRead& file, const char* key) {
  int value = 0;
  file.getIntFromFile(value, key);
  return value;
}

// Reads [k]'s key into [object], as the row says.
template <class T>
void readKey(NolFileRead& file, T& object, const DefinitionKey<T>& k) {
  switch (k.value) {
    case KeyValue::Whole:
      file.getIntFromFile(object.*k.whole, k.key);
      break;
    case KeyValue::NonZeroWhole:
      if (int value = readWhole(file, k.key)) object.*k.whole = value;
      break;
    case KeyValue::Real:
      object.*k.real = static_cast<float>(readWhole(file, k.key));
      break;
    case KeyValue::Milliseconds:
      object.*k.real = static_cast<float>(readWhole(file, k.key)) / kMsPerSecond;
      break;
    case KeyValue::Degrees: {
      const int value = readWhole(file, k.key);
      object.*k.angle = value == 0 ? k.fallback : value;
      break;
    }
    case KeyValue::Flag:
      file.getBoolFromFile(object.*k.flag, k.key);
      break;
    case KeyValue::Text:
      file.getStringFromFile(object.*k.text, k.key);
      break;
    case KeyValue::LookedUp:
      // The lookup still reports a missing key.
      readWhole(file, k.key);
      break;
    case KeyValue::WrittenOnly:
      break;
  }
}

template <class T>
void writeKey(NolFileWrite& file, const T& object, const DefinitionKey<T>& k) {
  switch (k.value) {
    case KeyValue::Whole:
    case KeyValue::NonZeroWhole:
      file.putIntInFile(object.*k.whole, k.key);
      break;
    case KeyValue::Real:
    case KeyValue::WrittenOnly:
      file.putIntInFile(truncateToInt(object.*k.real), k.key);
      break;
    case KeyValue::Milliseconds:
      // The nearest millisecond: the float seconds read from a file lie a little off the
      // milliseconds it held (502 ms is 0.50199997 s), and must write back as those.
      file.putIntInFile(nearestInt(static_cast<double>(object.*k.real) * kMsPerSecond), k.key);
      break;
    case KeyValue::Degrees:
      file.putIntInFile(truncateToInt(object.*k.angle), k.key);
      break;
    case KeyValue::Flag:
      file.putIntInFile(object.*k.flag ? 1 : 0, k.key);
      break;
    case KeyValue::Text:
      file.putStringInFile(object.*k.text, k.key);
      break;
    case KeyValue::LookedUp:
      file.putIntInFile(k.number(object), k.key);
      break;
  }
}

template <class T, std::size_t N>
void readKeys(NolFileRead& file, T& object, const DefinitionKey<T> (&keys)[N]) {
  for (const DefinitionKey<T>& k : keys) readKey(file, object, k);
}

template <class T, std::size_t N>
void writeKeys(NolFileWrite& file, const T& object, const DefinitionKey<T> (&keys)[N]) {
  for (const DefinitionKey<T>& k : keys) writeKey(file, object, k);
}
