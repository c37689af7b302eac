// Weapon: every gun and every power-up, lying on the map or held by an actor.
//
// The subclasses add nothing but their constructor's values. A power-up is a weapon with the
// power-up flag and an empty clip; it is never held or fired. Firing makes the bullets but does
// not place them, play sounds or (for a caller's free shot) take cartridges: the shooter's code
// does that once per trigger pull.
#pragma once

class Bullet;

class Weapon {
 public:
  static constexpr int kBoxSize = 32;
  static constexpr int kSlowmoType = 17;
  static constexpr int kHealthType = 18;

  Weapon();
  virtual ~Weapon();

  bool canFire() const;
  // A new bullet along [angle] with its damage and spread drawn; the caller owns it. Unless
  // [free], one cartridge leaves the clip.
  Bullet* fireGun(double angle, bool free);
  void reload();
  bool isDry() const;
  void update(float dt);
  // Whether the weapon's 32 x 32 box overlaps the box at (px, py) of [w] x [h].
  bool collides(float px, float py, float w, float h) const;

  int getRange() const;
  int getNumProjectiles() const;
  void setNumProjectiles(unsigned int n);
  int getInClip() const;
  void setInClip(int n);
  int getClipSize() const;
  int getReserve() const;
  void setReserve(int n);
  int getType() const;
  bool isPowerup() const;
  int getBulletGraphic() const;
  void setBulletGraphic(int g);

  // Weapon definition files (world/WeaponFile.cpp).
  void saveToDefinitionFile(const char* path);
  void loadFromDefinitionFile(const char* path);

  float x = 0.0f;
  float y = 0.0f;
  int graphic = 0;
  int fireSound;
  double rotation;
  int range;
  int maxDamage;
  int numProjectiles;
  int spread = 0;
  bool powerup;
  int minDamage;
  float refreshTimer;
  float speed;
  float refreshTime;
  int inClip;
  int clipSize;
  int bulletGraphic;
  int inReserve;
  int type;
};

class Pistol : public Weapon {
 public:
  Pistol();
};

class Revolver : public Weapon {
 public:
  Revolver();
};

class Shotgun : public Weapon {
 public:
  Shotgun();
};

class SubMachineGun : public Weapon {
 public:
  SubMachineGun();
};

class MicroAR : public Weapon {
 public:
  MicroAR();
};

class Nailgun : public Weapon {
 public:
  Nailgun();
};

// The slow-motion pill.
class DrugPill : public Weapon {
 public:
  DrugPill();
};

// The health pack: a pill of its own sprite and type.
class HealthPill : public DrugPill {
 public:
  HealthPill();
};
