// The files of the story game's level besides its map, named as the game opens them (relative
// to the working directory): what a new game loads, and the scene that a won game plays.
#pragma once

// The folder of the numbered actor definition files.
constexpr const char* kLevelActorDir = "data/actors";
// The entity list: markers, guns, power-ups and cryobins.
constexpr const char* kLevelEntityList = "data/entities.txt";
// The cinema scene played on winning (and by the console's "wingame").
constexpr const char* kWinScene = "data/cinema/win.vesk";
