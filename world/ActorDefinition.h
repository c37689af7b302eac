// Actor definition files as a level loads them: the numbered files of one folder, each making
// one actor of the kind its keys say.
#pragma once

#include <string>

class Actor;

// The path of definition file number [n] in [dir], at any length.
std::string actorDefinitionPath(const char* dir, int n);

// Loads one definition file: its kind keys (isAI, then isCop) choose a plain Actor, a civilian
// or a police officer, which then reads its own keys from the file. Null, with nothing printed,
// when the file cannot be opened. The caller owns the actor; a police officer still needs the
// map (CopActor::cacheMap).
Actor* loadActorDefinition(const char* path);
