// Actor definition files: Actor::load and Actor::save for every actor, AIActor::load and
// AIActor::save for the NPC keys in front of them.
#include <cstdio>
#include <iterator>

#include "world/AIActor.h"
#include "world/ActorDefinition.h"

namespace {

// A loaded NPC's flight turn when its file gives none, or one of 0 or less.
constexpr int kDefaultRunAwayAngle = 15;

int stateNumber(const AIActor& npc) { return static_cast<int>(npc.state); }

}  // namespace

//   how and key            field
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
const std::size_t ACTOR_KEY_COUNT = std::size(ACTOR_KEYS);
static_assert(std::size(ACTOR_KEYS) == 10, "ten keys every actor reads");

// The attention range is written and never read back. The state is looked up, and reported
// when missing, but a loaded NPC starts idle: the loader sets it after the table.
//   how and key                      field
const DefinitionKey<AIActor> NPC_KEYS[] = {
    flagKey("hasScript",              &AIActor::runsScript),
    textKey("dialogue",               &AIActor::dialogue),
    writtenOnlyKey("attentionRange",  &AIActor::attentionRange),
    degreesKey("runAwayAngle",        &AIActor::runAwayAngle, kDefaultRunAwayAngle),
    lookedUpKey("state",              stateNumber),
    realKey("targetX",                &AIActor::targetX),
    realKey("targetY",                &AIActor::targetY),
    textKey("script",                 &AIActor::script),
};
const std::size_t NPC_KEY_COUNT = std::size(NPC_KEYS);
static_assert(std::size(NPC_KEYS) == 8, "eight NPC keys, seven of them read");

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
    readKeys(file, *this, NPC_KEYS);
    state = STATE_IDLE;
    file.close();
  }
  Actor::load(path);
}

void AIActor::save(const char* path) {
  {
    NolFileWrite file(path, false);
    writeKeys(file, *this, NPC_KEYS);
    file.close();
  }
  Actor::save(path, true);
}
