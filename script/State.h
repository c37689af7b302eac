// VeskScript state: one compiled program with everything needed to run it, and the stack
// machine that runs it.
//
// A State is filled in three phases, always in this order: construction (empty tables and
// the three preset constants), registration of host functions (AddFunc), and one compile
// (Create), which fills constants, globals, labels, script functions and code through the
// building operations. The program then runs by Step, a bounded number of opcodes at a time,
// so a host can interleave a script with its frame loop. Host functions exchange values with
// the script through Pop and Push and may hold the script through SetWaitFunc.
//
// The State never throws to its host: compile errors unwind only inside Create, run-time
// errors are printed through the Outputter and stop the program for good by moving pc to the
// program's last opcode, which a compiled program always makes its final DONE.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "script/Containers.h"
#include "script/IO.h"
#include "script/Value.h"

namespace VeskScript {

class State;

// How the argument count of a call must compare with a function's parameter count.
enum PARAM_LIMIT : int {
  PARAM_MIN = 0,    // argc >= numParams
  PARAM_MAX = 1,    // argc <= numParams
  PARAM_EXACT = 2,  // argc == numParams
};

// A host function: pops its [argc] arguments (the last one first), pushes exactly one result
// and returns non-zero; 0 stops the script with a run-time error.
typedef int (*HostFunc)(State* state, int argc, void* userData);
// A wait function. With [terminate] 0 it is polled before each opcode: 0 keeps the script
// waiting, non-zero ends the wait. With [terminate] 1 it is told the wait is abandoned.
typedef int (*WaitFunc)(State* state, void* data, int terminate);

// The opcodes, in number order. Each row: name, operand.
//        name     operand
#define VESK_OPCODE_LIST(X) \
  X(NOOP)   /* -          */ \
  X(PUSH)   /* constant id */ \
  X(POP)    /* -          */ \
  X(DUP)    /* -          */ \
  X(NOT)    /* -          */ \
  X(POS)    /* -          */ \
  X(NEG)    /* -          */ \
  X(COMP)   /* -          */ \
  X(INC)    /* -          */ \
  X(DEC)    /* -          */ \
  X(ADD)    /* -          */ \
  X(SUB)    /* -          */ \
  X(MUL)    /* -          */ \
  X(DIV)    /* -          */ \
  X(MOD)    /* -          */ \
  X(SHL)    /* -          */ \
  X(SHR)    /* -          */ \
  X(CAT)    /* -          */ \
  X(AND)    /* -          */ \
  X(OR)     /* -          */ \
  X(XOR)    /* -          */ \
  X(LAND)   /* -          */ \
  X(LOR)    /* -          */ \
  X(LT)     /* -          */ \
  X(GT)     /* -          */ \
  X(LE)     /* -          */ \
  X(GE)     /* -          */ \
  X(EQUAL)  /* -          */ \
  X(NE)     /* -          */ \
  X(CALL)   /* argc * 65536 + function id */ \
  X(RETURN) /* -          */ \
  X(SETVAR) /* variable id */ \
  X(GETVAR) /* variable id */ \
  X(JMP)    /* label id   */ \
  X(JT)     /* label id   */ \
  X(JF)     /* label id   */ \
  X(DONE)   /* -          */

enum OpcodeNumber {
#define VESK_OPCODE_ENUM(name) OP_##name,
  VESK_OPCODE_LIST(VESK_OPCODE_ENUM)
#undef VESK_OPCODE_ENUM
  OPCODE_COUNT
};
static_assert(OPCODE_COUNT == 37, "the VM dispatches on exactly 37 opcodes");

// The opcode mnemonics, indexed by opcode number; a diagnostic table.
extern const char* const OPCODE_NAMES[OPCODE_COUNT];

// A variable id with this bit set names a local slot (its low 31 bits) of the top call frame.
const unsigned LOCAL_VAR_FLAG = 0x80000000u;
// Function ids travel in the low 16 bits of the CALL operand.
const unsigned MAX_FUNCTIONS = 65536;
// Nested script-function calls allowed before the script stops with a run-time error, so
// runaway recursion ends the script instead of eating memory.
const unsigned MAX_CALL_DEPTH = 10000;
// Local slots that the frames of all active calls may hold together (about 60 MB of Values):
// with a function of many locals even a recursion inside MAX_CALL_DEPTH could take every
// byte there is, so the call that would pass this stops the script instead.
const unsigned MAX_LOCAL_SLOTS = 1u << 20;
// Characters one text value may hold (16 MB). Concatenation is the only way a script makes a
// text longer, so a text that doubles for ever stops the script here instead of taking every
// byte there is.
const unsigned MAX_TEXT_LENGTH = 16u << 20;
// Bytes that all texts alive in one State may hold together (256 MiB): its constants,
// variables, frames and stack, each shared text counted once. One text is capped above, but
// a script may keep many of them (a recursion that makes a text in every frame), and the
// allocator would not fail before the system killed the game for its memory: so the step
// that would pass this stops the script with "Out of memory". Texts made from numbers (a few
// bytes, at most one per value) are not counted.
const std::size_t MAX_TEXT_BYTES = std::size_t{256} << 20;

// One instruction of the program.
struct Opcode {
  int op = OP_NOOP;  // opcode number 0..36
  int line = 0;      // source line, for run-time error messages
  int arg = 0;       // constant, variable or label id, or the packed call operand
};

// A host or script function of a State; its index in State::functions is its id.
struct Function {
  std::string name;                    // lower case
  int isScript = 0;                    // 1 for a script function
  int numParams = 0;
  PARAM_LIMIT paramLimit = PARAM_EXACT;
  unsigned label = 0;                  // script: label id of the entry point
  HostFunc callback = nullptr;         // host: the function
  void* userData = nullptr;            // host: passed on every call
  int numLocals = 0;                   // script: local slots of a call frame, parameters included
  bool defined = false;                // false for a script function known only by its prototype
};

class State {
 public:
  Outputter* output = nullptr;  // message sink, not owned
  void* userData = nullptr;     // the value given to Create; nothing reads it
  Vector<Function, 25> functions;
  Stack<unsigned> callStack;    // return addresses of the active script calls
  Vector<Value, 25> constants;  // ids 0, 1, 2 are "", "0", "1"
  Vector<Opcode, 50> code;
  unsigned pc = 0;              // index of the next opcode
  Vector<Value, 50> globals;
  Stack<Value> valueStack;
  Vector<unsigned, 25> labels;  // label id to code index
  // One frame per active script call. A frame is reserved to the function's numLocals slots
  // and its count stays 0: slots are addressed by index, not by count.
  LLStack<Vector<Value, 25>> frames;
  unsigned frameSlots = 0;      // local slots of every frame in frames, at most MAX_LOCAL_SLOTS
  // What this State's texts hold, at most MAX_TEXT_BYTES; owned jointly with the texts.
  TextLedger* texts = TextLedger::create();
  WaitFunc waitFunc = nullptr;  // pending wait function
  void* waitData = nullptr;
  char errorText[1024];         // "Error, line %d: %s" of the last compile error
  // The characters of errorText that make the message. A NUL character that the message
  // formats (an illegal character) stays part of it, though errorText read as a C string, as
  // Create prints it, ends there.
  unsigned errorLength = 0;

  State();
  State(const State& other);
  // Tells this State's pending wait function it is abandoned, then copies every field of
  // [other] but errorText (with its length) and the ledger, call frames with their local slots
  // included. The texts the two then share stay counted by [other]'s ledger.
  State& operator=(const State& other);
  // Tells a pending wait function it is abandoned.
  virtual ~State();

  // Registers a host function under its lower-cased name, cut to 255 characters. Returns 1,
  // or 0 when 65536 functions exist, name or fn is null, numParams or limit is negative, or
  // limit is above 2.
  int AddFunc(const char* name, HostFunc fn, int numParams, PARAM_LIMIT limit, void* userData);
  // Compiles the whole source of [in]; keeps [out] for every later message. Returns 1, or 0
  // after printing the compile error (or at once when in or out is null). Memory running out
  // while compiling is the compile error "Out of memory".
  int Create(Inputter* in, Outputter* out, void* userData);

  // Building operations, for the compiler.
  // Adds a constant with all three forms computed; returns its id.
  int AddConst(std::string text);
  // With [localCount] null adds a global and returns its index; else returns the counter's
  // slot with LOCAL_VAR_FLAG set and raises the counter. -1 when no more can be made.
  int AddVar(int* localCount);
  // Adds a script function; returns its id, or -1 when 65536 functions exist.
  int AddVeskScriptFunc(std::string name, int numParams, unsigned label, bool defined);
  // Adds a label standing for code index 0; returns its id.
  unsigned RegLabel();
  // Stores "Error, line %d: %s" in errorText and ends the compile by throwing an int.
  [[noreturn]] void Error(int line, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  // The whole text of the last compile error, NUL characters included.
  std::string_view errorMessage() const { return std::string_view(errorText, errorLength); }

  // Host side.
  // Removes and returns the top of the value stack; the empty text on an empty stack.
  Value Pop();
  // Pushes a copy of [v], its text now counted against this State's budget; returns the new
  // depth. A host function whose result passes the budget stops the script when it returns.
  unsigned Push(Value v);
  // Holds the script until [fn] releases it; 0 (and no change) when one is already pending.
  int SetWaitFunc(WaitFunc fn, void* data);

  // Running.
  // Runs at most [n] opcodes: 1 when the budget is used up, 0 when the script stopped (or no
  // Create succeeded), 2 when a wait function holds it. Memory running out on the way, in an
  // opcode or a host function, is the run-time error "Out of memory", and so is a step that
  // would take the texts past MAX_TEXT_BYTES.
  int Step(int n);
  // Calls function [index] with [argc] arguments on the value stack; [line] is the caller's
  // source line. 1 when running can go on, 0 after a run-time error.
  int InternalCall(int line, int index, int argc);

  // Messages.
  // Formats the message, adds "\r\n" and writes it through the Outputter; 0 without one.
  int Output(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Stops the program for good and prints "Runtime Error, line %d: %s".
  int RuntimeError(int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

  // Entry points the game does not call.
  // Calls the function [name] (case ignored) with the top [argc] values as its arguments, in
  // their stack order, after rewinding the State; the next Step ends the program. 0 when no
  // Create succeeded, no function has the name or argc does not fit its parameter limit.
  int CallFunc(const char* name, int argc);
  void Rewind();
  // Rewinds to pc 0 with empty stacks and frames, keeping the top [keep] values in order.
  void InternalRewind(int keep);
  void MoveToEnd();
  bool Done();
  // Tells a pending wait function it is abandoned; the function stays pending.
  void TermWaitFunc();

 private:
  bool compiled = false;  // a Create has succeeded; until then nothing runs

  void copyFrames(const State& other);
  void padOperands(unsigned needed);
  // Pops the value stack's top, releasing its text: a popped slot would otherwise keep a long
  // text alive, and counted, until the next push lands on it.
  void dropTop();
  // Step's opcode loop; allocation failures leave it as exceptions.
  int run(int n);
};

}  // namespace VeskScript
