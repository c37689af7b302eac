// CGame::initSlowmo: a slow-motion pill starts (or restarts) slow motion.
#include "engine/CGame.h"

namespace {
constexpr float kSlowmoUnits = 30.0f;
}  // namespace

// A second pill restarts the timer; nothing is added to what is left.
void CGame::initSlowmo() { slowmoTimer = kSlowmoUnits; }
