// GameResources: how many pictures, portraits, tiles and sounds the game has to show and play,
// counted from data/ of the working directory as its managers would load them.
#pragma once

#include <string>

namespace check {

// The sizes of the numbered sets the game loads at start-up. A number a level names (a tile
// type, a sprite, a portrait, a sample) names something only below its set's size.
struct ResourceCounts {
  int sprites = 0;
  int portraits = 0;
  int tiles = 0;
  int sounds = 0;
};

// The sets of the working directory, counted by the managers' own path and number rules: the
// images from 0.png up to the first that does not load, the samples likewise from 0.wav. No
// window is opened; the samples are loaded on the dummy audio driver when no audio is open. A
// count is made again only when its folder has changed since the last one.
const ResourceCounts& resourceCounts();

// The two lines the game prints on standard error each time it is asked to draw picture [n] of
// a set that does not have it, quoted and joined: "Requested sprite N is out of bounds" and
// "FAIL) Requested dead sprite N to be drawn at (X,Y)", X and Y the place on the screen.
std::string missingPictureLines(int n);

}  // namespace check
