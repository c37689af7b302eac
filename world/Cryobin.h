// Cryobin: a 128 x 128 cold-storage container that blocks walking and counts the corpses
// dropped into it; each drop plays a three-step lid animation (sprites 37, 38, 39).
#pragma once

class Corpse;

class Cryobin {
 public:
  static constexpr int kBoxSize = 128;
  static constexpr int kFirstSprite = 37;

  Cryobin();

  // Counts [corpse] (when not null) and restarts the animation; the corpse is not kept.
  virtual void freeze(Corpse* corpse);
  virtual int numFrozen();
  virtual float getX();
  virtual float getY();
  virtual void setX(float nx);
  virtual void setY(float ny);
  virtual int getFrame();
  virtual void update(float dt);
  virtual double getRotation();
  virtual void setRotation(double r);
  // Squared distance from (px, py) to the box's centre truncated to whole pixels. Computed
  // wide, so coordinates from any file give a true (or saturated) answer, never an overflow.
  virtual long long getSquaredDistance(int px, int py);
  // Whether the box overlaps the box at (px, py) of [w] x [h]; touching edges count.
  virtual bool collides(float px, float py, float w, float h);
  // The destructor comes last in the table of virtual operations.
  virtual ~Cryobin();

  bool animating;
  int animStep;
  int frozenCount;
  float x;
  float y;
  float animTimer;
  double rotation;
};
