// CGame::detectEntities: the area messages and area scripts at the player's position.
#include <string>

#include "engine/CGame.h"

namespace {
constexpr int kAreaMessagePortrait = 3;
constexpr float kTalkSeconds = 6.5f;
}  // namespace

// Only the first marker of each kind that holds the point acts; the message comes first, so a
// script run at the same spot may still replace what the talk box shows. A cinema scene started
// earlier in this frame keeps its script: the area script is skipped, the message still shows.
void CGame::detectEntities(float x, float y) {
  if (StaticEntity* message = staticEntities.getEntity(x, y, ENTITY_AREAMESSAGE)) {
    talkText = message->getString();
    talkShown = true;
    talkPortrait = kAreaMessagePortrait;
    talkTimer = kTalkSeconds;
  }
  if (cinemaActive) return;
  if (StaticEntity* area = staticEntities.getEntity(x, y, ENTITY_AREASCRIPT)) {
    // A copy: the script may change the level, and with it the markers.
    std::string file = area->getString();
    runScript(file.c_str());
  }
}
