// SoundEffectManager: loads the numbered WAV samples and plays them on mixer channels.
#include "resources/SoundEffectManager.h"

#include <SDL.h>

#include <cstdio>

#include "engine/Platform.h"

namespace {

constexpr int kPathChars = 200;

// Loads the sample at [path] as the set loads one; null when it does not load.
Mix_Chunk* loadSample(const std::string& path) {
  return Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
}

}  // namespace

std::string SoundEffectManager::samplePath(const char* dir, int n) {
  char path[kPathChars];
  std::snprintf(path, sizeof path, "%s/%i.wav", dir, n);
  return path;
}

int SoundEffectManager::countSamples(const char* dir) {
  int n = 0;
  for (;; n++) {
    Mix_Chunk* chunk = loadSample(samplePath(dir, n));
    if (!chunk) return n;
    Mix_FreeChunk(chunk);
  }
}

SoundEffectManager::SoundEffectManager(const char* dir) {
  for (int n = 0;; n++) {
    const std::string path = samplePath(dir, n);
    if (addSample(path.c_str()) < 0) {
      std::fprintf(stderr, "%s is missing\n", path.c_str());
      break;
    }
  }
}

SoundEffectManager::~SoundEffectManager() {
  for (Mix_Chunk* chunk : samples) Mix_FreeChunk(chunk);
  samples.clear();
}

int SoundEffectManager::addSample(const char* path) {
  Mix_Chunk* chunk = loadSample(path);
  if (!chunk) return -1;
  samples.push_back(chunk);
  return static_cast<int>(samples.size()) - 1;
}

std::string SoundEffectManager::outOfBoundsReport(int n) {
  return "Sample " + std::to_string(n) + " is out of bounds";
}

void SoundEffectManager::start(unsigned int n, int channel, int loops) {
  // n is unsigned, so a negative number from a caller counts as too large.
  if (n >= samples.size()) {
    std::printf("%s\n", outOfBoundsReport(static_cast<int>(n)).c_str());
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
