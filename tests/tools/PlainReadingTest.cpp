// The plain readings of the differential run judge a line on its own where a file is not plain
// as a whole: the line is read as written when the loader holds what it says, and its probe, the
// line with another value, shows whether the loader takes the value from that line.
#include "tests/tools/PlainReading.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

#include "tests/support/TempDir.h"
#include "tools/check/CapturedOutput.h"
#include "world/Actor.h"
#include "world/ActorDefinition.h"
#include "world/Cryobin.h"
#include "world/Map.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"

namespace {

using cryotest::plain::Verdict;

// What the game's actor loader makes of an actor file of [text], read plainly.
Verdict actorVerdict(const std::string& text) {
  cryotest::writeFile("actor.def", text);
  check::CapturedOutput quiet;
  const std::unique_ptr<Actor> actor(loadActorDefinition("actor.def"));
  return cryotest::plain::compareActor(text, *actor);
}

// A plain figure's file that gives hp on line 2 and x on line 3, but no other key.
const std::string kFigure = "isAI=0\nhp = 60\nx=5\n";

TEST(PlainReading, AKeyWithBlanksAroundItIsJudgedOnItsOwn) {
  cryotest::TempDir dir;
  const Verdict verdict = actorVerdict(kFigure);
  EXPECT_FALSE(verdict.asWritten());
  EXPECT_TRUE(verdict.lineAsWritten(2));
  EXPECT_TRUE(verdict.lineAsWritten(3));
  const std::optional<std::string> probe = cryotest::plain::probeActorLine(kFigure, 2);
  ASSERT_TRUE(probe.has_value());
  EXPECT_EQ(*probe, "isAI=0\nhp = 1\nx=5\n");
  const Verdict probed = actorVerdict(*probe);
  EXPECT_TRUE(probed.lineAsWritten(2));
  EXPECT_NE(probed.loaded, verdict.loaded);
}

// The loader takes hp from the first line that begins with it: the second only happens to give
// the same value, which its probe shows.
TEST(PlainReading, AValueFromAnotherLineDoesNotFollowTheProbe) {
  cryotest::TempDir dir;
  const std::string text = "isAI=0\nhpx=60\nhp=60\n";
  EXPECT_TRUE(actorVerdict(text).lineAsWritten(3));
  const std::optional<std::string> probe = cryotest::plain::probeActorLine(text, 3);
  ASSERT_TRUE(probe.has_value());
  EXPECT_FALSE(actorVerdict(*probe).lineAsWritten(3));
}

// An entity line that is not plain may have placed one thing or none: a plain line after it is
// judged where what it places stands only once in the places it may have.
TEST(PlainReading, AnEntityLineAfterOneThatIsNotPlain) {
  cryotest::TempDir dir;
  const std::string text = "spawn 1 2 3\nspawn 1 2 3 more\nspawn 1 2 3\n# guns\npistol 5 6\n\n";
  cryotest::writeFile("entities.txt", text);
  StaticEntityManager markers;
  std::list<Weapon*> weapons;
  std::list<Cryobin*> cryobins;
  {
    check::CapturedOutput quiet;
    markers.load("entities.txt", weapons, cryobins);
  }
  const Verdict verdict = cryotest::plain::compareEntities(text, markers, weapons, cryobins);
  for (Weapon* w : weapons) delete w;
  EXPECT_FALSE(verdict.asWritten());
  EXPECT_EQ(verdict.linesAsWritten, (std::set<std::size_t>{1, 4, 5, 6}));
  EXPECT_EQ(cryotest::plain::probeEntityLine(text, 5),
            "spawn 1 2 3\nspawn 1 2 3 more\nspawn 1 2 3\n# guns\npistol 1 6\n\n");
  EXPECT_EQ(cryotest::plain::probeEntityLine(text, 4), std::nullopt);
}

// A tile whose picture the tile set lacks is no plain tile; the other rows are judged.
TEST(PlainReading, AMapRowWithATileWithoutAPicture) {
  std::string text;
  for (int row = 0; row < Map::kSize; row++) text += std::string(Map::kSize, 'B') + "\n";
  text[Map::kSize + 1 + 7] = 'x';  // type 55, in row 1
  auto map = std::make_unique<Map>();
  for (auto& row : map->tiles)
    for (int& tile : row) tile = 1;
  map->tiles[1][7] = 'x' - 'A';
  const Verdict verdict = cryotest::plain::compareMap(text, *map, 52);
  EXPECT_FALSE(verdict.asWritten());
  EXPECT_TRUE(verdict.lineAsWritten(1));
  EXPECT_FALSE(verdict.lineAsWritten(2));
  EXPECT_TRUE(cryotest::plain::compareMap(text, *map, 56).asWritten());
}

}  // namespace
