// AIActor and CopActor: the non-player characters. A civilian has a behaviour state, a target
// point, a mood toward each team, a line of dialogue or a script, and an attention range within
// which alarms reach it; a police officer adds a pistol, a narrow field of view and a
// one-second anger span.
//
// The classes decide how an NPC moves in each state and how an officer sees and fires; the
// per-frame driver that calls them, the alarms and the kills belong to the game object. The
// movement queries never change the heading: the driver turns NPCs itself.
#pragma once

#include <list>
#include <string>

#include "world/Actor.h"

class Bullet;
struct Map;

// An NPC's behaviour state; the numbers are the ones actor definition files hold.
enum ActorState {
  STATE_IDLE = 0,     // stands; the per-frame AI skips it
  STATE_FLEEING = 1,  // runs away from the target point, turned by runAwayAngle
  STATE_BUSY = 2,     // set by nothing; refuses to talk
  STATE_WALKING = 3,  // walks to the target point and becomes idle there
  STATE_HOSTILE = 6,  // (police) closes on the target point and fires at it when it sees it
  STATE_HOLDING = 7,  // stands still but is still updated every frame
};

// The teams an NPC holds a mood toward: 0 to kMoodTeams - 1.
constexpr int kMoodTeams = 4;

class AIActor : public Actor {
 public:
  static constexpr float kSpeed = 255.0f;              // pixels per second in every moving state
  static constexpr float kDirectionInterval = 0.125f;  // seconds between turns to face the way
  static constexpr double kArrivalSlack = 10.0;        // whole pixels per axis that count as there

  AIActor();
  ~AIActor() override;

  // Where the NPC would be after [dt] seconds of its state's movement.
  float getNewX(float dt) override;
  float getNewY(float dt) override;
  // Reads the NPC keys of an actor definition file, then the actor keys (world/ActorFile.cpp).
  void load(const char* path) override;

  virtual void walkTo(float x, float y);
  // A civilian's reaction to danger at (x, y): it flees from there.
  virtual void alertHostile(float x, float y);
  virtual void becomeAngry(float x, float y);
  virtual void update(float dt);
  virtual bool canShootAt(float x, float y, Map* map);
  virtual bool reachedDestination();
  virtual ActorState getState();
  virtual float distanceToTarget();
  // The mood toward [team]; 0 for a team outside 0 to 3.
  virtual int getMood(int team);
  // Adds [delta] to the mood toward [team] and returns it; other teams change nothing.
  virtual int changeMood(int team, int delta);
  // True, restarting the direction timer, once 0.125 s have gathered.
  virtual bool readyToChangeDirection();
  virtual void headToRandomLocation();
  virtual std::string getDialogue();
  virtual bool hasScript();
  // Whether the NPC turns away a talk from someone of [team]: its mood toward that team is
  // below 0 (a police officer's toward the player's, from the start), or it flees or is busy.
  bool refusesToTalk(int team);
  // Writes the NPC keys (the file is emptied first), then appends the actor keys.
  using Actor::save;
  virtual void save(const char* path);

  void setState(ActorState s) { state = s; }
  float getTargetX() const { return targetX; }
  float getTargetY() const { return targetY; }
  float getAttentionRange() const { return attentionRange; }
  void setAttentionRange(float r) { attentionRange = r; }
  void setDialogue(const std::string& s) { dialogue = s; }
  void setHasScript(bool b) { runsScript = b; }

  std::string script;
  int moods[kMoodTeams];
  ActorState state;
  double runAwayAngle;
  std::string dialogue;
  float targetX;
  float targetY;
  float attentionRange;
  float directionTimer;
  bool runsScript;

 protected:
  // Gives every AIActor field its value after construction.
  void restoreDefaults();

 private:
  // [from] moved by [step] along the heading the state follows this frame.
  float movedAlong(float from, float (*step)(double, float), float dt);
};

class CopActor : public AIActor {
 public:
  static constexpr float kAlertRange = 300.0f;     // an alarm nearer than this makes it hostile
  static constexpr float kAngerSpan = 1.0f;        // seconds until a hostile officer holds
  static constexpr float kSightRange = 500.0f;     // pixels it sees
  static constexpr float kSightHalfAngle = 25.0f;  // degrees either side of the heading
  static constexpr int kAimDeadBand = 10;          // whole degrees off that need no turn
  static constexpr float kAimTurnSpeed = 195.0f;   // degrees per second while aiming
  static constexpr float kMuzzleDistance = 25.0f;  // pixels ahead of the corner a shot starts
  static constexpr int kWalkSprite = 29;  // the first frame of the police walk cycle
  static constexpr int kFiringSprite = 32;
  static constexpr int kPistolReserve = 50;

  CopActor();
  ~CopActor() override;

  bool isCop() override;
  void alertHostile(float x, float y) override;
  void becomeAngry(float x, float y) override;
  // Anger timer, direction timer and the automatic reload of an empty clip.
  void update(float dt) override;

  // Whether (x, y) lies within 500 pixels, strictly within 25 degrees of the heading, and in a
  // clear line.
  virtual bool canSeeHostile(float x, float y, Map* map);
  // Turns toward (x, y) and fires one pull when the gun is ready; the bullets made are
  // appended to [bullets] and counted in the answer. The caller takes the cartridge.
  virtual int fireAt(float x, float y, std::list<Bullet*>& bullets, float dt);
  virtual void cacheMap(Map* map);
  virtual void setSurvivalMode(bool b);

  float angerTimer;
  Map* cachedMap;
  bool survivalMode;
};

// The actor as an NPC, or null for a plain Actor (the player, or a definition file without
// isAI): code meant for NPCs asks this instead of assuming every non-player is one.
inline AIActor* asAIActor(Actor* actor) { return dynamic_cast<AIActor*>(actor); }
