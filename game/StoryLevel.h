// The files of the story game's level, named as the game opens them (relative to the working
// directory): its map, what a new game loads, and the scene that a won game plays.
#pragma once

#include <string>

// The map a new story game loads.
constexpr int kStoryMap = 0;
// The file of map [number], "data/map%i.dat", as every load and save of a map names it.
inline std::string mapFilePath(int number) {
  return "data/map" + std::to_string(number) + ".dat";
}
// The folder of the numbered actor definition files.
constexpr const char* kLevelActorDir = "data/actors";
// The entity list: markers, guns, power-ups and cryobins.
constexpr const char* kLevelEntityList = "data/entities.txt";
// The cinema scene played on winning (and by the console's "wingame").
constexpr const char* kWinScene = "data/cinema/win.vesk";
