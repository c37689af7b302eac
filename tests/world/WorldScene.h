// Test support for the AI and bullet tests: a small world built in code on the shared game
// object (an open map, a player, civilians, police, bullets), with the play state those tests
// read put back to known values before each case.
#pragma once

#include <algorithm>
#include <list>

#include "tests/support/GameFixture.h"
#include "world/AIActor.h"
#include "world/Bullet.h"

namespace cryotest {

class WorldScene : public GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The player: a plain actor of team 0, first in the actor list, 100 of 150 health.
  Actor* addPlayer(float x, float y);
  // A civilian or an officer at (x, y) with 50 of 50 health, appended to the actors.
  AIActor* addCivilian(float x, float y) { return addNPC(new AIActor(), x, y); }
  CopActor* addCop(float x, float y) { return addNPC(new CopActor(), x, y); }
  Bullet* addBullet(float x, float y, double angle, int team, int damage = 10, float speed = 450.0f,
                    int range = 700);
  // Makes the tile at [column], [row] a wall that stops walking, bullets and sight.
  void wall(int column, int row);
  // The number of effects of sprite [graphic].
  int effectsOf(int graphic) const;
  void setBulletSpeedMultiplier(float m);

 private:
  template <typename T>
  T* addNPC(T* npc, float x, float y) {
    placeNPC(npc, x, y);
    return npc;
  }
  void placeNPC(AIActor* npc, float x, float y);
};

// The scene with the player standing near the map's top-left corner, out of everyone's way.
class PlayerScene : public WorldScene {
 protected:
  void SetUp() override;
  Actor* player = nullptr;
};

template <typename T>
bool contains(const std::list<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace cryotest
