// Weapon and its kinds: their defaults, firing, the refresh wait, the clip and the reserve.
#include "world/Weapon.h"

#include <cstdlib>

#include "world/Bullet.h"

namespace {

enum WeaponKind {
  kPistol, kRevolver, kShotgun, kSubMachineGun, kMicroAR, kNailgun, kDrugPill, kHealthPill,
  kWeaponKinds
};

struct WeaponDefaults {
  WeaponKind kind;
  int graphic, fireSound, range, minDamage, maxDamage;
  float refreshTime;
  int clipSize, inClip, inReserve, type, numProjectiles, spread, bulletGraphic;
  bool powerup;
};

// Every kind's values. Damage runs from minDamage up to, not including, maxDamage; times are
// game seconds. The bullet speed (450) is the base value for all.
constexpr WeaponDefaults kDefaults[] = {
  //  kind            gfx snd range   min   max  refresh clip  in  resv type proj spr bgfx powerup
  {kPistol,         35,  7,  700,   20,  110,   0.35f,  17, 17,   60,   4,   1,  2,  9, false},
  {kRevolver,       16,  1, 1300,  200, 1800,   0.6f,    6,  6,   60,   0,   1,  0,  9, false},
  {kShotgun,        14,  2,  150,   20,   60,   0.95f,   8,  8,  100,   2,   8, 10,  9, false},
  {kSubMachineGun,  15,  0,  600,    2,   40,   0.12f,  30, 30,  400,   0,   2,  5,  9, false},
  {kMicroAR,        22,  3,  650,   10,  120,   0.1f,   15, 15,  350,   0,   3, 10,  9, false},
  {kNailgun,        28,  9,  350,   20,   35,   0.3f,   16, 16,   80,   2,   1,  5, 27, false},
  {kDrugPill,       26,  2,    0,    1,    1,   0.95f,   1,  0,    0,  17,   0,  0,  9, true},
  {kHealthPill,     34,  2,    0,    1,    1,   0.95f,   1,  0,    0,  18,   0,  0,  9, true},
};
static_assert(sizeof kDefaults / sizeof kDefaults[0] == kWeaponKinds,
              "one row of defaults per weapon kind");

constexpr bool rowsInKindOrder() {
  for (int k = 0; k < kWeaponKinds; ++k) {
    if (kDefaults[k].kind != k) return false;
  }
  return true;
}
static_assert(rowsInKindOrder(), "the defaults are indexed by kind");

// A kind's constructor runs after the base one: it sets its values, restarts the refresh wait
// and draws the lying rotation again.
void applyDefaults(Weapon& w, WeaponKind kind) {
  const WeaponDefaults& d = kDefaults[kind];
  w.graphic = d.graphic;
  w.fireSound = d.fireSound;
  w.range = d.range;
  w.minDamage = d.minDamage;
  w.maxDamage = d.maxDamage;
  w.refreshTime = d.refreshTime;
  w.clipSize = d.clipSize;
  w.inClip = d.inClip;
  w.inReserve = d.inReserve;
  w.type = d.type;
  w.numProjectiles = d.numProjectiles;
  w.spread = d.spread;
  w.bulletGraphic = d.bulletGraphic;
  if (d.powerup) w.powerup = true;
  w.refreshTimer = 0.0f;
  w.rotation = std::rand() % 360;
}

}  // namespace

Weapon::Weapon()
    : fireSound(0), rotation(std::rand() % 360), range(0), maxDamage(1), numProjectiles(1),
      powerup(false), minDamage(0), refreshTimer(0.0f), speed(450.0f), refreshTime(0.0f),
      inClip(0), clipSize(0), bulletGraphic(9), inReserve(0), type(0) {}

Weapon::~Weapon() = default;

Pistol::Pistol() { applyDefaults(*this, kPistol); }
Revolver::Revolver() { applyDefaults(*this, kRevolver); }
Shotgun::Shotgun() { applyDefaults(*this, kShotgun); }
SubMachineGun::SubMachineGun() { applyDefaults(*this, kSubMachineGun); }
MicroAR::MicroAR() { applyDefaults(*this, kMicroAR); }
Nailgun::Nailgun() { applyDefaults(*this, kNailgun); }
DrugPill::DrugPill() { applyDefaults(*this, kDrugPill); }
HealthPill::HealthPill() { applyDefaults(*this, kHealthPill); }

bool Weapon::canFire() const { return refreshTime <= refreshTimer && inClip > 0; }

Bullet* Weapon::fireGun(double angle, bool free) {
  Bullet* b = new Bullet();
  b->range = range;
  // Worked out wide: values from a definition file may be anything. An empty damage range
  // (the power-ups' 1..1) gives minDamage and draws nothing, as there is nothing to draw.
  const long long damageSpan = static_cast<long long>(maxDamage) - minDamage;
  b->damage = minDamage;
  if (damageSpan > 0) b->damage = static_cast<int>(minDamage + std::rand() % damageSpan);
  b->graphic = bulletGraphic;
  b->speed = speed;
  b->angle = angle;
  if (spread > 0) {
    const long long offset = std::rand() % (2LL * spread) - spread;
    b->angle = angle + static_cast<double>(offset);
  }
  if (!free) --inClip;
  refreshTimer = 0.0f;
  return b;
}

void Weapon::reload() {
  const int need = clipSize - inClip;
  if (inReserve >= need) {
    inReserve -= need;
    inClip = clipSize;
  } else {
    inClip += inReserve;
    inReserve = 0;
  }
  if (inClip < 0) inClip = 0;
  refreshTimer = 0.0f;  // reloading always restarts the wait, even when nothing moved
}

bool Weapon::isDry() const { return inClip <= 0; }
void Weapon::update(float dt) { refreshTimer += dt; }

bool Weapon::collides(float px, float py, float w, float h) const {
  return !(py > y + kBoxSize || y > py + h || px > x + kBoxSize || x > px + w);
}

int Weapon::getRange() const { return range; }
int Weapon::getNumProjectiles() const { return numProjectiles; }
void Weapon::setNumProjectiles(unsigned int n) { numProjectiles = static_cast<int>(n); }
int Weapon::getInClip() const { return inClip; }
void Weapon::setInClip(int n) { inClip = n; }
int Weapon::getClipSize() const { return clipSize; }
int Weapon::getReserve() const { return inReserve; }
void Weapon::setReserve(int n) { inReserve = n; }
int Weapon::getType() const { return type; }
bool Weapon::isPowerup() const { return powerup; }
int Weapon::getBulletGraphic() const { return bulletGraphic; }
void Weapon::setBulletGraphic(int g) { bulletGraphic = g; }
