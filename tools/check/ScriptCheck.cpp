// ScriptCheck: a script file compiled as the game compiles it, its faults, and the arguments of
// its host calls that name a file, a picture, a sound, a tile or a place on the map.
#include "tools/check/ScriptCheck.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "bindings/CinemaScene.h"
#include "bindings/HostFunctions.h"
#include "engine/CGame.h"
#include "resources/SoundEffectManager.h"
#include "script/Compiler.h"
#include "script/ScriptManager.h"
#include "script/State.h"
#include "tools/check/CheckedFile.h"
#include "tools/check/GameResources.h"
#include "world/Actor.h"
#include "world/Map.h"

namespace check {
namespace {

using VeskScript::Opcode;

// The compile error is read from the State afterwards; nothing is printed while compiling.
class Silent : public VeskScript::Outputter {
 public:
  int Write(const char*) override { return 1; }
};

// The sink of every State the checks compile: a State keeps a pointer to it for its whole life.
VeskScript::Outputter& silentSink() {
  static Silent sink;
  return sink;
}

// A source that ends at once.
class EmptySource : public VeskScript::Inputter {
 public:
  int ReadChar() override { return -1; }
};

// The function name of an engine message "'name' is not a function", or "".
std::string notAFunction(const std::string& error) {
  static const std::string tail = "' is not a function";
  const std::size_t open = error.find(": '");
  if (open == std::string::npos || error.size() < open + 3 + tail.size()) return "";
  if (error.compare(error.size() - tail.size(), tail.size(), tail) != 0) return "";
  return error.substr(open + 3, error.size() - tail.size() - open - 3);
}

// The cinema function [name] stands for, spelt as its table spells it; "" when none.
std::string cinemaFunction(const std::string& name) {
  for (std::size_t i = 0; i < bindings::CINEMA_HOST_FUNCTION_COUNT; i++) {
    const char* spelt = bindings::CINEMA_HOST_FUNCTIONS[i].name;
    if (!name.empty() && strcasecmp(spelt, name.c_str()) == 0) return spelt;
  }
  return "";
}

// The name the host-function tables give [function].
std::string spelt(VeskScript::HostFunc function) {
  for (std::size_t i = 0; i < bindings::GENERAL_HOST_FUNCTION_COUNT; i++)
    if (bindings::GENERAL_HOST_FUNCTIONS[i].function == function)
      return bindings::GENERAL_HOST_FUNCTIONS[i].name;
  for (std::size_t i = 0; i < bindings::CINEMA_HOST_FUNCTION_COUNT; i++)
    if (bindings::CINEMA_HOST_FUNCTIONS[i].function == function)
      return bindings::CINEMA_HOST_FUNCTIONS[i].name;
  return "";
}

// --- the arguments that name something ---

// What an argument of a host function names: the scene's actors are named by the sprite their
// walk cycle starts at and its count of frames when they are added, and by their UID later.
enum class Named { SCENE, TEXT, SPRITE, PORTRAIT, SAMPLE, TILE, COLUMN, ROW, FRAMES, ACTOR };

// What the game does with a number that its set lacks, before what the set prints.
const char* const kNoSprite =
    "it draws nothing, and each call whose box is on screen prints on standard error ";
const char* const kNoSample = "it plays nothing, and standard output gets ";
const char* const kNoTile =
    "the map stores it, and where it is on screen the tile layer draws nothing and prints on "
    "standard error ";
const char* const kNoBackground =
    "the screen shows no background, and every frame while it shows standard error gets ";
const char* const kNoPortrait =
    "the talk box shows no portrait, and every frame while it is open standard error gets ";

// An argument of a host function that names something.
struct NamingArgument {
  VeskScript::HostFunc function;
  int position;        // 0 for the first argument
  Named what;
  const char* called;  // what a finding calls it
  const char* effect;  // what the game does with a number its set lacks; "" for the others
};
// clang-format off
//  host function           argument  names            called               effect
const NamingArgument NAMING_ARGUMENTS[] = {
    {bindings::drawSprite,  0,        Named::SPRITE,   "sprite",            kNoSprite},
    {bindings::playSample,  0,        Named::SAMPLE,   "sample",            kNoSample},
    {bindings::changeTile,  0,        Named::COLUMN,   "column",            ""},
    {bindings::changeTile,  1,        Named::ROW,      "row",               ""},
    {bindings::changeTile,  2,        Named::TILE,     "tile type",         kNoTile},
    {bindings::getTile,     0,        Named::COLUMN,   "column",            ""},
    {bindings::getTile,     1,        Named::ROW,      "row",               ""},
    {bindings::playCinema,  0,        Named::SCENE,    "file",              ""},
    {bindings::scrollyText, 0,        Named::TEXT,     "file",              ""},
    {bindings::scrollyText, 1,        Named::SPRITE,   "background sprite", kNoBackground},
    {bindings::npcSay,      0,        Named::PORTRAIT, "portrait",          kNoPortrait},
    {bindings::npcLockSay,  0,        Named::PORTRAIT, "portrait",          kNoPortrait},
    {bindings::npcAdd,      0,        Named::SPRITE,   "startSprite",       ""},
    {bindings::npcAdd,      1,        Named::FRAMES,   "numSprites",        ""},
    {bindings::npcLockWalk, 0,        Named::ACTOR,    "UID",               ""},
};
// clang-format on
static_assert(std::size(NAMING_ARGUMENTS) == 15,
              "the arguments of drawSprite, playSample, changeTile, getTile, playCinema, "
              "scrollyText, say, sayLock, npcAdd and lockWalk that name something");

// An argument of one call that names something, as the compiled code gives it.
struct NamingValue {
  const NamingArgument* argument = nullptr;
  bool constant = false;  // a constant, so its value is known without a run
  std::string text;       // its value as the host function reads a text argument
  int number = 0;         // and as it reads a number argument
};

// A call of a host function that has arguments naming something.
struct NamingCall {
  VeskScript::HostFunc function = nullptr;
  std::string name;  // the host function, spelt as its table spells it
  int line = 0;
  std::vector<NamingValue> values;  // in the order of NAMING_ARGUMENTS

  // The value of the argument that names [what]; null when the function has none.
  const NamingValue* value(Named what) const {
    for (const NamingValue& v : values)
      if (v.argument->what == what) return &v;
    return nullptr;
  }
};

// The change to the value stack's depth of the opcodes an expression is made of, but for the
// binary operators (each pops two values and pushes one) and calls (each pops its arguments
// and pushes its result).
struct StackChange {
  int op;
  int change;
};
//      opcode                 change
const StackChange EXPRESSION_OPCODES[] = {
    {VeskScript::OP_PUSH,   +1},
    {VeskScript::OP_GETVAR, +1},
    {VeskScript::OP_DUP,    +1},
    {VeskScript::OP_POP,    -1},
    {VeskScript::OP_SETVAR,  0},  // stores the top and leaves it there
    {VeskScript::OP_NOT,     0},
    {VeskScript::OP_POS,     0},
    {VeskScript::OP_NEG,     0},
    {VeskScript::OP_COMP,    0},
    {VeskScript::OP_INC,     0},
    {VeskScript::OP_DEC,     0},
};
// The table, the binary operators and CALL cover every opcode but NOOP, the jumps, RETURN and
// DONE, which no expression holds: an opcode added to the VM needs a look here.
static_assert(std::size(EXPRESSION_OPCODES) == 11 && VeskScript::OPCODE_COUNT == 37,
              "every opcode an expression holds has its stack change");

// The unary operators, which read only the value below them: applied to a constant, they make
// a value that every run of the script makes alike.
const int UNARY_OPCODES[] = {VeskScript::OP_NOT, VeskScript::OP_POS, VeskScript::OP_NEG,
                             VeskScript::OP_COMP};
static_assert(std::size(UNARY_OPCODES) == 4, "!, +, - and ~ before a value");

// Whether [opcode] is one of the compiler's binary operators.
bool isBinary(int opcode) {
  for (const auto& level : VeskScript::BINARY_OPS)
    for (const VeskScript::OperatorOp& pair : level)
      if (pair.token != 0 && pair.opcode == opcode) return true;
  return false;
}

bool isUnary(int opcode) {
  for (int unary : UNARY_OPCODES)
    if (unary == opcode) return true;
  return false;
}

// Sets [change] to what [op] does to the value stack's depth; false when no expression the
// compiler makes holds such an opcode.
bool stackChange(const Opcode& op, int& change) {
  if (op.op == VeskScript::OP_CALL) {
    change = 1 - static_cast<int>(static_cast<unsigned>(op.arg) >> 16);
    return true;
  }
  if (isBinary(op.op)) {
    change = -1;
    return true;
  }
  for (const StackChange& row : EXPRESSION_OPCODES)
    if (row.op == op.op) {
      change = row.change;
      return true;
    }
  return false;
}

// Sets [first] and [last] to the first and the last opcode of argument [k] (0 for the first) of
// the call at [call]; false when there is no such argument or an opcode on the way is none an
// expression holds. The compiler emits a call's arguments one after the other, each an
// expression that leaves one value, and no opcode raises the depth by more than one: so walking
// back from the call, the depth change first reaches the count of the arguments from k on
// where argument k begins.
bool argumentSpan(const VeskScript::State& state, unsigned call, int k, int& first, int& last) {
  const int argc = static_cast<int>(static_cast<unsigned>(state.code.index(call).arg) >> 16);
  if (k < 0 || k >= argc) return false;
  int i = static_cast<int>(call);
  int depth = 0;
  for (int j = argc - 1; j >= k; j--) {
    last = i - 1;
    while (depth < argc - j) {
      int change;
      if (--i < 0 || !stackChange(state.code.index(static_cast<unsigned>(i)), change))
        return false;
      depth += change;
    }
  }
  first = i;
  return true;
}

// Whether the opcodes [first, last] are a constant with unary operators applied, or, where
// [expression] is set, constants joined by operators too: a value that every run of the script
// makes alike, as no variable or call takes part in it.
bool isConstant(const VeskScript::State& state, int first, int last, bool expression) {
  if (state.code.index(static_cast<unsigned>(first)).op != VeskScript::OP_PUSH) return false;
  for (int i = first + 1; i <= last; i++) {
    const int op = state.code.index(static_cast<unsigned>(i)).op;
    const bool joined = expression && (op == VeskScript::OP_PUSH || isBinary(op));
    if (!isUnary(op) && !joined) return false;
  }
  return true;
}

// Notes whether anything was written to it: the scratch run of a constant prints only a
// run-time error.
class Noted : public VeskScript::Outputter {
 public:
  int Write(const char*) override {
    written = true;
    return 1;
  }
  bool written = false;
};

// The constant argument made by the opcodes [first, last] of [state], run on the game's VM and
// taken as a host function takes its arguments; none when the run stops with a run-time error
// (a division by zero), so that the game never makes the call.
std::optional<bindings::HostArgs> constantArgument(VeskScript::State& state, int first,
                                                   int last) {
  VeskScript::State scratch;
  for (int i = first; i <= last; i++) {
    Opcode op = state.code.index(static_cast<unsigned>(i));
    if (op.op == VeskScript::OP_PUSH)
      op.arg = scratch.AddConst(std::string(
          VeskScript::ReadText(state.constants.index(static_cast<unsigned>(op.arg)))));
    scratch.code.append(op);
  }
  // The empty source adds the DONE that ends the program and makes it runnable.
  EmptySource none;
  Noted errors;
  scratch.Create(&none, &errors, nullptr);
  scratch.Step(last - first + 2);
  if (errors.written) return std::nullopt;
  bindings::HostArgs args;
  args.take(&scratch, 1, 1);
  return args;
}

// The call at [at] when it calls a host function with arguments in NAMING_ARGUMENTS, with them.
// A number is known from any constant expression; a file name only from a text constant, as a
// call that joins texts gets a warning of its own.
bool namingCall(VeskScript::State& state, unsigned at, NamingCall& found) {
  const Opcode call = state.code.index(at);
  const unsigned id = static_cast<unsigned>(call.arg) & 0xFFFFu;
  if (call.op != VeskScript::OP_CALL || id >= state.functions.count) return false;
  const VeskScript::Function& callee = state.functions.index(id);
  if (callee.isScript) return false;
  found = {callee.callback, spelt(callee.callback), call.line, {}};
  for (const NamingArgument& row : NAMING_ARGUMENTS) {
    if (row.function != callee.callback) continue;
    NamingValue value;
    value.argument = &row;
    const bool file = row.what == Named::SCENE || row.what == Named::TEXT;
    int first = 0, last = 0;
    if (argumentSpan(state, at, row.position, first, last) &&
        isConstant(state, first, last, !file))
      if (std::optional<bindings::HostArgs> args = constantArgument(state, first, last)) {
        value.constant = true;
        value.text = args->text(0);
        value.number = args->number(0);
      }
    found.values.push_back(value);
  }
  return !found.values.empty();
}

// Every call of the compiled code that has arguments naming something, in code order.
std::vector<NamingCall> namingCalls(VeskScript::State& state) {
  std::vector<NamingCall> calls;
  for (unsigned i = 0; i < state.code.count; i++) {
    NamingCall found;
    if (namingCall(state, i, found)) calls.push_back(found);
  }
  return calls;
}

// The calls of playCinema and scrollyText among [calls], with the files they name.
std::vector<FileCall> fileCalls(const std::vector<NamingCall>& calls) {
  std::vector<FileCall> files;
  for (const NamingCall& call : calls)
    for (const NamingValue& v : call.values) {
      const Named what = v.argument->what;
      if (what != Named::SCENE && what != Named::TEXT) continue;
      files.push_back({what == Named::SCENE ? FileCall::SCENE : FileCall::TEXT, call.name,
                       call.line, v.constant, v.text});
    }
  return files;
}

// --- the numbers held against the game's sets and map ---

// A numbered set of the game, which a number of [what] names a member of.
struct NumberedSet {
  Named what;
  const char* dir;              // where the game loads it from
  int ResourceCounts::*size;    // its count
  const char* name;             // what a finding calls it
};
// clang-format off
//  a number of      its folder              its count                   called
const NumberedSet NUMBERED_SETS[] = {
    {Named::SPRITE,   CGame::kSpriteSetDir,   &ResourceCounts::sprites,   "sprite set"},
    {Named::PORTRAIT, CGame::kPortraitSetDir, &ResourceCounts::portraits, "portrait set"},
    {Named::TILE,     CGame::kTileSetDir,     &ResourceCounts::tiles,     "tile set"},
    {Named::SAMPLE,   CGame::kSoundSetDir,    &ResourceCounts::sounds,    "sound set"},
};
// clang-format on
static_assert(std::size(NUMBERED_SETS) == 4, "the sprite, portrait, tile and sound sets");

// The sizes of the sets a check knows, counted at the first question: a script that names no
// number by a constant costs no count.
class SetSizes {
 public:
  explicit SetSizes(KnownSets known) : known(known) {}

  // Sets [set] and [size] for the set that a number of [what] names a member of; false when
  // there is none, or the check does not know it.
  bool find(Named what, const NumberedSet*& set, int& size) {
    for (const NumberedSet& row : NUMBERED_SETS) {
      if (row.what != what) continue;
      struct stat info;
      if (known == KnownSets::PRESENT && !(stat(row.dir, &info) == 0 && S_ISDIR(info.st_mode)))
        return false;
      if (!counts) counts = &resourceCounts();
      set = &row;
      size = counts->*row.size;
      return true;
    }
    return false;
  }

 private:
  KnownSets known;
  const ResourceCounts* counts = nullptr;
};

// "0 to 9", the numbers of a set of [size], or "empty".
std::string rangeOf(int size) { return size > 0 ? "0 to " + std::to_string(size - 1) : "empty"; }

// What the set of [what] prints when it is asked for [n], which it does not have.
std::string missing(Named what, int n) {
  if (what == Named::SAMPLE) return quoted(SoundEffectManager::outOfBoundsReport(n));
  return missingPictureLines(n);
}

// "say's portrait 12": the argument [v] of [call] by its value.
std::string named(const NamingCall& call, const NamingValue& v) {
  return call.name + "'s " + v.argument->called + " " + std::to_string(v.number);
}

// The finding on a changeTile whose tile type [v] has a picture the tile set lacks, which holds
// [size]; "" when it has all of them. The tile layer draws an animated type as its picture and
// the next ones in turn.
std::string tileWithoutPicture(const NamingCall& call, const NamingValue& v, int size) {
  std::vector<int> pictures, lacking;
  for (int frame = 0; frame < Map::kAnimationFrames; frame++) {
    const int picture = Map::tilePicture(v.number, frame);
    if (!pictures.empty() && pictures.back() == picture) continue;
    pictures.push_back(picture);
    if (picture >= size) lacking.push_back(picture);
  }
  if (lacking.empty()) return "";
  const std::string set = "the tile set (" + rangeOf(size) + ")";
  if (lacking.size() == pictures.size())
    return named(call, v) + " has no picture in " + set + ": " + v.argument->effect +
           missingPictureLines(lacking.front()) + " every frame";
  std::string list = std::to_string(lacking.front());
  for (std::size_t i = 1; i < lacking.size(); i++)
    list += (i + 1 == lacking.size() ? " and " : ", ") + std::to_string(lacking[i]);
  return named(call, v) + " is drawn as pictures " + std::to_string(pictures.front()) + " to " +
         std::to_string(pictures.back()) + " in turn, and " + set + " lacks " + list + ": " +
         v.argument->effect + missingPictureLines(lacking.front()) +
         " in the frames of the pictures it lacks";
}

// The finding on the constant [v] of [call], which names a member of the set [set] of [size];
// "" when the set has it.
std::string beyondItsSet(const NamingCall& call, const NamingValue& v, const NumberedSet& set,
                         int size) {
  if (set.what == Named::TILE) return tileWithoutPicture(call, v, size);
  if (v.number >= 0 && v.number < size) return "";
  return named(call, v) + " is not in the " + set.name + " (" + rangeOf(size) +
         "): " + v.argument->effect + missing(set.what, v.number);
}

// The finding on a getTile or changeTile [call] whose place is off the map, which the game
// refuses; "" when it is on the map or not known.
std::string offTheMap(const NamingCall& call) {
  const NamingValue* column = call.value(Named::COLUMN);
  const NamingValue* row = call.value(Named::ROW);
  if (!column || !row) return "";
  const bool columnOff = column->constant && !Map::containsTile(column->number, 0);
  const bool rowOff = row->constant && !Map::containsTile(0, row->number);
  if (!columnOff && !rowOff) return "";
  const std::string does = call.function == bindings::getTile ? "gives 0" : "changes no tile";
  const std::string range = "0 to " + std::to_string(Map::kSize - 1);
  const auto prints = [&](const std::string& place) {
    return "the game prints " + quoted(bindings::offTheMapReport(call.name, place)) +
           " on standard error and " + does;
  };
  if (column->constant && row->constant) {
    const std::string place = std::to_string(column->number) + "," + std::to_string(row->number);
    return call.name + "'s place " + place + " is off the map (columns and rows " + range +
           "): " + prints(place);
  }
  // The other coordinate, which only the run knows, is named by a letter.
  const NamingValue& off = columnOff ? *column : *row;
  const std::string other = columnOff ? row->argument->called : column->argument->called;
  const std::string place =
      columnOff ? std::to_string(column->number) + ",R" : "C," + std::to_string(row->number);
  return named(call, off) + " is off the map (" + off.argument->called + "s " + range +
         "): whatever the " + other + (columnOff ? " R" : " C") + ", " + prints(place);
}

// The finding on an npcAdd [call] whose actor, as the scene adds it, shows a sprite that the
// sprite set of [sprites] lacks; "" when it shows none, or its startSprite is not known. The
// actor shows its startSprite whatever its numSprites; the rest of its walk cycle only while
// lockWalk walks it, so only in a scene that [walks] an actor.
std::string sceneActorFinding(const NamingCall& call, int sprites, bool walks) {
  const NamingValue* start = call.value(Named::SPRITE);
  const NamingValue* frames = call.value(Named::FRAMES);
  if (!start->constant) return "";
  // The actor as CinemaScene::addActor sets it up; an unknown count shows the first sprite.
  Actor figure;
  figure.setAnimation(0, frames->constant ? frames->number : 1, 0, start->number);
  const WalkCycle cycle = walkCycleOf(figure);
  const std::string standing =
      drawnFromMissingSprite("the scene's actor, until it is killed,", cycle, sprites);
  if (!standing.empty()) return named(call, *start) + ": " + standing;
  const std::string walking = walkCycleBeyondTheSet("the scene's actor", cycle, sprites);
  if (walking.empty() || !walks) return "";
  return named(call, *frames) + ": " + walking;
}

// Whether the game refuses [call] before it uses its numbers: a text file named with a NUL.
bool refusedFile(const NamingCall& call) {
  const NamingValue* file = call.value(Named::TEXT);
  return file && file->constant && file->text.find('\0') != std::string::npos;
}

// The findings on the constants of [call] that name what the game does not have, in the sets
// [sizes] knows, into [findings]; [walks] says whether the script walks a scene's actor.
void callFindings(std::vector<ScriptFinding>& findings, const NamingCall& call, SetSizes& sizes,
                  bool walks) {
  // A place off the map is refused, so its tile is never stored.
  const std::string place = offTheMap(call);
  if (!place.empty()) {
    findings.push_back({call.line, place});
    return;
  }
  if (refusedFile(call)) return;
  const NumberedSet* set = nullptr;
  int size = 0;
  if (call.function == bindings::npcAdd) {
    const std::string actor =
        sizes.find(Named::SPRITE, set, size) ? sceneActorFinding(call, size, walks) : "";
    if (!actor.empty()) findings.push_back({call.line, actor});
    return;
  }
  for (const NamingValue& v : call.values) {
    if (!v.constant || !sizes.find(v.argument->what, set, size)) continue;
    const std::string text = beyondItsSet(call, v, *set, size);
    if (!text.empty()) findings.push_back({call.line, text});
  }
}

// The constants of [calls] that name what the game does not have, in the [sets] it knows.
std::vector<ScriptFinding> numberFindings(const std::vector<NamingCall>& calls, KnownSets sets) {
  std::vector<ScriptFinding> findings;
  SetSizes sizes(sets);
  bool walks = false;
  for (const NamingCall& call : calls) walks = walks || call.function == bindings::npcLockWalk;
  for (const NamingCall& call : calls) callFindings(findings, call, sizes, walks);
  return findings;
}

// The bytes of the readable file at [path].
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int compileScript(VeskScript::State& state, VeskScript::Inputter& input, bool cinema) {
  bindings::registerHostFunctions(&state, bindings::GENERAL_HOST_FUNCTIONS,
                                  bindings::GENERAL_HOST_FUNCTION_COUNT);
  if (cinema)
    bindings::registerHostFunctions(&state, bindings::CINEMA_HOST_FUNCTIONS,
                                    bindings::CINEMA_HOST_FUNCTION_COUNT);
  return state.Create(&input, &silentSink(), nullptr);
}

ScriptCheck checkScript(const std::string& path, bool cinema, KnownSets sets) {
  ScriptCheck check;
  check.unreadable = unreadableReason(path);
  if (!check.unreadable.empty()) return check;
  VeskScript::State state;
  {
    MyInputter input(path.c_str());
    check.compiled = compileScript(state, input, cinema) == 1;
    if (input.error != 0) check.unreadable = std::strerror(input.error);
  }
  if (!check.unreadable.empty()) return check;
  check.lineEnds = lineEndFindings(fileText(path), state, check.compiled, cinema);
  if (check.compiled) {
    const std::vector<NamingCall> calls = namingCalls(state);
    check.files = fileCalls(calls);
    check.numbers = numberFindings(calls, sets);
    return check;
  }
  check.error = std::string(state.errorMessage());
  std::sscanf(state.errorText, "Error, line %d:", &check.errorLine);
  if (!cinema) check.cinemaOnly = cinemaFunction(notAFunction(check.error));
  check.byteOrderMark = fileStartsWithByteOrderMark(path);
  return check;
}

std::vector<std::string> scriptReport(const std::string& name, const ScriptCheck& check) {
  if (!check.unreadable.empty()) return {located(name) + ": cannot be read: " + check.unreadable};
  const auto at = [&name](int line) { return located(name, line) + ": "; };
  std::vector<std::string> lines;
  if (!check.compiled) {
    const std::string where = at(check.errorLine);
    lines.push_back(where + check.error);
    if (!check.cinemaOnly.empty())
      lines.push_back(where + check.cinemaOnly +
                      "() works only in a cinema scene, a script started by playCinema");
    if (check.byteOrderMark)
      lines.push_back(where + byteOrderMarkFinding("the compiler takes its first byte for the "
                                                   "character it cannot read"));
  }
  for (const std::vector<ScriptFinding>* findings : {&check.lineEnds, &check.numbers})
    for (const ScriptFinding& finding : *findings) lines.push_back(at(finding.line) + finding.text);
  if (lines.empty()) return {located(name) + ": ok"};
  return lines;
}

bool isCinemaPath(const std::string& path) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    if (path.compare(start, end == std::string::npos ? std::string::npos : end - start,
                     "cinema") == 0)
      return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

}  // namespace check
