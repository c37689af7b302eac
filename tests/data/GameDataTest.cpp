// The data set read by the game's own readers: one game object starts on the real data/ tree
// (its sprite, portrait and tile sets, samples, music, physics settings and both fonts), then
// the level is loaded as a new game loads it: map 0, the actor files and the entity list. The
// checks then ask the game's own actor box test whether the level can be won.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/CGame.h"
#include "engine/ConfLoader.h"
#include "resources/MusicManager.h"
#include "resources/NolBitmapFont.h"
#include "resources/SoundEffectManager.h"
#include "resources/SpriteManager.h"
#include "tests/data/DataTree.h"
#include "tests/support/TempDir.h"
#include "world/AIActor.h"
#include "world/Cryobin.h"
#include "world/Map.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

namespace {

using cryodata::dataPath;
using cryodata::linesWith;
using cryodata::numberedFiles;
using cryodata::readBytes;
using cryodata::splitLines;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

constexpr int kTile = 48;
constexpr int kStartX = 40, kStartY = 40;            // a story game's player
constexpr int kSurvivalX = 2000, kSurvivalY = 2000;  // a survival game's player
constexpr int kTalkWidth = 252;                      // the talk box's text area
constexpr int kTalkLines = 4;

struct Captured {
  std::string out, err;
  std::string both() const { return out + err; }
};

class GameData : public ::testing::Test {
 protected:
  // The game starts in a folder of its own whose data/ is the repository's, so that the script
  // log it writes stays out of the tree.
  static void SetUpTestSuite() {
    dir = new cryotest::TempDir();
    ASSERT_EQ(symlink(cryodata::dataDir().c_str(), "data"), 0);
    CaptureStdout();
    CaptureStderr();
    game = new CGame(800, 600);
    startup.out = GetCapturedStdout();
    startup.err = GetCapturedStderr();

    CaptureStdout();
    CaptureStderr();
    game->map->loadMap("data/map0.dat");
    game->ActorMassLoader("data/actors");
    actorsOut.out = GetCapturedStdout();
    actorsOut.err = GetCapturedStderr();
    CaptureStdout();
    CaptureStderr();
    game->staticEntities.load("data/entities.txt", game->weapons, game->cryobins);
    entitiesOut.out = GetCapturedStdout();
    entitiesOut.err = GetCapturedStderr();
    reach = reachableTiles();
  }

  static void TearDownTestSuite() {
    for (Actor* a : game->actors) delete a;
    game->actors.clear();
    for (Weapon* w : game->weapons) delete w;
    game->weapons.clear();
    for (Cryobin* c : game->cryobins) delete c;
    game->cryobins.clear();
    game->staticEntities.clear();
    CaptureStdout();
    delete game;
    GetCapturedStdout();
    game = nullptr;
    delete dir;
    dir = nullptr;
  }

  // Tiles whose top-left box the player can reach from the start corner, stepping between
  // side-by-side tiles: both boxes pass the game's test, so every box between them does too.
  static std::set<std::pair<int, int>> reachableTiles() {
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> todo = {{kStartX / kTile, kStartY / kTile}};
    while (!todo.empty()) {
      auto t = todo.back();
      todo.pop_back();
      if (t.first < 0 || t.second < 0 || t.first >= 80 || t.second >= 80 || seen.count(t))
        continue;
      if (game->playerCollision(t.first * kTile, t.second * kTile)) continue;
      seen.insert(t);
      todo.push_back({t.first + 1, t.second});
      todo.push_back({t.first - 1, t.second});
      todo.push_back({t.first, t.second + 1});
      todo.push_back({t.first, t.second - 1});
    }
    return seen;
  }

  static bool reachable(float x, float y) {
    return reach.count({static_cast<int>(x) / kTile, static_cast<int>(y) / kTile}) > 0;
  }

  static std::vector<StaticEntity*> markers(StaticEntityType type) {
    std::vector<StaticEntity*> out;
    for (StaticEntity* e : game->staticEntities.entities)
      if (e->getType() == type) out.push_back(e);
    return out;
  }

  static int textWidth(const NolBitmapFont* font, const std::string& line) {
    int w = 0;
    for (unsigned char c : line) w += font->glyphs[c].xadvance;
    return w;
  }

  static void expectFitsTalkBox(const std::string& text, const std::string& who) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); i++) {
      if (i == text.size() || text[i] == '\\') {
        lines.push_back(text.substr(start, i - start));
        start = i + 1;
      }
    }
    EXPECT_LE(static_cast<int>(lines.size()), kTalkLines) << who << ": " << text;
    for (const std::string& line : lines)
      EXPECT_LE(textWidth(game->smallFont, line), kTalkWidth) << who << ": \"" << line << "\"";
  }

  static cryotest::TempDir* dir;
  static CGame* game;
  static Captured startup, actorsOut, entitiesOut;
  static std::set<std::pair<int, int>> reach;
};

cryotest::TempDir* GameData::dir = nullptr;
CGame* GameData::game = nullptr;
Captured GameData::startup, GameData::actorsOut, GameData::entitiesOut;
std::set<std::pair<int, int>> GameData::reach;

// --- Start-up ---

TEST_F(GameData, StartupLoadsEverySetWithoutAFailure) {
  ASSERT_NE(game->sprites, nullptr);
  EXPECT_TRUE(linesWith(startup.both(), "FAIL").empty()) << startup.both();
  EXPECT_TRUE(linesWith(startup.both(), "WARN").empty()) << startup.both();
  EXPECT_TRUE(linesWith(startup.both(), "Couldn't find identifier").empty()) << startup.out;
  EXPECT_TRUE(linesWith(startup.err, "negative tile").empty()) << startup.err;
  struct SetSize {
    const char* what;
    int loaded;
    size_t files;
  };
  const SetSize sets[] = {
      {"sprites", game->sprites->size(), numberedFiles(dataPath("sprites"), ".png").size()},
      {"portraits", game->portraits->size(), numberedFiles(dataPath("portraits"), ".png").size()},
      {"tiles", game->tiles->size(), numberedFiles(dataPath("tiles"), ".png").size()},
      {"sounds", static_cast<int>(game->sounds->samples.size()),
       numberedFiles(dataPath("sounds"), ".wav").size()},
      {"music", static_cast<int>(game->music->tracks.size()),
       numberedFiles(dataPath("music"), ".ogg").size()},
  };
  // A file that does not decode ends its set early, so each set holds every file.
  for (const SetSize& s : sets) EXPECT_EQ(s.loaded, static_cast<int>(s.files)) << s.what;
}

TEST_F(GameData, MusicTrackZeroIsTaggedAndTrackOneIsNot) {
  ASSERT_EQ(game->music->tracks.size(), 2u);
  ASSERT_NE(game->music->tracks[0]->tags, nullptr);
  EXPECT_EQ(game->music->tracks[0]->tags->title, "Cold Storage");
  EXPECT_EQ(game->music->tracks[0]->tags->artist, "Cryobin 2");
  EXPECT_EQ(game->music->tracks[1]->tags, nullptr);
}

TEST_F(GameData, PhysicsFileHoldsTheFourDefaults) {
  ConfLoader& p = *game->physics;
  EXPECT_FLOAT_EQ(p.getValue("PLAYER_SPEED"), 275.0f);
  EXPECT_FLOAT_EQ(p.getValue("SLOWMO_MULTIPLIER"), 1.8f);
  EXPECT_FLOAT_EQ(p.getValue("FRICTION_MULTIPLIER"), 1.0f);
  EXPECT_FLOAT_EQ(p.getValue("BULLET_SPEED_MULTIPLIER"), 1.0f);
  for (const char* line : {"Loaded custom player speed", "Loaded custom slow motion multiplier",
                           "Loaded custom corpse friction (10)",
                           "Loaded custom bulletspeed multiplier (10)"})
    EXPECT_EQ(linesWith(startup.out, line).size(), 1u) << line;
}

TEST_F(GameData, BothFontsAreReadyAndDefineEveryPrintableCharacter) {
  for (const NolBitmapFont* font : {game->font, game->smallFont}) {
    ASSERT_TRUE(font->ready);
    EXPECT_GT(font->lineHeight, 8);
    for (int c = 32; c <= 126; c++) {
      const BitmapFontChar& g = font->glyphs[c];
      EXPECT_EQ(g.id, c);
      EXPECT_GT(g.xadvance, 0) << "character " << c;
      if (c == ' ') continue;
      EXPECT_GT(g.width, 0) << "character " << c;
      EXPECT_GT(g.height, 0) << "character " << c;
      EXPECT_LE(g.x + g.width, 256) << "character " << c;
      EXPECT_LE(g.y + g.height, 256) << "character " << c;
    }
  }
  EXPECT_GT(game->font->lineHeight, game->smallFont->lineHeight);
}

TEST_F(GameData, CreditsFitTheScreenInTheBigFont) {
  std::vector<std::string> lines = splitLines(readBytes(dataPath("credits.txt")));
  ASSERT_GT(lines.size(), 5u);
  for (const std::string& line : lines) {
    EXPECT_LT(line.size(), 200u);
    EXPECT_EQ(line.find('\\'), std::string::npos) << "a backslash breaks the line: " << line;
    EXPECT_LE(20 + textWidth(game->font, line), 800) << line;
  }
}

// --- Maps ---

TEST_F(GameData, MapsLoadQuietlyWithOnlyTypesThatHaveImages) {
  Map scratch{};
  for (int n : {0, 1}) {
    std::string path = "data/map" + std::to_string(n) + ".dat";
    CaptureStdout();
    CaptureStderr();
    EXPECT_EQ(scratch.loadMap(path.c_str()), 0) << path;
    std::string out = GetCapturedStdout();
    std::string err = GetCapturedStderr();
    EXPECT_EQ(err, "") << path;
    EXPECT_EQ(linesWith(out, "map loaded....").size(), 1u) << path;
    for (int y = 0; y < 80; y++) {
      for (int x = 0; x < 80; x++) {
        int t = scratch.getTileAt(x, y);
        EXPECT_LT(t, game->tiles->size()) << path << " tile " << x << "," << y;
        // 23, 24, 36 and 37 are only the later frames of the animated types 22 and 35.
        EXPECT_TRUE(t != 23 && t != 24 && t != 36 && t != 37) << path << " " << x << "," << y;
      }
    }
  }
}

// Each shipped map, loaded and written back by the game's own map reader and writer (the
// editor's F2), gives the shipped bytes: saving a map nobody changed leaves its file as it was.
TEST_F(GameData, EachShippedMapIsWhatTheMapWriterWritesOfIt) {
  for (int n : {0, 1}) {
    const std::string name = "map" + std::to_string(n) + ".dat";
    SCOPED_TRACE(name);
    const std::string shipped = readBytes(dataPath(name));
    ASSERT_FALSE(shipped.empty());

    cryotest::TempDir scratch;
    Map map{};
    CaptureStdout();
    CaptureStderr();
    const int loaded = map.loadMap(dataPath(name).c_str());
    const int saved = map.saveMap(name.c_str());
    GetCapturedStdout();
    const std::string err = GetCapturedStderr();
    ASSERT_EQ(loaded, 0) << err;
    ASSERT_EQ(saved, 0) << err;

    const std::string written = readBytes(scratch.path() + "/" + name);
    const std::vector<std::string> want = splitLines(shipped), got = splitLines(written);
    size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) line++;
    EXPECT_TRUE(written == shipped)
        << "the first line that differs is line " << line + 1 << ": shipped \""
        << (line < want.size() ? want[line] : "(end of file)") << "\", written \""
        << (line < got.size() ? got[line] : "(end of file)") << "\"";
  }
}

// --- Level: entity list ---

TEST_F(GameData, EntityListUsesOnlyKnownKeywordsAndNamesItsScripts) {
  EXPECT_EQ(entitiesOut.err, "");
  for (StaticEntity* e : markers(ENTITY_AREASCRIPT)) {
    EXPECT_FALSE(e->getString().empty());
    EXPECT_FALSE(readBytes(e->getString()).empty()) << e->getString() << " is missing";
  }
}

TEST_F(GameData, EntityListPlacesEveryGunAndPowerUp) {
  struct Kind {
    const char* what;
    bool (*is)(Weapon*);
  };
  const Kind kinds[] = {
      {"pistol", [](Weapon* w) { return typeid(*w) == typeid(Pistol); }},
      {"revolver", [](Weapon* w) { return typeid(*w) == typeid(Revolver); }},
      {"shotgun", [](Weapon* w) { return typeid(*w) == typeid(Shotgun); }},
      {"smg", [](Weapon* w) { return typeid(*w) == typeid(SubMachineGun); }},
      {"ar", [](Weapon* w) { return typeid(*w) == typeid(MicroAR); }},
      {"nailgun", [](Weapon* w) { return typeid(*w) == typeid(Nailgun); }},
      {"pill", [](Weapon* w) { return typeid(*w) == typeid(DrugPill); }},
      {"health", [](Weapon* w) { return typeid(*w) == typeid(HealthPill); }},
  };
  for (const Kind& k : kinds) {
    int count = 0;
    for (Weapon* w : game->weapons) count += k.is(w) ? 1 : 0;
    EXPECT_GE(count, 1) << k.what;
  }
}

TEST_F(GameData, LevelHasCryobinsHospitalsAndTriggers) {
  EXPECT_GE(game->cryobins.size(), 3u);
  EXPECT_GE(markers(ENTITY_HOSPITALSPAWN).size(), 2u);
  EXPECT_GE(markers(ENTITY_AREAMESSAGE).size(), 3u);
  EXPECT_GE(markers(ENTITY_AREASCRIPT).size(), 1u);
  // The controls are taught where the player first walks: a message holds the start corner.
  EXPECT_NE(game->staticEntities.getEntity(kStartX, kStartY, ENTITY_AREAMESSAGE), nullptr);
  for (StaticEntity* m : markers(ENTITY_AREAMESSAGE))
    expectFitsTalkBox(m->getString(), "area message");
}

// The world rectangle that the talk box hides while the player's corner is at (px, py): the
// panel's screen box (W - 258, H - 130, 256 x 128) with the camera on the player's box centre.
struct Hidden {
  float left, top, right, bottom;
  bool overlaps(float x, float y, float size) const {
    return !(x > right || x + size < left || y > bottom || y + size < top);
  }
};
Hidden talkBoxAt(float px, float py) {
  constexpr int W = 800, H = 600;
  const float camX = static_cast<float>(static_cast<int>(px) + 24);
  const float camY = static_cast<float>(static_cast<int>(py) + 24);
  return Hidden{W - 258 - W / 2 + camX, H - 130 - H / 2 + camY, W - 2 - W / 2 + camX,
                H - 2 - H / 2 + camY};
}

// A tip never hides a gun, a power-up or a cryobin, which is what the tips talk about: not
// from any place where the player can stand and read it (where no earlier tip wins).
TEST_F(GameData, NoTipBoxHidesAPickupOrACryobin) {
  int hidden = 0;
  for (StaticEntity* m : markers(ENTITY_AREAMESSAGE)) {
    const float r = m->getRadius();
    for (float py = m->getY() - r; py <= m->getY() + r; py += 4) {
      for (float px = m->getX() - r; px <= m->getX() + r; px += 4) {
        if (game->staticEntities.getEntity(px, py, ENTITY_AREAMESSAGE) != m) continue;
        if (px < 0 || py < 0 || game->playerCollision(px, py) || !reachable(px + 24, py + 24))
          continue;
        const Hidden box = talkBoxAt(px, py);
        for (Weapon* w : game->weapons) {
          if (!box.overlaps(w->x, w->y, Weapon::kBoxSize)) continue;
          if (hidden++ < 5)
            ADD_FAILURE() << "\"" << m->getString() << "\" read at (" << px << ", " << py
                          << ") hides the weapon at (" << w->x << ", " << w->y << ")";
        }
        for (Cryobin* c : game->cryobins) {
          if (!box.overlaps(c->getX(), c->getY(), Cryobin::kBoxSize)) continue;
          if (hidden++ < 5)
            ADD_FAILURE() << "\"" << m->getString() << "\" read at (" << px << ", " << py
                          << ") hides the cryobin at (" << c->getX() << ", " << c->getY() << ")";
        }
      }
    }
  }
  EXPECT_EQ(hidden, 0);
}

// The first tips come where they are needed: the start corner teaches walking and aiming, and
// standing on the gun nearest the start tells how to take it.
TEST_F(GameData, TheFirstTipsComeWhereTheyAreNeeded) {
  const StaticEntity* start = game->staticEntities.getEntity(kStartX, kStartY, ENTITY_AREAMESSAGE);
  ASSERT_NE(start, nullptr);
  EXPECT_NE(start->getString().find("aim with the mouse"), std::string::npos) << start->getString();
  const Weapon* nearest = nullptr;
  for (Weapon* w : game->weapons) {
    if (w->isPowerup()) continue;
    if (!nearest || std::hypot(w->x - kStartX, w->y - kStartY) <
                        std::hypot(nearest->x - kStartX, nearest->y - kStartY))
      nearest = w;
  }
  ASSERT_NE(nearest, nullptr);
  int onIt = 0;
  for (float py = nearest->y - 47; py < nearest->y + 32; py += 4) {
    for (float px = nearest->x - 47; px < nearest->x + 32; px += 4) {
      if (px < 0 || py < 0 || game->playerCollision(px, py)) continue;
      onIt++;
      const StaticEntity* tip = game->staticEntities.getEntity(px, py, ENTITY_AREAMESSAGE);
      ASSERT_NE(tip, nullptr) << "no tip standing on the gun at (" << px << ", " << py << ")";
      EXPECT_NE(tip->getString().find("press SPACE"), std::string::npos)
          << "standing on the gun at (" << px << ", " << py << "): " << tip->getString();
    }
  }
  EXPECT_GT(onIt, 0);
}

// --- Level: actors ---

TEST_F(GameData, ActorFilesGiveEveryKeyAndEndAfterTheLastFile) {
  EXPECT_TRUE(linesWith(actorsOut.out, "Couldn't find identifier").empty()) << actorsOut.out;
  size_t files = numberedFiles(dataPath("actors"), ".def").size();
  EXPECT_EQ(actorsOut.err,
            "File data/actors/" + std::to_string(files) + ".def is missing, can't load def\n");
  EXPECT_EQ(game->actors.size(), files);
}

TEST_F(GameData, EveryActorIsAnNpcThePlayerCanKill) {
  int civilians = 0, police = 0, scripted = 0;
  for (Actor* a : game->actors) {
    AIActor* npc = dynamic_cast<AIActor*>(a);
    ASSERT_NE(npc, nullptr) << "a plain actor holds up the win";
    bool cop = dynamic_cast<CopActor*>(a) != nullptr;
    (cop ? police : civilians)++;
    EXPECT_EQ(a->team, cop ? 2 : 1);
    EXPECT_GT(a->health, 0);
    EXPECT_GE(a->healthMax, a->health);
    EXPECT_GT(a->numSprites, 0);
    EXPECT_GE(a->startSprite, 0);
    EXPECT_LE(a->startSprite + a->numSprites, game->sprites->size());
    EXPECT_GE(a->portrait, 0);
    EXPECT_LT(a->portrait, game->portraits->size());
    if (cop) {
      EXPECT_EQ(a->startSprite, 29);
      EXPECT_EQ(a->numSprites, 3);
      EXPECT_EQ(a->portrait, 2);
    } else {
      // Sprites 0 to 2 are the player's: a civilian wears a look of its own.
      EXPECT_GE(a->startSprite, 45);
      if (npc->hasScript()) {
        scripted++;
        EXPECT_FALSE(readBytes(npc->script).empty()) << npc->script << " is missing";
      } else {
        EXPECT_NE(npc->getDialogue(), "Go away, I am hungry.") << "no dialogue of its own";
        expectFitsTalkBox(npc->getDialogue(), "dialogue");
      }
    }
  }
  EXPECT_GE(civilians, 18);
  EXPECT_GE(police, 5);
  EXPECT_GE(scripted, 1);
}

TEST_F(GameData, CiviliansWearSeveralLooks) {
  std::set<int> looks;
  for (Actor* a : game->actors)
    if (a->team == 1) looks.insert(a->startSprite);
  EXPECT_GE(looks.size(), 5u);
}

// --- Level: can it be won? ---

TEST_F(GameData, StartSpawnsAndActorsStandOnWalkableGround) {
  EXPECT_FALSE(game->playerCollision(kStartX, kStartY));
  for (StaticEntity* h : markers(ENTITY_HOSPITALSPAWN)) {
    EXPECT_FALSE(game->playerCollision(h->getX(), h->getY())) << h->getX() << "," << h->getY();
    EXPECT_TRUE(reachable(h->getX(), h->getY())) << h->getX() << "," << h->getY();
  }
  for (Actor* a : game->actors) {
    EXPECT_FALSE(game->playerCollision(a->x, a->y)) << a->x << "," << a->y;
    EXPECT_TRUE(reachable(a->x, a->y)) << "actor at " << a->x << "," << a->y;
  }
  // No cryobin on the start corner (the fallback respawn point too).
  for (Cryobin* c : game->cryobins) EXPECT_FALSE(c->collides(10, 10, 78, 78));
}

TEST_F(GameData, EveryGunAndCryobinCanBeReachedFromTheStart) {
  for (Weapon* w : game->weapons)
    EXPECT_TRUE(reachable(w->x + 16, w->y + 16)) << "weapon at " << w->x << "," << w->y;
  for (Cryobin* c : game->cryobins) {
    bool inReach = false;
    for (auto t : reach)
      inReach = inReach || c->getSquaredDistance(t.first * kTile, t.second * kTile) <= 17000;
    EXPECT_TRUE(inReach) << "cryobin at " << c->getX() << "," << c->getY();
  }
}

TEST_F(GameData, SurvivalStartsOnOpenGroundInsideAnOpenRing) {
  Map& m = *game->map;
  for (int dx : {0, 40})
    for (int dy : {0, 40}) EXPECT_FALSE(m.isSolid(kSurvivalX + dx, kSurvivalY + dy));
  // Police arrive 500 to 749 pixels away in a random direction; most of that ring is open.
  int open = 0, total = 0;
  for (int d = 500; d < 750; d += 50) {
    for (int a = 0; a < 360; a += 5) {
      double r = a * 3.141592654 / 180.0;
      total++;
      open += m.isSolid(kSurvivalX + std::cos(r) * d, kSurvivalY - std::sin(r) * d) ? 0 : 1;
    }
  }
  EXPECT_GT(open * 4, total * 3) << open << " of " << total << " points are open";
}

}  // namespace
