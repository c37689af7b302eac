// The checker's count of the pictures, portraits, tiles and sounds is the game's own: it agrees
// with what the managers load from the same folder, a gap in the numbering and a file that is no
// picture included, and follows a folder that changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/CGame.h"
#include "resources/SoundEffectManager.h"
#include "resources/SpriteManager.h"
#include "tests/support/FixtureData.h"
#include "tests/support/GameFixture.h"
#include "tools/check/GameResources.h"

namespace {

namespace fs = std::filesystem;

class GameResources : public cryotest::GameFixture {};

// The sizes of the sets that managers made now in the working directory load.
check::ResourceCounts loadedCounts() {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const SpriteManager sprites(CGame::kSpriteSetDir);
  const SpriteManager portraits(CGame::kPortraitSetDir);
  const SpriteManager tiles(CGame::kTileSetDir);
  const SoundEffectManager sounds(CGame::kSoundSetDir);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return {sprites.size(), portraits.size(), tiles.size(), static_cast<int>(sounds.samples.size())};
}

void expectSame(const check::ResourceCounts& a, const check::ResourceCounts& b) {
  EXPECT_EQ(a.sprites, b.sprites);
  EXPECT_EQ(a.portraits, b.portraits);
  EXPECT_EQ(a.tiles, b.tiles);
  EXPECT_EQ(a.sounds, b.sounds);
}

TEST_F(GameResources, CountsWhatTheManagersLoad) {
  const check::ResourceCounts counts = check::resourceCounts();
  EXPECT_EQ(counts.sprites, cryotest::kFixtureSprites);
  EXPECT_EQ(counts.portraits, cryotest::kFixturePortraits);
  EXPECT_EQ(counts.tiles, cryotest::kFixtureTiles);
  EXPECT_EQ(counts.sounds, cryotest::kFixtureSounds);
  expectSame(counts, loadedCounts());
}

TEST_F(GameResources, EndsAtAGapOrAFileThatDoesNotLoadAsTheManagersDo) {
  const std::string tile = SpriteManager::imagePath(CGame::kTileSetDir, 10);
  const std::string portrait = SpriteManager::imagePath(CGame::kPortraitSetDir, 2);
  const std::string sample = SoundEffectManager::samplePath(CGame::kSoundSetDir, 5);
  fs::rename(tile, tile + ".kept");
  fs::rename(portrait, portrait + ".kept");
  fs::rename(sample, sample + ".kept");
  std::FILE* notAnImage = std::fopen(portrait.c_str(), "w");
  ASSERT_NE(notAnImage, nullptr);
  std::fputs("no picture", notAnImage);
  std::fclose(notAnImage);
  const check::ResourceCounts counts = check::resourceCounts();
  EXPECT_EQ(counts.tiles, 10);
  EXPECT_EQ(counts.portraits, 2);
  EXPECT_EQ(counts.sounds, 5);
  expectSame(counts, loadedCounts());
  fs::remove(portrait);
  fs::rename(tile + ".kept", tile);
  fs::rename(portrait + ".kept", portrait);
  fs::rename(sample + ".kept", sample);
  EXPECT_EQ(check::resourceCounts().tiles, cryotest::kFixtureTiles);
}

}  // namespace
