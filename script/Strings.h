// VeskScript string helpers shared by the lexer, the compiler and the State: a quick hash for
// name look-ups, lower-casing, a copy that always terminates, and a comparison that ignores
// case.
#pragma once

namespace VeskScript {

// One-at-a-time hash in wrapping signed 32-bit arithmetic with a final exclusive-or of
// 0x1337; characters count as signed bytes. Only a quick test before an exact comparison.
int Hash(const char* text);
// Lower-cases [text] in place with tolower, from the last character to the first; returns it.
char* strlwr2(char* text);
// Zeroes all [size] bytes of [dst], then copies at most size - 1 characters of [src]; the
// result is always terminated. Returns dst.
char* strncpy2(char* dst, const char* src, unsigned size);
// Compares two strings ignoring case; the difference of the first lowered characters that
// differ, 0 when equal apart from case.
int stricmp2(const char* a, const char* b);

}  // namespace VeskScript
