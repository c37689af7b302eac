// GameResources: the numbered sets of the working directory counted as the game loads them.
#include "tools/check/GameResources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/CGame.h"
#include "resources/SoundEffectManager.h"
#include "resources/SpriteManager.h"
#include "tools/check/CheckedFile.h"

namespace check {
namespace {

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

}  // namespace check
