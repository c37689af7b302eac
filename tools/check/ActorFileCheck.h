// The actor files check's shared parts: the check of what one definition file, loaded by the
// game's own loader, says against what the game made of it.
#pragma once

#include <istream>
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

// Reads the next line of [in] into [line], whole, as readTextLine splits the lines (a carriage
// return before the line feed belongs to the line end) but without its limit, and in bulk. False
// when the stream held nothing more to read.
bool readWholeLine(std::istream& in, std::string& line);

// Reports what the game reads otherwise than written in the definition file at [path], loaded
// as [file]: its values, its lines, the pictures it names, and the talk script.
void checkLoadedFile(LevelReport& report, ScriptFollower& scripts, const std::string& path,
                     const LoadedFile& file);

}  // namespace check
