// WholeNumber: float-to-int truncation that stays defined for any value. Headings grow without
// bound and positions may come from files, so a plain cast could fall outside the int range.
#pragma once

#include <climits>
#include <cmath>

// [value] truncated toward zero, held at INT_MIN or INT_MAX beyond them; NaN gives 0.
inline int truncateToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// [value] rounded to the nearest int (halves away from zero), held at INT_MIN or INT_MAX beyond
// them; NaN gives 0.
inline int nearestInt(double value) { return truncateToInt(std::round(value)); }
