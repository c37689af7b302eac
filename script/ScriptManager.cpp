// The game's script host: file reader, standard-output sink, the script log and the manager of
// the one current script state.
#include "script/ScriptManager.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

FILE* logFile = nullptr;

MyInputter::MyInputter(const char* path) : file(std::fopen(path, "rt")), error(0) {
  if (!file) error = errno ? errno : ENOENT;
}

MyInputter::~MyInputter() {
  if (file) std::fclose(file);
}

int MyInputter::ReadChar() {
  if (!file) return -1;
  int c = std::fgetc(file);
  if (c != EOF) return c;
  // A name that opens but does not read, such as a folder's, ends the source here.
  if (std::ferror(file) && !error) error = errno ? errno : EIO;
  return -1;
}

int MyOutputter::Write(const char* text) {
  std::printf("%s: %s", "ScriptIO", text);
  return 1;
}

int logprint(VeskScript::State* state, int /*argc*/, void* /*userData*/) {
  VeskScript::Value v = state->Pop();
  const std::string_view text = VeskScript::ReadText(v);
  if (logFile) {
    std::fwrite(text.data(), 1, text.size(), logFile);
    std::fflush(logFile);
  }
  state->Push(VeskScript::Value(std::string()));
  return 1;
}

namespace {

double steadyMilliseconds() {
  using std::chrono::steady_clock;
  return std::chrono::duration<double, std::milli>(steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ScriptManager::PlayerWait::PlayerWait(ScriptManager* manager)
    : manager(manager), since(manager ? manager->clock() : 0.0) {}

ScriptManager::PlayerWait::~PlayerWait() {
  if (manager) manager->playerWaits += manager->clock() - since;
}

ScriptManager::ScriptManager() : state(nullptr), clock(steadyMilliseconds) {
  std::printf("ScriptManager(): Adding builtin 'print' function\n");
  logFile = std::fopen("veskscript-log.txt", "a");
  if (logFile) {
    std::time_t now = std::time(nullptr);
    const char* when = std::ctime(&now);
    std::fprintf(logFile, "VeskScript 0.26 initialized for Cryobin 2 at %s", when ? when : "\n");
    std::fflush(logFile);
  }
}

ScriptManager::~ScriptManager() {
  delete state;
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
}

void ScriptManager::reset() {
  if (state) {
    std::printf("%s: Stale state found, resetting\n", "ScriptManager");
    delete state;
  }
  state = new VeskScript::State();
  std::printf("%s: New state successfully created...\n", "ScriptManager");
}

VeskScript::State* ScriptManager::getState() { return state; }

double ScriptManager::scriptClock() const { return clock() - playerWaits; }

int ScriptManager::addFunction(const char* name, VeskScript::HostFunc fn, int numParams,
                               VeskScript::PARAM_LIMIT limit) {
  if (!state) return 0;
  return state->AddFunc(name, fn, numParams, limit, nullptr);
}

int ScriptManager::compile(const char* path, bool& readable) {
  readable = false;
  if (!state) return 0;
  MyInputter input(path);
  const int created = state->Create(&input, &output, nullptr);
  readable = input.error == 0;
  if (!readable)
    std::fprintf(stderr, "%s: Cannot read script file %s: %s\n", "ScriptManager", path,
                 std::strerror(input.error));
  return created;
}

void ScriptManager::loadScript(const char* path) {
  bool readable;
  if (compile(path, readable) && readable)
    std::printf("Script loading successful from %s\n", path);
}

// Stops the run where it stands with [message], naming the line of the opcode it would have
// run next. A wait still pending is abandoned, so the stopped State stays stopped.
static void stopRun(VeskScript::State& state, const std::string& message) {
  const int line = state.pc < state.code.count ? state.code.index(state.pc).line : 0;
  state.TermWaitFunc();
  state.waitFunc = nullptr;
  state.waitData = nullptr;
  state.RuntimeError(line, "%s", message.c_str());
}

// Whether the step that ran the opcode at [at] can have been slow, so the run reads its clock
// at once: a host call takes whatever time its function takes, and appends that copied
// kLongTextCharacters or more since [copiedAtRead] took time in their length.
static bool mayHaveBeenSlow(const VeskScript::State& state, unsigned at,
                            std::size_t copiedAtRead) {
  if (at >= state.code.count) return false;
  const VeskScript::Opcode& op = state.code.index(at);
  if (op.op == VeskScript::OP_CAT)
    return state.texts->copied - copiedAtRead >= ScriptManager::kLongTextCharacters;
  if (op.op != VeskScript::OP_CALL) return false;
  const unsigned id = static_cast<unsigned>(op.arg) & 0xFFFFu;
  return id < state.functions.count && !state.functions.index(id).isScript;
}

void ScriptManager::execScript(const char* path, bool verbose) {
  // Never beyond the limit, so the count cannot overflow.
  int steps = 0;
  bool readable;
  if (compile(path, readable)) {
    const double start = scriptClock();
    int untilRead = kClockEverySteps;
    std::size_t copiedAtRead = state->texts->copied;
    for (;;) {
      const unsigned at = state->pc;
      const int result = state->Step(1);
      if (result == 0) break;
      if (++steps == kMaxRunSteps) {
        stopRun(*state, "Step limit of " + std::to_string(kMaxRunSteps) + " steps reached");
        break;
      }
      // A step held by a wait function ran host code too.
      if (--untilRead > 0 && result == 1 && !mayHaveBeenSlow(*state, at, copiedAtRead))
        continue;
      untilRead = kClockEverySteps;
      copiedAtRead = state->texts->copied;
      if (scriptClock() - start >= kMaxRunMilliseconds) {
        stopRun(*state, "Time limit of " + std::to_string(kMaxRunMilliseconds) + " ms reached");
        break;
      }
    }
  }
  if (verbose) std::printf("script %s executed. %i opcodes completed\n", path, steps);
}
