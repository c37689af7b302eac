// LoadedActor: one actor definition file loaded by the game's own loader, with every lookup its
// readers made; the keys of the game's own tables as the checks walk them; and what the talk
// checks ask of each NPC, kept from that one load so that no file is loaded twice.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/NolFile.h"
#include "world/ActorDefinition.h"
#include "world/DefinitionKeys.h"

class Actor;
class AIActor;

namespace check {

// Every lookup the game's readers make while it is installed.
class LookupLog : public NolLookupObserver {
 public:
  LookupLog() : previous(NolFileRead::lookupObserver) { NolFileRead::lookupObserver = this; }
  ~LookupLog() override { NolFileRead::lookupObserver = previous; }
  LookupLog(const LookupLog&) = delete;
  LookupLog& operator=(const LookupLog&) = delete;

  void lookedUp(const NolLookup& lookup) override { lookups.push_back(lookup); }

  std::vector<NolLookup> lookups;

 private:
  NolLookupObserver* previous;
};

// One definition file loaded as the mass loader loads it, with every lookup its loaders made;
// no actor when the file cannot be opened. What the game prints while the actor loads and is
// deleted stays out of the report.
struct LoadedFile {
  explicit LoadedFile(const std::string& path);
  ~LoadedFile();
  LoadedFile(const LoadedFile&) = delete;
  LoadedFile& operator=(const LoadedFile&) = delete;

  // The last lookup of [key]; null when none was made.
  const NolLookup* of(const std::string& key) const;

  std::vector<NolLookup> lookups;  // in the order the loaders made them
  Actor* actor = nullptr;
};

// A key that the game's loaders look up in an actor file, as the game's tables give it: a kind
// key of the mass loader (a flag), a key of the NPC table or one of the actor table.
struct ActorKey {
  const char* key;
  KeyValue value;
  const DefinitionKey<AIActor>* npcRow;  // its row, for a key of the NPC table
  const DefinitionKey<Actor>* actorRow;  // its row, for a key of the actor table
};

// Every key the loaders read, in the order an NPC's file is read: the kind keys, the NPC keys,
// the actor keys. A key the NPC table only writes is none of them.
const std::vector<ActorKey>& actorKeys();
// The key of that list named [name]; null when no loader reads it.
const ActorKey* actorKey(const std::string& name);

// Whether [row] fills [field].
template <class T, class F>
bool fills(const DefinitionKey<T>& row, F T::*field) {
  if constexpr (std::is_same_v<F, int>) return row.whole == field;
  if constexpr (std::is_same_v<F, float>) return row.real == field;
  if constexpr (std::is_same_v<F, double>) return row.angle == field;
  if constexpr (std::is_same_v<F, bool>) return row.flag == field;
  if constexpr (std::is_same_v<F, std::string>) return row.text == field;
  return false;
}

// The key of the actor table that fills [field] of every actor, as "x" fills Actor::x.
template <class F>
std::string actorKeyOf(F Actor::*field) {
  for (std::size_t i = 0; i < ACTOR_KEY_COUNT; i++)
    if (fills(ACTOR_KEYS[i], field)) return ACTOR_KEYS[i].key;
  return "";
}
// The key of the NPC table that fills [field] of an NPC, as "dialogue" fills AIActor::dialogue.
template <class F>
std::string npcKeyOf(F AIActor::*field) {
  for (std::size_t i = 0; i < NPC_KEY_COUNT; i++)
    if (fills(NPC_KEYS[i], field)) return NPC_KEYS[i].key;
  return "";
}

// What the talk checks ask of the NPC a loaded file makes.
struct NpcFacts {
  float x = 0;
  float y = 0;
  int xLine = 0;  // the line its x was read from, 0 when none
  bool police = false;
  bool refuses = false;  // it refuses to talk to the player
  // It talks as its file means it to: it runs a talk script, or says a dialogue of its file's.
  bool talks = false;
};

// The facts of the NPC that [file] makes; none for a plain figure or a file not loaded.
std::optional<NpcFacts> npcFacts(const LoadedFile& file);
// The facts of the NPC that the actor file at [path] makes: those kept from a load of it since
// the facts were last forgotten, else those of a load of its own; none for a plain figure or a
// file the game cannot open. The actor-file check forgets them as it begins and the talk check
// as it ends, so that the talk check of a level takes what the actor-file check of the same
// level loaded.
std::optional<NpcFacts> npcFactsOf(const std::string& path);
void forgetNpcFacts();

}  // namespace check
