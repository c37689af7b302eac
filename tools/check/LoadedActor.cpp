// LoadedActor: an actor definition file loaded quietly by loadActorDefinition.
#include "tools/check/LoadedActor.h"

#include "tools/check/CapturedOutput.h"
#include "world/Actor.h"
#include "world/ActorDefinition.h"

namespace check {

LoadedFile::LoadedFile(const std::string& path) {
  CapturedOutput quiet;
  actor = loadActorDefinition(path.c_str());
}

LoadedFile::~LoadedFile() {
  CapturedOutput quiet;
  delete actor;
}

}  // namespace check
