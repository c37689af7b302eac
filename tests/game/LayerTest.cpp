// The world drawing layers seen through the draw observer: the screen transform shared by every
// layer, the screen tests of corpses, actors and bullets, the tile window around the camera,
// and what the layers advance while they draw (effects age and expire, corpses bleed and turn
// active, cryobins animate).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "resources/SpriteManager.h"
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
using cryotest::SpriteDraw;

// Adds nothing to PlayScene, so each test starts from its SetUp: a level 0 reset, a zeroed map and
// an empty draw record.
class LayerTest : public PlayScene {};

// One kind of world object: [place] puts one at a world point and returns the sprite index it
// should be drawn with; [draw] runs its layer with the camera.
struct LayerKind {
  const char* name;
  // Width and height that every draw of this kind must have, checked against both sides of the
  // recorded draw.
  int size;
  // Must add exactly one object to the world, because the transform test asserts a single draw per
  // case.
  std::function<int(CGame&, float, float)> place;
  // Camera coordinates are whole pixels here even for layers whose draw call takes floats.
  std::function<void(CGame&, int, int)> draw;
};

// Order matters: the bullet edge test reaches the bullet kind as LAYERS[2].
const LayerKind LAYERS[] = {
    {"effect", 20,
     [](CGame& g, float x, float y) {
       // Sprite 30 is passed here and returned below as the expected index.
       Effect* e = new Effect(30, x, y, 0, 0);
       // The size is set by hand so the draw is 20 by 20, the size listed for this kind.
       e->setWidth(20);
       e->setHeight(20);
       g.effects.push_back(e);
       return 30;
     },
     [](CGame& g, int cx, int cy) { g.drawEffectLayer(cx, cy); }},
    {"weapon", 32,
     [](CGame& g, float x, float y) {
       Weapon* w = new Pistol();
       w->x = x;
       w->y = y;
       g.weapons.push_back(w);
       // The expected index is whatever graphic the pistol carries, so the test does not depend on
       // its value.
       return w->graphic;
     },
     [](CGame& g, int cx, int cy) { g.drawWeapons(cx, cy); }},
    {"bullet", 48,
     [](CGame& g, float x, float y) {
       Bullet* b = new Bullet();
       b->x = x;
       b->y = y;
       // Graphic and angle are set explicitly and the same 32 is returned as the expected sprite.
       b->graphic = 32;
       b->angle = 0;
       g.bullets.push_back(b);
       return 32;
     },
     [](CGame& g, int cx, int cy) { g.drawShots(cx, cy); }},
    {"corpse", 64,
     [](CGame& g, float x, float y) {
       Corpse* c = new Corpse();
       c->x = x;
       c->y = y;
       g.corpses.push_back(c);
       return c->getSpriteID();
     },
     [](CGame& g, int cx, int cy) { g.drawSpriteLayer(cx, cy); }},
    {"actor", 48,
     [](CGame& g, float x, float y) {
       AIActor* a = new AIActor();
       a->x = x;
       a->y = y;
       g.actors.push_back(a);
       return a->getSpriteID();
     },
     [](CGame& g, int cx, int cy) { g.drawSpriteLayer(cx, cy); }},
    {"cryobin", 128,
     [](CGame& g, float x, float y) {
       Cryobin* c = new Cryobin();
       c->setX(x);
       c->setY(y);
       g.cryobins.push_back(c);
       // A bin drawn in this table is expected at its first sprite.
       return Cryobin::kFirstSprite;
     },
     [](CGame& g, int cx, int cy) {
       // This layer takes a float camera, so the whole-pixel camera is widened.
       g.drawCryobins(static_cast<float>(cx), static_cast<float>(cy));
     }},
};

// A world point and the screen point it must be drawn at.
struct TransformCase {
  const char* name;
  float x, y;
  int sx, sy;
};

// Camera (1024, 524) on the 800 x 600 screen: the screen centre is (400, 300).
const TransformCase TRANSFORMS[] = {
    {"whole pixels", 1000.0f, 500.0f, 376, 276},
    {"fractions left of the camera cut toward zero", 1000.6f, 500.6f, 377, 277},
    {"fractions right of the camera cut toward zero", 1030.5f, 530.5f, 406, 306},
};

// Every kind is crossed with every transform case, so all layers are held to one rounding rule.
TEST_F(LayerTest, EveryLayerPlacesItsSpritesByTheScreenTransform) {
  for (const LayerKind& layer : LAYERS) {
    for (const TransformCase& c : TRANSFORMS) {
      SCOPED_TRACE(std::string(layer.name) + ": " + c.name);
      // The world and the record are emptied each round so the single draw can only come from this
      // placement.
      cryotest::clearWorld(*game);
      observer.clear();
      const int index = layer.place(*game, c.x, c.y);
      layer.draw(*game, 1024, 524);
      std::vector<SpriteDraw> draws = observer.drawsOf(game->sprites);
      // Asserted rather than expected so draws[0] is never read from an empty record.
      ASSERT_EQ(draws.size(), 1u);
      EXPECT_EQ(draws[0].index, index);
      // Example: 1000.6 - 1024 = -23.4, cut toward zero to -23, plus 400 gives 377; 1030.5 - 1024
      // = 6.5 gives 6 and then 406.
      EXPECT_EQ(draws[0].x, c.sx);
      EXPECT_EQ(draws[0].y, c.sy);
      EXPECT_EQ(draws[0].w, layer.size);
      EXPECT_EQ(draws[0].h, layer.size);
    }
  }
}

// Screen position, whether the object must be drawn, and whether it must be active afterwards; the
// bullet cases leave the last field unused.
struct EdgeCase {
  int sx, sy;
  bool drawn;
  bool active;
};

// Camera (1000, 1000): a screen x of sx is the world x 600 + sx, a screen y the world y 700 + sy.
const EdgeCase CORPSE_EDGES[] = {
    {-19, 100, true, true},    {-20, 100, false, false}, {800, 100, false, true},
    {801, 100, false, false},  {100, -19, true, true},   {100, -20, false, false},
    {100, 600, false, true},   {100, 601, false, false}, {100, 100, true, true},
};

// With camera x 1000, screen x is world x - 1000 + 400, hence the world x 600 + sx; on the left
// and top, -19 passes and -20 fails.
TEST_F(LayerTest, ALyingCorpseIsActiveExactlyWhileItPassesTheScreenTest) {
  for (const EdgeCase& c : CORPSE_EDGES) {
    SCOPED_TRACE(testing::Message() << "screen " << c.sx << "," << c.sy);
    cryotest::clearWorld(*game);
    observer.clear();
    Corpse* corpse = addCorpse(600.0f + c.sx, 700.0f + c.sy);
    // The corpse starts in the opposite state, so the check below sees what the layer set and not
    // what the corpse began with.
    corpse->setActive(!c.active);
    game->drawSpriteLayer(1000, 1000);
    EXPECT_EQ(observer.drawsOf(game->sprites).size(), c.drawn ? 1u : 0u);
    // At 800 and 600 the corpse is active yet not drawn: the activity test reaches one pixel
    // further right and down than the draw test.
    EXPECT_EQ(corpse->isActive(), c.active);
  }
}

// The same actor goes through the play layer and through the overload that takes a scene list;
// both must cut at the same pixel.
TEST_F(LayerTest, ActorsAndSceneActorsAreCulledAtTheSameEdges) {
  const EdgeCase edges[] = {{-19, 100, true, true}, {-20, 100, false, false},
                            {100, -19, true, true}, {100, -20, false, false}};
  for (const EdgeCase& c : edges) {
    SCOPED_TRACE(testing::Message() << "screen " << c.sx << "," << c.sy);
    cryotest::clearWorld(*game);
    observer.clear();
    AIActor* npc = new AIActor();
    npc->x = 600.0f + c.sx;
    npc->y = 700.0f + c.sy;
    game->actors.push_back(npc);
    game->drawSpriteLayer(1000, 1000);
    EXPECT_EQ(observer.drawsOf(game->sprites).size(), c.drawn ? 1u : 0u) << "play layer";

    // The scene list holds the same actor that is also in the world's actor list, so the two
    // overloads are compared at an identical position.
    std::vector<AIActor*> scene{npc};
    observer.clear();
    game->drawSpriteLayer(1000, 1000, scene);
    EXPECT_EQ(observer.drawsOf(game->sprites).size(), c.drawn ? 1u : 0u) << "scene layer";
  }
}

// Bullets cut at screen 0, not at -20 as corpses do, while 790 and 590 are still drawn.
TEST_F(LayerTest, ABulletBeyondTheLeftOrTopEdgeIsNotDrawn) {
  const EdgeCase edges[] = {{-1, 100, false, false}, {0, 100, true, false},
                            {100, -1, false, false}, {100, 0, true, false},
                            {790, 100, true, false}, {100, 590, true, false}};
  for (const EdgeCase& c : edges) {
    SCOPED_TRACE(testing::Message() << "screen " << c.sx << "," << c.sy);
    cryotest::clearWorld(*game);
    observer.clear();
    // The bullet kind from the table: sprite 32 at the given world point.
    LAYERS[2].place(*game, 600.0f + c.sx, 700.0f + c.sy);
    game->drawShots(1000, 1000);
    EXPECT_EQ(observer.drawsOf(game->sprites).size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(LayerTest, TileWindowStopsAtTheMapEdges) {
  // Each tile gets a type from 0 to 19 that depends on its place, so every tile draw can be traced
  // back to its cell.
  for (int row = 0; row < Map::kSize; row++)
    for (int column = 0; column < Map::kSize; column++)
      game->map->tiles[row][column] = (row + column) % 20;  // no animated type among them
  // The camera and the smallest and largest screen positions expected among the tile draws.
  struct Corner {
    const char* name;
    int camX, camY;
    int minX, minY, maxX, maxY;
  };
  // Near the top-left corner the map's first tile is drawn at the camera's offset, and nothing
  // lies left of or above it; near the bottom-right corner nothing lies beyond tile 79.
  const Corner corners[] = {
      {"top-left", 24, 24, 376, 276, 760, 564},
      {"bottom-right", 3816, 3816, -8, -12, 376, 276},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.name);
    observer.clear();
    game->drawTileLayer(c.camX, c.camY);
    std::vector<SpriteDraw> draws = observer.drawsOf(game->tiles);
    ASSERT_FALSE(draws.empty());
    // Start values lie far outside any screen position, so the first draw replaces them.
    int minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
    for (const SpriteDraw& d : draws) {
      minX = std::min(minX, d.x);
      minY = std::min(minY, d.y);
      maxX = std::max(maxX, d.x);
      maxY = std::max(maxY, d.y);
      EXPECT_EQ(d.w, 48);
      // Screen position back to the tile: it must be the type stored there.
      const int column = (d.x + c.camX - 400) / 48;
      const int row = (d.y + c.camY - 300) / 48;
      EXPECT_EQ(d.index, game->map->tiles[row][column]) << column << "," << row;
    }
    // Bottom-right example: the smallest x -8 is column 71, since 71 * 48 - (3816 - 400) = 3408 -
    // 3416 = -8.
    EXPECT_EQ(minX, c.minX);
    EXPECT_EQ(minY, c.minY);
    EXPECT_EQ(maxX, c.maxX);
    EXPECT_EQ(maxY, c.maxY);
  }
}

// Camera 1920 lies in tile 1920 / 48 = 40.
TEST_F(LayerTest, TileWindowEndsRadiusMinusOneTilesPastTheCameraTile) {
  // Camera tile (40, 40): the window runs to column and row 49. The tiles' own culling is
  // widened so that tiles right of and below the screen would show if the layer asked for them.
  game->tiles->setScreenSize(100000, 100000);
  game->drawTileLayer(1920, 1920);
  // The real screen size is restored, so later draws on the shared game are culled normally.
  game->tiles->setScreenSize(game->screenWidth, game->screenHeight);
  int maxX = -100000, maxY = -100000;
  for (const SpriteDraw& d : observer.drawsOf(game->tiles)) {
    maxX = std::max(maxX, d.x);
    maxY = std::max(maxY, d.y);
  }
  // Column 49 lands at 2352 - 1520 = 832, the same as 49 * 48 - (1920 - 400); row 49 lands at 2352
  // - 1620 = 732.
  EXPECT_EQ(maxX, 49 * 48 - (1920 - 400));
  EXPECT_EQ(maxY, 49 * 48 - (1920 - 300));
}

TEST_F(LayerTest, NegativeTileTypesDrawTileZeroAndAnimatedTypesAddTheFrame) {
  struct TypeCase {
    int stored, frame, drawn;
  };
  // Each case gives the stored type, the map's animation frame and the sprite expected, so type 35
  // at frame 2 must draw 37 and type 5 ignores the frame.
  const TypeCase cases[] = {{5, 2, 5},   {-3, 0, 0},  {-3, 2, 0},  {22, 0, 22},
                            {22, 1, 23}, {35, 2, 37}, {35, 0, 35}};
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.stored << " frame " << c.frame);
    observer.clear();
    // Cell (20, 20) lies at world 960; with camera 1000 it appears at screen (360, 260), the
    // position matched below.
    game->map->tiles[20][20] = c.stored;
    game->map->animFrame = c.frame;
    game->drawTileLayer(1000, 1000);
    bool found = false;
    for (const SpriteDraw& d : observer.drawsOf(game->tiles)) {
      if (d.x != 20 * 48 - 600 || d.y != 20 * 48 - 700) continue;
      found = true;
      EXPECT_EQ(d.index, c.drawn);
    }
    // Fails if no draw lands at that cell, so a culled or shifted tile is not passed silently.
    EXPECT_TRUE(found);
  }
}

TEST_F(LayerTest, EffectsPastTheirLifetimeAreDrawnOnceMoreThenDeleted) {
  // A step of 0.1 takes the two timers at 18.7 to 18.8 and the young one at 1.0 to 1.1.
  game->frameDelta = 0.1f;
  Effect* old1 = new Effect(30, 1000, 1000, 0, 0);
  Effect* old2 = new Effect(31, 1000, 1000, 0, 0);
  Effect* young = new Effect(32, 1000, 1000, 10.0f, 0);
  old1->timer = 18.7f;
  old2->timer = 18.7f;
  young->timer = 1.0f;
  game->effects = {old1, old2, young};
  game->drawEffectLayer(1000, 1000);

  ASSERT_EQ(game->effects.size(), 1u);
  EXPECT_EQ(game->effects.front(), young);
  EXPECT_NEAR(young->getTimer(), 1.1f, 1e-5);  // updated exactly once
  // The 10 given to the young effect's constructor, times the 0.1 step, moves it from 1000 to
  // 1001.
  EXPECT_NEAR(young->getX(), 1001.0f, 1e-4);
  std::vector<int> drawn;
  for (const SpriteDraw& d : observer.drawsOf(game->sprites)) drawn.push_back(d.index);
  // Draw order follows the list, and both expired effects are still drawn in the frame that
  // deletes them.
  EXPECT_EQ(drawn, (std::vector<int>{30, 31, 32}));
}

TEST_F(LayerTest, CryobinsAnimateWhileDrawnAndKeepTheirRotation) {
  Cryobin* bin = new Cryobin();
  bin->setX(1000);
  bin->setY(1000);
  bin->setRotation(45.0);
  Corpse stored;
  bin->freeze(&stored);  // counts it; the corpse is not kept
  game->cryobins.push_back(bin);
  game->frameDelta = 0.3f;
  game->drawCryobins(1024.5f, 1024.5f);
  std::vector<SpriteDraw> draws = observer.drawsOf(game->sprites);
  ASSERT_EQ(draws.size(), 1u);
  // A single 0.3 step moves the bin one sprite past its first.
  EXPECT_EQ(draws[0].index, Cryobin::kFirstSprite + 1);
  EXPECT_FLOAT_EQ(draws[0].angle, 45.0f);
  EXPECT_EQ(draws[0].x, 376);  // 400 - trunc(24.5)
}

TEST_F(LayerTest, CarriedCorpseLiesAheadOfThePlayerAndBleedsAtThePlayer) {
  addPlayer(1000, 1000)->setRotation(30.0);
  Corpse* carried = addCorpse(0, 0, true);
  // The corpse starts inactive so the check below shows that drawing a carried corpse activates
  // it.
  carried->setActive(false);
  // The timer 0.64 together with the 0.02 step is what makes this draw spawn the five blood
  // effects checked below.
  carried->animTimer = 0.64f;
  game->frameDelta = 0.02f;
  game->drawSpriteLayer(1024, 1024);

  std::vector<SpriteDraw> draws = observer.drawsOf(game->sprites);
  ASSERT_EQ(draws.size(), 2u);  // the carried corpse first, then the player
  EXPECT_EQ(draws[0].w, 64);
  // 35 pixels ahead at 30 degrees: (1030.31, 982.5), cut to (1030, 982).
  EXPECT_EQ(draws[0].x, 400 - (1024 - 1030));
  EXPECT_EQ(draws[0].y, 300 - (1024 - 982));
  EXPECT_FLOAT_EQ(draws[0].angle, 30.0f);
  EXPECT_EQ(draws[1].w, 48);
  EXPECT_TRUE(carried->isActive());
  ASSERT_EQ(game->effects.size(), 5u);
  for (Effect* e : game->effects) {
    // Blood lies within 25 of (1032, 1032), near the player; the corpse's drawn y of 982 is 50
    // away, so blood dropped at the corpse would fail the y check.
    EXPECT_NEAR(e->getX(), 1032.0f, 25.0f);
    EXPECT_NEAR(e->getY(), 1032.0f, 25.0f);
  }
}

// The same corpse and timer as the carried case, lying this time; survival mode must stop the
// bleeding.
TEST_F(LayerTest, LyingCorpsesBleedOnlyInAStoryGame) {
  for (bool survival : {false, true}) {
    SCOPED_TRACE(survival ? "survival" : "story");
    cryotest::clearWorld(*game);
    game->survivalMode = survival;
    Corpse* corpse = addCorpse(1000, 1000);
    corpse->animTimer = 0.64f;
    game->frameDelta = 0.02f;
    game->drawSpriteLayer(1024, 1024);
    EXPECT_EQ(game->effects.size(), survival ? 0u : 5u);
    for (Effect* e : game->effects) EXPECT_NEAR(e->getX(), 1032.0f, 25.0f);
  }
  // The game object is shared between tests, so story mode is put back.
  game->survivalMode = false;
}

// Player and corpse exist in the world, yet the scene overload must draw only the list it is given
// and leave corpses untouched.
TEST_F(LayerTest, SceneLayerDrawsOnlyTheSceneActors) {
  addPlayer(1000, 1000);
  Corpse* corpse = addCorpse(1000, 1000);
  corpse->animTimer = 0.64f;
  game->frameDelta = 0.1f;
  AIActor* extra = new AIActor();
  extra->x = 1010;
  extra->y = 1020;
  extra->setRotation(90.0);
  std::vector<AIActor*> scene{extra};
  game->drawSpriteLayer(1024, 1024, scene);
  std::vector<SpriteDraw> draws = observer.drawsOf(game->sprites);
  ASSERT_EQ(draws.size(), 1u);
  // 1010 - 1024 + 400 = 386 and 1020 - 1024 + 300 = 296.
  EXPECT_EQ(draws[0].x, 386);
  EXPECT_EQ(draws[0].y, 296);
  EXPECT_FLOAT_EQ(draws[0].angle, 90.0f);
  EXPECT_FLOAT_EQ(corpse->animTimer, 0.64f);  // corpses are not updated
  EXPECT_TRUE(game->effects.empty());
  // The extra actor is never put in the world's lists, so the test frees it itself.
  delete extra;
}

}  // namespace

namespace {

// Extreme cameras run through the tile layer and the scene layer; the subtraction from the camera
// must not wrap back into view.
TEST_F(LayerTest, ACameraFarOffTheMapDrawsNothingAndNeverOverflows) {
  AIActor* extra = new AIActor();
  extra->x = 1000;
  extra->y = 1000;
  std::vector<AIActor*> scene{extra};
  // The mixed corner pairs the lowest x with the highest y.
  const int far[][2] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
  for (const auto& cam : far) {
    SCOPED_TRACE(testing::Message() << cam[0] << "," << cam[1]);
    game->drawTileLayer(cam[0], cam[1]);
    game->drawSpriteLayer(cam[0], cam[1], scene);
  }
  // The whole record is checked, so neither tile nor sprite draws may appear.
  EXPECT_TRUE(observer.draws.empty());
  delete extra;
}

}  // namespace
