// LoadedActor: an actor definition file loaded quietly by loadActorDefinition, the keys of the
// game's tables in reading order, and the NPC facts kept from each load.
#include "tools/check/LoadedActor.h"

#include <map>

#include "tools/check/CapturedOutput.h"
#include "world/AIActor.h"

namespace check {
namespace {

// The facts of the NPC of each file loaded since they were last forgotten; none for a plain
// figure.
std::map<std::string, std::optional<NpcFacts>>& keptFacts() {
  static std::map<std::string, std::optional<NpcFacts>> kept;
  return kept;
}

std::vector<ActorKey> keysInReadingOrder() {
  std::vector<ActorKey> keys = {{kNpcKindKey, KeyValue::Flag, nullptr, nullptr},
                                {kPoliceKindKey, KeyValue::Flag, nullptr, nullptr}};
  for (std::size_t i = 0; i < NPC_KEY_COUNT; i++)
    if (NPC_KEYS[i].value != KeyValue::WrittenOnly)
      keys.push_back({NPC_KEYS[i].key, NPC_KEYS[i].value, &NPC_KEYS[i], nullptr});
  for (std::size_t i = 0; i < ACTOR_KEY_COUNT; i++)
    keys.push_back({ACTOR_KEYS[i].key, ACTOR_KEYS[i].value, nullptr, &ACTOR_KEYS[i]});
  return keys;
}

}  // namespace

LoadedFile::LoadedFile(const std::string& path) {
  {
    // The log and the quiet output live only in this inner block, so the earlier lookup observer
    // is back in place and output is no longer captured before npcFacts reads the lookups.
    LookupLog log;
    CapturedOutput quiet;
    actor = loadActorDefinition(path.c_str());
    lookups = std::move(log.lookups);
  }
  // Facts are kept only when an actor was made, so npcFactsOf loads a file that cannot be opened
  // again on each ask.
  if (actor) keptFacts()[path] = npcFacts(*this);
}

LoadedFile::~LoadedFile() {
  CapturedOutput quiet;
  delete actor;
}

const NolLookup* LoadedFile::of(const std::string& key) const {
  // Walking from the back makes the last lookup of a key the one returned when the loaders looked
  // it up more than once.
  for (auto it = lookups.rbegin(); it != lookups.rend(); ++it)
    if (it->key == key) return &*it;
  return nullptr;
}

const std::vector<ActorKey>& actorKeys() {
  // Built once, on the first call, and shared by every later call.
  static const std::vector<ActorKey> keys = keysInReadingOrder();
  return keys;
}

const ActorKey* actorKey(const std::string& name) {
  for (const ActorKey& key : actorKeys())
    if (name == key.key) return &key;
  return nullptr;
}

std::optional<NpcFacts> npcFacts(const LoadedFile& file) {
  AIActor* npc = asAIActor(file.actor);
  if (!npc) return std::nullopt;
  NpcFacts facts;
  facts.x = npc->x;
  facts.y = npc->y;
  // xLine stays 0 when no lookup of x was logged.
  if (const NolLookup* x = file.of(actorKeyOf(&Actor::x))) facts.xLine = x->lineNumber;
  facts.police = npc->isCop();
  facts.refuses = npc->refusesToTalk(Actor::kPlayerTeam);
  const NolLookup* dialogue = file.of(npcKeyOf(&AIActor::dialogue));
  // A refusing NPC never talks; otherwise it talks with a script, or with a dialogue value read
  // non-empty from its file.
  facts.talks = !facts.refuses && (npc->hasScript() || (dialogue && !dialogue->value.empty()));
  return facts;
}

std::optional<NpcFacts> npcFactsOf(const std::string& path) {
  const auto kept = keptFacts().find(path);
  // A kept entry is returned even when it holds no facts, so a plain figure's file is not loaded
  // again.
  if (kept != keptFacts().end()) return kept->second;
  const LoadedFile file(path);
  return npcFacts(file);
}

void forgetNpcFacts() { keptFacts().clear(); }

}  // namespace check
