// World benchmark: one frame of the NPC update and the bullet pass in a survival-like world,
// hostile police around the player and a few hundred of the player's bullets in flight.
//
// Each iteration first puts the world back as it was (untimed), so that every measured frame
// starts from the same state: the same officers in the same places with the same guns, the same
// bullets, no effects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <list>
#include <vector>

#include "engine/CGame.h"
#include "tests/support/FixtureData.h"
#include "tests/support/TempDir.h"
#include "world/AIActor.h"
#include "world/Bullet.h"
#include "world/Effect.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kBulletsInFlight = 300;
constexpr float kPlayerX = 1920.0f;
constexpr float kPlayerY = 1600.0f;
// Officers stand between these distances from the player; the bullets fly in a strip below them
// all, so that each is tested against every actor and none ends the pass early by a hit (a few
// meet the walls of the lattice and end there).
constexpr float kNearest = 80.0f;
constexpr float kFarthest = 1450.0f;
constexpr float kBulletStripTop = 3300.0f;
constexpr int kWallTile = 1;
constexpr int kWallSpacing = 8;  // a wall tile every this many tiles each way
constexpr int kSurvivalHealth = 300;
constexpr int kFramesBetweenShots = 21;  // a pistol's 0.35 s at 60 frames a second

// One game object for the whole run, in a temporary folder holding the minimal data tree.
CGame& benchGame() {
  static CGame* game = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static cryotest::TempDir dir;
    cryotest::writeMinimalData();
    return new CGame(800, 600);
  }();
  return *game;
}

// What an officer's frame changes, kept to put it back.
struct OfficerStart {
  CopActor* cop;
  float x, y;
  double rotation;
  float refreshTimer;
};

struct BulletStart {
  float x, y;
};

class SurvivalWorld {
 public:
  SurvivalWorld(CGame& game, int officers) : game(game) {
    clear();
    std::srand(1);
    for (int column = 0; column < Map::kSize; column += kWallSpacing) {
      for (int row = 0; row < Map::kSize; row += kWallSpacing)
        game.map->setTileAt(column, row, kWallTile);
    }
    Actor* player = new Actor();
    player->x = kPlayerX;
    player->y = kPlayerY;
    player->setHealthMax(1000000);
    player->setHealth(1000000);
    game.actors.push_back(player);
    game.player = player;
    for (int i = 0; i < officers; ++i) addOfficer(i);
    for (int i = 0; i < kBulletsInFlight; ++i) {
      bulletStarts.push_back({100.0f + (i % 30) * 120.0f, kBulletStripTop + (i / 30) * 40.0f});
    }
    game.frameDelta = kFrameSeconds;
  }
  ~SurvivalWorld() { clear(); }

  // Puts every officer and bullet back where the frame started and drops what it made.
  void restore() {
    for (const OfficerStart& s : officerStarts) {
      CopActor& cop = *s.cop;
      cop.x = s.x;
      cop.y = s.y;
      cop.rotation = s.rotation;
      cop.becomeAngry(kPlayerX, kPlayerY);
      cop.directionTimer = 0.0f;
      cop.getGun()->refreshTimer = s.refreshTimer;
      cop.getGun()->setInClip(cop.getGun()->getClipSize());
    }
    deleteAll(game.bullets);
    for (const BulletStart& s : bulletStarts) {
      Bullet* b = new Bullet();
      b->x = s.x;
      b->y = s.y;
      b->speed = 450.0f;
      b->range = 100000;
      b->damage = 20;
      b->team = 0;
      game.bullets.push_back(b);
    }
    deleteAll(game.effects);
  }

 private:
  // An officer as a survival spawn makes it, somewhere around the player, facing the player.
  void addOfficer(int i) {
    const double angle = (std::rand() % 3600) / 10.0 * 3.141592654 / 180.0;
    const float distance = kNearest + std::rand() % static_cast<int>(kFarthest - kNearest);
    CopActor* cop = new CopActor();
    cop->x = kPlayerX + distance * static_cast<float>(std::cos(angle));
    cop->y = kPlayerY - distance * static_cast<float>(std::sin(angle));
    cop->setSurvivalMode(true);
    cop->becomeAngry(kPlayerX, kPlayerY);
    cop->changeMood(0, -500);
    cop->cacheMap(game.map);
    cop->setAttentionRange(1950.0f);
    cop->setHealthMax(kSurvivalHealth);
    cop->setHealth(kSurvivalHealth);
    cop->rotateTo(kPlayerX, kPlayerY);
    cop->rotate(-180.0);
    game.actors.push_back(cop);
    const float refresh = (i % kFramesBetweenShots) * kFrameSeconds;
    officerStarts.push_back({cop, cop->x, cop->y, cop->rotation, refresh});
  }

  template <typename T>
  static void deleteAll(std::list<T*>& list) {
    for (T* element : list) delete element;
    list.clear();
  }

  void clear() {
    for (Actor* actor : game.actors) delete actor;
    game.actors.clear();
    game.player = nullptr;
    deleteAll(game.bullets);
    deleteAll(game.effects);
    deleteAll(game.weapons);
    deleteAll(game.corpses);
    game.map->Init();
  }

  CGame& game;
  std::vector<OfficerStart> officerStarts;
  std::vector<BulletStart> bulletStarts;
};

void BM_WorldFrame(benchmark::State& state) {
  CGame& game = benchGame();
  SurvivalWorld world(game, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    world.restore();
    state.ResumeTiming();
    game.handleAI();
    game.handleShots();
  }
  state.counters["actors"] = static_cast<double>(game.actors.size());
  state.counters["bullets_left"] = static_cast<double>(game.bullets.size());
}
BENCHMARK(BM_WorldFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
