// Test support for the game-flow tests: the shared game object with a fresh level, a scripted
// platform (clock, events, held keys) and an observer that records every sprite draw, text
// print and sample play.
#pragma once

#include <string>
#include <vector>

#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"

class Actor;
class Corpse;
class Weapon;

namespace cryotest {

class PlayScene : public GameFixture {
 protected:
  void SetUp() override;

 public:
  // Open to the tables of cases, whose functions take the fixture.
  using GameFixture::game;

  // The player: a plain actor of team 0 at (x, y), first in the actor list, 100 of 150 health,
  // heading 0, walk cycle from sprite 0.
  Actor* addPlayer(float x, float y);
  // A corpse at (x, y), active, lying in the corpse list (or carried when [carried]).
  Corpse* addCorpse(float x, float y, bool carried = false);
  // [weapon] lying at (x, y).
  Weapon* addWeapon(Weapon* weapon, float x, float y);

  // Runs the game loop; a loop that never ends fails the test instead of hanging it.
  void runLoop();
  // How many times [needle] occurs in [haystack].
  static int countOf(const std::string& haystack, const std::string& needle);

  // The draws of the main sprite set with sprite [index] and width [w].
  std::vector<SpriteDraw> drawsOf(int index, int w) const;

  RecordingObserver observer;
  FramedPlatform platform{observer};
  Actor* player = nullptr;
};

}  // namespace cryotest
