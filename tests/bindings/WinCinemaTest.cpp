// The shipped win scene, compiled and played to its end in a game built from the real data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bindings/CinemaScene.h"
#include "engine/CGame.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "world/AIActor.h"
#include "world/Actor.h"

namespace cryotest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class WinCinemaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir();
    std::filesystem::copy(sourceDir() + "/data", "data", std::filesystem::copy_options::recursive);
    game = new CGame(800, 600);
  }
  static void TearDownTestSuite() {
    delete game->cinemaScene;
    game->cinemaScene = nullptr;
    clearWorld(*game);
    delete game;
    delete dir;
  }
  void SetUp() override {
    clearWorld(*game);
    game->player = new Actor();
    game->player->x = 2000;
    game->player->y = 2000;
    game->actors.push_back(game->player);
  }

  static CGame* game;
  static TempDir* dir;
};

// How many times [needle] occurs in [text].
int countOf(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) n++;
  return n;
}

CGame* WinCinemaTest::game = nullptr;
TempDir* WinCinemaTest::dir = nullptr;

TEST_F(WinCinemaTest, TheWinSceneCompilesAndPlaysToItsEnd) {
  RecordingObserver observer;
  const float dt = 1.0f / 30.0f;
  std::vector<std::string> lines;  // every text the talk box opened on, in order
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  game->initCinema("data/cinema/win.vesk");
  CinemaScene& scene = *game->cinemaScene;
  int frames = 0;
  for (; frames < 5000 && !scene.isDone(); frames++) {
    game->frameDelta = dt;
    scene.tickScript(dt);
    if (game->talkShown && game->talkTimer == 6.5f) lines.push_back(game->talkText);
    game->drawHUD();
  }
  std::string err = ::testing::internal::GetCapturedStderr();
  std::string out = ::testing::internal::GetCapturedStdout();

  ASSERT_TRUE(scene.isDone()) << out;
  EXPECT_EQ(err, "");
  EXPECT_THAT(out, HasSubstr("Script loading successful from data/cinema/win.vesk\n"));
  EXPECT_THAT(out, Not(HasSubstr("Error")));
  EXPECT_THAT(lines, ElementsAre("Quiet at last.\\Every bin is full.",
                                 "Evening, citizen.\\Seen anything odd tonight?",
                                 "Not a thing, officer.\\Not a single thing."));
  EXPECT_GT(frames * dt, 3 * 6.5f);  // each line held the scene until the box closed
  ASSERT_EQ(observer.samples.size(), 1u);
  EXPECT_EQ(observer.samples[0].sample, 8);  // the kill

  // The officer lies where he stood; the hero walked off alone.
  ASSERT_EQ(scene.actors.size(), 2u);
  const AIActor* hero = scene.actors[0];
  const AIActor* cop = scene.actors[1];
  ASSERT_NE(cop, nullptr);
  EXPECT_EQ(cop->startSprite, 29);
  EXPECT_TRUE(cop->hasFallen());
  EXPECT_FALSE(hero->hasFallen());
  EXPECT_NEAR(cop->x, 2040, 10);
  EXPECT_NEAR(cop->y, 1976, 10);
  EXPECT_NEAR(hero->x, 1880, 10);
  EXPECT_NEAR(hero->y, 1800, 10);
  // The camera stays where it let the script go, up to 9 whole pixels short of its target.
  EXPECT_LE(std::abs(static_cast<int>(scene.camX) - 2000), 9);
  EXPECT_LE(std::abs(static_cast<int>(scene.camY) - 1880), 9);

  // The last frame shows the officer's corpse and the hero, still on screen.
  observer.clear();
  game->drawSpriteLayer(static_cast<int>(scene.camX), static_cast<int>(scene.camY), scene.actors);
  const std::vector<SpriteDraw> draws = observer.drawsOf(game->sprites);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].index, 33);
  EXPECT_EQ(draws[0].w, 64);
  EXPECT_GE(draws[1].index, 0) << "a frame of the hero's walk cycle";
  EXPECT_LT(draws[1].index, 3) << "a frame of the hero's walk cycle";
  EXPECT_EQ(draws[1].w, 48);
  EXPECT_TRUE(game->corpses.empty());
}

// A won story game with no key pressed: the win scene plays to its end and the credits follow,
// however long each frame takes. Long frames carry the walkers past their targets unless a
// step that would pass the target ends on it.
TEST_F(WinCinemaTest, TheWinSceneReachesTheCreditsAtEveryFrameTime) {
  const Uint32 frameTimes[] = {16, 110, 125, 150, 200};  // milliseconds per frame
  for (Uint32 ms : frameTimes) {
    SCOPED_TRACE(std::to_string(ms) + " ms per frame");
    SetUp();
    game->quitLoop = false;
    game->cinemaActive = false;
    // A minute of game time is twice what the scene and the credits take together.
    ScriptedPlatform platform(ms, 60000 / static_cast<int>(ms));
    ::testing::internal::CaptureStdout();
    try {
      game->gameLoop();
    } catch (const WatchdogExpired& e) {
      ADD_FAILURE() << e.what();
    }
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(out, "Player has completed the game\n"), 1) << "the scene ran once";
    EXPECT_EQ(countOf(out, "gameLoop: Bailing out of cinema, appears to be done\n"), 1);
    EXPECT_EQ(countOf(out, "No more lines appear to be on screen.\n"), 1) << "the credits ran";
    EXPECT_TRUE(game->quitLoop);
    ASSERT_NE(game->cinemaScene, nullptr);
    EXPECT_TRUE(game->cinemaScene->isDone());
    ASSERT_EQ(game->cinemaScene->actors.size(), 2u);
    const AIActor* hero = game->cinemaScene->actors[0];
    EXPECT_NEAR(hero->x, 1880, 10);
    EXPECT_NEAR(hero->y, 1800, 10);
    EXPECT_TRUE(game->cinemaScene->actors[1]->hasFallen());
  }
}

}  // namespace
}  // namespace cryotest
