// VeskScript compiler entry: turns one script source into the program of a State.
#pragma once

namespace VeskScript {

class State;
class Inputter;

// Compiles the whole source that [input] delivers into [state] through its building
// operations, ending the code with DONE. A compile error leaves through State::Error, which
// throws an int; State::Create catches it.
void Compile(State* state, Inputter* input);

}  // namespace VeskScript
