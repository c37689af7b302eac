// The whole program, driven like a player would: main menu, a story game (take a gun, shoot a
// civilian, carry the corpse into a cryobin, leave), a survival game until the player dies and
// the results, the credits, and Quit.
//
// The player is a bot that stands in for the platform: after each buffer swap it looks at what
// the frame drew and printed, and chooses the keys held and the events of the next frame. It
// works only from the screen, as a person does; the game is started through its own entry.
#include <gtest/gtest.h>

#include <SDL.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "tests/support/FixtureData.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"

int SDL_main(int argc, char** argv);

namespace {

using cryotest::SpriteDraw;
using cryotest::TextPrint;
using cryotest::WatchdogExpired;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

constexpr int W = 800;
constexpr int H = 600;
constexpr int kPlayerScreenX = W / 2 - 24;  // the camera follows the player's box centre
constexpr int kPlayerScreenY = H / 2 - 24;
constexpr int kCivilianSprite = 4;  // the level's civilians have a look of their own
constexpr int kMaxFrames = 30000;

// A level of two civilians (one near, one far, so that storing the first does not win the
// game), a pistol on the way to the near one, a cryobin below them and a hospital.
void writeLevel() {
  cryotest::writeMinimalData();
  cryotest::makeDirs("data/actors");
  const std::string civilian = "isAI=1\nisCop=0\nhp=1\nmax_hp=1\nteam=1\nstate=0\n"
                               "startSprite=4\nnumSprites=1\n";
  cryotest::writeFile("data/actors/0.def", civilian + "x=400\ny=40\n");
  cryotest::writeFile("data/actors/1.def", civilian + "x=3000\ny=3000\n");
  cryotest::writeFile("data/entities.txt",
                      "pistol 120 40 0\ncryobin 300 300 0\nhospitalspawn 40 40 0\n");
  cryotest::writeFile("data/credits.txt", "Cryobin 2\nThanks for playing\n");
}

// What the bot is doing; each phase waits for a sign on the screen before it acts.
enum class Phase {
  MenuNewGame, HelpStory, ToGun, Aim, Fire, ToCorpse, ToCryobin, InfoPanel, LeaveStory,
  HelpSurvival, Survive, Results, Credits, MenuQuit, Done
};

class PlayerBot : public platform::Backend, public platform::Observer {
 public:
  PlayerBot() : keys(SDLK_LAST, 0) {
    platform::setBackend(this);
    platform::setObserver(this);
  }
  ~PlayerBot() override {
    platform::setBackend(nullptr);
    platform::setObserver(nullptr);
  }

  Phase phase = Phase::MenuNewGame;
  int frames = 0;
  std::vector<Phase> reached;           // each phase once, in order
  std::vector<std::string> infoPanel;   // the info panel: stored, corpses left, people left
  std::vector<std::string> allTexts;    // every text printed in the whole run
  bool corpseStored = false;            // the cryobin's sample was heard

  // platform::Backend
  int pollEvent(SDL_Event* e) override {
    if (queue.empty()) return 0;
    if (e) *e = queue.front();
    queue.pop_front();
    return 1;
  }
  Uint8* getKeyState(int* numKeys) override {
    if (numKeys) *numKeys = SDLK_LAST;
    return keys.data();
  }
  Uint32 getTicks() override { return clock; }
  void delay(Uint32 ms) override { clock += ms; }
  void swapBuffers() override {
    clock += 16;
    if (++frames > kMaxFrames) throw WatchdogExpired("the bot never finished its round");
    decide();
    draws.clear();
    texts.clear();
  }

  // platform::Observer
  void spriteDrawn(const SpriteManager* set, int index, int x, int y, int w, int h, float angle,
                   const float colour[4]) override {
    draws.push_back(SpriteDraw{set, index, x, y, w, h, angle, {colour[0], colour[1], colour[2],
                                                              colour[3]}});
  }
  void textPrinted(const NolBitmapFont* font, const char* text, int x, int y,
                   float alpha) override {
    texts.push_back(TextPrint{font, text, x, y, alpha});
    allTexts.push_back(text);
  }
  void samplePlayed(int sample, int) override {
    if (sample == 11) corpseStored = true;
  }

 private:
  void press(SDLKey key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    queue.push_back(e);
    e.type = SDL_KEYUP;
    e.key.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    queue.push_back(e);
  }
  void mouse(Uint8 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.type = type;
      e.motion.x = static_cast<Uint16>(x < 0 ? 0 : x);
      e.motion.y = static_cast<Uint16>(y < 0 ? 0 : y);
    } else {
      e.button.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Uint16>(x < 0 ? 0 : x);
      e.button.y = static_cast<Uint16>(y < 0 ? 0 : y);
    }
    queue.push_back(e);
  }
  void releaseMovement() {
    for (SDLKey k : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}) keys[k] = 0;
  }
  // Holds the cursor keys that move the player's box corner toward the screen point.
  void steerTo(int x, int y) {
    releaseMovement();
    const int dx = x - kPlayerScreenX;
    const int dy = y - kPlayerScreenY;
    if (dx > 2) keys[SDLK_RIGHT] = 1;
    if (dx < -2) keys[SDLK_LEFT] = 1;
    if (dy > 2) keys[SDLK_DOWN] = 1;
    if (dy < -2) keys[SDLK_UP] = 1;
  }
  bool printed(const std::string& text) const {
    for (const TextPrint& t : texts)
      if (t.text == text) return true;
    return false;
  }
  bool printedPrefix(const std::string& prefix) const {
    for (const TextPrint& t : texts)
      if (t.text.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // The first draw of [index] at [w] x [h] this frame, or null.
  const SpriteDraw* drawn(int index, int w, int h) const {
    for (const SpriteDraw& d : draws)
      if (d.index == index && d.w == w && d.h == h) return &d;
    return nullptr;
  }
  const SpriteDraw* cryobin() const {
    for (int frame = 37; frame <= 39; frame++)
      if (const SpriteDraw* d = drawn(frame, 128, 128)) return d;
    return nullptr;
  }
  void enter(Phase next) {
    phase = next;
    reached.push_back(next);
  }
  // Once [shown], presses [toPress] in order and goes on to [next].
  void answer(bool shown, std::initializer_list<SDLKey> toPress, Phase next) {
    if (!shown) return;
    for (SDLKey key : toPress) press(key);
    enter(next);
  }

  // Chooses the next frame's input from what this frame showed.
  void decide() {
    const bool menuShown = printed("New Game") && printed("Quit");
    switch (phase) {
      case Phase::MenuNewGame:
        answer(menuShown, {SDLK_RETURN}, Phase::HelpStory);
        break;
      case Phase::HelpStory:
        answer(drawn(43, W, H) != nullptr, {SDLK_k}, Phase::ToGun);
        break;
      case Phase::ToGun:
        keys[SDLK_RIGHT] = 1;
        if (printed("Press SPACE to pick up this item.")) {
          releaseMovement();
          press(SDLK_SPACE);
          enter(Phase::Aim);
        }
        break;
      case Phase::Aim:
      case Phase::Fire:
        aimAndFire();
        break;
      case Phase::ToCorpse:
        if (printed("Press SPACE to pick up this corpse.")) {
          releaseMovement();
          press(SDLK_SPACE);
          enter(Phase::ToCryobin);
        } else if (const SpriteDraw* corpse = drawn(17, 64, 64)) {
          steerTo(corpse->x, corpse->y);
        }
        break;
      case Phase::ToCryobin:
        if (corpseStored) {
          releaseMovement();
          keys[SDLK_i] = 1;
          enter(Phase::InfoPanel);
        } else if (const SpriteDraw* bin = cryobin()) {
          steerTo(bin->x + 64 - 24, bin->y + 64 - 24);
        }
        break;
      case Phase::InfoPanel:
        for (const TextPrint& t : texts)
          if (t.x == 34) infoPanel.push_back(t.text);
        keys[SDLK_i] = 0;
        press(SDLK_ESCAPE);
        enter(Phase::LeaveStory);
        break;
      case Phase::LeaveStory:
        answer(menuShown, {SDLK_DOWN, SDLK_RETURN}, Phase::HelpSurvival);
        break;
      case Phase::HelpSurvival:
        answer(drawn(43, W, H) != nullptr, {SDLK_k}, Phase::Survive);
        break;
      case Phase::Survive:
        answer(printed("Survival mode ended!"), {SDLK_k}, Phase::Results);
        break;
      case Phase::Results:
        answer(menuShown, {SDLK_DOWN, SDLK_RETURN}, Phase::Credits);
        break;
      case Phase::Credits:
        answer(drawn(23, W, H) != nullptr, {SDLK_k}, Phase::MenuQuit);
        break;
      case Phase::MenuQuit:
        answer(menuShown, {SDLK_DOWN, SDLK_RETURN}, Phase::Done);
        break;
      case Phase::Done:
        break;
    }
  }

  // Aims at the near civilian and holds the fire button until its corpse lies there.
  void aimAndFire() {
    const SpriteDraw* civilian = drawn(kCivilianSprite, 48, 48);
    if (!civilian) {
      if (phase == Phase::Fire && drawn(17, 64, 64)) {
        mouse(SDL_MOUSEBUTTONUP, W / 2, H / 2);
        enter(Phase::ToCorpse);
      }
      return;
    }
    if (phase == Phase::Aim && !printedPrefix("(")) return;  // the gun is not in hand yet
    mouse(SDL_MOUSEMOTION, W / 2 + civilian->x - kPlayerScreenX,
          H / 2 + civilian->y - kPlayerScreenY);
    if (phase == Phase::Aim) {
      mouse(SDL_MOUSEBUTTONDOWN, W / 2, H / 2);
      enter(Phase::Fire);
    }
  }

  std::vector<Uint8> keys;
  std::deque<SDL_Event> queue;
  Uint32 clock = 0;
  std::vector<SpriteDraw> draws;
  std::vector<TextPrint> texts;
};

bool contains(const std::string& text, const std::string& needle) {
  return text.find(needle) != std::string::npos;
}

TEST(EndToEnd, PlayerGoesThroughAStoryGameASurvivalGameTheCreditsAndQuits) {
  cryotest::TempDir dir;
  writeLevel();
  PlayerBot bot;
  CaptureStdout();
  CaptureStderr();
  int exitCode = -1;
  try {
    char name[] = "cryobin2";
    char* argv[] = {name, nullptr};
    exitCode = SDL_main(1, argv);
  } catch (const WatchdogExpired& e) {
    ADD_FAILURE() << e.what();
  }
  const std::string err = GetCapturedStderr();
  const std::string out = GetCapturedStdout();

  EXPECT_EQ(exitCode, 0);
  ASSERT_FALSE(bot.reached.empty());
  EXPECT_EQ(bot.reached.back(), Phase::Done) << "stopped after phase "
                                              << static_cast<int>(bot.reached.back());
  // Main menu, then the story game with its level.
  const size_t menu = out.find("Passing to menu loop\nEntering menu loop\n");
  ASSERT_NE(menu, std::string::npos) << out;
  const size_t actors = out.find("Massloading actors.\n", menu);
  EXPECT_NE(actors, std::string::npos);
  EXPECT_NE(out.find("Massloading entities and weapons\n", actors), std::string::npos);
  // The corpse went into the cryobin: one stored, none left, one person left.
  EXPECT_TRUE(bot.corpseStored);
  EXPECT_EQ(bot.infoPanel, (std::vector<std::string>{"1", "0", "1"}));
  EXPECT_FALSE(contains(out, "Player has completed the game"));
  // The survival game ended in the results with a rank; then the credits ran.
  bool ranked = false, credited = false;
  for (const std::string& t : bot.allTexts) {
    ranked = ranked || t == "LOSER";
    credited = credited || t == "Thanks for playing";
  }
  EXPECT_TRUE(ranked);
  EXPECT_TRUE(credited);
  EXPECT_FALSE(contains(err, "Game assertion"));
}

}  // namespace
