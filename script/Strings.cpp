// VeskScript string helpers: hash, lower-casing, bounded copy, case-blind comparison.
#include "script/Strings.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace VeskScript {

namespace {

// The hash's arithmetic right shift, written without shifting a negative number.
uint32_t shiftRightArith(uint32_t h, unsigned s) {
  return (h & 0x80000000u) ? ~(~h >> s) : h >> s;
}

}  // namespace

int Hash(const char* text) {
  // Unsigned arithmetic wraps exactly as the signed 32-bit steps are meant to.
  uint32_t h = 0;
  for (const char* p = text; *p; ++p) {
    h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    h += h << 10;
    h ^= shiftRightArith(h, 6);
  }
  h += h << 3;
  h ^= shiftRightArith(h, 11);
  h += h << 15;
  return static_cast<int32_t>(h ^ 0x1337u);
}

char* strlwr2(char* text) {
  for (size_t i = std::strlen(text); i-- > 0;)
    text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  return text;
}

char* strncpy2(char* dst, const char* src, unsigned size) {
  if (size == 0) return dst;
  std::memset(dst, 0, size);
  std::strncpy(dst, src, size - 1);
  return dst;
}

int stricmp2(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int ca = std::tolower(static_cast<unsigned char>(*a));
    int cb = std::tolower(static_cast<unsigned char>(*b));
    if (ca != cb || *a == '\0') return ca - cb;
  }
}

}  // namespace VeskScript
