// ConfLoader: reads the physics settings file over the built-in defaults.
#include "engine/ConfLoader.h"

#include <cstdio>

namespace {

const char* const kModule = "ConfLoader";

// One setting: its key, its default, and the line printed when the file sets it (the lines
// with "%i" also show the number as the file wrote it).
struct Setting {
  const char* key;
  float fallback;
  const char* loadedLine;
};

// In the order the defaults are set.
const Setting kSettings[] = {
    {"PLAYER_SPEED", 275.0f, "%s: Loaded custom player speed.\n"},
    {"SLOWMO_MULTIPLIER", 1.8f, "%s: Loaded custom slow motion multiplier\n"},
    {"FRICTION_MULTIPLIER", 1.0f, "%s: Loaded custom corpse friction (%i).\n"},
    {"BULLET_SPEED_MULTIPLIER", 1.0f, "%s: Loaded custom bulletspeed multiplier (%i).\n"},
};
constexpr int kSettingCount = sizeof(kSettings) / sizeof(kSettings[0]);
static_assert(kSettingCount == 4, "four physics settings");

// The file is read in another order: slow motion first.
const int kReadOrder[kSettingCount] = {1, 0, 2, 3};

}  // namespace

ConfLoader::ConfLoader(const char* path) {
  std::printf("%s: Loading configuration from %s\n", kModule, path);
  setDefaultData();
  reader.openFile(path);
  if (!reader.isOkay()) {
    std::fprintf(stderr, "Conf file %s not readable. Using default values.\n", path);
    return;
  }
  for (int i : kReadOrder) {
    const Setting& setting = kSettings[i];
    // getIntFromFile stores only positive numbers, so n stays 0 for a bad or missing value.
    int n = 0;
    reader.getIntFromFile(n, setting.key);
    if (n == 0) continue;
    std::printf(setting.loadedLine, kModule, n);
    values[setting.key] = static_cast<float>(n / 10.0);
  }
  reader.close();
}

void ConfLoader::setDefaultData() {
  for (const Setting& setting : kSettings) values[setting.key] = setting.fallback;
}

float ConfLoader::getValue(const std::string& key) { return values[key]; }
