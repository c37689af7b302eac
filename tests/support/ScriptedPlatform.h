// Test support: a scripted platform (virtual clock, events and held keys per frame, a watchdog),
// an observer that records every sprite draw, text print and sample play, and a platform that
// tells the draws of one frame from the next.
//
// A frame is the time between two buffer swaps. Events scripted for frame i are handed out by
// the polls that come before the i-th swap; keys held in frame i read as down until the swap
// that ends it. The clock advances by msPerSwap on each swap and by whatever a delay asks.
#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace cryotest {

// Thrown out of a loop that keeps running long after its script has ended.
struct WatchdogExpired : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedPlatform : public platform::Backend {
 public:
  // Installs itself as the platform backend; the destructor goes back to SDL.
  explicit ScriptedPlatform(Uint32 msPerSwap = 16, int maxSwaps = 20000);
  ~ScriptedPlatform() override;

  // Scripting: frame() starts a new frame after the last scripted one; the calls after it put
  // events and key changes into that frame. Keys held stay held in later frames until released.
  ScriptedPlatform& frame();
  ScriptedPlatform& frames(int count);  // count empty frames, keys unchanged
  ScriptedPlatform& keyDown(SDLKey key, Uint16 unicode = 0, SDLMod mod = KMOD_NONE);
  ScriptedPlatform& keyUp(SDLKey key);
  ScriptedPlatform& press(SDLKey key, Uint16 unicode = 0);  // keyDown then keyUp, same frame
  ScriptedPlatform& hold(SDLKey key);                        // held from this frame on
  ScriptedPlatform& release(SDLKey key);                     // up from this frame on
  ScriptedPlatform& mouseMotion(int x, int y);
  ScriptedPlatform& mouseButton(Uint8 button, bool down, int x, int y);
  ScriptedPlatform& quit();
  ScriptedPlatform& push(const SDL_Event& event);

  // What happened so far.
  int swaps() const { return swapCount; }
  Uint32 now() const { return clock; }
  int scriptedFrames() const { return static_cast<int>(script.size()); }
  // Frames of the script not yet reached by a swap.
  int framesLeft() const;
  void setMsPerSwap(Uint32 ms) { msPerSwap = ms; }
  void advanceClock(Uint32 ms) { clock += ms; }

  // platform::Backend
  int pollEvent(SDL_Event* event) override;
  Uint8* getKeyState(int* numKeys) override;
  Uint32 getTicks() override;
  void delay(Uint32 ms) override;
  void swapBuffers() override;

 private:
  struct Frame {
    std::vector<SDL_Event> events;
    std::vector<Uint8> keys;
  };
  Frame& last();
  void checkWatchdog();

  std::vector<Frame> script;
  size_t nextEvent = 0;
  std::vector<Uint8> keyState;
  Uint32 msPerSwap;
  int maxSwaps;
  int swapCount = 0;
  Uint32 clock = 0;
  long callsSinceSwap = 0;
};

struct SpriteDraw {
  const SpriteManager* set;
  int index, x, y, w, h;
  float angle;
  float colour[4];
};

struct TextPrint {
  const NolBitmapFont* font;
  std::string text;
  int x, y;
  float alpha;
};

struct SamplePlay {
  int sample;
  int channel;
};

class RecordingObserver : public platform::Observer {
 public:
  // Installs itself as the observer; the destructor removes it.
  RecordingObserver();
  ~RecordingObserver() override;

  void clear();
  std::vector<SpriteDraw> draws;
  std::vector<TextPrint> texts;
  std::vector<SamplePlay> samples;

  // The draws of one set, in order.
  std::vector<SpriteDraw> drawsOf(const SpriteManager* set) const;
  // True when some print's text contains [needle].
  bool printed(const std::string& needle) const;

  void spriteDrawn(const SpriteManager* set, int index, int x, int y, int w, int h, float angle,
                   const float colour[4]) override;
  void textPrinted(const NolBitmapFont* font, const char* text, int x, int y,
                   float alpha) override;
  void samplePlayed(int sample, int channel) override;
};

// The scripted platform that also notes, at each buffer swap, how many sprite draws the observer
// has seen so far, so that a test can tell the draws of one frame from the next.
class FramedPlatform : public ScriptedPlatform {
 public:
  explicit FramedPlatform(const RecordingObserver& observer) : observer(observer) {}
  void swapBuffers() override;
  // The sprite draws between swap [k] - 1 and swap [k] (frame 0 is everything before the first).
  std::vector<SpriteDraw> drawsOfFrame(int k) const;

 private:
  const RecordingObserver& observer;
  std::vector<size_t> marks;
};

}  // namespace cryotest
