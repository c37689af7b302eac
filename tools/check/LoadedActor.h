// LoadedActor: one actor definition file loaded by the game's own loader, with every lookup its
// readers made, for the checks that say what the game made of the file.
#pragma once

#include <string>
#include <vector>

#include "engine/NolFile.h"

class Actor;

namespace check {

// Every lookup the game's readers make while it is installed.
class LookupLog : public NolLookupObserver {
 public:
  LookupLog() : previous(NolFileRead::lookupObserver) { NolFileRead::lookupObserver = this; }
  ~LookupLog() override { NolFileRead::lookupObserver = previous; }
  LookupLog(const LookupLog&) = delete;
  LookupLog& operator=(const LookupLog&) = delete;

  void lookedUp(const NolLookup& lookup) override { lookups.push_back(lookup); }

  // The last lookup of [key]; null when none was made.
  const NolLookup* of(const std::string& key) const {
    for (auto it = lookups.rbegin(); it != lookups.rend(); ++it)
      if (it->key == key) return &*it;
    return nullptr;
  }

  std::vector<NolLookup> lookups;

 private:
  NolLookupObserver* previous;
};

// One definition file loaded as the mass loader loads it, with every lookup its loaders made;
// no actor when the file cannot be opened. What the game prints while the actor loads and is
// deleted stays out of the report.
struct LoadedFile {
  explicit LoadedFile(const std::string& path);
  ~LoadedFile();
  LoadedFile(const LoadedFile&) = delete;
  LoadedFile& operator=(const LoadedFile&) = delete;

  LookupLog log;  // installed before the actor loads
  Actor* actor = nullptr;
};

}  // namespace check
