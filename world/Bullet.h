// Bullet: a shot in flight, made by Weapon::fireGun and moved by the game's bullet pass.
#pragma once

class Bullet {
 public:
  static constexpr int kHitBox = 8;  // the hit box is 8 x 8 from (x, y)

  Bullet();

  // Moves [d] pixels along the angle and counts them as flown.
  void step(float d);
  // The point [d] pixels ahead, without moving.
  float getNewX(float d) const;
  float getNewY(float d) const;

  int damage = 0;
  int graphic;
  int range = 0;
  int team;
  float distanceFlown;
  float speed = 0.0f;
  double angle;
  float x;
  float y;
};
