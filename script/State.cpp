// VeskScript state: construction and copying, registration, the compile entry, the building
// operations, the host-side stack access, messages and rewinding.
#include "script/State.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <climits>
#include <vector>

#include "script/Compiler.h"
#include "script/Strings.h"

namespace VeskScript {

const char* const OPCODE_NAMES[OPCODE_COUNT] = {
#define VESK_OPCODE_NAME(name) #name,
    VESK_OPCODE_LIST(VESK_OPCODE_NAME)
#undef VESK_OPCODE_NAME
};

State::State() {
  errorText[0] = '\0';
  AddConst("");
  AddConst("0");
  AddConst("1");
}

State::State(const State& other) : State() { *this = other; }

State& State::operator=(const State& other) {
  if (this == &other) return *this;
  TermWaitFunc();
  output = other.output;
  userData = other.userData;
  functions = other.functions;
  callStack = other.callStack;
  constants = other.constants;
  code = other.code;
  pc = other.pc;
  globals = other.globals;
  valueStack = other.valueStack;
  labels = other.labels;
  copyFrames(other);
  frameSlots = other.frameSlots;
  waitFunc = other.waitFunc;
  waitData = other.waitData;
  compiled = other.compiled;
  return *this;
}

// A frame's slots lie beyond its count (which stays 0), so copying the frame Vectors alone
// would lose them: every reserved slot is copied here by index.
void State::copyFrames(const State& other) {
  frames = other.frames;
  auto* to = frames.head;
  for (auto* from = other.frames.head; from; from = from->next, to = to->next) {
    to->item.reserve(from->item.capacity);
    for (unsigned i = 0; i < from->item.capacity; ++i) to->item.index(i) = from->item.index(i);
  }
}

State::~State() {
  TermWaitFunc();
  // The texts still alive keep the ledger until they are released.
  texts->close();
  texts->release();
}

int State::AddFunc(const char* name, HostFunc fn, int numParams, PARAM_LIMIT limit,
                   void* data) {
  if (functions.count >= MAX_FUNCTIONS) return 0;
  if (!name || !fn) return 0;
  if (numParams < 0 || limit < 0) return 0;
  if (limit > PARAM_EXACT) return 0;
  char lowered[256];
  strlwr2(strncpy2(lowered, name, sizeof lowered));
  Function f;
  f.name = lowered;
  f.isScript = 0;
  f.numParams = numParams;
  f.paramLimit = limit;
  f.label = 0;
  f.callback = fn;
  f.userData = data;
  f.defined = true;
  functions.append(f);
  return 1;
}

int State::Create(Inputter* in, Outputter* out, void* data) {
  if (!in || !out) return 0;
  output = out;
  userData = data;
  compiled = false;
  try {
    Compile(this, in);
  } catch (int) {
    Output("%s", errorText);
    return 0;
  }
  pc = 0;
  compiled = true;
  return 1;
}

int State::AddConst(std::string text) {
  Value v(std::move(text));
  v.CalcNumFromStr();
  v.str.chargeTo(*texts);
  constants.append(v);
  return static_cast<int>(constants.count - 1);
}

int State::AddVar(int* localCount) {
  if (localCount) {
    // Slot 0x7FFFFFFF would make the id 0xFFFFFFFF, which reads as the refusal -1.
    if (*localCount < 0 || *localCount >= INT_MAX) return -1;
    unsigned slot = static_cast<unsigned>((*localCount)++);
    return static_cast<int>(slot | LOCAL_VAR_FLAG);
  }
  if (globals.count >= LOCAL_VAR_FLAG) return -1;
  globals.append(Value());
  return static_cast<int>(globals.count - 1);
}

int State::AddVeskScriptFunc(std::string name, int numParams, unsigned label, bool defined) {
  if (functions.count >= MAX_FUNCTIONS) return -1;
  Function f;
  f.name = std::move(name);
  f.isScript = 1;
  f.numParams = numParams;
  f.paramLimit = PARAM_EXACT;
  f.label = label;
  f.defined = defined;
  functions.append(f);
  return static_cast<int>(functions.count - 1);
}

unsigned State::RegLabel() {
  labels.append(0);
  return labels.count - 1;
}

// Writes [prefix] filled with [line], then as much of the [length] characters of [message] as
// fits in [size] bytes with a terminator; returns the characters written. The message is
// copied by its length, so a NUL character it holds does not end it.
static size_t joinCut(char* dst, size_t size, const char* prefix, int line, const char* message,
                      size_t length) {
  const int used = std::snprintf(dst, size, prefix, line);
  if (used < 0) {
    dst[0] = '\0';
    return 0;
  }
  const size_t at = std::min(static_cast<size_t>(used), size - 1);
  const size_t kept = std::min(length, size - 1 - at);
  std::memcpy(dst + at, message, kept);
  dst[at + kept] = '\0';
  return at + kept;
}

// The characters vsnprintf put into a buffer of [size] bytes, for its result [formatted].
static size_t formattedLength(int formatted, size_t size) {
  return formatted < 0 ? 0 : std::min(static_cast<size_t>(formatted), size - 1);
}

void State::Error(int line, const char* format, ...) {
  char message[1024];
  va_list args;
  va_start(args, format);
  const int formatted = std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  const size_t length = formattedLength(formatted, sizeof message);
  errorLength = static_cast<unsigned>(
      joinCut(errorText, sizeof errorText, "Error, line %d: ", line, message, length));
  throw 0;
}

Value State::Pop() {
  if (valueStack.count == 0) return Value(std::string());
  Value v;
  v = valueStack.top();
  dropTop();
  return v;
}

void State::dropTop() {
  if (valueStack.count == 0) return;
  valueStack.pop();
  valueStack.index(valueStack.count).str.clear();
}

unsigned State::Push(Value v) {
  v.str.chargeTo(*texts);
  valueStack.push(v);
  return valueStack.count;
}

int State::SetWaitFunc(WaitFunc fn, void* data) {
  if (waitFunc) return 0;
  waitFunc = fn;
  waitData = data;
  return 1;
}

int State::Output(const char* format, ...) {
  if (!output) return 0;
  static const char ending[] = "\r\n";
  char text[1024];
  va_list args;
  va_start(args, format);
  // Leave room for the ending and the terminator.
  if (std::vsnprintf(text, sizeof text - (sizeof ending - 1), format, args) < 0) text[0] = '\0';
  va_end(args);
  std::strcat(text, ending);
  return output->Write(text);
}

int State::RuntimeError(int line, const char* format, ...) {
  pc = code.count - 1;
  char message[256];
  va_list args;
  va_start(args, format);
  const int formatted = std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  char report[256];
  joinCut(report, sizeof report, "Runtime Error, line %d: ", line, message,
          formattedLength(formatted, sizeof message));
  return Output("%s", report);
}

// Whether a call with [argc] arguments fits [f]'s parameter limit.
static bool argcFits(const Function& f, int argc) {
  switch (f.paramLimit) {
    case PARAM_MIN: return argc >= f.numParams;
    case PARAM_MAX: return argc <= f.numParams;
    case PARAM_EXACT: return argc == f.numParams;
  }
  return false;
}

int State::CallFunc(const char* name, int argc) {
  if (!compiled || !name || argc < 0) return 0;
  for (unsigned id = 0; id < functions.count; ++id) {
    const Function& f = functions.index(id);
    if (stricmp2(f.name.c_str(), name) != 0) continue;
    if (!argcFits(f, argc)) return 0;
    InternalRewind(argc);
    // The call returns to (or a host function's advance lands on) the program's final DONE.
    pc = code.count - 2;
    return InternalCall(0, static_cast<int>(id), argc);
  }
  return 0;
}

void State::Rewind() { InternalRewind(0); }

void State::InternalRewind(int keep) {
  std::vector<Value> kept;
  while (keep-- > 0 && valueStack.count > 0) kept.push_back(Pop());
  TermWaitFunc();
  pc = 0;
  while (valueStack.count > 0) dropTop();
  callStack.count = 0;
  frames.clear();
  frameSlots = 0;
  // Back in their old stack order, so arguments keep the order they were pushed in.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) valueStack.push(*it);
}

void State::MoveToEnd() { pc = code.count - 1; }

bool State::Done() { return pc == code.count - 1; }

void State::TermWaitFunc() {
  if (waitFunc) waitFunc(this, waitData, 1);
}

}  // namespace VeskScript
