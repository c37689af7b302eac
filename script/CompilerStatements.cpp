// VeskScript compiler: the compile as a whole, statements, function definitions and
// prototypes.
//
// Every statement leaves the VM's value stack as it found it. A construct registers its
// labels when it starts and binds each one before it ends, so a finished program has no
// unbound label.
#include "script/Compiler.h"

#include <utility>
#include <vector>

#include "script/State.h"

namespace VeskScript {

// program -> { statement } end-of-script
void Parser::Start() {
  NextTok();
  while (cur.type != TOK_END) Stmt();
  const int line = cur.line;
  AddOpcode(OP_DONE, line, 0);
  for (unsigned i = 0; i < state->functions.count; ++i) {
    const Function& f = state->functions.index(i);
    if (!f.defined) state->Error(line, "Function '%s()' prototyped but not defined", f.name.c_str());
  }
}

void Parser::Stmt() {
  NestingGuard guard(*this);
  switch (cur.type) {
    case '{': CompoundStmt(); return;
    case TOK_IF: IfStmt(); return;
    case TOK_FOR: ForStmt(); return;
    case TOK_WHILE: WhileStmt(); return;
    case TOK_DO: DoStmt(); return;
    case TOK_VAR: DeclStmt(); return;
    case TOK_FUNCTION: FuncStmt(); return;
    case TOK_PROTOTYPE: PrototypeStmt(); return;
    case TOK_CONTINUE: ContinueStmt(); return;
    case TOK_BREAK: BreakStmt(); return;
    case TOK_RETURN: ReturnStmt(); return;
    case TOK_EXIT: ExitStmt(); return;
    case ';': Match(';'); return;
    default: ExprStmt(); return;
  }
}

void Parser::ScopedStmt() {
  ScopeUp();
  Stmt();
  ScopeDown();
}

void Parser::EnterLoop(int breakLabel, int continueLabel) {
  breakLabels.push(breakLabel);
  continueLabels.push(continueLabel);
}

void Parser::LeaveLoop() {
  breakLabels.pop();
  continueLabels.pop();
}

// compoundStmt -> "{" { statement } "}"
void Parser::CompoundStmt() {
  Match('{');
  ScopeUp();
  while (cur.type != '}') {
    Stmt();
    if (cur.type == TOK_END) state->Error(cur.line, "Unexpected end of script");
  }
  ScopeDown();
  Match('}');
}

// exprStmt -> expression ";"
void Parser::ExprStmt() {
  AssignExpr();
  AddOpcode(OP_POP, cur.line, 0);
  Match(';');
}

void Parser::RequireUndeclared() {
  if (cur.type != TOK_IDENTIFIER) Match(TOK_IDENTIFIER);
  const Identifier& entry = ids.index(cur.value);
  if (entry.kind != ID_NONE) state->Error(cur.line, "'%s' already declared", entry.name.c_str());
}

// declStmt -> "var" name [ "=" expression ] { "," name [ "=" expression ] } ";"
// The name is declared only after its initial value, so "var x = x;" cannot read the new x.
// A declaration stores its value each time it runs, so one in a loop body re-initialises.
void Parser::DeclStmt() {
  Match(TOK_VAR);
  for (;;) {
    RequireUndeclared();
    const int entry = cur.value;
    const int line = cur.line;
    NextTok();
    if (cur.type == '=') {
      NextTok();
      AssignExpr();
    } else {
      AddOpcode(OP_PUSH, line, 0);  // the empty text
    }
    const int var = state->AddVar(inFunction ? &localCount : nullptr);
    if (var == -1) state->Error(line, "Ran out of variables!");
    DeclareVariable(entry, var);
    AddOpcode(OP_SETVAR, line, var);
    AddOpcode(OP_POP, line, 0);
    if (cur.type == ';') break;
    Match(',');
  }
  Match(';');
}

// ifStmt -> "if" "(" expression ")" statement [ "else" statement ]
// Only the first statement gets a scope of its own: a declaration written directly as the
// else statement stays declared after the if.
// An else statement that is itself an if is compiled by the next pass of the loop rather than
// one call deeper, so a chain of else-ifs of any length nests no deeper than one if. The code
// is what the nested calls would emit: each if's end label, innermost first, after the chain.
void Parser::IfStmt() {
  std::vector<int> endLabels;
  for (;;) {
    const int falseLabel = static_cast<int>(state->RegLabel());
    const int endLabel = static_cast<int>(state->RegLabel());
    endLabels.push_back(endLabel);
    Match(TOK_IF);
    Match('(');
    AssignExpr();
    Match(')');
    AddOpcode(OP_JF, cur.line, falseLabel);
    ScopedStmt();
    AddOpcode(OP_JMP, cur.line, endLabel);
    BindLabel(falseLabel, cur.line);
    if (cur.type != TOK_ELSE) break;
    Match(TOK_ELSE);
    if (cur.type != TOK_IF) {
      Stmt();
      break;
    }
  }
  for (auto label = endLabels.rbegin(); label != endLabels.rend(); ++label)
    BindLabel(*label, cur.line);
}

// whileStmt -> "while" "(" expression ")" statement
void Parser::WhileStmt() {
  const int topLabel = static_cast<int>(state->RegLabel());
  const int exitLabel = static_cast<int>(state->RegLabel());
  EnterLoop(exitLabel, topLabel);
  const int line = cur.line;
  Match(TOK_WHILE);
  Match('(');
  BindLabel(topLabel, line);
  AssignExpr();
  Match(')');
  AddOpcode(OP_JF, line, exitLabel);
  ScopedStmt();
  AddOpcode(OP_JMP, line, topLabel);
  BindLabel(exitLabel, line);
  LeaveLoop();
}

// doStmt -> "do" statement "while" "(" expression ")" ";"
void Parser::DoStmt() {
  const int bodyLabel = static_cast<int>(state->RegLabel());
  const int condLabel = static_cast<int>(state->RegLabel());
  const int exitLabel = static_cast<int>(state->RegLabel());
  EnterLoop(exitLabel, condLabel);
  BindLabel(bodyLabel, cur.line);
  Match(TOK_DO);
  ScopedStmt();
  const int whileLine = cur.line;
  Match(TOK_WHILE);
  Match('(');
  BindLabel(condLabel, whileLine);
  AssignExpr();
  const int closeLine = cur.line;
  Match(')');
  Match(';');
  AddOpcode(OP_JT, closeLine, bodyLabel);
  BindLabel(exitLabel, closeLine);
  LeaveLoop();
}

// forStmt -> "for" "(" statement [ expression ] ";" [ expression { "," expression } [ "," ] ]
//            ")" statement
// The increment is compiled before the body but placed out of the way behind a jump, so the
// one pass can emit it where it is read.
void Parser::ForStmt() {
  const int condLabel = static_cast<int>(state->RegLabel());
  const int incrLabel = static_cast<int>(state->RegLabel());
  const int bodyLabel = static_cast<int>(state->RegLabel());
  const int continueLabel = static_cast<int>(state->RegLabel());
  const int exitLabel = static_cast<int>(state->RegLabel());
  const int line = cur.line;
  Match(TOK_FOR);
  Match('(');
  ScopeUp();
  // The initialiser comes before the loop's labels are pushed: a "break" in it belongs to an
  // enclosing loop.
  Stmt();
  BindLabel(condLabel, line);
  EnterLoop(exitLabel, continueLabel);
  if (cur.type != ';') {
    AssignExpr();
    AddOpcode(OP_JF, line, exitLabel);
  }
  Match(';');
  AddOpcode(OP_JMP, line, bodyLabel);
  BindLabel(incrLabel, line);
  while (cur.type != ')') {
    AssignExpr();
    AddOpcode(OP_POP, line, 0);
    if (cur.type == ')') break;
    Match(',');
  }
  Match(')');
  AddOpcode(OP_JMP, line, condLabel);
  BindLabel(bodyLabel, line);
  ScopedStmt();
  // "continue" lands on the jump to the increment itself.
  state->labels.index(continueLabel) =
      static_cast<unsigned>(AddOpcode(OP_JMP, cur.line, incrLabel));
  BindLabel(exitLabel, cur.line);
  ScopeDown();
  LeaveLoop();
}

// Both loop-exit errors are raised after the ";" has been matched.
void Parser::JumpToLoopLabel(Stack<int>& labels, const char* error) {
  const int line = cur.line;
  NextTok();
  Match(';');
  if (labels.count == 0) state->Error(line, "%s", error);
  AddOpcode(OP_JMP, line, labels.top());
}

// breakStmt -> "break" ";"
void Parser::BreakStmt() { JumpToLoopLabel(breakLabels, "Illegal break"); }

// continueStmt -> "continue" ";"
void Parser::ContinueStmt() { JumpToLoopLabel(continueLabels, "Illegal continue"); }

// returnStmt -> "return" [ expression ] ";"
// The value stays on the value stack for the caller.
void Parser::ReturnStmt() {
  if (!inFunction) state->Error(cur.line, "Illegal return");
  Match(TOK_RETURN);
  if (cur.type == ';') AddOpcode(OP_PUSH, cur.line, 0);  // the empty text
  else AssignExpr();
  AddOpcode(OP_RETURN, cur.line, 0);
  Match(';');
}

// exitStmt -> "exit" ";"
void Parser::ExitStmt() {
  AddOpcode(OP_DONE, cur.line, 0);
  Match(TOK_EXIT);
  Match(';');
}

// funcStmt -> "function" name "(" [ name { "," name } [ "," ] ] ")" "{" { statement } "}"
// The top-level flow jumps over the body. The name is a function from the start of the
// definition, so the body can call itself.
void Parser::FuncStmt() {
  const int skipLabel = static_cast<int>(state->RegLabel());
  const int entryLabel = static_cast<int>(state->RegLabel());
  const int line = cur.line;
  if (scopeDepth != 0) state->Error(line, "Functions must have global scope");
  ScopeUp();  // the parameters
  localCount = 0;
  Match(TOK_FUNCTION);
  if (cur.type != TOK_IDENTIFIER) Match(TOK_IDENTIFIER);
  const int entry = cur.value;
  const bool prototyped = ids.index(entry).kind == ID_PROTOTYPE;
  if (ids.index(entry).kind != ID_NONE && !prototyped)
    state->Error(cur.line, "'%s' already declared", ids.index(entry).name.c_str());
  ids.index(entry).kind = ID_FUNCTION;
  if (!prototyped) {
    ids.index(entry).scope = 0;
    ids.index(entry).id = 0;
  }
  const std::string name = ids.index(entry).name;
  Match(TOK_IDENTIFIER);
  Match('(');
  AddOpcode(OP_JMP, line, skipLabel);
  BindLabel(entryLabel, line);

  std::vector<std::pair<int, int>> params;  // variable id and line of each parameter
  while (cur.type != ')') {
    if (cur.type != TOK_IDENTIFIER) state->Error(cur.line, "Expected identifier");
    RequireUndeclared();
    const int var = state->AddVar(&localCount);
    if (var == -1) state->Error(cur.line, "Ran out of variables!");
    DeclareVariable(cur.value, var);
    params.emplace_back(var, cur.line);
    NextTok();
    if (cur.type != ')') Match(',');
  }
  // The caller pushed the arguments first to last, so the last one is on top.
  for (auto p = params.rbegin(); p != params.rend(); ++p) {
    AddOpcode(OP_SETVAR, p->second, p->first);
    AddOpcode(OP_POP, p->second, 0);
  }
  Match(')');

  const int count = static_cast<int>(params.size());
  int func = ids.index(entry).id;
  if (prototyped) {
    Function& f = state->functions.index(func);
    f.label = static_cast<unsigned>(entryLabel);
    f.defined = true;
    if (f.numParams != count)
      state->Error(line, "Parameters for '%s()' definition don't match prototype", name.c_str());
  } else {
    func = state->AddVeskScriptFunc(name, count, static_cast<unsigned>(entryLabel), true);
    if (func == -1)
      state->Error(line, "Can't add '%s()' - Reached %u-function limit", name.c_str(), MAX_FUNCTIONS);
    ids.index(entry).id = func;
  }

  inFunction = true;
  Match('{');
  ScopeUp();  // the body
  while (cur.type != '}') {
    Stmt();
    if (cur.type == TOK_END) state->Error(cur.line, "Unexpected end of script");
  }
  ScopeDown();
  Match('}');
  inFunction = false;
  // Running off the end returns the empty text.
  AddOpcode(OP_PUSH, line, 0);
  AddOpcode(OP_RETURN, line, 0);
  ScopeDown();
  BindLabel(skipLabel, line);
  // Slots are never reused within a function, so every local declared anywhere counts.
  state->functions.index(func).numLocals = localCount;
  localCount = 0;
}

// prototypeStmt -> "prototype" name "(" [ name { "," name } ] ")" ";"
// The parameter names are tested but not declared.
void Parser::PrototypeStmt() {
  const int line = cur.line;
  if (scopeDepth != 0) state->Error(line, "Functions must have global scope");
  Match(TOK_PROTOTYPE);
  RequireUndeclared();
  const int entry = cur.value;
  ids.index(entry).kind = ID_PROTOTYPE;
  ids.index(entry).scope = 0;
  ids.index(entry).id = 0;
  const std::string name = ids.index(entry).name;
  Match(TOK_IDENTIFIER);
  Match('(');
  int count = 0;
  if (cur.type != ')') {
    for (;;) {
      RequireUndeclared();
      Match(TOK_IDENTIFIER);
      ++count;
      if (cur.type == ')') break;
      Match(',');
    }
  }
  Match(')');
  Match(';');
  const int func = state->AddVeskScriptFunc(name, count, 0, false);
  if (func == -1)
    state->Error(line, "Can't add '%s()' - Reached %u-function limit", name.c_str(), MAX_FUNCTIONS);
  ids.index(entry).id = func;
}

}  // namespace VeskScript
