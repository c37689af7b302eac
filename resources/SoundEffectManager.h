// SoundEffectManager: the numbered WAV samples of one directory, played on mixer channels.
//
// The set is loaded from "<dir>/0.wav", "<dir>/1.wav", ... up to the first file that does not
// load. A play goes either to the first free channel or to a fixed channel, where it cuts off
// whatever plays there, so rapid gunfire restarts its sound with every shot. The audio device
// must be open (Mix_OpenAudio) before the set is loaded.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <vector>

class SoundEffectManager {
 public:
  explicit SoundEffectManager(const char* dir);
  ~SoundEffectManager();
  SoundEffectManager(const SoundEffectManager&) = delete;
  SoundEffectManager& operator=(const SoundEffectManager&) = delete;

  // Plays sample [n] once: on [channel] when [fixed], else on the first free channel.
  void playSample(unsigned int n, bool fixed, unsigned int channel);
  // Plays sample [n] once: on channel 0 when [onChannel0], else on the first free channel.
  void playSample(unsigned int n, bool onChannel0);
  void playSample(unsigned int n);
  // Plays sample [n] on the first free channel, sounding loops + 1 times.
  void loopSample(unsigned int n, int loops);
  // The path of sample [n] of the set in [dir], as the set is loaded: "<dir>/<n>.wav", held to
  // the loader's path limit.
  static std::string samplePath(const char* dir, int n);
  // How many samples a set loaded from [dir] would hold: the samples from 0 up to the first
  // that does not load, each loaded and freed again. The audio device must be open, as for
  // the set itself.
  static int countSamples(const char* dir);
  // The line a play prints on standard output for a sample [n] the set does not hold.
  static std::string outOfBoundsReport(int n);

  // Loads one WAV file and appends it: its index, or -1 (silently) when it cannot be loaded.
  int addSample(const char* path);

  // The channel value that asks the mixer for its first free channel.
  static constexpr int kFirstFreeChannel = -1;

  std::vector<Mix_Chunk*> samples;

 private:
  // Checks the range, tells the observer of the play (with the channel asked for,
  // kFirstFreeChannel for the first free one) and starts the sample on [channel].
  void start(unsigned int n, int channel, int loops);
};
