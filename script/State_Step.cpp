// VeskScript virtual machine: Step runs the program a bounded number of opcodes at a time;
// InternalCall enters host and script functions.
#include "script/State.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace VeskScript {

namespace {

// The VM's int rule: truncation toward zero to signed 32 bits; NaN and numbers whose
// truncation does not fit give -2147483648.
int32_t toInt(double d) {
  if (d > -2147483649.0 && d < 2147483648.0) return static_cast<int32_t>(d);
  return INT32_MIN;
}

int32_t toInt(Value& v) { return toInt(ReadNum(v)); }

// Writes a number result into [slot] as copy-assigning Value(double) would, without building
// the temporary: the slot's old text, which no reader can reach any more, is released.
void setNum(Value& slot, double d) {
  slot.str.clear();
  slot.num = d;
  slot.numeric = true;
  slot.strValid = false;
  slot.numValid = true;
  slot.numericValid = true;
}

void setInt(Value& slot, int32_t i) { setNum(slot, static_cast<double>(i)); }

// Signed results that wrap are made in unsigned 32 bits and read back as signed.
int32_t asSigned(uint32_t u) {
  return u <= static_cast<uint32_t>(INT32_MAX) ? static_cast<int32_t>(u)
                                               : -static_cast<int32_t>(~u) - 1;
}

// The arithmetic right shift, written without shifting a negative number.
int32_t shiftRight(int32_t a, unsigned s) { return a < 0 ? ~(~a >> s) : a >> s; }

// The equality rule: two numeric forms compare as numbers, anything else by its exact text.
bool equalValues(Value& a, Value& b) {
  if (ReadNumeric(a) && ReadNumeric(b)) return ReadNum(a) == ReadNum(b);
  return ReadText(a) == ReadText(b);
}

// Opcodes a concatenation's result may pass through on its way into a variable without
// anything else seeing that variable: more pieces pushed and joined on ("s = s . a . b").
const unsigned MAX_JOIN_LOOKAHEAD = 64;

// The variable that opcode [id] of GETVAR or SETVAR names; null when there is none.
Value* variable(State& state, unsigned id) {
  if (!(id & LOCAL_VAR_FLAG)) return id < state.globals.count ? &state.globals.items[id] : nullptr;
  if (state.frames.count == 0) return nullptr;
  Vector<Value, 25>& frame = state.frames.top();
  const unsigned slot = id & ~LOCAL_VAR_FLAG;
  return slot < frame.capacity ? &frame.items[slot] : nullptr;
}

// The variable that takes the result of the concatenation before opcode [at]: the SETVAR at
// the end of a run of pushes and concatenations none of which reads that variable. Null when
// anything else comes first, since it could read the variable.
Value* joinTarget(State& state, unsigned at) {
  const unsigned end = at + MAX_JOIN_LOOKAHEAD;
  for (unsigned i = at; i < state.code.count && i < end; ++i) {
    const Opcode& op = state.code.items[i];
    if (op.op == OP_PUSH || op.op == OP_CAT || op.op == OP_GETVAR) continue;
    if (op.op != OP_SETVAR) return nullptr;
    Value* target = variable(state, static_cast<unsigned>(op.arg));
    for (unsigned j = at; j < i; ++j)
      if (state.code.items[j].op == OP_GETVAR &&
          variable(state, static_cast<unsigned>(state.code.items[j].arg)) == target)
        return nullptr;
    return target;
  }
  return nullptr;
}

}  // namespace

// Makes the value stack hold at least [needed] values by adding empty texts at its bottom,
// so a missing operand reads as Pop reads an empty stack. Only code that pops more than it
// pushed (a host function breaking the calling convention) ever gets here.
void State::padOperands(unsigned needed) {
  while (valueStack.count < needed) {
    valueStack.push(Value());
    for (unsigned i = valueStack.count - 1; i > 0; --i)
      valueStack.index(i) = valueStack.index(i - 1);
    valueStack.index(0) = Value(std::string());
  }
}

int State::Step(int n) {
  // Every opcode moves pc only once it is done, so pc still names the one that ran out.
  try {
    return run(n);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  RuntimeError(pc < code.count ? code.items[pc].line : 0, "Out of memory");
  return 0;
}

int State::run(int n) {
  if (!compiled) return 0;
  if (n <= 0) return 1;

  // Operand access for the opcodes. TOP is the top slot; LOWER the slot below it; DROP pops
  // the top after a two-operand operator has read both.
#define TOP valueStack.items[valueStack.count - 1]
#define LOWER valueStack.items[valueStack.count - 2]
#define UNARY()                             \
  if (valueStack.count < 1) padOperands(1); \
  Value& t = TOP
#define BINARY()                            \
  if (valueStack.count < 2) padOperands(2); \
  Value& a = LOWER;                         \
  Value& b = TOP
#define DROP() dropTop()

  for (int done = 0; done < n; ++done) {
    if (waitFunc) {
      if (!waitFunc(this, waitData, 0)) return 2;
      waitFunc = nullptr;
      waitData = nullptr;
    }
    if (pc >= code.count) {
      RuntimeError(0, "Reached end of VM code without hitting OP_DONE");
      return 0;
    }
    const Opcode op = code.items[pc];
    switch (op.op) {
      case OP_NOOP:
        break;
      case OP_PUSH:
        valueStack.push(constants.items[op.arg]);
        break;
      case OP_POP:
        dropTop();
        break;
      case OP_DUP: {
        if (valueStack.count < 1) padOperands(1);
        if (valueStack.count == valueStack.capacity) {
          // Growth moves the slots: copy the top before appending it.
          Value copy = TOP;
          valueStack.push(copy);
        } else {
          valueStack.push(TOP);
        }
        break;
      }
      case OP_NOT: {
        UNARY();
        setNum(t, ReadNum(t) == 0.0 ? 1.0 : 0.0);
        break;
      }
      case OP_POS: {
        UNARY();
        setNum(t, std::fabs(ReadNum(t)));
        break;
      }
      case OP_NEG: {
        UNARY();
        setNum(t, -ReadNum(t));
        break;
      }
      case OP_COMP: {
        UNARY();
        setInt(t, ~toInt(t));
        break;
      }
      case OP_INC: {
        UNARY();
        setNum(t, ReadNum(t) + 1.0);
        break;
      }
      case OP_DEC: {
        UNARY();
        setNum(t, ReadNum(t) - 1.0);
        break;
      }
      case OP_ADD: {
        BINARY();
        setNum(a, ReadNum(a) + ReadNum(b));
        DROP();
        break;
      }
      case OP_SUB: {
        BINARY();
        setNum(a, ReadNum(a) - ReadNum(b));
        DROP();
        break;
      }
      case OP_MUL: {
        BINARY();
        setNum(a, ReadNum(a) * ReadNum(b));
        DROP();
        break;
      }
      case OP_DIV: {
        BINARY();
        double divisor = ReadNum(b);
        if (divisor == 0.0) {
          RuntimeError(op.line, "Divide by zero");
          return 0;
        }
        setNum(a, ReadNum(a) / divisor);
        DROP();
        break;
      }
      case OP_MOD: {
        BINARY();
        int32_t divisor = toInt(b);
        if (divisor == 0) {
          RuntimeError(op.line, "Modulus divide by zero");
          return 0;
        }
        // -2147483648 % -1 would overflow; every remainder by -1 is 0.
        setInt(a, divisor == -1 ? 0 : toInt(a) % divisor);
        DROP();
        break;
      }
      case OP_SHL: {
        BINARY();
        unsigned count = static_cast<uint32_t>(toInt(b)) & 31u;
        setInt(a, asSigned(static_cast<uint32_t>(toInt(a)) << count));
        DROP();
        break;
      }
      case OP_SHR: {
        BINARY();
        unsigned count = static_cast<uint32_t>(toInt(b)) & 31u;
        setInt(a, shiftRight(toInt(a), count));
        DROP();
        break;
      }
      case OP_CAT: {
        BINARY();
        if (ReadText(a).size() + ReadText(b).size() > MAX_TEXT_LENGTH) {
          RuntimeError(op.line, "Text length limit of %u characters reached", MAX_TEXT_LENGTH);
          return 0;
        }
        // "s .= t", "s = s . t" and "s = s . t . u" store the result straight back into the
        // variable it was read from. With that variable as the block's only other holder the
        // text grows in place, so building a text piece by piece costs about its length, not
        // its square.
        Value* taker = joinTarget(*this, pc + 1);
        if (!a.str.append(ReadText(b), *texts, MAX_TEXT_BYTES, taker ? &taker->str : nullptr)) {
          RuntimeError(op.line, "Out of memory");
          return 0;
        }
        // Now a text: the number and the numeric flag are made again when read.
        a.strValid = true;
        a.numValid = false;
        a.numericValid = false;
        // A variable that shares the grown block reads as the result it takes next.
        if (taker && taker->str.shares(a.str)) {
          taker->strValid = true;
          taker->numValid = false;
          taker->numericValid = false;
        }
        DROP();
        break;
      }
      case OP_AND: {
        BINARY();
        setInt(a, toInt(a) & toInt(b));
        DROP();
        break;
      }
      case OP_OR: {
        BINARY();
        setInt(a, toInt(a) | toInt(b));
        DROP();
        break;
      }
      case OP_XOR: {
        BINARY();
        setInt(a, toInt(a) ^ toInt(b));
        DROP();
        break;
      }
      case OP_LAND: {
        BINARY();
        // NaN compares unequal to 0, so it counts as true.
        setNum(a, (ReadNum(a) != 0.0 && ReadNum(b) != 0.0) ? 1.0 : 0.0);
        DROP();
        break;
      }
      case OP_LOR: {
        BINARY();
        setNum(a, (ReadNum(a) != 0.0 || ReadNum(b) != 0.0) ? 1.0 : 0.0);
        DROP();
        break;
      }
      case OP_LT: {
        BINARY();
        setNum(a, ReadNum(a) < ReadNum(b) ? 1.0 : 0.0);
        DROP();
        break;
      }
      case OP_GT: {
        BINARY();
        setNum(a, ReadNum(a) > ReadNum(b) ? 1.0 : 0.0);
        DROP();
        break;
      }
      case OP_LE: {
        BINARY();
        setNum(a, ReadNum(a) <= ReadNum(b) ? 1.0 : 0.0);
        DROP();
        break;
      }
      case OP_GE: {
        BINARY();
        setNum(a, ReadNum(a) >= ReadNum(b) ? 1.0 : 0.0);
        DROP();
        break;
      }
      case OP_EQUAL: {
        BINARY();
        setNum(a, equalValues(a, b) ? 1.0 : 0.0);
        DROP();
        break;
      }
      case OP_NE: {
        BINARY();
        setNum(a, equalValues(a, b) ? 0.0 : 1.0);
        DROP();
        break;
      }
      case OP_CALL: {
        unsigned packed = static_cast<unsigned>(op.arg);
        if (!InternalCall(op.line, static_cast<int>(packed & 0xFFFFu),
                          static_cast<int>(packed >> 16)))
          return 0;
        continue;  // the call has set pc
      }
      case OP_RETURN: {
        if (callStack.count == 0) {
          RuntimeError(op.line, "Callstack is empty!");
          return 0;
        }
        pc = callStack.top();
        callStack.pop();
        if (frames.count > 0) {
          frameSlots -= frames.top().capacity;
          frames.pop();
        }
        continue;
      }
      case OP_SETVAR: {
        if (valueStack.count < 1) padOperands(1);
        unsigned id = static_cast<unsigned>(op.arg);
        if (id & LOCAL_VAR_FLAG)
          frames.top().items[id & ~LOCAL_VAR_FLAG] = TOP;
        else
          globals.items[id] = TOP;
        break;
      }
      case OP_GETVAR: {
        unsigned id = static_cast<unsigned>(op.arg);
        if (id & LOCAL_VAR_FLAG)
          valueStack.push(frames.top().items[id & ~LOCAL_VAR_FLAG]);
        else
          valueStack.push(globals.items[id]);
        break;
      }
      case OP_JMP:
        pc = labels.items[op.arg];
        continue;
      case OP_JT:
      case OP_JF: {
        bool truth = ReadNum(valueStack.count ? TOP : constants.items[0]) != 0.0;
        dropTop();
        if (truth == (op.op == OP_JT)) {
          pc = labels.items[op.arg];
          continue;
        }
        break;
      }
      case OP_DONE:
        pc = code.count - 1;
        return 0;
      default:
        RuntimeError(op.line, "Unrecognized opcode");
        return 0;
    }
    ++pc;
  }
  return 1;

#undef TOP
#undef LOWER
#undef UNARY
#undef BINARY
#undef DROP
}

int State::InternalCall(int line, int index, int argc) {
  if (index < 0 || static_cast<unsigned>(index) >= functions.count) {
    RuntimeError(line, "Invalid ID for OP_CALL: %d", index);
    return 0;
  }
  const Function& f = functions.items[index];
  if (f.isScript) {
    if (!f.defined) {
      RuntimeError(line, "Call to prototyped but not defined function '%s()'", f.name.c_str());
      return 0;
    }
    if (callStack.count >= MAX_CALL_DEPTH) {
      RuntimeError(line, "Call depth limit of %u nested calls reached", MAX_CALL_DEPTH);
      return 0;
    }
    const unsigned slots = static_cast<unsigned>(f.numLocals > 0 ? f.numLocals : 0);
    if (slots > MAX_LOCAL_SLOTS - frameSlots) {
      RuntimeError(line, "Call frame limit of %u local slots reached", MAX_LOCAL_SLOTS);
      return 0;
    }
    frames.push();
    frames.top().reserve(slots);
    frameSlots += frames.top().capacity;
    callStack.push(pc + 1);
    pc = labels.items[f.label];
    return 1;
  }
  // Taken before the call: a host function that registers functions moves the table.
  HostFunc callback = f.callback;
  void* data = f.userData;
  if (callback(this, argc, data)) {
    // Its result is in the ledger now: a host function's text can pass the budget too.
    if (!texts->within(MAX_TEXT_BYTES)) {
      RuntimeError(line, "Out of memory");
      return 0;
    }
    ++pc;
    return 1;
  }
  RuntimeError(line, "C function '%s()' failed!", functions.items[index].name.c_str());
  return 0;
}

}  // namespace VeskScript
