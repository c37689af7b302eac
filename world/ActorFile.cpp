// Actor definition files: Actor::load and Actor::save for every actor, AIActor::load and
// AIActor::save for the NPC keys in front of them.
#include <cstdio>
#include <iterator>

#include "world/AIActor.h"
#include "world/DefinitionKeys.h"

namespace {

// The keys every actor reads and writes, in order.
//   key                 how           field
const DefinitionKey<Actor> ACTOR_KEYS[] = {
    wholeKey("hp",          &Actor::health),
    wholeKey("max_hp",      &Actor::healthMax),
    wholeKey("level",       &Actor::level),
    degreesKey("heading",   &Actor::rotation),
    wholeKey("numSprites",  &Actor::numSprites),
    wholeKey("startSprite", &Actor::startSprite),
    wholeKey("portrait",    &Actor::portrait),
    realKey("x",            &Actor::x),
    realKey("y",            &Actor::y),
    wholeKey("team",        &Actor::team),
};
constexpr std::size_t ACTOR_KEY_COUNT = 10;
static_assert(std::size(ACTOR_KEYS) == ACTOR_KEY_COUNT, "one row per actor key");

// A loaded NPC's flight turn when its file gives none, or one of 0 or less.
constexpr int kDefaultRunAwayAngle = 15;

}  // namespace

void Actor::load(const char* path) {
  NolFileRead file(path);
  // A file that cannot be opened is reported and the lookups then do nothing, so the keys
  // read through a temporary (heading, position) become 0 and the others keep their value.
  if (!file.isOkay()) std::fprintf(stderr, "Couldn't load from %s\n", path);
  readKeys(file, *this, ACTOR_KEYS);
  file.close();
}

void Actor::save(const char* path, bool append) {
  NolFileWrite file(path, append);
  writeKeys(file, *this, ACTOR_KEYS);
  file.close();
}

void AIActor::load(const char* path) {
  {
    NolFileRead file(path);
    if (!file.isOkay()) {
      std::fprintf(stderr, "Can't open file %s\n", path);
      return;
    }
    file.getBoolFromFile(runsScript, "hasScript");
    file.getStringFromFile(dialogue, "dialogue");
    const int angle = readWhole(file, "runAwayAngle");
    runAwayAngle = angle == 0 ? kDefaultRunAwayAngle : angle;
    // The state key is looked up (and reported when missing), but a loaded NPC starts idle.
    readWhole(file, "state");
    targetX = static_cast<float>(readWhole(file, "targetX"));
    targetY = static_cast<float>(readWhole(file, "targetY"));
    file.getStringFromFile(script, "script");
    state = STATE_IDLE;
    file.close();
  }
  Actor::load(path);
}

void AIActor::save(const char* path) {
  {
    NolFileWrite file(path, false);
    file.putIntInFile(runsScript ? 1 : 0, "hasScript");
    file.putStringInFile(dialogue, "dialogue");
    file.putIntInFile(truncateToInt(attentionRange), "attentionRange");
    file.putIntInFile(truncateToInt(runAwayAngle), "runAwayAngle");
    file.putIntInFile(static_cast<int>(state), "state");
    file.putIntInFile(truncateToInt(targetX), "targetX");
    file.putIntInFile(truncateToInt(targetY), "targetY");
    file.putStringInFile(script, "script");
    file.close();
  }
  Actor::save(path, true);
}
