// The story bot's route finding on the tile grid: a node is a tile whose player box (the
// corner 4 pixels into the tile) may stand by the game's own box test; the player walks to any
// of the eight neighbours, diagonally only where both tiles beside the step are free too, and a
// diagonal step takes as long as a straight one (the game moves both axes at full speed).
#pragma once

#include <functional>
#include <vector>

namespace storybot {

class World;

struct Tile;
// Extra cost of standing on a tile (0 for none; negative: never enter, unless it is the
// start).
using Toll = std::function<float(const Tile&)>;

struct Tile {
  int x, y;
  bool operator==(const Tile& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Tile& o) const { return !(*this == o); }
};

constexpr int kGrid = 80;
constexpr float kNodeInset = 4.0f;  // a node's corner lies this far into its tile

// The player's corner when it stands on [t].
float nodeX(const Tile& t);
float nodeY(const Tile& t);
Tile tileOf(float px, float py);  // the tile of the box's middle

class Paths {
 public:
  explicit Paths(const World& world);

  // Refreshes which tiles a box may stand on (cryobins included).
  void survey();
  bool free(const Tile& t) const;

  // Cheapest route from [from] to the nearest tile for which [goal] holds; empty when there is
  // none within [maxCost]. The route starts with the first tile after [from], or is [from]
  // alone when the goal holds there (the box then steps onto its node).
  std::vector<Tile> route(const Tile& from, const std::function<bool(const Tile&)>& goal,
                          const Toll& toll, float maxCost = 1e9f) const;
  // Every tile reachable from [from] within [maxCost], with its cost, nearest first.
  std::vector<std::pair<Tile, float>> reach(const Tile& from, float maxCost, const Toll& toll) const;

 private:
  // Settles tiles from [from], cheapest first, calling [visit] on each until it answers true;
  // answers that tile's index (-1 when none did). [came] holds each tile's predecessor.
  int search(const Tile& from, float maxCost, const Toll& toll,
             const std::function<bool(const Tile&, float)>& visit, std::vector<int>& came) const;

  const World& world;
  std::vector<bool> open;
};

}  // namespace storybot
