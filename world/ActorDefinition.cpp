// Actor definition files: the numbered paths of a folder, and one file loaded as the actor its
// kind keys choose.
#include "world/ActorDefinition.h"

#include "engine/NolFile.h"
#include "world/AIActor.h"

std::string actorDefinitionPath(const char* dir, int n) {
  return std::string(dir) + "/" + std::to_string(n) + ".def";
}

Actor* loadActorDefinition(const char* path) {
  bool isAI = false;
  bool isCop = false;
  {
    NolFileRead kinds(path);
    if (!kinds.isOkay()) return nullptr;
    kinds.getBoolFromFile(isAI, kNpcKindKey);
    kinds.getBoolFromFile(isCop, kPoliceKindKey);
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
