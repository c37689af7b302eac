// The guides for level authors, tried as a reader tries them: every VeskScript block goes
// through tools/check-script, every checker transcript is what the checker prints, and the
// worked example, put into a copy of data/, loads through the game's own loaders and plays as
// the guide says; the walking speed the level guide gives is the one the game walks.
//
// The guides mark what is tried: a ```vesk block is a general script and a ```vesk cinema
// block a scene; a ```console block right after one shows the command that checks it (the
// block is written to the file the command names) and what the checker prints. A block after
// "<!-- file: PATH -->" is the whole of that file of the worked example, one after
// "<!-- append: PATH -->" is added to its end, and the console block after "<!-- example -->"
// is run on the example's copy. "/home/you/cryobin2" in a transcript stands for the folder
// checked.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bindings/CinemaScene.h"
#include "engine/CGame.h"
#include "engine/ConfLoader.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"
#include "world/AIActor.h"
#include "world/Actor.h"
#include "world/Map.h"
#include "world/StaticEntity.h"

namespace {

using cryotest::runTool;
using cryotest::ToolRun;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

const char* const kGuides[] = {"docs/levels.md", "docs/veskscript.md"};
const char* const kFolderInTranscripts = "/home/you/cryobin2";

struct Block {
  std::string info;    // the fence's info string: "vesk", "vesk cinema", "console", ...
  std::string text;    // the lines between the fences, each with its line end
  std::string marker;  // the HTML comment on the line before the fence, without <!-- -->
  int line = 0;        // the opening fence's line in the guide
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string markerOf(const std::string& line) {
  if (line.rfind("<!-- ", 0) != 0 || line.size() < 9 || line.compare(line.size() - 4, 4, " -->"))
    return "";
  return line.substr(5, line.size() - 9);
}

std::vector<Block> blocksOf(const std::string& guide) {
  std::vector<Block> blocks;
  const std::vector<std::string> lines = linesOf(guide);
  for (std::size_t i = 0; i < lines.size(); i++) {
    if (lines[i].rfind("```", 0) != 0) continue;
    Block block;
    block.info = lines[i].substr(3);
    block.line = static_cast<int>(i) + 1;
    if (i > 0) block.marker = markerOf(lines[i - 1]);
    for (i++; i < lines.size() && lines[i] != "```"; i++) block.text += lines[i] + "\n";
    blocks.push_back(block);
  }
  return blocks;
}

std::vector<Block> guideBlocks(const std::string& guide) {
  const std::string text = cryotest::readFile(cryotest::sourceDir() + "/" + guide);
  EXPECT_FALSE(text.empty()) << guide;
  return blocksOf(text);
}

bool isScript(const Block& b) { return b.info == "vesk" || b.info == "vesk cinema"; }

// A console block's command: "$ tools/NAME ARGS..." on its first line, the rest its output.
struct Transcript {
  std::string tool;
  std::vector<std::string> args;
  std::vector<std::string> output;
};

bool transcriptOf(const Block& block, Transcript& t) {
  if (block.info != "console") return false;
  std::vector<std::string> lines = linesOf(block.text);
  if (lines.empty() || lines[0].rfind("$ tools/", 0) != 0) return false;
  std::vector<std::string> words = wordsOf(lines[0].substr(2));
  t.tool = words[0].substr(6);
  t.args.assign(words.begin() + 1, words.end());
  t.output.assign(lines.begin() + 1, lines.end());
  return true;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Runs the transcript's command in the working directory; check-level without a folder is
// given [folder], which the transcript calls kFolderInTranscripts.
void expectTranscript(const Transcript& t, const std::string& folder, const std::string& where) {
  SCOPED_TRACE(where);
  std::vector<std::string> args = t.args;
  if (t.tool == "check-level" && args.empty()) args.push_back(folder);
  std::vector<std::string> expected;
  bool allOk = true;
  for (const std::string& line : t.output) {
    expected.push_back(replaced(line, kFolderInTranscripts, folder));
    allOk = allOk && line.size() > 4 && line.compare(line.size() - 4, 4, ": ok") == 0;
  }
  const ToolRun run = runTool(t.tool, args);
  EXPECT_EQ(run.lines(), expected) << run.err;
  EXPECT_EQ(run.status, allOk ? 0 : 1);
}

std::string canonicalSourceDir() {
  return std::filesystem::canonical(cryotest::sourceDir()).string();
}

TEST(Guide, EveryScriptBlockChecksAsTheGuideShows) {
  int allScripts = 0;
  for (const char* guide : kGuides) {
    const std::vector<Block> blocks = guideBlocks(guide);
    int scripts = 0, errors = 0;
    for (std::size_t i = 0; i < blocks.size(); i++) {
      const Block& block = blocks[i];
      if (!isScript(block) || !block.marker.empty()) continue;
      const std::string where = std::string(guide) + ":" + std::to_string(block.line);
      cryotest::TempDir dir;
      scripts++;
      Transcript t;
      if (i + 1 < blocks.size() && transcriptOf(blocks[i + 1], t) && t.tool == "check-script") {
        ASSERT_FALSE(t.args.empty()) << where;
        cryotest::writeFile(t.args.back(), block.text);
        expectTranscript(t, dir.path(), where);
        errors++;
        continue;
      }
      const std::string file = block.info == "vesk cinema" ? "cinema/block.vesk" : "block.vesk";
      cryotest::writeFile(file, block.text);
      expectTranscript({"check-script", {file}, {file + ": ok"}}, dir.path(), where);
    }
    // Each guide shows scripts and errors; a parser that found none would prove nothing.
    EXPECT_GE(scripts, 2) << guide;
    EXPECT_GE(errors, 1) << guide;
    allScripts += scripts;
  }
  EXPECT_GE(allScripts, 15);
}

TEST(Guide, EveryTranscriptOfTheShippedLevelIsWhatTheCheckersPrint) {
  int transcripts = 0;
  for (const char* guide : kGuides) {
    const std::vector<Block> blocks = guideBlocks(guide);
    for (std::size_t i = 0; i < blocks.size(); i++) {
      Transcript t;
      const bool afterScript = i > 0 && isScript(blocks[i - 1]);
      if (afterScript || !blocks[i].marker.empty() || !transcriptOf(blocks[i], t)) continue;
      // Run where a reader runs them: in the repository.
      const std::string old = std::filesystem::current_path().string();
      std::filesystem::current_path(cryotest::sourceDir());
      expectTranscript(t, canonicalSourceDir(), std::string(guide) + ":" +
                                                    std::to_string(blocks[i].line));
      std::filesystem::current_path(old);
      transcripts++;
    }
  }
  EXPECT_GE(transcripts, 2);
}

// The walking speed docs/levels.md gives for planning routes, "The player walks N pixels a
// second along each axis", is the shipped PLAYER_SPEED, and the game's own input moves the
// player that far on both axes of a slanted walk.
TEST(Guide, ThePlayersWalkingSpeedIsTheShippedOne) {
  std::string guide = cryotest::readFile(cryotest::sourceDir() + "/docs/levels.md");
  for (char& c : guide)
    if (c == '\n') c = ' ';
  const std::string before = "The player walks ";
  const std::size_t at = guide.find(before);
  ASSERT_NE(at, std::string::npos);
  std::size_t digits = 0;
  const int speed = std::stoi(guide.substr(at + before.size()), &digits);
  EXPECT_EQ(guide.compare(at + before.size() + digits, 33, " pixels a second along each axis "),
            0);

  cryotest::TempDir dir;
  std::filesystem::copy(cryotest::sourceDir() + "/data", "data",
                        std::filesystem::copy_options::recursive);
  std::unique_ptr<CGame> game(new CGame(800, 600));
  game->newGame();
  EXPECT_EQ(game->physics->getValue("PLAYER_SPEED"), static_cast<float>(speed));

  // One frame of a fifth of a second with Right and Down held, from the start in the park.
  cryotest::ScriptedPlatform platform;
  platform.frame().hold(SDLK_d).hold(SDLK_s);
  Actor* player = game->player;
  const float x = player->x, y = player->y;
  game->frameDelta = 0.2f;
  game->getInput();
  EXPECT_FLOAT_EQ(player->x - x, speed * 0.2f);
  EXPECT_FLOAT_EQ(player->y - y, speed * 0.2f);
}

// The level with mistakes that docs/levels.md shows check-level's report on (the block after
// "<!-- mistakes -->"), made from a copy of the shipped data/ as the guide's text describes it.
TEST(Guide, TheReportOnALevelWithMistakesIsWhatCheckLevelPrints) {
  cryotest::TempDir dir;
  namespace fs = std::filesystem;
  fs::copy(cryotest::sourceDir() + "/data", "data", fs::copy_options::recursive);
  const auto edit = [](const std::string& file, const std::string& from, const std::string& to) {
    std::string text = cryotest::readFile(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    cryotest::writeFile(file, text.replace(at, from.size(), to));
  };
  // A digit for the tile of column 10 in row 5, the map having no comment lines.
  std::string map = cryotest::readFile("data/map0.dat");
  ASSERT_NE(map.substr(0, 2), "##");
  map[5 * 81 + 10] = '5';
  cryotest::writeFile("data/map0.dat", map);
  edit("data/entities.txt", "health 1016 200 0", "health 1O16 200 0");
  edit("data/entities.txt", "# Cryobins:", "#Cryobins:");
  edit("data/actors/3.def", "hasScript=0", "hasScript=true");
  edit("data/actors/3.def", "\nhp=60\n", "\nhp=0\n");
  edit("data/actors/3.def", "x=1348", "xoffset=500\nx=1348");
  fs::rename("data/actors/25.def", "data/actors/27.def");

  std::vector<std::string> expected;
  for (const Block& block : guideBlocks("docs/levels.md"))
    if (block.marker == "mistakes") expected = linesOf(block.text);
  ASSERT_GE(expected.size(), 5u);
  const ToolRun run = runTool("check-level", {"."});
  EXPECT_EQ(run.lines(), expected);
  EXPECT_EQ(run.status, 1);
}

// The talk script that docs/levels.md keeps under cinema/ (the script block that names
// greeter.vesk), named by the worked example's person in place of the baker's script: the block
// after "<!-- greeter -->" is what check-level prints.
TEST(Guide, TheTalkScriptKeptUnderCinemaIsReportedAsCheckLevelPrints) {
  cryotest::TempDir dir;
  std::filesystem::copy(cryotest::sourceDir() + "/data", "data",
                        std::filesystem::copy_options::recursive);
  std::string person, script;
  std::vector<std::string> expected;
  for (const Block& block : guideBlocks("docs/levels.md")) {
    if (block.marker == "file: data/actors/26.def") person = block.text;
    if (isScript(block) && block.text.rfind("// data/scripts/greeter.vesk", 0) == 0)
      script = block.text;
    if (block.marker == "greeter") expected = linesOf(block.text);
  }
  const std::string baker = "script=data/scripts/baker.vesk";
  const std::size_t at = person.find(baker);
  ASSERT_NE(at, std::string::npos);
  ASSERT_FALSE(script.empty());
  ASSERT_GE(expected.size(), 2u);
  cryotest::writeFile("data/actors/26.def",
                      person.replace(at, baker.size(), "script=data/cinema/greeter.vesk"));
  cryotest::writeFile("data/cinema/greeter.vesk", script);
  const ToolRun run = runTool("check-level", {"."});
  EXPECT_EQ(run.lines(), expected);
  EXPECT_EQ(run.status, 1);
}

// The worked example of docs/levels.md in a copy of the shipped data/.
class WorkedExample : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(cryotest::sourceDir() + "/data", "data",
                          std::filesystem::copy_options::recursive);
    for (const Block& block : guideBlocks("docs/levels.md")) {
      const std::vector<std::string> words = wordsOf(block.marker);
      if (words.size() == 2 && words[0] == "file:") {
        ASSERT_FALSE(cryotest::fileExists(words[1])) << words[1] << " is already shipped";
        cryotest::writeFile(words[1], block.text);
        files.push_back(words[1]);
      } else if (words.size() == 2 && words[0] == "append:") {
        cryotest::writeFile(words[1], cryotest::readFile(words[1]) + block.text);
        appended++;
      } else if (block.marker == "example") {
        ASSERT_TRUE(transcriptOf(block, check)) << "line " << block.line;
      }
    }
  }

  cryotest::TempDir dir;
  std::vector<std::string> files;
  int appended = 0;
  Transcript check;
};

TEST_F(WorkedExample, ItsFilesCheckCleanAsTheGuideShows) {
  EXPECT_EQ(files, (std::vector<std::string>{"data/actors/26.def", "data/scripts/baker.vesk",
                                             "data/cinema/baker.vesk",
                                             "data/scripts/bread_smell.vesk"}));
  EXPECT_EQ(appended, 1);
  ASSERT_EQ(check.tool, "check-level");
  expectTranscript(check, dir.path(), "the example's check");
  expectTranscript({"check-script",
                    {"data/scripts/baker.vesk", "data/cinema/baker.vesk",
                     "data/scripts/bread_smell.vesk"},
                    {"data/scripts/baker.vesk: ok", "data/cinema/baker.vesk: ok",
                     "data/scripts/bread_smell.vesk: ok"}},
                   dir.path(), "the example's scripts");
}

// Counts the talk box down as the HUD does, one frame of [dt] game seconds at a time, while
// the scene runs; the texts the box showed, in order.
std::vector<std::string> playScene(CGame& game, float dt) {
  std::vector<std::string> shown;
  for (int frame = 0; frame < 1000 && !game.cinemaScene->isDone(); frame++) {
    game.frameDelta = dt;
    game.cinemaScene->tickScript(dt);
    if (game.talkShown && (shown.empty() || shown.back() != game.talkText))
      shown.push_back(game.talkText);
    game.drawHUD();
  }
  return shown;
}

TEST_F(WorkedExample, ANewGameLoadsTheBakerAndHeAndTheSmellActAsTheGuideSays) {
  std::unique_ptr<CGame> game(new CGame(800, 600));
  CaptureStderr();
  game->newGame();
  EXPECT_EQ(GetCapturedStderr().find("Unknown entity type"), std::string::npos);

  // The baker: the 27th person, after the 26 shipped ones and the player.
  ASSERT_EQ(game->actors.size(), 28u);
  AIActor* baker = asAIActor(game->actors.back());
  ASSERT_NE(baker, nullptr);
  EXPECT_FALSE(baker->isCop());
  EXPECT_TRUE(baker->hasScript());
  EXPECT_EQ(baker->script, "data/scripts/baker.vesk");
  EXPECT_EQ(baker->x, 576.0f);
  EXPECT_EQ(baker->y, 480.0f);
  EXPECT_EQ(baker->startSprite, 57);
  EXPECT_EQ(baker->getPortrait(), 8);
  EXPECT_EQ(baker->team, 1);
  StaticEntity* smell = game->staticEntities.getEntity(480, 400, ENTITY_AREASCRIPT);
  ASSERT_NE(smell, nullptr);
  EXPECT_EQ(smell->getString(), "data/scripts/bread_smell.vesk");
  EXPECT_EQ(smell->getRadius(), 40.0f);

  // Walking down from the path into the circle: the smell speaks once, with the guide's face.
  game->detectEntities(458, 380);
  EXPECT_TRUE(game->talkShown);
  EXPECT_EQ(game->talkText, "Mmm, fresh bread.\\The baker stands at the park's corner.");
  EXPECT_EQ(game->talkPortrait, 3);
  EXPECT_EQ(game->map->getTileAt(2, 79), 48);
  game->talkText = "";
  game->detectEntities(458, 420);
  EXPECT_EQ(game->talkText, "");

  // Where the walk of step 6 ends, left of him, SPACE talks to him: the doormat, then his scene.
  EXPECT_EQ(game->map->getTileAt(12, 11), 5);
  game->talkToNPC(458, 490, CGame::kTalkRange);
  EXPECT_EQ(game->map->getTileAt(12, 11), 39);
  EXPECT_EQ(game->map->getTileAt(1, 79), 48);
  ASSERT_TRUE(game->cinemaActive);
  ASSERT_NE(game->cinemaScene, nullptr);
  EXPECT_EQ(game->cinemaScene->scriptFile, "data/cinema/baker.vesk");
  const std::vector<std::string> said = playScene(*game, 0.1f);
  EXPECT_TRUE(game->cinemaScene->isDone());
  EXPECT_EQ(said, (std::vector<std::string>{
                      "Fresh bread at dawn, stranger.\\Look, a new mat for my stall.",
                      "Wipe your feet before you come in."}));
  ASSERT_EQ(game->cinemaScene->actors.size(), 1u);
  EXPECT_EQ(game->cinemaScene->actors[0]->startSprite, 57);
  EXPECT_EQ(game->cinemaScene->actors[0]->x, 576.0f);
  EXPECT_EQ(game->cinemaScene->actors[0]->y, 480.0f);

  // Back in play, a second talk only says a line.
  game->cinemaActive = false;
  game->talkToNPC(458, 490, CGame::kTalkRange);
  EXPECT_FALSE(game->cinemaActive);
  EXPECT_TRUE(game->talkShown);
  EXPECT_EQ(game->talkText, "The ovens are cold now.\\Come back tomorrow.");
  EXPECT_EQ(game->talkPortrait, 8);
}

// SPACE's reach as the game's input gives it: a circle of this radius around the player's corner.
constexpr float kTalkReach = CGame::kTalkRange;

TEST_F(WorkedExample, NobodyBeforeTheBakerTakesHimOverAndNoTipSharesHisSmell) {
  std::unique_ptr<CGame> game(new CGame(800, 600));
  game->newGame();
  ASSERT_EQ(game->actors.size(), 28u);
  Actor* baker = game->actors.back();

  // Two reach circles meet only when their people stand less than two radii apart.
  for (Actor* other : game->actors) {
    if (other == baker || other == game->player) continue;
    EXPECT_GT(other->distance(baker->x, baker->y), 2 * kTalkReach)
        << "a person at (" << other->x << ", " << other->y << ")";
  }
  StaticEntity* smell = game->staticEntities.getEntity(480, 400, ENTITY_AREASCRIPT);
  ASSERT_NE(smell, nullptr);
  int tips = 0;
  for (StaticEntity* tip : game->staticEntities.entities) {
    if (tip->getType() != ENTITY_AREAMESSAGE) continue;
    tips++;
    EXPECT_GT(std::hypot(tip->getX() - smell->getX(), tip->getY() - smell->getY()),
              tip->getRadius() + smell->getRadius())
        << "the tip at (" << tip->getX() << ", " << tip->getY() << ")";
  }
  EXPECT_GE(tips, 1);

  // With his flag set, as after the first talk, SPACE anywhere within his reach gets his line.
  game->map->setTileAt(1, 79, 48);
  for (float reach : {0.0f, kTalkReach / 2, kTalkReach - 1}) {
    for (int degrees = 0; degrees < 360; degrees += 15) {
      const double angle = degrees * M_PI / 180.0;
      const float x = baker->x + reach * static_cast<float>(std::cos(angle));
      const float y = baker->y + reach * static_cast<float>(std::sin(angle));
      game->talkText = "";
      game->talkToNPC(x, y, kTalkReach);
      EXPECT_EQ(game->talkText, "The ovens are cold now.\\Come back tomorrow.")
          << "SPACE at (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
