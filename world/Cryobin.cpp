// Cryobin: its box, its lid animation and the count of corpses stored in it.
#include "world/Cryobin.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Seconds each of the three lid sprites shows after a corpse goes in.
constexpr float kAnimStepSeconds = 0.25f;
constexpr int kAnimSteps = 3;

}  // namespace

Cryobin::Cryobin()
    : animating(false), animStep(0), frozenCount(0), x(0.0f), y(0.0f), animTimer(0.0f),
      rotation(std::rand() % 360) {}

Cryobin::~Cryobin() = default;

void Cryobin::freeze(Corpse* corpse) {
  if (corpse == nullptr) return;
  ++frozenCount;
  animating = true;
  animStep = 0;
  animTimer = 0.0f;
}

int Cryobin::numFrozen() { return frozenCount; }
float Cryobin::getX() { return x; }
float Cryobin::getY() { return y; }
void Cryobin::setX(float nx) { x = nx; }
void Cryobin::setY(float ny) { y = ny; }
int Cryobin::getFrame() { return kFirstSprite + animStep; }

void Cryobin::update(float dt) {
  if (!animating) return;
  const float t = animTimer + dt;
  if (t < kAnimStepSeconds) {
    animTimer = t;
    return;
  }
  // A long frame advances one step only; after the last step the lid rests on the first.
  animTimer = 0.0f;
  if (++animStep >= kAnimSteps) {
    animStep = 0;
    animating = false;
  }
}

double Cryobin::getRotation() { return rotation; }
void Cryobin::setRotation(double r) { rotation = r; }

long long Cryobin::getSquaredDistance(int px, int py) {
  // The centre truncated to whole pixels, as on any real map; worked out wide so that
  // coordinates of any size neither overflow nor wrap. Distances whose square cannot be held
  // come back as the largest value.
  constexpr double kMaxAxis = 3037000499.0;  // floor(sqrt(LLONG_MAX / 2))
  const double dx = px - std::trunc(static_cast<double>(x + kBoxSize / 2));
  const double dy = py - std::trunc(static_cast<double>(y + kBoxSize / 2));
  if (!(std::fabs(dx) <= kMaxAxis && std::fabs(dy) <= kMaxAxis)) return LLONG_MAX;  // also NaN
  const long long ix = static_cast<long long>(dx);
  const long long iy = static_cast<long long>(dy);
  return ix * ix + iy * iy;
}

bool Cryobin::collides(float px, float py, float w, float h) {
  return !(py > y + kBoxSize || y > py + h || px > x + kBoxSize || x > px + w);
}
