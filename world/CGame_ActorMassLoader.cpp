// CGame::ActorMassLoader: makes the level's NPCs from the numbered actor definition files.
#include <cstdio>
#include <string>

#include "engine/CGame.h"
#include "engine/NolFile.h"
#include "world/AIActor.h"
#include "world/ActorDefinition.h"

std::string actorDefinitionPath(const char* dir, int n) {
  return std::string(dir) + "/" + std::to_string(n) + ".def";
}

Actor* loadActorDefinition(const char* path) {
  bool isAI = false;
  bool isCop = false;
  {
    NolFileRead kinds(path);
    if (!kinds.isOkay()) return nullptr;
    kinds.getBoolFromFile(isAI, "isAI");
    kinds.getBoolFromFile(isCop, "isCop");
    kinds.close();
  }
  Actor* actor;
  if (!isAI)
    actor = new Actor();
  else if (!isCop)
    actor = new AIActor();
  else
    actor = new CopActor();
  actor->load(path);
  return actor;
}

// Reads "<dir>/0.def", "<dir>/1.def", ... up to the first number without a file, which is
// always reported; each file makes one actor, appended in number order. Returns 0.
int CGame::ActorMassLoader(const char* dir) {
  for (int n = 0;; ++n) {
    const std::string path = actorDefinitionPath(dir, n);
    Actor* actor = loadActorDefinition(path.c_str());
    if (!actor) {
      std::fprintf(stderr, "File %s is missing, can't load def\n", path.c_str());
      return 0;
    }
    actors.push_back(actor);
    // The officer gets the map only once it is in the list.
    if (CopActor* cop = dynamic_cast<CopActor*>(actor)) cop->cacheMap(map);
  }
}
