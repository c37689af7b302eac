// Script string helpers: the hash, lower-casing, bounded copy and case-blind comparison.
#include <gtest/gtest.h>

#include <cstring>

#include "script/Strings.h"

// Each case pins Hash to a fixed signed number, so any change to its arithmetic, including how it
// treats bytes above 127, fails here.
TEST(Strings, HashGivesTheEngineValues) {
  struct {
    const char* text;
    int hash;
  } cases[] = {{"", 4919}, {"a", -902920331}, {"abc", -317518740}};
  for (const auto& c : cases) EXPECT_EQ(VeskScript::Hash(c.text), c.hash) << c.text;
  // Bytes from 128 up count as negative, so they hash unlike their unsigned reading.
  EXPECT_NE(VeskScript::Hash("\xe9"), VeskScript::Hash("\x69"));
}

TEST(Strings, StrlwrLowersInPlace) {
  // Only ASCII capitals change: the digits, the underscore and the byte 0xC9 come through as they
  // were.
  char text[] = "DrawSprite_42\xC9";
  EXPECT_EQ(VeskScript::strlwr2(text), text);
  EXPECT_STREQ(text, "drawsprite_42\xC9");
}

TEST(Strings, StrncpyAlwaysTerminates) {
  char dst[6];
  std::memset(dst, 'x', sizeof dst);
  // The buffer starts full of 'x', so a readable result shows strncpy2 wrote the terminator
  // itself; six bytes hold five characters and the NUL.
  VeskScript::strncpy2(dst, "abcdefgh", sizeof dst);
  EXPECT_STREQ(dst, "abcde");
  VeskScript::strncpy2(dst, "ab", sizeof dst);
  EXPECT_STREQ(dst, "ab");
  EXPECT_EQ(dst[5], '\0');
}

TEST(Strings, StricmpIgnoresCase) {
  struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {{"Print", "pRINT", 0}, {"abc", "abd", -1}, {"b", "A", 1},
               {"ab", "abc", -1},     {"abc", "ab", 1},   {"", "", 0}};
  for (const auto& c : cases) {
    int r = VeskScript::stricmp2(c.a, c.b);
    // Only the sign is compared, because the size is the difference of the first differing bytes,
    // as the last check pins with 'c' - 'd'.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
  EXPECT_EQ(VeskScript::stricmp2("abc", "abd"), 'c' - 'd');
}
