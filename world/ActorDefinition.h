// Actor definition files as a level loads them: the numbered files of one folder, each making
// one actor of the kind its keys say, and the tables of the keys each kind reads.
//
// Every file is read three times over (the kind keys, then the NPC keys, then the actor keys),
// by a fresh reader each time, as the loaders of each kind are separate: a plain figure reads the
// kind keys and the actor keys only.
#pragma once

#include <cstddef>
#include <string>

#include "world/DefinitionKeys.h"

class Actor;
class AIActor;

// The kind keys, read in this order before the actor is made: the file makes an NPC when the
// first is true, and a police officer when both are.
constexpr const char* kNpcKindKey = "isAI";
constexpr const char* kPoliceKindKey = "isCop";

// The keys every actor reads and writes, in order (Actor::load, Actor::save).
extern const DefinitionKey<Actor> ACTOR_KEYS[];
extern const std::size_t ACTOR_KEY_COUNT;
// The keys an NPC reads before the actor keys, in order (AIActor::load), and writes before them
// (AIActor::save); one of them is only written.
extern const DefinitionKey<AIActor> NPC_KEYS[];
extern const std::size_t NPC_KEY_COUNT;

// The path of definition file number [n] in [dir], at any length.
std::string actorDefinitionPath(const char* dir, int n);

// Loads one definition file: its kind keys (isAI, then isCop) choose a plain Actor, a civilian
// or a police officer, which then reads its own keys from the file. Null, with nothing printed,
// when the file cannot be opened. The caller owns the actor; a police officer still needs the
// map (CopActor::cacheMap).
Actor* loadActorDefinition(const char* path);
