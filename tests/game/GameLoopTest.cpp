// The game loop under the scripted platform: entry, the help gate, the frame clock with slow
// motion, the scene tint, death and revival, victory, cinema frames, the draw order of a play
// frame, and modal screens whose time must not reach the world.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bindings/CinemaScene.h"
#include "resources/SpriteManager.h"
#include "script/ScriptManager.h"
#include "tests/game/PlayScene.h"
#include "world/AIActor.h"
#include "world/Actor.h"
#include "world/Bullet.h"
#include "world/Cryobin.h"
#include "world/Effect.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

using cryotest::FramedPlatform;
using cryotest::PlayScene;
using cryotest::ScriptedPlatform;
using cryotest::SpriteDraw;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr SDLKey kNoBinding = SDLK_F12;  // a key the game gives no meaning
constexpr int kHelpSprite = 43;
constexpr int kCreditsSprite = 23;

std::string capturedStdout() {
  std::fflush(stdout);
  return GetCapturedStdout();
}

class GameLoopTest : public PlayScene {
 protected:
  // The player at (x, y) and, far away, an idle civilian: with it alive the game is not won.
  Actor* startLevel(float x, float y) {
    Actor* hero = addPlayer(x, y);
    AIActor* bystander = new AIActor();
    bystander->x = 3500;
    bystander->y = 3500;
    game->actors.push_back(bystander);
    return hero;
  }
  std::vector<SpriteDraw> tileDraws(int k) const {
    std::vector<SpriteDraw> out;
    for (const SpriteDraw& d : platform.drawsOfFrame(k))
      if (d.set == game->tiles) out.push_back(d);
    return out;
  }
};

TEST_F(GameLoopTest, EnteringWithQuitLoopSetRunsNoFrame) {
  addPlayer(1000, 1000);
  game->quitLoop = true;
  runLoop();
  EXPECT_EQ(platform.swaps(), 0);
  EXPECT_TRUE(observer.draws.empty());
  EXPECT_TRUE(game->helpShown);
}

TEST_F(GameLoopTest, EveryGameStartsBehindTheHelpAndItsDismissalGoesNoFurther) {
  const std::pair<const char*, std::function<void(ScriptedPlatform&)>> dismissals[] = {
      {"Escape", [](ScriptedPlatform& p) { p.keyDown(SDLK_ESCAPE); }},
      {"window close", [](ScriptedPlatform& p) { p.quit(); }},
  };
  for (const auto& dismissal : dismissals) {
    SCOPED_TRACE(dismissal.first);
    SetUp();
    startLevel(1000, 1000);
    FramedPlatform p(observer);
    p.frame();                      // 0: the help shows over the world
    p.frame();                      // 1: dismissed; the game does not see the event
    dismissal.second(p);
    p.frame();                      // 2: play
    p.frame().press(SDLK_ESCAPE);   // 3: the game ends
    runLoop();
    EXPECT_EQ(p.swaps(), 4);
    EXPECT_FALSE(game->helpShown);
    std::vector<SpriteDraw> frame0 = p.drawsOfFrame(0);
    ASSERT_FALSE(frame0.empty());
    const SpriteDraw& last = frame0.back();
    EXPECT_EQ(last.index, kHelpSprite);
    EXPECT_EQ(last.set, game->sprites);
    EXPECT_EQ(last.x, 0);
    EXPECT_EQ(last.y, 0);
    EXPECT_EQ(last.w, 800);
    EXPECT_EQ(last.h, 600);
    EXPECT_EQ(frame0.front().set, game->tiles);  // over the world already drawn
    for (int k = 1; k < 4; k++)
      for (const SpriteDraw& d : p.drawsOfFrame(k)) EXPECT_FALSE(d.w == 800 && d.index == kHelpSprite);
  }
}

TEST_F(GameLoopTest, KeyHBringsTheHelpBackFromTheNextFrame) {
  startLevel(1000, 1000);
  platform.frame().press(kNoBinding);  // 0: dismiss
  platform.frame().press(SDLK_h);      // 1: help requested
  platform.frame();                    // 2: help shows
  platform.frame().press(kNoBinding);  // 3: dismiss
  platform.frame().press(SDLK_ESCAPE);
  runLoop();
  EXPECT_EQ(platform.swaps(), 5);
  EXPECT_EQ(drawsOf(kHelpSprite, 800).size(), 1u);
  ASSERT_FALSE(platform.drawsOfFrame(2).empty());
  EXPECT_EQ(platform.drawsOfFrame(2).back().index, kHelpSprite);
}

TEST_F(GameLoopTest, SlowMotionSetsTheDivisorAndDrainsInRealSeconds) {
  struct Case {
    float timer, delta;
    float divisor, timerAfter;
  };
  // Default multiplier 1.8: 1800 while at least 2.0 is left, 3600 below, 1000 once over.
  const Case cases[] = {
      {30.0f, 0.01f, 1800.0f, 29.982f}, {2.0f, 0.0f, 1800.0f, 2.0f},
      {2.01f, 0.01f, 3600.0f, 1.992f},  {0.005f, 0.01f, 3600.0f, -0.013f},
      {0.0f, 0.01f, 1000.0f, 0.0f},     {-0.013f, 0.01f, 1000.0f, -0.013f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << c.timer << " delta " << c.delta);
    game->slowmoTimer = c.timer;
    game->frameDelta = c.delta;
    game->timeDivisor = 1234.0f;
    game->updateSlowmo();
    EXPECT_FLOAT_EQ(game->timeDivisor, c.divisor);
    EXPECT_NEAR(game->slowmoTimer, c.timerAfter, 1e-5);
  }
}

TEST_F(GameLoopTest, SlowMotionStretchesTheFrameClockButNotBehindTheHelp) {
  startLevel(1000, 1000);
  game->slowmoTimer = 30.0f;
  platform.frame().press(kNoBinding);  // help: the timer keeps its value
  platform.frame();
  platform.frame().press(SDLK_ESCAPE);
  runLoop();
  // Frame 0 measured 16 ms at 1000; frames 1 and 2 ran at 1800.
  EXPECT_NEAR(game->frameDelta, 0.016f / 1.8f, 1e-6);
  EXPECT_NEAR(game->slowmoTimer, 30.0f - 1.8f * 0.016f - 1.8f * (0.016f / 1.8f), 1e-4);
}

TEST_F(GameLoopTest, FrenzyPulseRisesAndFallsBetweenItsLimits) {
  struct Case {
    float start;
    bool falling;
    float after1, after2;
    bool fallingAfter;
  };
  // 100 ms frames: the pulse moves 0.2 a frame.
  const Case cases[] = {
      {0.5f, false, 0.7f, 0.9f, false},
      {0.95f, false, 1.0f, 0.8f, true},
      {0.35f, true, 0.3f, 0.5f, false},
      {0.1f, false, 0.3f, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << (c.falling ? " falling" : " rising"));
    SetUp();
    startLevel(1000, 1000);
    FramedPlatform p(observer);
    p.setMsPerSwap(100);
    game->frameDelta = 0.1f;
    game->comboFrenzy = true;
    game->comboCount = 5;
    game->comboTimer = 7.5f;
    game->frenzyRed = 0.5f;
    game->damageFlash = 0.3f;
    game->pulseLevel = c.start;
    game->pulseFalling = c.falling;
    p.frame().press(kNoBinding);
    p.frame().press(SDLK_ESCAPE);
    runLoop();
    std::vector<SpriteDraw> f0 = p.drawsOfFrame(0), f1 = p.drawsOfFrame(1);
    auto playerIn = [](const std::vector<SpriteDraw>& f) {
      for (const SpriteDraw& d : f)
        if (d.w == 48 && d.x == 376 && d.y == 276) return d;
      return SpriteDraw{};
    };
    const SpriteDraw d0 = playerIn(f0), d1 = playerIn(f1);
    EXPECT_NEAR(d0.colour[2], c.after1, 1e-4);
    EXPECT_NEAR(d1.colour[2], c.after2, 1e-4);
    EXPECT_EQ(d0.colour[0], 0.0f);
    EXPECT_EQ(game->pulseFalling, c.fallingAfter);
    // The world under the pulse is tinted with the frenzy red.
    ASSERT_FALSE(f0.empty());
    EXPECT_NEAR(f0.front().colour[0], 0.5f, 1e-6);
    EXPECT_EQ(f0.front().colour[1], 0.0f);
    EXPECT_EQ(f0.front().colour[2], 0.0f);
    EXPECT_FLOAT_EQ(game->damageFlash, 0.3f);  // no flash drains during a frenzy
  }
}

TEST_F(GameLoopTest, DamageFlashShowsRedUntilItDrains) {
  startLevel(1000, 1000);
  platform.setMsPerSwap(100);
  game->frameDelta = 0.1f;
  game->damageFlash = 0.15f;
  platform.frame().press(kNoBinding);
  platform.frame();
  platform.frame().press(SDLK_ESCAPE);
  runLoop();
  const float expected[3][3] = {{1, 0, 0}, {1, 0, 0}, {1, 1, 1}};
  for (int k = 0; k < 3; k++) {
    SCOPED_TRACE(testing::Message() << "frame " << k);
    std::vector<SpriteDraw> tiles = tileDraws(k);
    ASSERT_FALSE(tiles.empty());
    for (int ch = 0; ch < 3; ch++) EXPECT_EQ(tiles.front().colour[ch], expected[k][ch]);
  }
}

TEST_F(GameLoopTest, AFlashPendingWhenTheFrenzyEndsShowsAfterwards) {
  startLevel(1000, 1000);
  platform.setMsPerSwap(100);
  game->frameDelta = 0.1f;
  game->comboFrenzy = true;
  game->comboCount = 5;
  game->comboTimer = 0.15f;  // runs out in the second frame's HUD
  game->damageFlash = 0.3f;
  platform.frame().press(kNoBinding);
  platform.frame();
  platform.frame().press(SDLK_ESCAPE);
  runLoop();
  ASSERT_FALSE(tileDraws(2).empty());
  EXPECT_NE(tileDraws(1).front().colour[0], 1.0f);  // still the frenzy's red
  const SpriteDraw afterwards = tileDraws(2).front();
  EXPECT_EQ(afterwards.colour[0], 1.0f);
  EXPECT_EQ(afterwards.colour[1], 0.0f);
  EXPECT_EQ(afterwards.colour[2], 0.0f);
  EXPECT_NEAR(game->damageFlash, 0.2f, 1e-5);
}

TEST_F(GameLoopTest, DeathLeavesTheGunAndTheCarriedCorpseWhereThePlayerFell) {
  for (bool survival : {false, true}) {
    SCOPED_TRACE(survival ? "survival" : "story");
    SetUp();
    FramedPlatform p(observer);
    Actor* hero = addPlayer(1000, 1000);
    hero->setRotation(123.0);
    hero->setHealth(0);
    Weapon* gun = new Pistol();
    hero->setGun(gun);
    Corpse* corpse = addCorpse(0, 0, true);
    game->staticEntities.newEntity(ENTITY_HOSPITALSPAWN, 200, 300, 0);
    game->survivalMode = survival;
    game->fireHeld = true;
    // The death fade throws away whatever comes while it runs; the closes after it end the
    // results screen, the help and the game.
    p.frame();
    for (int k = 0; k < 600; k++) p.frame().quit();
    runLoop();

    ASSERT_EQ(game->weapons.size(), 1u);
    EXPECT_EQ(game->weapons.front(), gun);
    EXPECT_EQ(gun->x, 1000.0f);
    EXPECT_EQ(gun->y, 1000.0f);
    EXPECT_EQ(hero->getGun(), nullptr);
    ASSERT_EQ(game->corpses.size(), 1u);
    EXPECT_EQ(game->corpses.front(), corpse);
    EXPECT_EQ(corpse->x, 1000.0f);
    EXPECT_EQ(corpse->y, 1000.0f);
    EXPECT_DOUBLE_EQ(corpse->getRotation(), 123.0);
    EXPECT_FALSE(game->carryingCorpse);
    EXPECT_EQ(game->carriedCorpse, nullptr);
    EXPECT_FALSE(game->fireHeld);
    EXPECT_TRUE(game->quitLoop);
    if (survival) {
      EXPECT_EQ(hero->x, 1000.0f);  // no revival: the game ends after the results
      EXPECT_EQ(hero->getHealth(), 0);
    } else {
      EXPECT_EQ(hero->x, 200.0f);
      EXPECT_EQ(hero->y, 300.0f);
      EXPECT_EQ(hero->getHealth(), 10);
      EXPECT_EQ(game->talkText, "You have been revived at a local hospital.");
      EXPECT_TRUE(game->talkShown);
      EXPECT_EQ(game->talkPortrait, 2);
      EXPECT_NEAR(game->talkTimer, 6.5f, 0.05f);  // the HUD has counted two short frames down
    }
  }
  game->survivalMode = false;
}

TEST_F(GameLoopTest, VictoryIsTestedOnlyInStoryGames) {
  struct Case {
    const char* name;
    bool survival;
    int extraActors;
    int lyingCorpses;
    bool carrying;
    bool won;
  };
  const Case cases[] = {
      {"only the player, nothing left", false, 0, 0, false, true},
      {"survival game", true, 0, 0, false, false},
      {"an NPC alive", false, 1, 0, false, false},
      {"a corpse lying", false, 0, 1, false, false},
      {"a corpse carried", false, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cryotest::clearWorld(*game);
    addPlayer(1000, 1000);
    for (int i = 0; i < c.extraActors; i++) game->actors.push_back(new AIActor());
    for (int i = 0; i < c.lyingCorpses; i++) addCorpse(0, 0);
    if (c.carrying) addCorpse(0, 0, true);
    game->survivalMode = c.survival;
    EXPECT_EQ(game->gameWon(), c.won);
  }
  cryotest::clearWorld(*game);
  game->survivalMode = false;
  EXPECT_FALSE(game->gameWon()) << "no actors at all";
}

TEST_F(GameLoopTest, AWonStoryGamePlaysTheWinCinemaThenTheCredits) {
  addPlayer(1000, 1000);
  CaptureStdout();
  runLoop();  // no events at all: the game ends by itself
  const std::string out = capturedStdout();
  EXPECT_EQ(countOf(out, "Player has completed the game\n"), 1);
  EXPECT_EQ(countOf(out, "gameLoop: Bailing out of cinema, appears to be done\n"), 1);
  EXPECT_EQ(countOf(out, "No more lines appear to be on screen.\n"), 1);
  std::vector<SpriteDraw> credits = drawsOf(kCreditsSprite, 800);
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_EQ(credits[0].h, 600);
  EXPECT_TRUE(game->quitLoop);
  EXPECT_FALSE(game->cinemaActive);
  ASSERT_NE(game->cinemaScene, nullptr);
  EXPECT_EQ(game->cinemaScene->scriptFile, "data/cinema/win.vesk");
}

TEST_F(GameLoopTest, ASurvivalGameAloneIsNeverWon) {
  addPlayer(1000, 1000);
  game->survivalMode = true;
  platform.frame().press(kNoBinding);
  platform.frame();
  platform.frame().press(SDLK_ESCAPE);
  CaptureStdout();
  runLoop();
  EXPECT_EQ(countOf(capturedStdout(), "Player has completed the game"), 0);
  EXPECT_EQ(platform.swaps(), 3);
  EXPECT_FALSE(game->cinemaActive);
  game->survivalMode = false;
}

TEST_F(GameLoopTest, ACinemaFrameDrawsTilesAndTheSceneActorsAroundTheSceneCamera) {
  addPlayer(450, 350);
  AIActor* npc = new AIActor();  // keeps the game from being won
  npc->x = 450;
  npc->y = 350;
  game->actors.push_back(npc);
  Effect* effect = new Effect(30, 450, 350, 0, 0);
  game->effects.push_back(effect);
  game->map->tiles[8][10] = 7;
  game->initCinema("data/cinema/none.vesk");
  ASSERT_NE(game->cinemaScene, nullptr);
  game->cinemaScene->camX = 500.7f;
  game->cinemaScene->camY = 400.2f;
  game->cinemaScene->addActor(5, 3, 520, 410);
  platform.frame();  // 0: the cinema frame; the scene has nothing to run and ends
  platform.frame().press(kNoBinding);
  platform.frame().press(SDLK_ESCAPE);
  CaptureStdout();
  runLoop();
  EXPECT_EQ(countOf(capturedStdout(), "gameLoop: Bailing out of cinema, appears to be done\n"), 1);
  EXPECT_FALSE(game->cinemaActive);
  EXPECT_TRUE(game->cinemaScene->isDone());

  bool tile = false, sceneActor = false, gameActor = false;
  for (const SpriteDraw& d : platform.drawsOfFrame(0)) {
    // Camera (500, 400): tile (10, 8) at 480 - 100, 384 - 100.
    if (d.set == game->tiles && d.x == 380 && d.y == 284) tile = d.index == 7;
    if (d.set == game->sprites && d.w == 48 && d.x == 420 && d.y == 310) sceneActor = true;
    if (d.set == game->sprites && d.w == 48 && d.x == 350 && d.y == 250) gameActor = true;
    EXPECT_FALSE(d.set == game->sprites && d.index == 30) << "effects are not drawn";
  }
  EXPECT_TRUE(tile);
  EXPECT_TRUE(sceneActor);
  EXPECT_FALSE(gameActor);
  // Only play frames age effects: frames 1 and 2, 16 ms each.
  EXPECT_NEAR(effect->getTimer(), 0.032f, 1e-4);
}

TEST_F(GameLoopTest, AKeyOrWindowCloseLeavesACinemaWithoutFinishingIt) {
  struct Case {
    const char* name;
    bool won;
    bool close;
    bool gameEnds;  // in the cinema frame itself
  };
  const Case cases[] = {
      {"key", false, false, false},
      {"window close", false, true, false},
      {"window close in a won game", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    FramedPlatform p(observer);
    addPlayer(1000, 1000);
    if (!c.won) game->actors.push_back(new AIActor());
    game->initCinema("data/cinema/none.vesk");
    CinemaScene* scene = game->cinemaScene;
    ASSERT_NE(scene, nullptr);
    // The camera has far to go: the scene waits on it and is not done.
    scene->camTargetX = 100000.0f;
    scene->camTargetY = 100000.0f;
    scene->setLock(LOCK_CAMERA);
    if (c.close)
      p.frame().quit();
    else
      p.frame().press(SDLK_SPACE);
    p.frame().press(kNoBinding);
    p.frame().press(SDLK_ESCAPE);
    runLoop();
    EXPECT_FALSE(game->cinemaActive);
    EXPECT_FALSE(scene->isDone());
    EXPECT_EQ(game->cinemaScene, scene);
    EXPECT_EQ(p.swaps(), c.gameEnds ? 1 : 3);
    EXPECT_TRUE(drawsOf(kCreditsSprite, 800).empty());
  }
}

TEST_F(GameLoopTest, AKeyDuringTheWinCinemaStartsItAgainInTheNextPlayFrame) {
  addPlayer(1000, 1000);
  game->initCinema("data/cinema/none.vesk");
  game->cinemaScene->camTargetX = 100000.0f;
  game->cinemaScene->setLock(LOCK_CAMERA);
  platform.frame().press(SDLK_SPACE);  // 0: leaves the scene; the game stays won
  CaptureStdout();
  runLoop();  // 1: the win cinema starts again; 2: it ends, the credits roll
  const std::string out = capturedStdout();
  EXPECT_EQ(countOf(out, "Player has completed the game\n"), 1);
  EXPECT_EQ(game->cinemaScene->scriptFile, "data/cinema/win.vesk");
  EXPECT_EQ(drawsOf(kCreditsSprite, 800).size(), 1u);
  EXPECT_TRUE(game->quitLoop);
}

TEST_F(GameLoopTest, APlayFrameDrawsTheLayersInOrderWithTheHudOnTop) {
  addPlayer(1000, 1000);
  Effect* effect = new Effect(30, 1000, 1000, 0, 0);
  game->effects.push_back(effect);
  addWeapon(new Pistol(), 1060, 1000)->graphic = 31;
  Bullet* bullet = new Bullet();
  bullet->x = 1100;
  bullet->y = 1000;
  bullet->graphic = 32;
  bullet->angle = 0;
  bullet->team = 0;
  game->bullets.push_back(bullet);
  addCorpse(1000, 1100);
  AIActor* npc = new AIActor();
  npc->x = 900;
  npc->y = 900;
  game->actors.push_back(npc);
  Cryobin* bin = new Cryobin();
  bin->setX(800);
  bin->setY(1100);
  game->cryobins.push_back(bin);
  platform.frame().press(kNoBinding);
  platform.frame().press(SDLK_ESCAPE);
  runLoop();

  auto kindOf = [&](const SpriteDraw& d) -> std::string {
    if (d.set == game->tiles) return "tiles";
    if (d.set != game->sprites) return "hud";
    if (d.index == 30) return "effects";
    if (d.index == 31 && d.w == 32) return "weapons";
    if (d.index == 32 && d.w == 48) return "bullets";
    if (d.w == 64) return "corpses";
    if (d.w == 48 && d.index < 3) return "actors";
    if (d.w == 128) return "cryobins";
    return "hud";
  };
  std::vector<std::string> order;
  for (const SpriteDraw& d : platform.drawsOfFrame(0)) {
    const std::string kind = kindOf(d);
    if (order.empty() || order.back() != kind) order.push_back(kind);
  }
  const std::vector<std::string> expected{"tiles",  "effects", "weapons", "bullets",
                                          "corpses", "actors", "cryobins", "hud"};
  ASSERT_GE(order.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 8), expected);
  for (size_t i = 8; i < order.size(); i++) EXPECT_EQ(order[i], "hud") << i;
  // Two actors: the player first.
  int actors = 0;
  for (const SpriteDraw& d : platform.drawsOfFrame(0))
    if (kindOf(d) == "actors") actors++;
  EXPECT_EQ(actors, 2);
}

// A modal screen opened from a play frame, and the frames it runs for.
struct ModalCase {
  const char* name;
  std::function<void(PlayScene&, Actor*, ScriptedPlatform&)> open;
};

TEST_F(GameLoopTest, TimeInTheConsoleOrTheDeathFadeNeverReachesTheWorld) {
  const ModalCase cases[] = {
      {"console",
       [](PlayScene&, Actor*, ScriptedPlatform& p) {
         p.frame().press(kNoBinding);
         p.frame().press(SDLK_BACKQUOTE);
         p.frames(600);  // ten seconds of typing nothing
         p.frame().press(SDLK_ESCAPE);
       }},
      {"death fade",
       [](PlayScene&, Actor* hero, ScriptedPlatform& p) {
         hero->setHealth(0);
         p.frame();
       }},
  };
  for (const ModalCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    FramedPlatform p(observer);
    Actor* hero = startLevel(1000, 1000);
    game->staticEntities.newEntity(ENTITY_HOSPITALSPAWN, 1000, 1000, 0);
    Effect* drifting = new Effect(30, 1000, 1000, 100.0f, 0.0f);
    game->effects.push_back(drifting);
    c.open(*this, hero, p);
    for (int k = 0; k < 300; k++) p.frame().quit();
    runLoop();
    EXPECT_GT(p.swaps(), 60) << "the modal screen ran";
    // A few play frames of 16 ms each: far less than the modal screen's seconds.
    EXPECT_LT(drifting->getTimer(), 0.1f);
    EXPECT_LT(drifting->getX(), 1010.0f);
  }
}

}  // namespace

namespace {

// An area-script marker of radius 200 around (x, y) that runs [source].
void addAreaScript(CGame& game, float x, float y, const std::string& source) {
  cryotest::writeFile("data/area.vesk", source);
  StaticEntity* area =
      game.staticEntities.newEntity(ENTITY_AREASCRIPT, static_cast<int>(x), static_cast<int>(y), 200);
  area->setString("data/area.vesk");
}

TEST_F(GameLoopTest, AScriptsScrollingTextKeepsItsTimeFromTheWorld) {
  startLevel(1000, 1000);
  Effect* drifting = new Effect(30, 1000, 1000, 100.0f, 0.0f);
  game->effects.push_back(drifting);
  cryotest::writeFile("data/roll.txt", "THE END\n");
  addAreaScript(*game, 1000, 1000, "scrollyText(\"data/roll.txt\", 23);\n");
  platform.frame().press(kNoBinding);  // 0: help
  platform.frame().hold(SDLK_d);       // 1: a step into the area: the text rolls
  platform.frame().release(SDLK_d);
  platform.frames(300);                // five seconds of credits
  platform.frame().press(SDLK_SPACE);  // ends them
  for (int k = 0; k < 10; k++) platform.frame().quit();
  runLoop();
  EXPECT_TRUE(observer.printed("THE END"));
  EXPECT_GT(platform.swaps(), 300);
  EXPECT_LT(drifting->getTimer(), 0.1f);
}

TEST_F(GameLoopTest, NoAreaScriptReplacesAWinCinemaStartedInTheSameFrame) {
  addPlayer(1000, 1000);
  addCorpse(0, 0, true);
  Cryobin* bin = new Cryobin();
  bin->setX(1000);
  bin->setY(1050);  // in reach of the first step right
  game->cryobins.push_back(bin);
  addAreaScript(*game, 1000, 1000, "prettyprint(\"area\", 0, 0);\n");
  platform.frame().press(kNoBinding);  // 0: help
  platform.frame().hold(SDLK_d);       // 1: the last corpse is stored; the area script runs
  platform.frame();                    // 2: won: the win cinema starts, the key is still held
  CaptureStdout();
  runLoop();                           // 3: the cinema ends, the credits roll
  const std::string out = capturedStdout();
  EXPECT_EQ(game->corpsesStored, 1);
  EXPECT_EQ(countOf(out, "Player has completed the game\n"), 1);
  int areaRuns = 0;
  for (const cryotest::TextPrint& t : observer.texts)
    if (t.text == "area") areaRuns++;
  EXPECT_EQ(areaRuns, 1);
  EXPECT_EQ(drawsOf(kCreditsSprite, 800).size(), 1u);
}

TEST_F(GameLoopTest, AnAreaMessageReachedAsACinemaStartsStillShowsButNoAreaScriptRuns) {
  startLevel(1000, 1000);
  cryotest::writeFile("data/npc.vesk", "playCinema(\"data/scene.vesk\");\n");
  cryotest::writeFile("data/scene.vesk", "done();\n");
  AIActor* talker = new AIActor();
  talker->x = 1050;
  talker->y = 1000;
  talker->script = "data/npc.vesk";
  talker->setHasScript(true);
  game->actors.push_back(talker);
  StaticEntity* message = game->staticEntities.newEntity(ENTITY_AREAMESSAGE, 1000, 1000, 200);
  message->setString("Mind the gap");
  addAreaScript(*game, 1000, 1000, "changeTile(0, 0, 9);\n");
  platform.frame().press(kNoBinding);               // 0: help
  platform.frame().press(SDLK_SPACE).hold(SDLK_d);  // 1: the talk starts a scene; a step
  platform.frame().release(SDLK_d);                 // 2: the scene's one frame
  platform.frame().press(SDLK_ESCAPE);              // 3: play again, and the end
  runLoop();
  ASSERT_NE(game->cinemaScene, nullptr);
  EXPECT_EQ(game->cinemaScene->scriptFile, "data/scene.vesk");
  EXPECT_TRUE(game->talkShown);
  EXPECT_EQ(game->talkText, "Mind the gap");
  EXPECT_EQ(game->talkPortrait, 3);
  EXPECT_EQ(game->map->getTileAt(0, 0), 0) << "the area script keeps the scene's State";
}

// A script that never ends, run by talking to its NPC or by stepping into its area, stops at
// the step limit inside the frame that ran it, or at the time limit when its steps are slow;
// the game goes on to the next frame and ends on Escape as usual.
TEST_F(GameLoopTest, AScriptThatNeverEndsGivesItsFrameBack) {
  const std::string stepLimit = "ScriptIO: Runtime Error, line 2: Step limit of " +
                                std::to_string(ScriptManager::kMaxRunSteps) +
                                " steps reached\r\n";
  const std::string timeLimit = "ScriptIO: Runtime Error, line 2: Time limit of " +
                                std::to_string(ScriptManager::kMaxRunMilliseconds) +
                                " ms reached\r\n";
  const char* const endless = "var i = 0;\nwhile (1) i++;\n";
  // Each step takes msPerStep of the script clock, so each read of it, kClockEverySteps steps
  // after the last one in this loop, finds that many steps' time passed; 0 stands it still,
  // so that only the step limit can stop the script however busy the machine is.
  double now = 0.0, msPerStep = 0.0;
  struct Case {
    const char* label;
    double msPerStep;
    const std::string& stopped;
    std::function<void(GameLoopTest&, ScriptedPlatform&)> arrange;
  } cases[] = {
      {"an NPC's talk script", 0.0, stepLimit,
       [&](GameLoopTest& t, ScriptedPlatform& p) {
         cryotest::writeFile("data/npc.vesk", endless);
         AIActor* npc = new AIActor();
         npc->x = 1050;
         npc->y = 1000;
         npc->script = "data/npc.vesk";
         npc->setHasScript(true);
         t.game->actors.push_back(npc);
         p.frame().press(SDLK_SPACE);  // 1: talk
       }},
      {"an area script", 0.0, stepLimit,
       [&](GameLoopTest& t, ScriptedPlatform& p) {
         addAreaScript(*t.game, 1000, 1000, endless);
         p.frame().hold(SDLK_d);      // 1: a step inside the area runs it
         p.frame().release(SDLK_d);   // 2
       }},
      {"an area script of slow steps", 1.0, timeLimit,
       [&](GameLoopTest& t, ScriptedPlatform& p) {
         addAreaScript(*t.game, 1000, 1000, endless);
         p.frame().hold(SDLK_d);
         p.frame().release(SDLK_d);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    msPerStep = c.msPerStep;
    game->scriptManager->clock = [&] {
      return now += msPerStep * ScriptManager::kClockEverySteps;
    };
    startLevel(1000, 1000);
    FramedPlatform p(observer);
    p.frame().press(kNoBinding);  // 0: help
    c.arrange(*this, p);
    p.frame().press(SDLK_ESCAPE);
    CaptureStdout();
    runLoop();
    const std::string out = capturedStdout();
    EXPECT_EQ(p.swaps(), p.scriptedFrames());
    EXPECT_EQ(countOf(out, c.stopped), 1) << out;
    EXPECT_FALSE(game->cinemaActive);
  }
}

}  // namespace
