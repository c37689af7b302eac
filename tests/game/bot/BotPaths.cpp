// The story bot's route finding on the tile grid.
#include "tests/game/bot/BotPaths.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "tests/game/bot/BotWorld.h"

namespace storybot {
namespace {

// Row-major index into the kGrid by kGrid tables.
int indexOf(const Tile& t) { return t.y * kGrid + t.x; }
bool onMap(const Tile& t) { return t.x >= 0 && t.y >= 0 && t.x < kGrid && t.y < kGrid; }

// An entry in the search queue. operator> lets std::greater turn the priority queue into a
// min-heap on cost.
struct Open {
  float cost;
  int index;
  bool operator>(const Open& o) const { return cost > o.cost; }
};

// Four straight steps, then four diagonal ones.
const int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

float nodeX(const Tile& t) { return t.x * kTile + kNodeInset; }
float nodeY(const Tile& t) { return t.y * kTile + kNodeInset; }
// Uses the middle of the box, so a corner just short of a tile edge already counts as the next
// tile.
Tile tileOf(float px, float py) {
  return Tile{static_cast<int>(std::floor((px + kBox / 2) / kTile)),
              static_cast<int>(std::floor((py + kBox / 2) / kTile))};
}

// Every tile starts closed, so nothing is free until survey runs.
Paths::Paths(const World& world) : world(world), open(kGrid * kGrid, false) {}

void Paths::survey() {
  for (int ty = 0; ty < kGrid; ty++)
    for (int tx = 0; tx < kGrid; tx++) {
      const Tile t{tx, ty};
      // A tile is open when a box at its node corner is not blocked by the world's test.
      open[indexOf(t)] = !world.blocked(nodeX(t), nodeY(t));
    }
}

bool Paths::free(const Tile& t) const { return onMap(t) && open[indexOf(t)]; }

int Paths::search(const Tile& from, float maxCost, const Toll& toll,
                  const std::function<bool(const Tile&, float)>& visit,
                  std::vector<int>& came) const {
  // best is each tile's cheapest known cost so far; 1e30 marks a tile not yet reached.
  std::vector<float> best(kGrid * kGrid, 1e30f);
  came.assign(kGrid * kGrid, -1);
  std::priority_queue<Open, std::vector<Open>, std::greater<Open>> todo;
  // For a start off the map, came is still reset to all -1 before the -1 return.
  if (!onMap(from)) return -1;
  best[indexOf(from)] = 0;
  todo.push(Open{0, indexOf(from)});
  while (!todo.empty()) {
    const Open cur = todo.top();
    todo.pop();
    // Stale queue entries, left behind by a cheaper later push, are skipped.
    if (cur.cost > best[cur.index]) continue;
    const Tile t{cur.index % kGrid, cur.index / kGrid};
    // Each tile is visited once, in nondecreasing cost. The start is visited at cost 0, and its
    // own toll is never applied.
    if (visit(t, cur.cost)) return cur.index;
    for (const auto& s : kSteps) {
      const Tile n{t.x + s[0], t.y + s[1]};
      if (!free(n)) continue;
      const bool diagonal = s[0] != 0 && s[1] != 0;
      // A diagonal step needs both straight neighbours free, so routes never cut a blocked corner.
      if (diagonal && (!free(Tile{t.x + s[0], t.y}) || !free(Tile{t.x, t.y + s[1]}))) continue;
      float step = diagonal ? 1.05f : 1.0f;  // straight steps win ties
      if (toll) {
        const float extra = toll(n);
        if (extra < 0) continue;
        step += extra;
      }
      const float cost = cur.cost + step;
      // A neighbour is pushed only when it is strictly cheaper than its best so far, which keeps
      // duplicate entries down.
      if (cost > maxCost || cost >= best[indexOf(n)]) continue;
      best[indexOf(n)] = cost;
      came[indexOf(n)] = cur.index;
      todo.push(Open{cost, indexOf(n)});
    }
  }
  return -1;
}

std::vector<std::pair<Tile, float>> Paths::reach(const Tile& from, float maxCost,
                                                 const Toll& toll) const {
  std::vector<std::pair<Tile, float>> out;
  std::vector<int> came;
  search(from, maxCost, toll, [&](const Tile& t, float cost) {
    out.emplace_back(t, cost);
    // Answering false explores the whole area within maxCost.
    return false;
  }, came);
  return out;
}

std::vector<Tile> Paths::route(const Tile& from, const std::function<bool(const Tile&)>& goal,
                               const Toll& toll, float maxCost) const {
  std::vector<int> came;
  const int end = search(from, maxCost, toll, [&](const Tile& t, float) { return goal(t); }, came);
  std::vector<Tile> path;
  if (end < 0) return path;
  if (end == indexOf(from)) return {from};  // step onto the node itself
  // Walks came back to from, leaving from out. For example, from (3,3) to (5,3) collects (5,3),
  // (4,3), then reverses them.
  for (int i = end; i != indexOf(from); i = came[i]) path.push_back(Tile{i % kGrid, i / kGrid});
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace storybot
