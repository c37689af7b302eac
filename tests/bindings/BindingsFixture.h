// Bindings tests: a running game with a player, scripts written as small files and run as
// the game runs them, and the scripted platform and observer around every case.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"

class Actor;
class AIActor;
class CinemaScene;

namespace cryotest {

class BindingsTest : public GameFixture {
 protected:
  static constexpr float kPlayerX = 1000.0f;
  static constexpr float kPlayerY = 1000.0f;

  // A clean world with a player at (kPlayerX, kPlayerY), the talk box closed, no scene.
  void SetUp() override;
  void TearDown() override;

  // Writes [source] to [file] and runs it as a general script.
  void runSource(const std::string& source, const std::string& file = "test.vesk");
  // Writes [source] to [file] and starts it as the cinema scene.
  CinemaScene& startCinema(const std::string& source, const std::string& file = "scene.vesk");
  // [count] ticks of the current scene, [dt] game seconds each.
  void tick(float dt, int count = 1);
  // A civilian at (x, y), appended to the game's actors.
  AIActor* addCivilian(float x, float y);
  int tileAt(int x, int y);

  Actor* player = nullptr;
  RecordingObserver observer;
  FramedPlatform platform{observer};
};

}  // namespace cryotest
