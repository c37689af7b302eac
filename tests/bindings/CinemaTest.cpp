// Cinema scenes: the scene's start, its script stepped frame by frame with its locks, its
// actors and camera, and how it ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "bindings/CinemaScene.h"
#include "engine/CGame.h"
#include "engine/Platform.h"
#include "script/ScriptManager.h"
#include "tests/bindings/BindingsFixture.h"
#include "tests/support/TempDir.h"
#include "world/AIActor.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace cryotest {
namespace {

using ::testing::HasSubstr;

class CinemaTest : public BindingsTest {
 protected:
  // Ticks until the script has set tile (0, 0) to [mark]; the ticks taken, or -1.
  int ticksUntilMark(float dt, int mark, int limit = 1000) {
    for (int n = 1; n <= limit; n++) {
      tick(dt);
      if (tileAt(0, 0) == mark) return n;
    }
    return -1;
  }
};

// Smallest difference of two headings, in degrees.
double headingOff(double a, double b) {
  double off = std::fmod(std::fmod(a - b, 360.0) + 360.0, 360.0);
  return std::min(off, 360.0 - off);
}

TEST_F(CinemaTest, InitCinemaDrainsEventsRegistersAndCompilesWithoutRunning) {
  platform.frame().press(SDLK_a).press(SDLK_ESCAPE);
  ::testing::internal::CaptureStdout();
  CinemaScene& scene = startCinema("changeTile(0, 0, 1);");
  std::string out = ::testing::internal::GetCapturedStdout();
  SDL_Event event;
  EXPECT_EQ(platform::pollEvent(&event), 0);
  EXPECT_TRUE(game->cinemaActive);
  EXPECT_TRUE(scene.isReady());
  EXPECT_FALSE(scene.isDone());
  EXPECT_EQ(scene.scriptFile, "scene.vesk");
  EXPECT_EQ(scene.lock, LOCK_NONE);
  EXPECT_EQ(scene.camX, 0.0f);
  EXPECT_EQ(tileAt(0, 0), 0);
  EXPECT_THAT(out, HasSubstr("scriptCinemaInterface: Initializing script-cinema interface\n"
                             "scriptCinemaInterface: Initialized script-cinema interface\n"
                             "Script loading successful from scene.vesk\n"));
  tick(0.0f);
  EXPECT_EQ(tileAt(0, 0), 1);
}

TEST_F(CinemaTest, ANewSceneReplacesOneThatIsStillWaiting) {
  startCinema("sayLock(0, \"held\");");
  tick(0.1f);
  ASSERT_EQ(game->cinemaScene->lock, LOCK_TALKING);
  CinemaScene& next = startCinema("changeTile(0, 0, 2);", "next.vesk");
  EXPECT_EQ(next.lock, LOCK_NONE);
  tick(0.1f);
  EXPECT_EQ(tileAt(0, 0), 2);
  EXPECT_TRUE(next.isDone());
}

TEST_F(CinemaTest, NpcAddGivesUidsInCreationOrderAndPlacesTheActors) {
  CinemaScene& scene = startCinema(
      "var a = npcAdd(0, 3, 100, 200);\n"
      "var b = npcAdd(3, 2, 300.9, 400);\n"
      "var c = npcAdd(5, 1, 500, 600);\n"
      "snapCamera(a * 100 + b * 10 + c, 0);");
  tick(0.1f);
  EXPECT_EQ(scene.camX, 12.0f);
  ASSERT_EQ(scene.actors.size(), 3u);
  const AIActor* b = scene.actors[1];
  EXPECT_EQ(b->startSprite, 3);
  EXPECT_EQ(b->numSprites, 2);
  EXPECT_EQ(b->currentFrame, 0);
  EXPECT_EQ(b->portrait, 0);
  EXPECT_EQ(b->x, 300.0f);
  EXPECT_EQ(b->y, 400.0f);
  EXPECT_TRUE(game->actors.size() == 1u) << "scene actors stay out of the game's list";
}

TEST_F(CinemaTest, NpcAddGivesTheNextUidWhateverTheSpritesAndTheirDrawsAreRefused) {
  struct Case {
    int start, count;
    int shown;  // the sprite a draw asks for once the actor has walked one frame
  };
  // The fixture's main set holds sprites 0 to 44.
  const Case cases[] = {
      {44, 1, 44},
      {-1, 3, 0},
      {0, 0, 0},
      {43, 3, 44},
      {45, 2, 46},
      {2147483647, 2, 2147483647},  // the frame after the last int holds at the last int
      {-2147483647 - 1, 1, -2147483647 - 1},
  };
  // Every actor in one script; the camera then shows the sum of the UIDs and the last one.
  std::string source, sum = "0";
  for (std::size_t i = 0; i < std::size(cases); i++) {
    const std::string uid = "u" + std::to_string(i);
    source += "var " + uid + " = npcAdd(" + std::to_string(cases[i].start) + ", " +
              std::to_string(cases[i].count) + ", 0, 0);\n";
    sum += " + " + uid;
  }
  source += "snapCamera(" + sum + ", u" + std::to_string(std::size(cases) - 1) + ");\n";
  CinemaScene& scene = startCinema(source);
  ::testing::internal::CaptureStderr();
  tick(0.1f);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "npcAdd refuses no sprites";
  ASSERT_EQ(scene.actors.size(), std::size(cases));
  // UIDs 0 to 6.
  EXPECT_EQ(scene.camX, 21.0f);
  EXPECT_EQ(scene.camY, 6.0f);

  for (std::size_t i = 0; i < std::size(cases); i++) {
    SCOPED_TRACE(i);
    AIActor* actor = scene.actors[i];
    EXPECT_EQ(actor->startSprite, cases[i].start);
    EXPECT_EQ(actor->numSprites, cases[i].count);
    actor->updateTimer(0.1f);  // one walk frame on
    EXPECT_EQ(actor->getSpriteID(), cases[i].shown);
  }
  // Drawn around the camera on the actors' corner: a sprite the set lacks is reported, not
  // drawn.
  ::testing::internal::CaptureStderr();
  game->drawSpriteLayer(0, 0, scene.actors);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr("Requested sprite 46 is out of bounds\n"));
  EXPECT_THAT(err, HasSubstr("Requested sprite 2147483647 is out of bounds\n"));
  EXPECT_THAT(err, HasSubstr("Requested sprite -2147483648 is out of bounds\n"));
}

TEST_F(CinemaTest, SnapCameraTruncatesAndDoesNotWait) {
  CinemaScene& scene = startCinema("snapCamera(10.7, -3.2);\nchangeTile(0, 0, 1);");
  tick(0.1f);
  EXPECT_EQ(scene.camX, 10.0f);
  EXPECT_EQ(scene.camY, -3.0f);
  EXPECT_EQ(tileAt(0, 0), 1);
}

TEST_F(CinemaTest, ScrollCameraHoldsTheScriptUntilTheCameraIsNearItsTarget) {
  struct Case {
    float fromX, fromY, toX, toY, dt;
    int moves;         // ticks after the call until the script goes on
    float endX, endY;  // where the camera stays
  };
  const Case cases[] = {
      {0, 0, 100, 0, 0.25f, 6, 97.5f, 0},       // 16.25 a tick, let go once trunc(x) >= 91
      {0, 0, 100, 0, 10.0f, 1, 100, 0},         // a long frame ends on the target
      {200, 300, 100, 100, 0.5f, 6, 100, 105},  // x reaches its target first and waits there
      {0, 0, 5, -5, 0.01f, 1, 0.65f, -0.65f},   // already near: one step, then let go
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.toX) + "," + std::to_string(c.toY));
    game->map->setTileAt(0, 0, 0);
    char source[200];
    std::snprintf(source, sizeof source,
                  "snapCamera(%g, %g);\nscrollCamera(%g, %g);\nchangeTile(0, 0, 1);", c.fromX,
                  c.fromY, c.toX, c.toY);
    CinemaScene& scene = startCinema(source);
    tick(c.dt);
    ASSERT_EQ(scene.lock, LOCK_CAMERA);
    EXPECT_EQ(scene.camTargetX, c.toX);
    EXPECT_EQ(ticksUntilMark(c.dt, 1), c.moves);
    EXPECT_FLOAT_EQ(scene.camX, c.endX);
    EXPECT_FLOAT_EQ(scene.camY, c.endY);
    tick(c.dt, 3);
    EXPECT_FLOAT_EQ(scene.camX, c.endX);  // released, the camera stays put
  }
}

TEST_F(CinemaTest, SayLockHoldsTheScriptUntilTheHudClosesTheTalkBox) {
  startCinema("sayLock(3, \"hi@there\");\nchangeTile(0, 0, 1);");
  tick(0.5f);
  EXPECT_TRUE(game->talkShown);
  EXPECT_EQ(game->talkText, "hi\\there");
  EXPECT_EQ(game->talkPortrait, 3);
  EXPECT_EQ(game->talkTimer, 6.5f);
  EXPECT_EQ(game->cinemaScene->lock, LOCK_TALKING);
  game->frameDelta = 0.5f;
  int frames = 0;
  while (tileAt(0, 0) != 1 && frames < 100) {
    game->drawHUD();  // counts the talk box down, as every cinema frame does
    tick(0.5f);
    frames++;
  }
  EXPECT_EQ(frames, 13);  // 6.5 game seconds
  EXPECT_FALSE(game->talkShown);
}

TEST_F(CinemaTest, LockWalkMovesTheActorUntilItHasArrivedFacingTheWayAndAnimating) {
  CinemaScene& scene = startCinema(
      "var a = npcAdd(0, 3, 0, 0);\n"
      "lockWalk(a, 100, 0);\n"
      "changeTile(0, 0, 1);");
  // 255 pixels a second, 25.5 a tick; the fourth step would pass 100 and ends on it.
  const float xs[] = {0, 25.5f, 51, 76.5f, 100, 100};
  const int frames[] = {0, 1, 2, 0, 1, 1};
  for (int t = 0; t < 6; t++) {
    SCOPED_TRACE(t);
    tick(0.1f);
    ASSERT_EQ(scene.actors.size(), 1u);
    const AIActor* actor = scene.actors[0];
    EXPECT_EQ(scene.currentActor, actor);
    EXPECT_NEAR(actor->x, xs[t], 0.001);
    EXPECT_NEAR(actor->y, 0.0, 0.001);
    EXPECT_EQ(actor->currentFrame, frames[t]);
    if (t > 0) {
      EXPECT_LT(headingOff(actor->getRotation(), 0.0), 0.01);
    }
    EXPECT_EQ(tileAt(0, 0), t == 5 ? 1 : 0);  // goes on in the tick it is found arrived
  }
}

// However long a frame is, a walk ends: the step that would pass the target ends on it, and
// the next tick finds the actor arrived and lets the script go on.
TEST_F(CinemaTest, LockWalkEndsOnTheTargetWhenAStepWouldPassIt) {
  struct Case {
    float dt;
    float toX, toY;
    int ticks;  // until the script goes on, the first included
  };
  const Case cases[] = {
      {0.125f, 160, 0, 7},   // five steps of 31.875: 159.375 lies in the slack
      {0.15f, 170, 0, 7},    // steps of 38.25: the fifth would pass 170 by 21
      {0.2f, 130, -130, 6},  // steps of 51 along the diagonal: the fourth would pass by 20
      {5.0f, -300, 40, 3},   // one step of 1275 ends on a target 303 away
      {0.15f, 0, 0, 2},      // already there: no step at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dt) + " s to " + std::to_string(c.toX) + "," +
                 std::to_string(c.toY));
    game->map->setTileAt(0, 0, 0);
    char source[200];
    std::snprintf(source, sizeof source,
                  "var a = npcAdd(0, 3, 0, 0);\nlockWalk(a, %g, %g);\nchangeTile(0, 0, 1);",
                  c.toX, c.toY);
    CinemaScene& scene = startCinema(source);
    EXPECT_EQ(ticksUntilMark(c.dt, 1), c.ticks);
    ASSERT_EQ(scene.actors.size(), 1u);
    EXPECT_LE(std::fabs(scene.actors[0]->x - c.toX), 10.9f);
    EXPECT_LE(std::fabs(scene.actors[0]->y - c.toY), 10.9f);
  }
}

TEST_F(CinemaTest, NpcTurnFacesThePointAndNpcKillMakesTheActorCurrent) {
  CinemaScene& scene = startCinema(
      "var a = npcAdd(0, 3, 100, 100);\n"
      "npcTurn(a, 100, 300);\n"
      "npcKill(a);");
  tick(0.1f);
  ASSERT_EQ(scene.actors.size(), 1u);
  EXPECT_LT(headingOff(scene.actors[0]->getRotation(), 270.0), 0.01);  // down the screen
  EXPECT_EQ(scene.currentActor, scene.actors[0]);
  EXPECT_TRUE(scene.actors[0]->hasFallen());
}

// A sprite draw of the scene layer, as the checks of the frames below compare them.
struct SceneDraw {
  int index, x, y, size;
  double angle;
};

// Played through the game loop's cinema frames of a won game: what the frames draw of the
// scene's actors, what a deleted UID answers, and that the credits still follow.
TEST_F(CinemaTest, KilledActorsLieAsCorpsesDeletedOnesAreGoneAndTheLevelNoticesNothing) {
  CinemaScene& scene = startCinema(
      "snapCamera(1000, 1000);\n"
      "var a = npcAdd(0, 3, 1000, 1000);\n"
      "var d = npcAdd(5, 3, 900, 1000);\n"
      "npcTurn(a, 1000, 1200);\n"
      "npcKill(a);\n"
      "npcKill(0);\n"
      "npcDelete(d);\n"
      "lockWalk(a, 2000, 1000);\n"  // frame 0 ends here; a fallen walker is let go at once
      "npcTurn(a, 0, 0);\n"
      "npcTurn(d, 0, 0);\n"
      "var e = npcAdd(10, 3, 1000, 900);\n"
      "changeTile(0, 0, e);\n"
      "lockWalk(d, 0, 0);\n"  // frame 1 ends here
      "done();\n");
  writeFile("data/credits.txt", "THE END\n");
  // An officer look with a gun, added before the script runs: UID 0.
  ASSERT_EQ(scene.addActor(29, 3, 1100, 1000), 0);
  AIActor* officer = scene.actors[0];
  officer->setGun(new Pistol());
  ASSERT_TRUE(game->gameWon());
  game->quitLoop = false;
  game->frameDelta = 0.016f;

  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  game->gameLoop();
  const std::string err = ::testing::internal::GetCapturedStderr();
  std::fflush(stdout);
  const std::string out = ::testing::internal::GetCapturedStdout();

  // Camera (1000, 1000) on an 800 x 600 screen: a world corner (x, y) shows at
  // (x - 600, y - 700). Corpses come first, under the living.
  const std::vector<SceneDraw> lying = {{33, 500, 300, 64, 0.0}, {17, 400, 300, 64, 270.0}};
  std::vector<SceneDraw> withNewcomer = lying;
  withNewcomer.push_back({10, 400, 200, 48, 0.0});
  const std::vector<SceneDraw> frames[] = {lying, withNewcomer, withNewcomer};
  for (int k = 0; k < 3; k++) {
    SCOPED_TRACE("frame " + std::to_string(k));
    std::vector<SpriteDraw> seen;
    for (const SpriteDraw& d : platform.drawsOfFrame(k))
      if (d.set == game->sprites && d.x >= 300 && d.x <= 500 && d.y >= 200 && d.y <= 300)
        seen.push_back(d);
    ASSERT_EQ(seen.size(), frames[k].size());
    for (size_t i = 0; i < seen.size(); i++) {
      EXPECT_EQ(seen[i].index, frames[k][i].index) << i;
      EXPECT_EQ(seen[i].x, frames[k][i].x) << i;
      EXPECT_EQ(seen[i].y, frames[k][i].y) << i;
      EXPECT_EQ(seen[i].w, frames[k][i].size) << i;
      EXPECT_EQ(seen[i].h, frames[k][i].size) << i;
      EXPECT_LT(headingOff(seen[i].angle, frames[k][i].angle), 0.01) << i;
    }
  }
  // The deleted UID answers as one never given, and its slot is never given again.
  EXPECT_EQ(err,
            "CinemaScene: UID #2 does not apply to any known actor\n"
            "CinemaScene: UID 2 does not apply to any known actor\n"
            "CinemaScene: UID #2 does not apply to any known actor\n"
            "Tried to move a NULL actor. Unlocking.\n");
  EXPECT_EQ(tileAt(0, 0), 3);
  ASSERT_EQ(scene.actors.size(), 4u);
  EXPECT_EQ(scene.actors[2], nullptr);
  EXPECT_EQ(scene.actors[1]->x, 1000.0f);
  EXPECT_EQ(scene.currentActor, nullptr);

  // Nothing reaches the level: no corpse, no gun, no kill or alarm, no sound; the game stays
  // won, so the credits follow the scene.
  EXPECT_TRUE(game->corpses.empty());
  EXPECT_TRUE(game->weapons.empty());
  EXPECT_NE(officer->getGun(), nullptr);
  EXPECT_EQ(game->comboCount, 0);
  EXPECT_EQ(game->actors.size(), 1u);
  EXPECT_TRUE(observer.samples.empty());
  EXPECT_TRUE(game->gameWon());
  EXPECT_NE(out.find("gameLoop: Bailing out of cinema, appears to be done\n"), std::string::npos);
  EXPECT_NE(out.find("No more lines appear to be on screen.\n"), std::string::npos);
  delete officer->getGun();
  officer->setGun(nullptr);
  game->quitLoop = false;
}

// A fallen actor neither walks nor turns: a walk on it ends in the next tick as an arrived
// one, without the line of a walk that has no actor.
TEST_F(CinemaTest, AFallenActorLiesAsItFell) {
  struct Case {
    const char* calls;
    int markedIn;  // tick in which the next statement has run
  };
  const Case cases[] = {
      {"lockWalk(a, 200, 0);", 2},
      {"npcTurn(a, 200, 0);", 1},
      {"npcKill(a);", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    game->map->setTileAt(0, 0, 0);
    CinemaScene& scene = startCinema(
        "var a = npcAdd(0, 3, 0, 0);\nnpcTurn(a, 0, 200);\nnpcKill(a);\n" +
        std::string(c.calls) + "\nchangeTile(0, 0, 1);");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ticksUntilMark(0.1f, 1, 5), c.markedIn);
    tick(0.1f, 3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(scene.actors.size(), 1u);
    const AIActor* actor = scene.actors[0];
    EXPECT_TRUE(actor->hasFallen());
    EXPECT_EQ(scene.currentActor, actor);
    EXPECT_EQ(actor->x, 0.0f);
    EXPECT_EQ(actor->y, 0.0f);
    EXPECT_LT(headingOff(actor->getRotation(), 270.0), 0.01);
    EXPECT_EQ(actor->currentFrame, 0);
  }
}

// Deleting the actor that walked last leaves no current actor behind: the next walk with its
// UID is one without an actor (the sanitized run shows that nothing reads the deleted one).
TEST_F(CinemaTest, DeletingTheActorThatWalkedLastLeavesNoCurrentActor) {
  CinemaScene& scene = startCinema(
      "var a = npcAdd(0, 3, 0, 0);\n"
      "lockWalk(a, 70, 0);\n"
      "npcDelete(a);\n"
      "changeTile(0, 0, 1);\n"
      "scrollCamera(0, 0);\n"  // holds the script for one tick
      "lockWalk(a, 100, 0);\n"
      "changeTile(0, 0, 2);");
  tick(0.1f, 3);
  ASSERT_EQ(scene.lock, LOCK_WALKING);
  EXPECT_NEAR(scene.actors[0]->x, 51.0f, 0.001);  // walking
  // Nothing between the capture and its reading may end the test early: a capture left on
  // would swallow the output of every later case.
  ::testing::internal::CaptureStderr();
  const int ticksToDelete = ticksUntilMark(0.1f, 1);
  const CinemaLocks lockAfterDelete = scene.lock;
  const AIActor* currentAfterDelete = scene.currentActor;
  const AIActor* slotAfterDelete = scene.actors[0];
  const int ticksToWalk = ticksUntilMark(0.1f, 2);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ticksToDelete, 2);
  EXPECT_EQ(lockAfterDelete, LOCK_CAMERA);
  EXPECT_EQ(currentAfterDelete, nullptr);
  EXPECT_EQ(slotAfterDelete, nullptr);
  EXPECT_EQ(ticksToWalk, 2);
  EXPECT_EQ(err,
            "CinemaScene: UID #0 does not apply to any known actor\n"
            "Tried to move a NULL actor. Unlocking.\n");
  EXPECT_EQ(scene.actors.size(), 1u);
}

TEST_F(CinemaTest, UnmatchedUidsAreReportedAndTheScriptGoesOn) {
  struct Case {
    const char* call;
    const char* firstTick;   // standard error of the tick that makes the call
    const char* secondTick;  // and of the tick after it
    int markedIn;            // tick in which the next statement has run
  };
  const Case cases[] = {
      {"npcTurn(1, 0, 0);",  // one past the scene's only actor
       "CinemaScene: UID #1 does not apply to any known actor\n"
       "CinemaScene: UID 1 does not apply to any known actor\n",
       "", 1},
      {"npcKill(-1);", "CinemaScene: UID #-1 does not apply to any known actor\n", "", 1},
      {"npcDelete(5);", "CinemaScene: UID #5 does not apply to any known actor\n", "", 1},
      {"lockWalk(3, 10, 10);", "CinemaScene: UID #3 does not apply to any known actor\n",
       "Tried to move a NULL actor. Unlocking.\n", 2},
      // A deleted actor's UID is one that matches no actor.
      {"npcDelete(0);\nnpcTurn(0, 0, 0);",
       "CinemaScene: UID #0 does not apply to any known actor\n"
       "CinemaScene: UID 0 does not apply to any known actor\n",
       "", 1},
      {"npcDelete(0);\nnpcKill(0);", "CinemaScene: UID #0 does not apply to any known actor\n", "",
       1},
      {"npcDelete(0);\nnpcDelete(0);", "CinemaScene: UID #0 does not apply to any known actor\n",
       "", 1},
      {"npcDelete(0);\nlockWalk(0, 10, 10);",
       "CinemaScene: UID #0 does not apply to any known actor\n",
       "Tried to move a NULL actor. Unlocking.\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    game->map->setTileAt(0, 0, 0);
    CinemaScene& scene =
        startCinema("npcAdd(0, 1, 0, 0);\n" + std::string(c.call) + "\nchangeTile(0, 0, 1);");
    ::testing::internal::CaptureStderr();
    tick(0.1f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.firstTick);
    EXPECT_EQ(tileAt(0, 0), c.markedIn == 1 ? 1 : 0);
    EXPECT_EQ(scene.currentActor, nullptr);
    ::testing::internal::CaptureStderr();
    tick(0.1f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.secondTick);
    EXPECT_EQ(tileAt(0, 0), 1);
  }
}

TEST_F(CinemaTest, ASceneIsDoneOnDoneOnItsEndOrOnAnErrorInTheFrameItHappens) {
  struct Case {
    const char* source;
    bool doneAfterFirstTick;
    int tile;          // tile (0, 0) after the first tick
    CinemaLocks lock;  // and the lock
  };
  const Case cases[] = {
      // After "done" the script still runs on to its next wait.
      {"done();\nchangeTile(0, 0, 1);\nsayLock(0, \"x\");\nchangeTile(0, 0, 2);", true, 1,
       LOCK_TALKING},
      {"changeTile(0, 0, 3);", true, 3, LOCK_NONE},
      {"changeTile(0, 0, 4);\nvar x = 1 / 0;\nchangeTile(0, 0, 5);", true, 4, LOCK_NONE},
      {"this is no script", true, 0, LOCK_NONE},
      {"sayLock(0, \"x\");\ndone();", false, 0, LOCK_TALKING},
      // 500 steps a tick: far from the loop's end after one.
      {"var i;\nfor (i = 0; i < 100000; i += 1) { }\nchangeTile(0, 0, 6);", false, 0, LOCK_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    game->map->setTileAt(0, 0, 0);
    CinemaScene& scene = startCinema(c.source);
    tick(0.1f);
    EXPECT_EQ(scene.isDone(), c.doneAfterFirstTick);
    EXPECT_EQ(scene.lock, c.lock);
    EXPECT_EQ(tileAt(0, 0), c.tile);
  }
}

// However slow its steps, a tick gives the frame back once it has run the script for the tick's
// share of script time (or one step beyond it), so the scene still draws and a key still
// ends it; the script goes on where it stopped in the next tick.
TEST_F(CinemaTest, ATickOfSlowStepsGivesItsFrameBackAndTheSceneGoesOn) {
  // Every step takes msPerStep: each read of the clock sees the steps run since the last one.
  double now = 0.0, msPerStep = 0.0;
  std::vector<double> reads;
  game->scriptManager->clock = [&] {
    reads.push_back(now);
    return (now += msPerStep) - msPerStep;
  };
  const double slice = CinemaScene::kMaxTickMilliseconds;
  struct Case {
    double msPerStep;
    double msPerTick;  // script time one tick takes
  } cases[] = {{1.0, slice}, {10.0, slice}, {30.0, 60.0}, {2 * slice, 2 * slice}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msPerStep);
    CinemaScene& scene = startCinema("var i = 0;\nwhile (1) i++;");
    msPerStep = c.msPerStep;
    VeskScript::Value& i = game->scriptManager->getState()->globals.index(0);
    double count = 0.0;
    for (int n = 0; n < 10; n++) {
      reads.clear();
      tick(0.016f);
      ASSERT_FALSE(reads.empty());
      EXPECT_DOUBLE_EQ(reads.back() - reads.front(), c.msPerTick);
      EXPECT_FALSE(scene.isDone());
      EXPECT_GE(VeskScript::ReadNum(i), count) << "the loop goes on from tick to tick";
      count = VeskScript::ReadNum(i);
    }
    EXPECT_GT(count, 0.0);
  }
}

// The State's text budget holds for a scene as for every run: a script that would keep a
// long text in each of 9,000 frames ends the scene with "Out of memory".
TEST_F(CinemaTest, ASceneWhoseTextsPassTheBudgetEndsWithOutOfMemory) {
  game->scriptManager->clock = [] { return 0.0; };
  CinemaScene& scene = startCinema(
      "var s = \"x\"; var n = 0; while (n < 22) { s = s . s; n++; }\n"
      "function f(t, d) { var u = t . d; if (d > 0) f(t, d - 1); return 0; }\n"
      "f(s, 9000);\nchangeTile(0, 0, 1);\n");
  ::testing::internal::CaptureStdout();
  for (int n = 0; n < 100 && !scene.isDone(); n++) tick(0.016f);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(scene.isDone());
  EXPECT_EQ(out, "ScriptIO: Runtime Error, line 2: Out of memory\r\n");
  EXPECT_EQ(tileAt(0, 0), 0);
  // The stopped State keeps its texts until the next run replaces it.
  game->scriptManager->reset();
}

TEST_F(CinemaTest, FinishEndsTheSceneAndDropsItsLock) {
  CinemaScene& scene = startCinema("scrollCamera(1000, 0);");
  tick(0.1f);
  ASSERT_EQ(scene.lock, LOCK_CAMERA);
  scene.finish();
  EXPECT_TRUE(scene.isDone());
  EXPECT_EQ(scene.lock, LOCK_NONE);
}

TEST_F(CinemaTest, ASceneWithoutAManagerIsNeverReady) {
  ::testing::internal::CaptureStderr();
  CinemaScene scene("scene.vesk", nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "CinemaScene: Need a workable script manager to hook into the game world. Sorry\n");
  EXPECT_FALSE(scene.isReady());
  EXPECT_EQ(scene.execScript(), 0);
  ::testing::internal::CaptureStdout();
  scene.tickScript(0.1f);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "CinemaScene: Cinema scene isn't ready.\n");
  EXPECT_FALSE(scene.isDone());
}

TEST_F(CinemaTest, LockCallbackReleasesOnlyAnOpenLockOrAnAbandonedWait) {
  struct Case {
    CinemaLocks lock;
    int terminate;
    int answer;
  };
  const Case cases[] = {
      {LOCK_NONE, 0, 1},   {LOCK_WALKING, 0, 0}, {LOCK_TALKING, 0, 0},
      {LOCK_CAMERA, 0, 0}, {LOCK_CAMERA, 1, 1},
  };
  for (const Case& c : cases) {
    CinemaLocks lock = c.lock;
    EXPECT_EQ(lockCallback(nullptr, &lock, c.terminate), c.answer) << c.lock << c.terminate;
  }
}

TEST_F(CinemaTest, RequestsFromACinemaScriptWaitForTheNextScriptRun) {
  writeFile("data/cinema/win.vesk", "done();");
  writeFile("other.vesk", "done();");
  struct Case {
    const char* call;
    const char* file;
  };
  const Case cases[] = {
      {"engineExec(\"wingame\");", "data/cinema/win.vesk"},
      {"playCinema(\"other.vesk\");", "other.vesk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    game->cinemaRequested = false;
    game->map->setTileAt(0, 0, 0);
    CinemaScene* scene = &startCinema(std::string(c.call) + "\nchangeTile(0, 0, 1);");
    tick(0.1f);
    EXPECT_EQ(tileAt(0, 0), 1);
    EXPECT_EQ(game->cinemaScene, scene);
    EXPECT_TRUE(game->cinemaRequested);
    EXPECT_EQ(game->cinemaFile, c.file);
    runSource("changeTile(0, 0, 2);");
    ASSERT_NE(game->cinemaScene, nullptr);
    EXPECT_EQ(game->cinemaScene->scriptFile, c.file);
    EXPECT_FALSE(game->cinemaRequested);
  }
}

}  // namespace
}  // namespace cryotest
