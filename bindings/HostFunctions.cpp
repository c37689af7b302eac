// The general host functions every script can call, their table, and the helpers the cinema
// host functions share with them.
#include "bindings/HostFunctions.h"

#include <cstdio>
#include <iterator>
#include <memory>

#include "engine/CGame.h"
#include "game/ScrollingText.h"
#include "resources/NolBitmapFont.h"
#include "resources/SoundEffectManager.h"
#include "resources/SpriteManager.h"
#include "world/Map.h"
#include "world/WholeNumber.h"

namespace bindings {

CGame* publics = nullptr;
Map* ourMap = nullptr;
SpriteManager* sprites = nullptr;
SoundEffectManager* sound = nullptr;
NolBitmapFont* scriptFont = nullptr;
ScreenSize ourScreen = {0, 0};
CinemaRequest ourCinema = {nullptr, nullptr};
TalkVars TalkVarsStruct = {nullptr, nullptr, nullptr, nullptr};

namespace {

bool engineExecRunning = false;

// Sets the engineExec flag for one call and puts back what it was.
class EngineExecScope {
 public:
  EngineExecScope() : outer(engineExecRunning) { engineExecRunning = true; }
  ~EngineExecScope() { engineExecRunning = outer; }
  EngineExecScope(const EngineExecScope&) = delete;
  EngineExecScope& operator=(const EngineExecScope&) = delete;

 private:
  bool outer;
};

bool onMap(int x, int y, const char* module) {
  if (Map::containsTile(x, y)) return true;
  const std::string place = std::to_string(x) + "," + std::to_string(y);
  std::fprintf(stderr, "%s\n", offTheMapReport(module, place).c_str());
  return false;
}

void reportMissingFile(const std::string& name, const char* module) {
  std::fprintf(stderr, "%s: File %s doesn't appear to exist.\n", module, name.c_str());
}

// A file name holding a NUL character would name a different file than the script's text
// says: it is refused with the missing-file message.
bool plainFileName(const std::string& name, const char* module) {
  if (name.find('\0') == std::string::npos) return true;
  reportMissingFile(name, module);
  return false;
}

}  // namespace

std::string offTheMapReport(const std::string& module, const std::string& place) {
  return module + ": Tile " + place + " does not apply to the map";
}

bool insideEngineExec() { return engineExecRunning; }

bool HostArgs::take(VeskScript::State* state, int argc, int count) {
  if (argc < count || count > kMaxParams) return false;
  // Surplus arguments lie on top: drop them so the stack stays balanced.
  for (int surplus = argc - count; surplus > 0; surplus--) state->Pop();
  for (int i = count - 1; i >= 0; i--) values[i] = state->Pop();
  return true;
}

int HostArgs::number(int i) { return truncateToInt(VeskScript::ReadNum(values[i])); }

std::string HostArgs::text(int i) { return std::string(VeskScript::ReadText(values[i])); }

int pushEmpty(VeskScript::State* state) {
  state->Push(VeskScript::Value(std::string()));
  return 1;
}

std::string withLineBreaks(std::string text) {
  for (char& c : text)
    if (c == '@') c = '\\';
  return text;
}

void openTalkBox(const std::string& text, int portrait) {
  if (!TalkVarsStruct.text) return;  // no script run has filled the globals yet
  *TalkVarsStruct.text = text;
  *TalkVarsStruct.portrait = portrait;
  *TalkVarsStruct.timer = kTalkSeconds;
  *TalkVarsStruct.shown = true;
}

// "prettyprint"(text, x, y)
int fontPrint(VeskScript::State* state, int argc, void*) {
  scriptFont->setFontColour(255, 255, 255);
  HostArgs args;
  if (!args.take(state, argc, 3)) return 0;
  scriptFont->print(args.text(0), args.number(1), args.number(2));
  return pushEmpty(state);
}

// "drawSprite"(sprite, x, y, w, h); the sprite set refuses an unknown sprite itself.
int drawSprite(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!args.take(state, argc, 5)) return 0;
  sprites->drawSprite(args.number(0), args.number(1), args.number(2), args.number(3),
                      args.number(4), 0.0f);
  return pushEmpty(state);
}

// "playSample"(sample, loops); the sound set refuses an unknown sample itself.
int playSample(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!args.take(state, argc, 2)) return 0;
  // A negative sample becomes a huge unsigned one, which the set refuses as out of bounds.
  unsigned sample = static_cast<unsigned>(args.number(0));
  int loops = args.number(1);
  if (loops <= 0)
    sound->playSample(sample);
  else
    sound->loopSample(sample, loops);
  return pushEmpty(state);
}

// "changeTile"(x, y, tile)
int changeTile(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!args.take(state, argc, 3)) return 0;
  int x = args.number(0), y = args.number(1);
  // Any type is stored as it comes, as the map stores it; only the place is checked.
  if (onMap(x, y, "changeTile")) ourMap->setTileAt(x, y, args.number(2));
  return pushEmpty(state);
}

// "getTile"(x, y) -> the tile type; 0 off the map.
int getTile(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!args.take(state, argc, 2)) return 0;
  int x = args.number(0), y = args.number(1);
  int type = onMap(x, y, "getTile") ? ourMap->getTileAt(x, y) : 0;
  state->Push(VeskScript::Value(static_cast<double>(type)));
  return 1;
}

// "playCinema"(file): the last request of a run wins. A file that cannot be opened is still
// requested: the scene's script load names it on standard error, and the scene has an empty
// script, done in its first frame.
int playCinema(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!args.take(state, argc, 1)) return 0;
  std::string file = args.text(0);
  if (plainFileName(file, "playCinema")) {
    *ourCinema.requested = true;
    *ourCinema.file = file;
  }
  return pushEmpty(state);
}

// "scrollyText"(file, sprite): the modal scrolling screen, inside the call. The screen itself
// names a file it cannot open, then shows its background and ends.
int scrollyText(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!args.take(state, argc, 2)) return 0;
  std::string file = args.text(0);
  if (plainFileName(file, "scrollyText")) {
    ScriptManager::PlayerWait wait(publics ? publics->scriptManager : nullptr);
    std::unique_ptr<ScrollingText> screen(new ScrollingText(
        scriptFont, file.c_str(), ourScreen.width, ourScreen.height, sprites, args.number(1)));
    screen->displayLoop();
  }
  return pushEmpty(state);
}

// "say"(portrait, text): the script does not wait for the box.
int npcSay(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!args.take(state, argc, 2)) return 0;
  openTalkBox(withLineBreaks(args.text(1)), args.number(0));
  std::fflush(stdout);
  return pushEmpty(state);
}

// "engineExec"(command): one console command; its reply goes to the console's scroll-back.
int engineExec(VeskScript::State* state, int argc, void*) {
  HostArgs args;
  if (!args.take(state, argc, 1)) return 0;
  {
    EngineExecScope scope;
    publics->processConsole(args.text(0));
  }
  return pushEmpty(state);
}

// Registered in this order into every script State.
// {script name,   host function, parameters}
// clang-format off
const HostFunctionEntry GENERAL_HOST_FUNCTIONS[] = {
    {"prettyprint", fontPrint,   3},
    {"drawSprite",  drawSprite,  5},
    {"playSample",  playSample,  2},
    {"changeTile",  changeTile,  3},
    {"getTile",     getTile,     2},
    {"playCinema",  playCinema,  1},
    {"scrollyText", scrollyText, 2},
    {"say",         npcSay,      2},
    {"engineExec",  engineExec,  1},
};
// clang-format on
const std::size_t GENERAL_HOST_FUNCTION_COUNT = std::size(GENERAL_HOST_FUNCTIONS);
static_assert(std::size(GENERAL_HOST_FUNCTIONS) == 9, "every script gets nine host functions");

void registerHostFunctions(ScriptManager* manager, const HostFunctionEntry* table,
                           std::size_t count) {
  if (manager) registerHostFunctions(manager->getState(), table, count);
}

void registerHostFunctions(VeskScript::State* state, const HostFunctionEntry* table,
                           std::size_t count) {
  if (!state) return;
  for (std::size_t i = 0; i < count; i++)
    state->AddFunc(table[i].name, table[i].function, table[i].params, VeskScript::PARAM_EXACT,
                   nullptr);
}

}  // namespace bindings
