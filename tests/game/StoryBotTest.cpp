// The story game won on the shipped level by a player bot: the whole program through its own
// entry, from the main menu's New Game through the help screen and the play to the win scene,
// the credits and the menu again, then Quit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Platform.h"
#include "tests/game/bot/StoryBot.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"

int SDL_main(int argc, char** argv);

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

constexpr unsigned kSeed = 16;
constexpr float kGameMinutes = 20.0f;  // the bot wins in 5 to 7

bool contains(const std::string& text, const std::string& needle) {
  return text.find(needle) != std::string::npos;
}

// The lines of the program's standard output that tell the story of the run.
std::string keyLines(const std::string& out) {
  const char* const wanted[] = {"Passing to menu loop", "Pill acquired!", "Healthpack acquired!",
                                "Player has completed the game", "Bailing out of cinema"};
  std::string lines;
  size_t start = 0;
  std::string last;
  int repeats = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    start = end + 1;
    bool keep = false;
    for (const char* w : wanted) keep = keep || contains(line, w);
    if (!keep) continue;
    if (line == last) {
      repeats++;
      continue;
    }
    if (repeats > 0) lines += "    (" + std::to_string(repeats) + " more)\n";
    repeats = 0;
    last = line;
    lines += "    " + line + "\n";
  }
  if (repeats > 0) lines += "    (" + std::to_string(repeats) + " more)\n";
  return lines;
}

// The last line of [text] that is not empty.
std::string lastLine(const std::string& text) {
  std::string last, line;
  for (char c : text + "\n") {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty()) last = line;
    line.clear();
  }
  return last;
}

TEST(StoryBot, BotWinsTheStoryGameOnTheShippedLevel) {
  const auto wallStart = std::chrono::steady_clock::now();
  std::remove(CRYO_BOT_SUMMARY);
  cryotest::TempDir dir;
  std::filesystem::copy(cryotest::sourceDir() + "/data", "data",
                        std::filesystem::copy_options::recursive);
  // STORYBOT_SEED plays another game, for a developer trying the bot on other luck.
  const char* seed = std::getenv("STORYBOT_SEED");
  storybot::StoryBot bot(seed ? static_cast<unsigned>(std::atoi(seed)) : kSeed, kGameMinutes);
  CaptureStdout();
  CaptureStderr();
  int exitCode = -1;
  std::string failure;
  try {
    char name[] = "cryobin2";
    char* argv[] = {name, nullptr};
    exitCode = SDL_main(1, argv);
  } catch (const cryotest::WatchdogExpired& e) {
    failure = e.what();
  }
  const std::string err = GetCapturedStderr();
  const std::string out = GetCapturedStdout();
  ASSERT_EQ(failure, "") << "the bot gave up:\n" << failure;

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(bot.sawGameObject());
  EXPECT_EQ(platform::runningGame(), nullptr);
  EXPECT_EQ(bot.stage(), storybot::Stage::Done) << bot.report();
  EXPECT_TRUE(contains(out, "Player has completed the game\n"));
  EXPECT_TRUE(contains(out, "gameLoop: Bailing out of cinema, appears to be done\n"));
  EXPECT_FALSE(contains(err, "Game assertion"));
  const storybot::Figures& f = bot.figures();
  EXPECT_GT(f.people, 0);
  EXPECT_EQ(f.kills + f.killedByPolice, f.people);
  EXPECT_EQ(f.stored, f.people);

  // The win scene ran to its end and the credits scrolled to their last line.
  EXPECT_FALSE(bot.winScene().empty());
  ASSERT_FALSE(bot.creditLines().empty());
  EXPECT_EQ(bot.creditLines().back(), lastLine(cryotest::readFile("data/credits.txt")));
  std::string scene, tips;
  for (const std::string& t : bot.winScene()) scene += "    \"" + t + "\"\n";
  for (const std::string& t : bot.tips()) tips += "    \"" + t + "\"\n";
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  char summary[4096];
  std::snprintf(
      summary, sizeof summary,
      "The bot won the story game in %u min %02u s of play (%.0f s of world time, %d frames,\n"
      "%.0f s of wall time):\n"
      "  deaths %d, kills %d (and %d by police fire), corpses stored %d (%d of them carried\n"
      "  unseen; corpses put down again %d times),\n"
      "  trigger pulls %d (%d at police, %d of them from outside the officer's view),\n"
      "  police hits taken %d, health packs %d\n"
      "  tips it came across:\n%s"
      "  key lines on standard output:\n%s"
      "  the win scene said:\n%s"
      "  the credits scrolled %zu different lines, from \"%s\" to \"%s\"\n",
      f.playMs / 60000, f.playMs / 1000 % 60, f.worldSeconds, f.frames, wallSeconds, f.deaths,
      f.kills, f.killedByPolice, f.stored, f.storedUnseen, f.putDown, f.shots, f.copShots,
      f.copShotsUnseen, f.woundsTaken, f.healthPacks, tips.c_str(), keyLines(out).c_str(),
      scene.c_str(),
      bot.creditLines().size(), bot.creditLines().front().c_str(),
      bot.creditLines().back().c_str());
  std::fputs(summary, stdout);
  // The test run shows no output of a test that passes: the summary also goes to a file in the
  // build tree, which the test script prints at the end of the run.
  if (FILE* report = std::fopen(CRYO_BOT_SUMMARY, "w")) {
    std::fputs(summary, report);
    std::fclose(report);
  }
}

}  // namespace
