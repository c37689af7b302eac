// Bullet: a shot's flight along its angle.
#include "world/Bullet.h"

#include "world/Heading.h"

float DegToRad(double degrees) { return static_cast<float>(degrees * heading::kDegToRad); }

Bullet::Bullet() : graphic(9), team(0), distanceFlown(0.0f), angle(0.0), x(45.0f), y(45.0f) {}

// Moves along the angle by the world's heading convention, as actors do, and adds [d] itself to
// distanceFlown.
void Bullet::step(float d) {
  x += heading::stepX(angle, d);
  y += heading::stepY(angle, d);
  distanceFlown += d;
}

// Uses the same offsets as step() but leaves x, y and distanceFlown untouched.
float Bullet::getNewX(float d) const { return x + heading::stepX(angle, d); }
float Bullet::getNewY(float d) const { return y + heading::stepY(angle, d); }
