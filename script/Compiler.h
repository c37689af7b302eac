// VeskScript compiler: turns one script source into the program of a State.
//
// A single-pass, recursive-descent compiler. It builds no syntax tree and runs no
// optimisation pass: each construct appends its opcodes to the State's code the moment it is
// recognised, and forward jumps go through labels that are bound once their place is
// reached. Everything the program needs afterwards (constants, globals, functions, labels,
// code) lives in the State; the Parser keeps only compile-time tables: the identifier table
// with its scopes, a two-token window and the loop label stacks. A compile error ends the
// compile at once through State::Error, which throws; there is no recovery.
//
// The language has no shadowing: there is one identifier entry per distinct name, and a
// name denotes one thing at a time, so declaring a name that is in use is an error.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "script/Containers.h"
#include "script/Lexer.h"
#include "script/Token.h"

namespace VeskScript {

class State;
class Inputter;

// What a name denotes now.
enum IdentifierKind : int {
  ID_NONE = 0,       // read, but nothing of that name is declared in an open scope
  ID_VARIABLE = 1,   // a global or local variable, or a parameter
  ID_FUNCTION = 2,   // a host function, or a script function whose definition has begun
  ID_PROTOTYPE = 3,  // a script function declared by "prototype", body not yet compiled
};

// One entry of the identifier table.
struct Identifier {
  std::string name;  // lower case
  int hash = 0;      // Hash of the name
  int kind = ID_NONE;
  int scope = 0;     // scope depth of the declaration (0 = global); 0 for ID_NONE
  int id = 0;        // variable id, or function index, else 0
};

// An operator token and the opcode it compiles to.
struct OperatorOp {
  int token;
  int opcode;
};

// The binary operators by precedence level, loosest first; a level's list ends at the first
// pair with token 0. Every level is left-associative.
const int NUM_BINARY_LEVELS = 11;
const int OPS_PER_LEVEL = 4;
extern const OperatorOp BINARY_OPS[NUM_BINARY_LEVELS][OPS_PER_LEVEL];
// The compound assignments; the plain "=" is not among them.
const int NUM_ASSIGN_OPS = 11;
extern const OperatorOp ASSIGN_OPS[NUM_ASSIGN_OPS];

// Nested expressions and statements allowed before the compile fails, so a pathological
// source ends in an error instead of overflowing the compiler's stack.
const int MAX_NESTING = 400;
// The CALL operand carries the argument count in its upper 16 bits.
const int MAX_CALL_ARGS = 65535;

class Parser {
 public:
  int scopeDepth;            // open scopes; 0 = global
  State* state;              // the State being compiled; not owned
  Lexer lexer;
  Vector<Identifier, 50> ids;  // token TOK_IDENTIFIER carries an index into it
  Stack<int> breakLabels;      // break targets of the enclosing loops, innermost on top
  Stack<int> continueLabels;   // continue targets of the enclosing loops
  bool inFunction;           // a function body is being compiled
  int localCount;            // local slots handed out so far in that function
  Token cur;                 // the token being parsed
  Token next;                // one token of look-ahead
  int nesting;               // expressions and statements open right now

  Parser(State* state, Inputter* input);
  virtual ~Parser() {}

  // Compiles the whole source.
  void Start();
  // The index of [name]'s entry, entering the name when it is new.
  int AddID(const char* name);

  void NextTok();
  // Consumes [token], or fails with "Expected '%s', got '%s'".
  void Match(int token);
  void ScopeUp();
  // Ends the innermost scope: every name declared in it becomes undeclared.
  void ScopeDown();
  // The variable id of the name at cur; consumes nothing.
  int GetVarID();
  // Appends one opcode; returns its index in the code.
  int AddOpcode(int op, int line, int arg);

  // Expressions: each compiles one expression at cur, leaving cur on the token after it.
  void AssignExpr();
  void Expr();
  void BinaryExpr(int level);
  void UnaryExpr();
  void BasicExpr();

  // Statements.
  void Stmt();
  void CompoundStmt();
  void ExprStmt();
  void DeclStmt();
  void IfStmt();
  void WhileStmt();
  void DoStmt();
  void ForStmt();
  void BreakStmt();
  void ContinueStmt();
  void ReturnStmt();
  void ExitStmt();
  void FuncStmt();
  void PrototypeStmt();

 private:
  // Counts one open expression or statement for as long as it lives, failing past
  // MAX_NESTING.
  class NestingGuard {
   public:
    explicit NestingGuard(Parser& parser);
    ~NestingGuard() { --parser.nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

   private:
    Parser& parser;
  };

  void CallExpr();
  // Compiles one statement in a scope of its own.
  void ScopedStmt();
  // A loop's break and continue targets, pushed for its body and popped after it.
  void EnterLoop(int breakLabel, int continueLabel);
  void LeaveLoop();
  // Emits a NOOP and makes [label] stand for it.
  void BindLabel(int label, int line);
  // Fails unless the name at cur is still free to declare.
  void RequireUndeclared();
  void JumpToLoopLabel(Stack<int>& labels, const char* error);

  // Makes entry [entry] the variable [var] of the innermost scope.
  void DeclareVariable(int entry, int var);
  // The index of the first entry named [name] (of hash [hash]), or -1.
  int FindID(const char* name, int hash);
  // The slot of the name index that holds [name], or the free slot where its probe ends.
  size_t SlotOf(const char* name, int hash) const;
  // Brings the name index up to date with the table.
  void IndexNewEntries();

  // The names declared in the open scopes, in declaration order, and where each open
  // scope's names start among them, so that a scope end visits only its own names.
  std::vector<unsigned> scopeNames;
  std::vector<unsigned> scopeStarts;
  // Index of the table by name hash, with open addressing: a slot holds an entry index + 1,
  // or 0 when free. It covers entries 0 .. indexed - 1, and of two entries with one name
  // only the first, so it finds what a search of the table from its first entry finds.
  std::vector<unsigned> nameSlots;
  unsigned indexed = 0;
};

// Compiles the whole source that [input] delivers into [state] through its building
// operations, ending the code with DONE. A compile error leaves through State::Error, which
// throws an int; State::Create catches it.
void Compile(State* state, Inputter* input);

}  // namespace VeskScript
