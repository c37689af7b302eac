// CGame::ActorMassLoader: makes the level's NPCs from the numbered actor definition files.
#include <cstdio>
#include <string>

#include "engine/CGame.h"
#include "world/AIActor.h"
#include "world/ActorDefinition.h"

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
