// The talk box as scripts see it: "sayLock"'s writer and the test its wait polls.
#include "bindings/HostFunctions.h"
#include "script/ScriptManager.h"

// Unlike "say", the text is taken as it is and standard output is not flushed.
void ScriptManager::npcSpeech(std::string text, int portrait) {
  bindings::openTalkBox(text, portrait);
}

bool ScriptManager::isTalking() { return talkingLock(); }

bool talkingLock() {
  return bindings::TalkVarsStruct.shown != nullptr && *bindings::TalkVarsStruct.shown;
}
