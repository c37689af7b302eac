// CGame::ActorMassLoader: makes the level's NPCs from the numbered actor definition files.
#include <cstdio>
#include <string>

#include "engine/CGame.h"
#include "engine/NolFile.h"
#include "world/AIActor.h"

// Reads "<dir>/0.def", "<dir>/1.def", ... up to the first number without a file, which is
// always reported; each file's kind keys choose a plain Actor, a civilian or a police officer,
// which then reads its own keys. Paths are built at any length. Returns 0.
int CGame::ActorMassLoader(const char* dir) {
  for (int n = 0;; ++n) {
    const std::string path = std::string(dir) + "/" + std::to_string(n) + ".def";
    bool isAI = false;
    bool isCop = false;
    {
      NolFileRead kinds(path.c_str());
      if (!kinds.isOkay()) {
        std::fprintf(stderr, "File %s is missing, can't load def\n", path.c_str());
        return 0;
      }
      kinds.getBoolFromFile(isAI, "isAI");
      kinds.getBoolFromFile(isCop, "isCop");
      kinds.close();
    }
    CopActor* cop = nullptr;
    Actor* actor;
    if (!isAI)
      actor = new Actor();
    else if (!isCop)
      actor = new AIActor();
    else
      actor = cop = new CopActor();
    actor->load(path.c_str());
    actors.push_back(actor);
    if (cop) cop->cacheMap(map);
  }
}
