// GameResources: the numbered sets of the working directory counted as the game loads them, and
// the words of a finding on a figure drawn from sprites they lack.
#include "tools/check/GameResources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/CGame.h"
#include "resources/SoundEffectManager.h"
#include "resources/SpriteManager.h"
#include "tools/check/CheckedFile.h"
#include "world/Actor.h"

namespace check {
namespace {

// "sprite 63" or "sprites 63 to 74".
std::string spriteRange(long long first, long long last) {
  if (first == last) return "sprite " + std::to_string(first);
  return "sprites " + std::to_string(first) + " to " + std::to_string(last);
}

// "for sprite 63 (and so on for each later one), ": which sprite the lines that follow name,
// where the frames from [first] to [last] each print their own; "" for one sprite.
std::string forEachMissing(long long first, long long last) {
  if (first == last) return "";
  return "for sprite " + std::to_string(first) + " (and so on for each later one), ";
}

bool outside(long long n, int count) { return n < 0 || n >= count; }

// The audio buffer, in frames, of the device opened to count the samples.
constexpr int kCountChunkFrames = 256;

// What a folder was when it was last counted: a count is made again when any of it changed.
struct FolderState {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  long long modifiedSeconds = 0;
  long long modifiedNanoseconds = 0;

  bool operator==(const FolderState& o) const {
    return exists == o.exists && device == o.device && inode == o.inode &&
           modifiedSeconds == o.modifiedSeconds && modifiedNanoseconds == o.modifiedNanoseconds;
  }
};

FolderState stateOf(const char* dir) {
  FolderState state;
  struct stat info;
  if (stat(dir, &info) != 0) return state;
  state = {true, info.st_dev, info.st_ino, static_cast<long long>(info.st_mtim.tv_sec),
           static_cast<long long>(info.st_mtim.tv_nsec)};
  return state;
}

// One set's count, kept with the state of its folder.
class CachedCount {
 public:
  CachedCount(const char* dir, int (*count)(const char* dir)) : dir(dir), count(count) {}

  int get() {
    const FolderState now = stateOf(dir);
    if (!counted || !(now == state)) {
      value = count(dir);
      state = now;
      counted = true;
    }
    return value;
  }

 private:
  const char* dir;
  int (*count)(const char* dir);
  bool counted = false;
  FolderState state;
  int value = 0;
};

// The samples of [dir], on an audio device opened for the count when none is open: the
// mixer loads no sample without one. The dummy driver plays nothing and needs no sound card.
// The device's buffer is small: closing it waits for one buffer's time, which at the game's own
// size (0.19 s) would double what a check of the shipped level takes; it changes no load.
int countSamplesWithAudio(const char* dir) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0)
    return SoundEffectManager::countSamples(dir);
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string kept = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  int samples = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix_OpenAudio(CGame::kAudioRate, AUDIO_S16LSB, CGame::kAudioChannels,
                      kCountChunkFrames) == 0) {
      samples = SoundEffectManager::countSamples(dir);
      Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (driver)
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  return samples;
}

}  // namespace

const ResourceCounts& resourceCounts() {
  static CachedCount sprites(CGame::kSpriteSetDir, SpriteManager::countImages);
  static CachedCount portraits(CGame::kPortraitSetDir, SpriteManager::countImages);
  static CachedCount tiles(CGame::kTileSetDir, SpriteManager::countImages);
  static CachedCount sounds(CGame::kSoundSetDir, countSamplesWithAudio);
  static ResourceCounts counts;
  counts = {sprites.get(), portraits.get(), tiles.get(), sounds.get()};
  return counts;
}

std::string missingPictureLines(int n) {
  return quoted(SpriteManager::outOfBoundsReport(n)) + " and " +
         quoted(SpriteManager::deadSpriteReport(n, "X,Y"));
}

std::string setHolds(int count, const std::string& what) {
  if (count <= 0) return "no " + what;
  return what + " 0 to " + std::to_string(count - 1) + " only";
}

std::string missingPictureLines(long long n, const std::string& place) {
  return missingPictureLines(static_cast<int>(n)) + " on standard error, X and Y " + place;
}

WalkCycle walkCycleOf(const Actor& figure) {
  return {figure.walkSprite(0), figure.walkSprite(std::max(figure.numSprites - 1, 0))};
}

std::string drawnFromMissingSprite(const std::string& figure, const WalkCycle& cycle,
                                   int sprites) {
  if (!outside(cycle.first, sprites)) return "";
  return "the game has " + setHolds(sprites, "sprites") + ", so " + figure +
         " is drawn from sprite " + std::to_string(cycle.first) +
         ", which it does not have: it is invisible, and every frame it is on screen the game "
         "prints " +
         missingPictureLines(cycle.first, "its place on the screen");
}

std::string walkCycleBeyondTheSet(const std::string& figure, const WalkCycle& cycle,
                                  int sprites) {
  if (outside(cycle.first, sprites) || !outside(cycle.last, sprites)) return "";
  const long long lacking = std::max<long long>(sprites, cycle.first);
  return "while " + figure + " walks, its walk cycle shows " +
         spriteRange(cycle.first, cycle.last) + ", and the game has " +
         setHolds(sprites, "sprites") + ": at " + spriteRange(lacking, cycle.last) +
         " it is invisible, and every such frame it is on screen the game prints " +
         forEachMissing(lacking, cycle.last) +
         missingPictureLines(lacking, "its place on the screen");
}

}  // namespace check
