// VeskScript compiler: stand-in that compiles every source to the empty program.
#include "script/Compiler.h"

#include "script/State.h"

namespace VeskScript {

void Compile(State* state, Inputter* /*input*/) {
  Opcode done;
  done.op = OP_DONE;
  state->code.append(done);
}

}  // namespace VeskScript
