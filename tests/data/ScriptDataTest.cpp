// Every script the data set names compiles against the game's host-function table and runs to
// its end without a run-time error, with stand-in host functions that record what the script
// asks of the game.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "script/ScriptManager.h"
#include "script/State.h"
#include "tests/data/DataTree.h"
#include "tests/support/TempDir.h"

namespace {

using cryodata::dataPath;
using cryodata::filesBelow;
using cryodata::readBytes;
using cryodata::splitBlanks;
using cryodata::splitLines;

struct HostEntry {
  const char* name;
  int params;
};

// The host functions every script can call, and those only a cinema scene has, with the
// number of arguments each one takes.
const HostEntry GENERAL[] = {
    {"prettyprint", 3}, {"drawSprite", 5}, {"playSample", 2}, {"changeTile", 3},
    {"getTile", 2},     {"playCinema", 1}, {"scrollyText", 2}, {"say", 2},
    {"engineExec", 1},
};
const HostEntry CINEMA[] = {
    {"sayLock", 2}, {"lockWalk", 3},    {"npcKill", 1},      {"npcTurn", 3},    {"npcAdd", 4},
    {"npcDelete", 1}, {"done", 0}, {"scrollCamera", 2}, {"snapCamera", 2},
};

struct Call {
  std::string name;
  std::vector<std::string> args;
};

class Recorder : public VeskScript::Outputter {
 public:
  int Write(const char* text) override {
    messages += text;
    return 1;
  }
  std::string messages;
  std::vector<Call> calls;
  int actorsAdded = 0;
};

struct Binding {
  const char* name;
  Recorder* recorder;
};

// Pops the arguments, records the call and pushes the result the game would: a tile type of 0
// (every flag tile starts unset), a new actor's number, the empty text otherwise.
int standIn(VeskScript::State* state, int argc, void* data) {
  Binding* b = static_cast<Binding*>(data);
  Call call{b->name, std::vector<std::string>(argc)};
  for (int i = argc - 1; i >= 0; i--) {
    VeskScript::Value v = state->Pop();
    call.args[i] = VeskScript::ReadText(v);
  }
  b->recorder->calls.push_back(call);
  std::string name = b->name;
  if (name == "getTile")
    state->Push(VeskScript::Value(0.0));
  else if (name == "npcAdd")
    state->Push(VeskScript::Value(static_cast<double>(b->recorder->actorsAdded++)));
  else
    state->Push(VeskScript::Value());
  return 1;
}

struct ScriptRun {
  bool compiled = false;
  bool finished = false;
  Recorder rec;
  std::set<std::string> called() const {
    std::set<std::string> names;
    for (const Call& c : rec.calls) names.insert(c.name);
    return names;
  }
  std::vector<std::string> firstArgs(const std::string& name) const {
    std::vector<std::string> out;
    for (const Call& c : rec.calls)
      if (c.name == name && !c.args.empty()) out.push_back(c.args[0]);
    return out;
  }
};

void runScript(const std::string& path, bool cinema, ScriptRun& run) {
  VeskScript::State state;
  std::vector<Binding> bindings;
  bindings.reserve(32);
  auto add = [&](const HostEntry& e) {
    bindings.push_back({e.name, &run.rec});
    ASSERT_EQ(state.AddFunc(e.name, standIn, e.params, VeskScript::PARAM_EXACT, &bindings.back()),
              1);
  };
  for (const HostEntry& e : GENERAL) add(e);
  if (cinema)
    for (const HostEntry& e : CINEMA) add(e);
  MyInputter in(path.c_str());
  ASSERT_NE(in.file, nullptr) << path << " is missing";
  run.compiled = state.Create(&in, &run.rec, nullptr) == 1;
  if (!run.compiled) return;
  for (int budget = 0; budget < 1000 && !run.finished; budget++)
    run.finished = state.Step(1000) == 0;
}

enum class Use { Cinema, Area, Other };

// Every script path the data names: area scripts in the entity list, NPC scripts in the actor
// files; and every file of the two script folders.
std::map<std::string, Use> scriptsOfTheDataSet() {
  std::map<std::string, Use> scripts;
  for (const std::string& f : filesBelow(dataPath("scripts"))) scripts["data/scripts/" + f] = Use::Other;
  for (const std::string& f : filesBelow(dataPath("cinema"))) scripts["data/cinema/" + f] = Use::Cinema;
  for (const std::string& line : splitLines(readBytes(dataPath("entities.txt")))) {
    std::vector<std::string> t = splitBlanks(line);
    if (t.size() >= 5 && t[0] == "areascript") scripts[t[4]] = Use::Area;
  }
  for (const std::string& f : filesBelow(dataPath("actors")))
    for (const std::string& line : splitLines(readBytes(dataPath("actors/" + f))))
      if (line.compare(0, 7, "script=") == 0) scripts.emplace(line.substr(7), Use::Other);
  return scripts;
}

TEST(DataScripts, EveryScriptCompilesAndRunsToItsEnd) {
  std::map<std::string, Use> scripts = scriptsOfTheDataSet();
  ASSERT_GE(scripts.size(), 4u);
  ASSERT_EQ(scripts.count("data/cinema/win.vesk"), 1u);
  for (const auto& s : scripts) {
    // Paths in the data are relative to the repository root, where data/ lies.
    ScriptRun run;
    runScript(cryotest::sourceDir() + "/" + s.first, s.second == Use::Cinema, run);
    EXPECT_TRUE(run.compiled) << s.first << ": " << run.rec.messages;
    EXPECT_TRUE(run.finished) << s.first << " did not end";
    EXPECT_EQ(run.rec.messages, "") << s.first;
  }
}

// The officer the scene kills lies there to its end: "npcDelete" is the one cinema function
// the win scene has no use for.
TEST(DataScripts, WinSceneUsesEveryCinemaFunctionButNpcDeleteAndEnds) {
  ScriptRun run;
  runScript(cryotest::sourceDir() + "/data/cinema/win.vesk", true, run);
  ASSERT_TRUE(run.finished) << run.rec.messages;
  std::set<std::string> called = run.called();
  for (const HostEntry& e : CINEMA)
    EXPECT_EQ(called.count(e.name), std::string(e.name) == "npcDelete" ? 0u : 1u) << e.name;
  ASSERT_FALSE(run.rec.calls.empty());
  EXPECT_EQ(run.rec.calls.back().name, "done");
}

TEST(DataScripts, ScenesAndTextsThatScriptsNameExist) {
  for (const auto& s : scriptsOfTheDataSet()) {
    ScriptRun run;
    runScript(cryotest::sourceDir() + "/" + s.first, s.second == Use::Cinema, run);
    for (const std::string& file : run.firstArgs("playCinema"))
      EXPECT_FALSE(readBytes(cryotest::sourceDir() + "/" + file).empty()) << s.first << ": " << file;
    for (const std::string& file : run.firstArgs("scrollyText"))
      EXPECT_FALSE(readBytes(cryotest::sourceDir() + "/" + file).empty()) << s.first << ": " << file;
  }
}

TEST(DataScripts, AreaScriptsActOnceThroughAFlagTile) {
  // An area script runs in every frame the player moves inside its circle, each time from a
  // fresh state, so it marks a tile and tests it: the first tile it reads is the first it
  // changes.
  for (const auto& s : scriptsOfTheDataSet()) {
    if (s.second != Use::Area) continue;
    ScriptRun run;
    runScript(cryotest::sourceDir() + "/" + s.first, false, run);
    std::vector<const Call*> reads, writes;
    for (const Call& c : run.rec.calls) {
      if (c.name == "getTile") reads.push_back(&c);
      if (c.name == "changeTile") writes.push_back(&c);
    }
    ASSERT_FALSE(reads.empty()) << s.first << " acts on every frame it runs";
    ASSERT_FALSE(writes.empty()) << s.first << " never sets its flag";
    EXPECT_EQ(writes[0]->args[0], reads[0]->args[0]) << s.first;
    EXPECT_EQ(writes[0]->args[1], reads[0]->args[1]) << s.first;
    EXPECT_NE(writes[0]->args[2], "0") << s.first;
  }
}

}  // namespace
