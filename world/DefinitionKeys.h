// DefinitionKeys: the keys of an actor or weapon definition file as one table, so that a file
// is read and written with the same keys in the same order.
//
// Each row names a key, how its value reaches the field, and the field. An int field read
// straight takes only positive values (the reader's rule), so 0 or less keeps what the field
// held; every other kind goes through a temporary that starts at 0, so for it 0 or less (or a
// missing key) gives 0. Writing truncates toward zero, except milliseconds, which are rounded.
#pragma once

#include <cstddef>

#include "engine/NolFile.h"
#include "world/WholeNumber.h"

enum class KeyValue {
  Whole,         // an int field, read straight
  Real,          // a float field, read through a temporary
  Degrees,       // a double field, read through a temporary
  Milliseconds,  // a float field of seconds that the file holds in milliseconds
  NonZeroWhole,  // an int field, replaced only by a value other than 0
};

template <class T>
struct DefinitionKey {
  const char* key;
  KeyValue value;
  int T::*whole;
  float T::*real;
  double T::*angle;
};

template <class T>
constexpr DefinitionKey<T> wholeKey(const char* key, int T::*field) {
  return {key, KeyValue::Whole, field, nullptr, nullptr};
}
template <class T>
constexpr DefinitionKey<T> nonZeroKey(const char* key, int T::*field) {
  return {key, KeyValue::NonZeroWhole, field, nullptr, nullptr};
}
template <class T>
constexpr DefinitionKey<T> realKey(const char* key, float T::*field) {
  return {key, KeyValue::Real, nullptr, field, nullptr};
}
template <class T>
constexpr DefinitionKey<T> millisecondsKey(const char* key, float T::*field) {
  return {key, KeyValue::Milliseconds, nullptr, field, nullptr};
}
template <class T>
constexpr DefinitionKey<T> degreesKey(const char* key, double T::*field) {
  return {key, KeyValue::Degrees, nullptr, nullptr, field};
}

constexpr float kMsPerSecond = 1000.0f;

// Reads integer [key] through a temporary that starts at 0.
inline int readWhole(NolFileRead& file, const char* key) {
  int value = 0;
  file.getIntFromFile(value, key);
  return value;
}

template <class T, std::size_t N>
void readKeys(NolFileRead& file, T& object, const DefinitionKey<T> (&keys)[N]) {
  for (const DefinitionKey<T>& k : keys) {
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
      case KeyValue::Degrees:
        object.*k.angle = readWhole(file, k.key);
        break;
    }
  }
}

template <class T, std::size_t N>
void writeKeys(NolFileWrite& file, const T& object, const DefinitionKey<T> (&keys)[N]) {
  for (const DefinitionKey<T>& k : keys) {
    switch (k.value) {
      case KeyValue::Whole:
      case KeyValue::NonZeroWhole:
        file.putIntInFile(object.*k.whole, k.key);
        break;
      case KeyValue::Real:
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
    }
  }
}
