// Play input, one call of CGame::getInput at a time under the scripted platform: each event
// binding, held movement with its precedence and speeds, carrying headings, walls, firing with
// its sounds, the SPACE action's order of choices and storing a carried corpse in a cryobin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/PlayScene.h"
#include "world/AIActor.h"
#include "world/Actor.h"
#include "world/Bullet.h"
#include "world/Cryobin.h"
#include "world/Effect.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

using cryotest::PlayScene;
using cryotest::SamplePlay;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// The frame time for every input in this file unless a test overrides it, so all expected
// distances and turns scale from this one value.
constexpr float kDelta = 0.1f;
// Worked number: 275 × 0.1 = 27.5 pixels, the displacement along one axis for one input with
// nothing slowing the player.
constexpr float kStep = 275.0f * kDelta;  // PLAYER_SPEED of the fixture settings

// Each test starts with a player at (1000, 1000) and the fixed frame time. The helpers script
// platform frames, run one input and read what the observer recorded.
class InputTest : public PlayScene {
 protected:
  // Table-driven tests call SetUp again for each row, so every case starts from a fresh scene
  // instead of the previous row's state.
  void SetUp() override {
    PlayScene::SetUp();
    addPlayer(1000, 1000);
    // Set after the base setup so it wins over whatever the scene chose. The turning tests
    // overwrite it afterwards to get finer steps.
    game->frameDelta = kDelta;
  }

 public:
  // One call of getInput, which reads whichever scripted frame the platform currently exposes.
  void input() { game->getInput(); }
  // Ends the current frame, so the next input reads the next one.
  void nextFrame() { platform.swapBuffers(); }
  // Starts scripting the frame the next input reads, with no key held. A modal screen may have
  // swapped frames of its own meanwhile.
  void beginFrame() {
    while (platform.scriptedFrames() <= platform.swaps()) platform.frame();
    for (SDLKey k : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_w, SDLK_a, SDLK_s, SDLK_d,
                     SDLK_i})
      platform.release(k);
  }

  // A fresh scene made by [setup], then one input with SPACE pressed; its standard output.
  std::string pressSpace(const std::function<void(InputTest&)>& setup) {
    // SetUp, then beginFrame, then setup, then SPACE: events scripted by the setup come before the
    // SPACE press within the same frame.
    SetUp();
    beginFrame();
    setup(*this);
    platform.press(SDLK_SPACE);
    // Capture wraps only the input call, so the returned text holds just what the SPACE handling
    // printed. The fflush pushes buffered printf output into the capture before it is read.
    CaptureStdout();
    input();
    std::fflush(stdout);
    return GetCapturedStdout();
  }

  // Setting refreshTimer to refreshTime makes the gun ready to fire on the very first input.
  // Without it, a firing test would see nothing until the refresh had elapsed.
  Pistol* giveGun(int inClip = 17) {
    Pistol* gun = new Pistol();
    gun->setInClip(inClip);
    gun->refreshTimer = gun->refreshTime;
    player->setGun(gun);
    return gun;
  }
  // True if any recorded sample play matches both sample and channel, ignoring order and how many
  // times it played.
  bool played(int sample, int channel) const {
    for (const SamplePlay& s : observer.samples)
      if (s.sample == sample && s.channel == channel) return true;
    return false;
  }
};

// One row of the binding table: the name goes to SCOPED_TRACE, setup runs after beginFrame and
// before input, and check runs after input.
struct BindingCase {
  const char* name;
  std::function<void(InputTest&)> setup;  // may script events into the platform
  std::function<void(InputTest&)> check;
};

// Shorthand for a lambda taking the fixture. It is undefined again before the namespace closes.
#define CASE_FN [](InputTest & t)

TEST_F(InputTest, EveryEventBindingDoesItsOneThing) {
  // The Escape and window-close rows also hold D, so an x still at 1000 proves input stopped
  // before movement. In the console row the Escape goes to the console, so quitLoop stays false.
  const BindingCase cases[] = {
      {"Escape ends input before any movement",
       CASE_FN { t.platform.hold(SDLK_d).press(SDLK_ESCAPE); },
       CASE_FN {
         EXPECT_TRUE(t.game->quitLoop);
         EXPECT_EQ(t.player->x, 1000.0f);
       }},
      {"a window close ends input before any movement",
       CASE_FN { t.platform.hold(SDLK_d).quit(); },
       CASE_FN {
         EXPECT_TRUE(t.game->quitLoop);
         EXPECT_EQ(t.player->x, 1000.0f);
       }},
      {"R reloads the held gun with the reload sound on channel 0",
       CASE_FN {
         t.giveGun(3);
         t.platform.press(SDLK_r);
       },
       CASE_FN {
         EXPECT_EQ(t.player->getGun()->getInClip(), 17);
         EXPECT_EQ(t.player->getGun()->getReserve(), 46);
         EXPECT_TRUE(t.played(6, 0));
       }},
      {"R without a gun does nothing", CASE_FN { t.platform.press(SDLK_r); },
       CASE_FN { EXPECT_TRUE(t.observer.samples.empty()); }},
      {"the right button reloads and never fires",
       CASE_FN {
         t.giveGun(3);
         t.platform.mouseButton(SDL_BUTTON_RIGHT, true, 0, 0);
       },
       CASE_FN {
         EXPECT_EQ(t.player->getGun()->getInClip(), 17);
         EXPECT_TRUE(t.played(6, 0));
         EXPECT_FALSE(t.game->fireHeld);
         EXPECT_TRUE(t.game->bullets.empty());
       }},
      {"releasing the right button stops a fire another button started",
       CASE_FN {
         t.game->fireHeld = true;
         t.platform.mouseButton(SDL_BUTTON_RIGHT, false, 0, 0);
       },
       CASE_FN { EXPECT_FALSE(t.game->fireHeld); }},
      {"the left button holds the fire", CASE_FN { t.platform.mouseButton(SDL_BUTTON_LEFT, true, 0, 0); },
       CASE_FN { EXPECT_TRUE(t.game->fireHeld); }},
      {"the middle button holds the fire too",
       CASE_FN { t.platform.mouseButton(SDL_BUTTON_MIDDLE, true, 0, 0); },
       CASE_FN { EXPECT_TRUE(t.game->fireHeld); }},
      {"H asks for the help screen", CASE_FN { t.platform.press(SDLK_h); },
       CASE_FN { EXPECT_TRUE(t.game->helpShown); }},
      {"F2 takes a screenshot",
       CASE_FN {
         std::remove("sshot.bmp");
         t.platform.press(SDLK_F2);
       },
       [](InputTest&) { EXPECT_TRUE(cryotest::fileExists("sshot.bmp")); }},
      {"the backquote opens the console, whose keys stay in it",
       CASE_FN {
         t.platform.press(SDLK_BACKQUOTE).press(SDLK_ESCAPE);
       },
       CASE_FN {
         EXPECT_FALSE(t.game->quitLoop);
         EXPECT_EQ(t.game->frameDelta, 0.0f);
       }},
      {"mouse motion aims the player at the pointer",
       CASE_FN { t.platform.mouseMotion(400, 200); },  // straight above the player's centre
       CASE_FN {
         EXPECT_EQ(t.game->mouseX, 400);
         EXPECT_EQ(t.game->mouseY, 200);
         EXPECT_NEAR(t.player->rotationOutOf360(), 90.0, 1e-3);
       }},
      {"while carrying the pointer moves but the player does not turn",
       CASE_FN {
         t.addCorpse(0, 0, true);
         t.player->setRotation(77.0);
         t.platform.mouseMotion(700, 300);
       },
       CASE_FN {
         EXPECT_EQ(t.game->mouseX, 700);
         EXPECT_DOUBLE_EQ(t.player->getRotation(), 77.0);
       }},
  };
  // Per row: fresh scene, a new frame to script, setup, one input, check, then the frame is ended
  // so the next row's beginFrame scripts a new one.
  for (const BindingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    beginFrame();
    c.setup(*this);
    input();
    c.check(*this);
    nextFrame();
  }
}

// The pointer positions lie right of, above, left of and below the screen point (400, 300) that
// the binding test treats as the player's centre. Headings run counterclockwise from the right: 0,
// 90, 180, 270.
TEST_F(InputTest, MouseMotionAimsInEveryDirection) {
  const struct {
    int mx, my;
    double heading;
  } cases[] = {{500, 300, 0.0}, {400, 200, 90.0}, {300, 300, 180.0}, {400, 400, 270.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
    beginFrame();
    platform.mouseMotion(c.mx, c.my);
    input();
    double h = player->rotationOutOf360();
    // A pointer straight to the right can come back as a heading just under 360. Folding it below
    // zero lets it compare against 0 within the tolerance.
    if (h > 359.0) h -= 360.0;
    EXPECT_NEAR(h, c.heading, 1e-3);
    nextFrame();
  }
}

// Keys held for one input and the expected displacement. The carrying-heading test reuses dx as
// the expected heading and leaves dy unused.
struct MoveCase {
  const char* name;
  std::vector<SDLKey> keys;
  float dx, dy;
};

// The rows list S before W and Right before Left, so the winner does not depend on the order keys
// were held. Diagonals move a full step on each axis: (27.5, −27.5) covers about 38.9 pixels, with
// no scaling.
TEST_F(InputTest, HeldKeysMoveThePlayerUpWinningOverDownAndLeftOverRight) {
  const float s = kStep;
  const MoveCase cases[] = {
      {"Up", {SDLK_UP}, 0, -s},          {"W", {SDLK_w}, 0, -s},
      {"Down", {SDLK_DOWN}, 0, s},       {"S", {SDLK_s}, 0, s},
      {"Left", {SDLK_LEFT}, -s, 0},      {"A", {SDLK_a}, -s, 0},
      {"Right", {SDLK_RIGHT}, s, 0},     {"D", {SDLK_d}, s, 0},
      {"Up and Down", {SDLK_UP, SDLK_DOWN}, 0, -s},
      {"W and S", {SDLK_s, SDLK_w}, 0, -s},
      {"Left and Right", {SDLK_RIGHT, SDLK_LEFT}, -s, 0},
      {"Up and Right: both axes, unscaled", {SDLK_UP, SDLK_RIGHT}, s, -s},
      {"all four", {SDLK_w, SDLK_a, SDLK_s, SDLK_d}, -s, -s},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    beginFrame();
    for (SDLKey k : c.keys) platform.hold(k);
    // Recorded so the animation check is relative to whatever frame the fresh scene started on.
    const int frameBefore = player->currentFrame;
    input();
    EXPECT_NEAR(player->x, 1000.0f + c.dx, 1e-3);
    EXPECT_NEAR(player->y, 1000.0f + c.dy, 1e-3);
    // One walk-animation step per frame, however many axes moved.
    EXPECT_EQ(player->currentFrame, (frameBefore + 1) % 3);
    nextFrame();
  }
}

// Worked numbers: carrying gives 27.5 / 2.6 ≈ 10.58 pixels, and a nonzero slow-motion timer gives
// 27.5 × 1.6 = 44. Carrying in slow motion still gives 10.58, so the slow-motion boost does not
// apply while carrying.
TEST_F(InputTest, CarryingSlowsThePlayerAndSlowMotionSpeedsItUp) {
  const struct {
    const char* name;
    bool carrying;
    float slowmo;
    float dx;
  } cases[] = {
      {"normal", false, 0.0f, kStep},
      {"carrying", true, 0.0f, kStep / 2.6f},
      {"slow motion", false, 10.0f, kStep * 1.6f},
      {"carrying in slow motion", true, 10.0f, kStep / 2.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.carrying) addCorpse(0, 0, true);
    // Set before the frame is scripted. Any nonzero value here stands for slow motion being
    // active.
    game->slowmoTimer = c.slowmo;
    beginFrame();
    platform.hold(SDLK_RIGHT);
    input();
    EXPECT_NEAR(player->x - 1000.0f, c.dx, 1e-3);
    nextFrame();
  }
  // Switched off at the end, so the last row's timer is not left on the game.
  game->slowmoTimer = 0.0f;
}

// Each expected heading points opposite the way the player walks, with up as 90. Walking up faces
// 270, walking down and left faces 45, walking left faces 0.
TEST_F(InputTest, CarryingTurnsThePlayerAwayFromTheWayItWalks) {
  const MoveCase cases[] = {
      {"up", {SDLK_UP}, 270, 0},           {"up and left", {SDLK_w, SDLK_a}, 315, 0},
      {"up and right", {SDLK_w, SDLK_d}, 225, 0}, {"down", {SDLK_s}, 90, 0},
      {"down and left", {SDLK_s, SDLK_a}, 45, 0}, {"down and right", {SDLK_DOWN, SDLK_RIGHT}, 135, 0},
      {"left", {SDLK_a}, 0, 0},            {"right", {SDLK_d}, 180, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    addCorpse(0, 0, true);
    // Turning steps of 1.7 degrees, finer than the 3 degrees that count as facing the goal.
    game->frameDelta = 0.01f;
    // The row aiming at 0 starts at 180 and every other row starts at 0, so no row begins on its
    // goal and each must turn.
    player->setRotation(c.dx == 0 ? 180.0 : 0.0);
    // At 1.7 degrees per input, 120 inputs give 204 degrees, more than the largest turn of 180 any
    // row needs.
    for (int i = 0; i < 120; i++) {
      beginFrame();
      for (SDLKey k : c.keys) platform.hold(k);
      input();
      nextFrame();
    }
    // The difference is wrapped into (−180, 180], so a heading of 359 against a goal of 0 counts
    // as 1 degree off, not 359.
    double off = player->rotationOutOf360() - c.dx;
    if (off > 180) off -= 360;
    if (off < -180) off += 360;
    EXPECT_LT(std::abs(off), 3.0 + 1e-9) << player->rotationOutOf360();
  }
}

// From heading 0 toward the goal of 45, one input of 0.1 s turns 170 × 0.1 = 17 degrees. The goal
// is not reached, which shows the rate rather than a snap.
TEST_F(InputTest, CarryingTurnsAt170DegreesPerSecond) {
  addCorpse(0, 0, true);
  platform.hold(SDLK_s).hold(SDLK_a);  // down and left: the goal is 45
  input();
  EXPECT_NEAR(player->getRotation(), 170.0 * kDelta, 1e-4);
}

TEST_F(InputTest, AKeyHeldIntoAWallStillCountsAsMoved) {
  // Column 22 is a wall beside the player; a pistol lies under it.
  for (int row = 0; row < Map::kSize; row++) game->map->tiles[row][22] = 1;
  // The pistol under the player sets overPickup only if the checks after movement run, even when
  // the move itself is blocked.
  addWeapon(new Pistol(), 1000, 1000);
  const struct {
    const char* name;
    std::vector<SDLKey> keys;
    float dy;
  } cases[] = {{"into the wall", {SDLK_d}, 0}, {"along the wall", {SDLK_d, SDLK_w}, -kStep}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With no SetUp between rows, position and overPickup are reset by hand. overPickup starts
    // false, so only this input can set it.
    player->x = 1000;
    player->y = 1000;
    game->overPickup = false;
    beginFrame();
    for (SDLKey k : c.keys) platform.hold(k);
    const int frameBefore = player->currentFrame;
    input();
    EXPECT_EQ(player->x, 1000.0f);
    EXPECT_NEAR(player->y, 1000.0f + c.dy, 1e-3);
    // The animation still advances although x did not change, so the key counts as a move even
    // against the wall.
    EXPECT_NE(player->currentFrame, frameBefore);
    EXPECT_TRUE(game->overPickup) << "the after-movement checks ran";
    nextFrame();
  }
}

// The panel is recognised by a draw from the game's sprite sheet matching the index, x and width
// the loop checks.
TEST_F(InputTest, HoldingIShowsTheInfoPanel) {
  platform.hold(SDLK_i);
  input();
  bool panel = false;
  for (const cryotest::SpriteDraw& d : observer.drawsOf(game->sprites))
    if (d.index == 42 && d.x == 0 && d.w == 32) panel = true;
  EXPECT_TRUE(panel);
}

// No frame is scripted here, so the held fire flag alone drives the shot. A clip going to 7 after
// one pull shows it started at 8 and the eight pellets cost one cartridge.
TEST_F(InputTest, AShotgunPullSoundsEveryPelletButTakesOneCartridge) {
  Shotgun* gun = new Shotgun();
  gun->refreshTimer = gun->refreshTime;
  player->setGun(gun);
  game->fireHeld = true;
  input();
  ASSERT_EQ(game->bullets.size(), 8u);
  for (Bullet* b : game->bullets) {
    // Heading 0 points along +x, so 25 pixels ahead of (1000, 1000) is (1025, 1000).
    EXPECT_NEAR(b->x, 1025.0f, 1e-3);  // 25 pixels ahead, heading 0
    EXPECT_NEAR(b->y, 1000.0f, 1e-3);
    EXPECT_EQ(b->team, 0);
  }
  int fireSounds = 0;
  for (const SamplePlay& s : observer.samples) {
    EXPECT_EQ(s.channel, 0);
    if (s.sample == gun->fireSound) fireSounds++;
  }
  EXPECT_EQ(fireSounds, 8);
  EXPECT_EQ(gun->getInClip(), 7);
  // Exactly one effect, the casing, however many pellets flew.
  ASSERT_EQ(game->effects.size(), 1u);  // one casing
  EXPECT_EQ(player->getSpriteID(), 3);  // the firing sprite

  // Held on: nothing until the refresh time has passed, then the next pull.
  observer.clear();
  nextFrame();
  beginFrame();
  input();
  EXPECT_EQ(game->bullets.size(), 8u);
  EXPECT_TRUE(observer.samples.empty());
  gun->refreshTimer = gun->refreshTime;
  nextFrame();
  input();
  EXPECT_EQ(game->bullets.size(), 16u);
  EXPECT_EQ(gun->getInClip(), 6);
}

// The refresh timer is ready from giveGun. Each of the three inputs plays sample 4 on channel 0
// and creates no bullet, one sample per input.
TEST_F(InputTest, FiringOnAnEmptyClipClicksEveryFrame) {
  giveGun(0);
  game->fireHeld = true;
  for (int i = 0; i < 3; i++) {
    beginFrame();
    input();
    nextFrame();
  }
  EXPECT_TRUE(game->bullets.empty());
  ASSERT_EQ(observer.samples.size(), 3u);
  for (const SamplePlay& s : observer.samples) {
    EXPECT_EQ(s.sample, 4);
    EXPECT_EQ(s.channel, 0);
  }
}

// Two rows: a gun but carrying a corpse, and no gun at all. Either way no bullet, no sample and no
// firing sprite.
TEST_F(InputTest, NoFiringWhileCarryingOrWithoutAGun) {
  for (bool carrying : {true, false}) {
    SCOPED_TRACE(carrying ? "carrying" : "no gun");
    SetUp();
    beginFrame();
    if (carrying) {
      giveGun();
      addCorpse(0, 0, true);
    }
    game->fireHeld = true;
    input();
    EXPECT_TRUE(game->bullets.empty());
    EXPECT_TRUE(observer.samples.empty());
    // Sprite 3 is the firing sprite, as the shotgun test notes.
    EXPECT_NE(player->getSpriteID(), 3);
    nextFrame();
  }
}

// Like BindingCase, but the check also receives the standard output captured around the SPACE
// input.
struct SpaceCase {
  const char* name;
  std::function<void(InputTest&)> setup;
  std::function<void(InputTest&, const std::string& out)> check;
};

// Each row builds its own scene through pressSpace, which calls SetUp first, so no row sees
// another row's weapons, corpses or flags.
TEST_F(InputTest, SpaceTakesAPickupFirstThenACorpseThenDropsThenTalks) {
  const SpaceCase cases[] = {
      {"a pill restarts slow motion and is used up; the gun stays held",
       CASE_FN {
         t.giveGun();
         t.addWeapon(new DrugPill(), 1010, 1010);
         t.game->slowmoTimer = 12.0f;
       },
       [](InputTest& t, const std::string& out) {
         EXPECT_NE(out.find("Pill acquired!\n"), std::string::npos);
         // The pill sets the timer to 30 whatever it held before, here 12, so it restarts slow
         // motion rather than adding to it.
         EXPECT_FLOAT_EQ(t.game->slowmoTimer, 30.0f);
         EXPECT_TRUE(t.game->weapons.empty());
         EXPECT_NE(t.player->getGun(), nullptr);
         EXPECT_FALSE(t.player->getGun()->isPowerup());
       }},
      {"a health pack heals to the maximum with its sound on channel 2",
       CASE_FN { t.addWeapon(new HealthPill(), 1040, 1040); },
       [](InputTest& t, const std::string& out) {
         EXPECT_NE(out.find("Healthpack acquired!\n"), std::string::npos);
         // 150 is the maximum the pack heals to.
         EXPECT_EQ(t.player->getHealth(), 150);
         EXPECT_TRUE(t.game->weapons.empty());
         EXPECT_TRUE(t.played(10, 2));
         // A health pack does not put anything into the empty hand.
         EXPECT_EQ(t.player->getGun(), nullptr);
       }},
      {"a gun is taken into an empty hand",
       CASE_FN { t.addWeapon(new Shotgun(), 1000, 1000); },
       [](InputTest& t, const std::string&) {
         EXPECT_TRUE(t.game->weapons.empty());
         ASSERT_NE(t.player->getGun(), nullptr);
         EXPECT_EQ(t.player->getGun()->getType(), 2);
       }},
      {"a gun is swapped for the held one, which is left turned at random",
       CASE_FN {
         t.giveGun();
         t.addWeapon(new Shotgun(), 1020, 990);
       },
       [](InputTest& t, const std::string&) {
         ASSERT_EQ(t.game->weapons.size(), 1u);
         Weapon* left = t.game->weapons.front();
         EXPECT_EQ(left->getType(), 4);  // the pistol
         // The old gun is left where the player stands, not where the new gun lay at (1020, 990).
         EXPECT_EQ(left->x, 1000.0f);
         EXPECT_EQ(left->y, 1000.0f);
         EXPECT_GE(left->rotation, 0.0);
         EXPECT_LT(left->rotation, 360.0);
         // The random turn is a whole number of degrees in [0, 360).
         EXPECT_EQ(left->rotation, static_cast<int>(left->rotation));
         EXPECT_EQ(t.player->getGun()->getType(), 2);
       }},
      {"a pickup wins over a corpse under the player",
       CASE_FN {
         t.addCorpse(1000, 1000);
         t.addWeapon(new Shotgun(), 1000, 1000);
       },
       [](InputTest& t, const std::string&) {
         EXPECT_NE(t.player->getGun(), nullptr);
         EXPECT_FALSE(t.game->carryingCorpse);
         EXPECT_EQ(t.game->corpses.size(), 1u);
       }},
      {"a corpse is picked up",
       CASE_FN { t.addCorpse(1030, 1030); },
       [](InputTest& t, const std::string&) {
         EXPECT_TRUE(t.game->carryingCorpse);
         ASSERT_NE(t.game->carriedCorpse, nullptr);
         // The carried corpse is taken out of the corpse list and marked inactive while carried.
         EXPECT_FALSE(t.game->carriedCorpse->isActive());
         EXPECT_TRUE(t.game->corpses.empty());
       }},
      {"a carried corpse is not dropped onto another one",
       CASE_FN {
         t.addCorpse(1000, 1000);
         t.addCorpse(0, 0, true);
       },
       [](InputTest& t, const std::string&) {
         EXPECT_TRUE(t.game->carryingCorpse);
         // The count is only the corpse on the floor: the drop was refused, and the carried one
         // was never put back into the list.
         EXPECT_EQ(t.game->corpses.size(), 1u);
       }},
      {"away from everything a carried corpse is dropped at the player, turned at random",
       CASE_FN { t.addCorpse(0, 0, true)->setActive(false); },
       [](InputTest& t, const std::string&) {
         EXPECT_FALSE(t.game->carryingCorpse);
         EXPECT_EQ(t.game->carriedCorpse, nullptr);
         ASSERT_EQ(t.game->corpses.size(), 1u);
         Corpse* c = t.game->corpses.front();
         EXPECT_EQ(c->x, 1000.0f);
         EXPECT_EQ(c->y, 1000.0f);
         // Dropping makes the corpse active again; it was marked inactive in setup to show this.
         EXPECT_TRUE(c->isActive());
         EXPECT_GE(c->getRotation(), 0.0);
         EXPECT_LT(c->getRotation(), 360.0);
         EXPECT_EQ(c->getRotation(), static_cast<int>(c->getRotation()));
         EXPECT_TRUE(t.game->overCorpse) << "checked again at the end";
       }},
      {"while carrying, a pickup is taken and the corpse kept",
       CASE_FN {
         t.addCorpse(0, 0, true);
         t.addWeapon(new HealthPill(), 1000, 1000);
       },
       [](InputTest& t, const std::string&) {
         EXPECT_TRUE(t.game->carryingCorpse);
         EXPECT_TRUE(t.game->weapons.empty());
       }},
      {"as a cinema scene starts in this frame, an NPC still speaks its line",
       CASE_FN {
         t.game->cinemaActive = true;
         AIActor* npc = new AIActor();
         npc->x = 1100;
         npc->y = 1000;
         npc->setDialogue("Lovely day.");
         t.game->actors.push_back(npc);
       },
       [](InputTest& t, const std::string&) {
         EXPECT_TRUE(t.game->talkShown);
         // The talk goes ahead although cinemaActive was set in the same frame.
         EXPECT_EQ(t.game->talkText, "Lovely day.");
       }},
      {"as a cinema scene starts in this frame, an NPC's script is skipped",
       CASE_FN {
         cryotest::writeFile("data/npc.vesk", "changeTile(0, 0, 9);");
         t.game->cinemaActive = true;
         AIActor* npc = new AIActor();
         npc->x = 1100;
         npc->y = 1000;
         npc->script = "data/npc.vesk";
         npc->setHasScript(true);
         t.game->actors.push_back(npc);
       },
       [](InputTest& t, const std::string&) { EXPECT_EQ(t.game->map->getTileAt(0, 0), 0); }},
      {"with nothing about, the talk box closes: nobody is in range",
       CASE_FN { t.game->talkShown = true; },
       [](InputTest& t, const std::string&) { EXPECT_FALSE(t.game->talkShown); }},
      {"in a survival game a corpse cannot be picked up and nobody talks",
       CASE_FN {
         t.game->survivalMode = true;
         t.game->talkShown = true;
         t.addCorpse(1000, 1000);
       },
       [](InputTest& t, const std::string&) {
         EXPECT_FALSE(t.game->carryingCorpse);
         EXPECT_EQ(t.game->corpses.size(), 1u);
         // The talk box left open shows SPACE neither closed it nor opened a new one in survival
         // mode.
         EXPECT_TRUE(t.game->talkShown);
       }},
      {"in a survival game SPACE still takes weapons",
       CASE_FN {
         t.game->survivalMode = true;
         t.addWeapon(new Shotgun(), 1000, 1000);
       },
       [](InputTest& t, const std::string&) { EXPECT_NE(t.player->getGun(), nullptr); }},
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = pressSpace(c.setup);
    c.check(*this, out);
    nextFrame();
  }
  // Survival mode is switched off at the end, so the last row's setting is not left on the game.
  game->survivalMode = false;
}

// The expected pickup flags and HUD prompt once SPACE has taken one item and the detection has run
// again over what remains.
struct AfterPickupCase {
  const char* name;
  std::function<void(InputTest&)> setup;
  bool over, powerUp;  // the pickup flags after SPACE
  const char* prompt;  // the HUD's SPACE line then, null for none
};

// In the pill row the pill is listed first and taken first, leaving the shotgun, so the flags
// become over but not a power-up, and the prompt offers a swap.
TEST_F(InputTest, AfterSpaceTakesAPickupTheFlagsAndPromptDescribeWhatIsLeft) {
  const AfterPickupCase cases[] = {
      {"the only gun into an empty hand: nothing left",
       CASE_FN { t.addWeapon(new Pistol(), 1000, 1000); }, false, false, nullptr},
      {"the only health pack: nothing left",
       CASE_FN { t.addWeapon(new HealthPill(), 1000, 1000); }, false, false, nullptr},
      {"a pill lying on a gun: the gun is left",
       CASE_FN {
         t.giveGun();
         t.addWeapon(new DrugPill(), 1010, 1010);
         t.addWeapon(new Shotgun(), 1000, 1000);
       },
       true, false, "Press SPACE to swap your gun."},
      {"a swap: the old gun is left",
       CASE_FN {
         t.giveGun();
         t.addWeapon(new Shotgun(), 1000, 1000);
       },
       true, false, "Press SPACE to swap your gun."},
  };
  for (const AfterPickupCase& c : cases) {
    SCOPED_TRACE(c.name);
    pressSpace(c.setup);
    EXPECT_EQ(game->overPickup, c.over);
    EXPECT_EQ(game->pickupIsPowerUp, c.powerUp);
    // The observer is cleared before drawHUD, so only the HUD's own prints are searched. The first
    // check covers any SPACE line, the second the exact text.
    observer.clear();
    game->drawHUD();
    EXPECT_EQ(observer.printed("Press SPACE"), c.prompt != nullptr);
    if (c.prompt) {
      EXPECT_TRUE(observer.printed(c.prompt));
    }
    nextFrame();
  }
}

TEST_F(InputTest, WalkingCarriedCorpseIntoReachOfACryobinStoresIt) {
  Cryobin* bin = new Cryobin();
  bin->setX(1000);
  // Worked number: the comment's centre is 64 pixels right and down from the bin's corner, (1000 +
  // 64, 1050 + 64).
  bin->setY(1050);  // centre (1064, 1114): in reach, and not in the way
  game->cryobins.push_back(bin);
  addCorpse(0, 0, true);
  // One input of walking right moves the carrying player about 10.6 pixels, and the corpse is
  // stored within that same input.
  platform.hold(SDLK_RIGHT);
  input();
  EXPECT_FALSE(game->carryingCorpse);
  EXPECT_EQ(game->carriedCorpse, nullptr);
  EXPECT_EQ(game->corpsesStored, 1);
  EXPECT_EQ(bin->numFrozen(), 1);
  // Sample 11 on channel 2 is checked as the storing sound.
  EXPECT_TRUE(played(11, 2));
  // Stored while walking: the player is no longer turned toward a carrying heading.
  EXPECT_DOUBLE_EQ(player->getRotation(), 0.0);
}

// Each row clears the world and sets the flags by calling detectOverWeapon directly, without going
// through input. The first overlapping weapon in list order decides power-up status; a far one is
// skipped.
TEST_F(InputTest, PickupFlagsFollowTheFirstWeaponUnderThePlayer) {
  const struct {
    const char* name;
    std::vector<std::pair<Weapon*, float>> weapons;  // each at (x, 1000)
    bool over, powerUp;
  } cases[] = {
      {"nothing about", {}, false, false},
      {"a gun whose edge touches the player's", {{new Pistol(), 1048.0f}}, true, false},
      {"a gun one pixel too far", {{new Pistol(), 1048.5f}}, false, false},
      {"a pill", {{new DrugPill(), 1010.0f}}, true, true},
      {"the first of two decides", {{new HealthPill(), 1010.0f}, {new Pistol(), 1000.0f}}, true, true},
      {"a far power-up does not count", {{new HealthPill(), 2000.0f}, {new Pistol(), 1000.0f}}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A cleared world plus a new player replaces SetUp here, so each row holds only its own
    // weapons.
    cryotest::clearWorld(*game);
    addPlayer(1000, 1000);
    for (const auto& w : c.weapons) addWeapon(w.first, w.second, 1000);
    // Both flags are preset to the opposite of the expected values, so the check proves
    // detectOverWeapon wrote each of them.
    game->overPickup = !c.over;
    game->pickupIsPowerUp = !c.powerUp;
    game->detectOverWeapon(1000, 1000);
    EXPECT_EQ(game->overPickup, c.over);
    EXPECT_EQ(game->pickupIsPowerUp, c.powerUp);
    // getWeaponAt must agree with overPickup: it returns an item exactly when the flag is set.
    Weapon* under = game->getWeaponAt(1000, 1000);
    EXPECT_EQ(under != nullptr, c.over);
    if (under) {
      // The first one in list order that overlaps.
      for (Weapon* w : game->weapons)
        if (w->collides(1000, 1000, 48, 48)) {
          EXPECT_EQ(under, w);
          break;
        }
    }
  }
}

#undef CASE_FN

}  // namespace
