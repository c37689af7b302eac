// SoundEffectManager: loads the numbered WAV samples and plays them on mixer channels.
#include "resources/SoundEffectManager.h"

#include <SDL.h>

#include <cstdio>

#include "engine/Platform.h"

namespace {

constexpr int kPathChars = 200;

}  // namespace

SoundEffectManager::SoundEffectManager(const char* dir) {
  char path[kPathChars];
  for (int n = 0;; n++) {
    std::snprintf(path, sizeof path, "%s/%i.wav", dir, n);
    if (addSample(path) < 0) {
      std::fprintf(stderr, "%s is missing\n", path);
      break;
    }
  }
}

SoundEffectManager::~SoundEffectManager() {
  for (Mix_Chunk* chunk : samples) Mix_FreeChunk(chunk);
  samples.clear();
}

int SoundEffectManager::addSample(const char* path) {
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
  if (!chunk) return -1;
  samples.push_back(chunk);
  return static_cast<int>(samples.size()) - 1;
}

void SoundEffectManager::start(unsigned int n, int channel, int loops) {
  // n is unsigned, so a negative number from a caller counts as too large.
  if (n >= samples.size()) {
    std::printf("Sample %i is out of bounds\n", static_cast<int>(n));
    return;
  }
  if (platform::Observer* observer = platform::observer())
    observer->samplePlayed(static_cast<int>(n), channel);
  // On a fixed channel the mixer cuts off whatever plays there and starts this sample.
  if (Mix_PlayChannelTimed(channel, samples[n], loops, -1) < 0)
    std::fprintf(stderr, "Couldn't play sample %i: %s\n", static_cast<int>(n), SDL_GetError());
}

void SoundEffectManager::playSample(unsigned int n, bool fixed, unsigned int channel) {
  start(n, fixed ? static_cast<int>(channel) : kFirstFreeChannel, 0);
}

void SoundEffectManager::playSample(unsigned int n, bool onChannel0) {
  start(n, onChannel0 ? 0 : kFirstFreeChannel, 0);
}

void SoundEffectManager::playSample(unsigned int n) { playSample(n, false); }

void SoundEffectManager::loopSample(unsigned int n, int loops) {
  start(n, kFirstFreeChannel, loops);
}
