// Heading: the one angle convention every moving thing in the world shares.
//
// Headings are degrees: 0 points right, 90 up the screen (y grows downward), 180 left and
// 270 down. Moving d pixels along heading a adds cos(a)*d to x and subtracts sin(a)*d from y.
// Both are computed as sin((a + 90) deg) and cos((a + 90) deg) with the angle rounded to
// single precision first, so actors and bullets agree to the last bit on where "ahead" is.
#pragma once

#include <cmath>

namespace heading {

// The circle constant the whole game uses, and the conversions built on it.
constexpr double kPi = 3.141592654;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 57.29577950560105;
constexpr double kFullTurn = 6.283185308;

// The change of x when moving [d] pixels along heading [degrees].
inline float stepX(double degrees, float d) {
  return std::sin(static_cast<float>((degrees + 90.0) * kDegToRad)) * d;
}

// The change of y when moving [d] pixels along heading [degrees] (negative when moving up).
inline float stepY(double degrees, float d) {
  return std::cos(static_cast<float>((degrees + 90.0) * kDegToRad)) * d;
}

}  // namespace heading

// Degrees to radians in single precision.
float DegToRad(double degrees);
