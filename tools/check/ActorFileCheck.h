// The actor files check's shared parts: the check of what one definition file, loaded by the
// game's own loader, says against what the game made of it.
#pragma once

#include <string>
#include <vector>

#include "tools/check/LevelCheck.h"
#include "tools/check/LoadedActor.h"

class Actor;

namespace check {

// "a plain figure", "a person" or "a police officer": the kind of actor the game made.
std::string kindOf(Actor& actor);

// [number] as a report line writes it: a whole number without a fraction.
std::string shownNumber(double number);

// Reports what the game reads otherwise than written in the definition file at [path], loaded
// as [file]: its values, its lines, and the talk script it names.
void checkLoadedFile(LevelReport& report, ScriptFollower& scripts, const std::string& path,
                     const LoadedFile& file);

}  // namespace check
