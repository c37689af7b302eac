// GameResources: how many pictures, portraits, tiles and sounds the game has to show and play,
// counted from data/ of the working directory as its managers would load them.
#pragma once

#include <string>

class Actor;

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

// "sprites 0 to 62 only", or "no sprites": what a set of [count] pictures of [what] holds.
std::string setHolds(int count, const std::string& what);

// The lines of missingPictureLines for picture [n] and where they go: "... on standard error, X
// and Y " and [place], which says where on the screen X and Y are.
std::string missingPictureLines(long long n, const std::string& place);

// The sprites a figure's walk cycle shows: the first one, which it shows standing, and the last,
// as updateTimer counts the frames from 0 up to numSprites - 1 (frame 0 alone for a numSprites
// of 1 or less).
struct WalkCycle {
  long long first;
  long long last;
};
WalkCycle walkCycleOf(const Actor& figure);

// What the game does with [figure] ("this person") whose walk cycle [cycle] starts at a sprite
// that the set of [sprites] lacks; "" when the set has it.
std::string drawnFromMissingSprite(const std::string& figure, const WalkCycle& cycle,
                                   int sprites);
// What the game does with [figure] whose walk cycle [cycle] starts at a sprite the set of
// [sprites] has and goes on to some that it lacks, while the figure walks; "" when the set has
// them all, or lacks the first.
std::string walkCycleBeyondTheSet(const std::string& figure, const WalkCycle& cycle,
                                  int sprites);

}  // namespace check
