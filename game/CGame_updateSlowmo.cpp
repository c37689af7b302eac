// CGame::updateSlowmo: drains the slow-motion timer and sets how slowly the world runs.
#include "engine/CGame.h"
#include "engine/ConfLoader.h"

namespace {
constexpr float kNormalDivisor = 1000.0f;  // real milliseconds per game second
constexpr float kFinalPhaseUnits = 2.0f;
}  // namespace

// The timer drains by the multiplier times the game time, so it counts real seconds; in the
// final phase the divisor doubles and the last units last twice as long. The frame in which the
// timer runs out still uses the doubled divisor; the next call restores the normal one.
void CGame::updateSlowmo() {
  if (slowmoTimer > 0.0f) {
    const float multiplier = physics->getValue("SLOWMO_MULTIPLIER");
    slowmoTimer -= multiplier * frameDelta;
    timeDivisor = multiplier * kNormalDivisor;
    if (slowmoTimer < kFinalPhaseUnits) timeDivisor *= 2.0f;
  } else {
    timeDivisor = kNormalDivisor;
  }
}
