// Actor: every figure on the map (the player, the NPCs built on it) and Corpse, the dead one.
//
// An actor's position is the top-left corner of its 48 x 48 box and its heading follows the
// world's convention (world/Heading.h). The heading is never normalised unless an operation
// says so, which is why the angle helpers bring copies into [0, 360) instead. An actor owns
// the gun it holds and deletes it with itself.
#pragma once

struct Map;
class Weapon;

class Actor {
 public:
  static constexpr int kBoxSize = 48;
  // The player's team, which every plain actor starts on; civilians are on team 1, the police
  // on 2, corpses on -1.
  static constexpr int kPlayerTeam = 0;

  Actor();
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // The point [d] pixels ahead; AIActor moves by its state, a corpse stays put.
  virtual float getNewX(float d);
  virtual float getNewY(float d);
  // Reads and writes an actor definition file (world/ActorFile.cpp).
  virtual void load(const char* path);
  virtual void save(const char* path, bool append);
  virtual bool isCop();
  // Declared after the operations above so that it takes the last slots of the table.
  virtual ~Actor();

  void setAnimation(int frame, int numSprites, int portrait, int startSprite);
  // Always the point [d] pixels ahead along the heading, whatever the subclass.
  float getForwardX(float d) const;
  float getForwardY(float d) const;
  void step(float d);

  double getRotation() const;
  double setRotation(double a);
  double rotate(double d);
  double rotationOutOf360() const;
  static float angleOutOf360(float a);
  // Signed shortest turn from [a] to [b] in [-180, 180]; positive turns counter-clockwise.
  static float angleDistance(float a, float b);
  // Heading from the actor's corner toward the point, in [-180, 180).
  float angleTo(float px, float py) const;
  // Sets the heading pointing away from the point, in [0, 360).
  void rotateTo(float px, float py);
  // Turns by [step] degrees toward [goal] unless already within 3 degrees of it.
  void rotateWithGoal(double step, double goal);
  static float DegToRad(double deg);

  int getHealth() const;
  void setHealth(int n);
  int getHealthMax() const;
  void setHealthMax(int n);
  // Takes [n] health; a negative [n] heals, never above healthMax.
  void hurt(int n);
  // Whether the actor has no health left. A scene's actor loses health only when its script
  // kills it; it then lies still, drawn as a corpse.
  bool hasFallen() const;
  int getLevel() const;
  void setLevel(int n);
  Weapon* getGun() const;
  void setGun(Weapon* g);
  int getPortrait() const;
  int changeMood(int team, int delta);
  int getMood(int team);

  void updateTimer(float dt);
  // Shows the absolute sprite [sprite] until the next animation tick.
  void temporaryFrame(int sprite);
  void stopAnimation();
  int getSpriteID() const;
  // The sprite that frame [frame] of the walk cycle shows: startSprite + [frame], held at the
  // int range.
  int walkSprite(int frame) const;

  // Whether the actor's box overlaps the box at (bx, by) of [w] x [h]; touching edges count.
  bool collides(float bx, float by, float w, float h) const;
  bool collides(const Actor* other) const;
  float distance(float px, float py) const;
  static float distance(float x1, float y1, float x2, float y2);
  // Line of sight from the actor's corner to the point over at most 16 tiles of [map].
  bool canSee(float px, float py, const Map* map) const;

  float x;
  float y;
  int team;
  int health;
  int healthMax;
  int level;
  float animTimer;
  double rotation;
  int currentFrame;
  int numSprites;
  int portrait;
  int startSprite;
  bool showingTemporaryFrame;
  Weapon* gun;
};

// A dead actor: lies still, bleeds while active and can be carried. Its animation, gun and
// movement operations hide the actor's where code holds a Corpse.
class Corpse : public Actor {
 public:
  static constexpr int kSprite = 17;
  static constexpr int kCopSprite = 33;  // what a police officer leaves

  Corpse();
  ~Corpse() override;

  float getNewX(float d) override;
  float getNewY(float d) override;

  void updateTimer(float dt);
  void temporaryFrame(int sprite);
  void step(float d);
  void setGun(Weapon* g);
  Weapon* getGun() const;

  bool isActive() const;
  void setActive(bool a);
  void setFrame(int s);
  // True (and the bleed timer restarts) once an active corpse has lain 0.65 s since the last.
  bool shouldBleed();

  bool active;
};
