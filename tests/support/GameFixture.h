// Test support: a real game object, built under Xvfb in a temporary working directory that
// holds the small fixture data/ tree. One game serves every case of a suite; each case starts
// with the world emptied.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/CGame.h"
#include "tests/support/TempDir.h"

namespace cryotest {

class GameFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static CGame* game;
  static TempDir* dir;
};

// Deletes everything in the game's world lists and the carried corpse, empties the level's
// markers, closes the talk box, zeroes the map and forgets the player.
void clearWorld(CGame& game);

}  // namespace cryotest
