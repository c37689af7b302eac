// Test support: the scripted platform, the recording observer and the framed platform.
#include "tests/support/ScriptedPlatform.h"

#include <cstring>

namespace cryotest {
namespace {

// A loop that polls or reads the clock this often without swapping is taken to be stuck.
constexpr long kMaxCallsWithoutSwap = 5000000;

}  // namespace

// keyState holds SDLK_LAST entries, so the pointer that getKeyState returns covers every key code;
// the backend is switched to this object at once.
ScriptedPlatform::ScriptedPlatform(Uint32 msPerSwap, int maxSwaps)
    : keyState(SDLK_LAST, 0), msPerSwap(msPerSwap), maxSwaps(maxSwaps) {
  platform::setBackend(this);
}

ScriptedPlatform::~ScriptedPlatform() {
  // Resets the backend only if it is still this one, so a platform installed after it stays in
  // place.
  if (platform::backend() == this) platform::setBackend(nullptr);
}

ScriptedPlatform& ScriptedPlatform::frame() {
  Frame next;
  // A new frame starts with the previous frame's keys, which is how a held key stays down until it
  // is released; the first frame starts with every key up.
  next.keys = script.empty() ? std::vector<Uint8>(SDLK_LAST, 0) : script.back().keys;
  script.push_back(std::move(next));
  return *this;
}

ScriptedPlatform& ScriptedPlatform::frames(int count) {
  for (int i = 0; i < count; i++) frame();
  return *this;
}

ScriptedPlatform::Frame& ScriptedPlatform::last() {
  // Scripting calls made before any frame() go into an implicit first frame.
  if (script.empty()) frame();
  return script.back();
}

ScriptedPlatform& ScriptedPlatform::keyDown(SDLKey key, Uint16 unicode, SDLMod mod) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.keysym.unicode = unicode;
  last().events.push_back(e);
  return *this;
}

ScriptedPlatform& ScriptedPlatform::keyUp(SDLKey key) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYUP;
  e.key.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  e.key.keysym.sym = key;
  last().events.push_back(e);
  return *this;
}

ScriptedPlatform& ScriptedPlatform::press(SDLKey key, Uint16 unicode) {
  return keyDown(key, unicode).keyUp(key);
}

ScriptedPlatform& ScriptedPlatform::hold(SDLKey key) {
  last().keys[key] = 1;
  return *this;
}

ScriptedPlatform& ScriptedPlatform::release(SDLKey key) {
  last().keys[key] = 0;
  return *this;
}

ScriptedPlatform& ScriptedPlatform::mouseMotion(int x, int y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  last().events.push_back(e);
  return *this;
}

ScriptedPlatform& ScriptedPlatform::mouseButton(Uint8 button, bool down, int x, int y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.type = e.type;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  last().events.push_back(e);
  return *this;
}

ScriptedPlatform& ScriptedPlatform::quit() {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_QUIT;
  last().events.push_back(e);
  return *this;
}

ScriptedPlatform& ScriptedPlatform::push(const SDL_Event& event) {
  last().events.push_back(event);
  return *this;
}

int ScriptedPlatform::framesLeft() const {
  // For example, 5 scripted frames and 2 swaps leave 3; once the swaps pass the end of the script,
  // the result stays 0.
  int left = static_cast<int>(script.size()) - swapCount;
  return left > 0 ? left : 0;
}

void ScriptedPlatform::checkWatchdog() {
  // Only polls, key-state reads and clock reads count, and each swap resets the count, so one
  // frame may make 5000000 of them and the next one throws.
  if (++callsSinceSwap > kMaxCallsWithoutSwap)
    throw WatchdogExpired("a loop polls without ever swapping buffers");
}

int ScriptedPlatform::pollEvent(SDL_Event* event) {
  checkWatchdog();
  if (swapCount >= static_cast<int>(script.size())) return 0;
  const Frame& f = script[swapCount];
  // nextEvent walks the current frame's events and each swap resets it, so events not polled
  // before the swap are never handed out.
  if (nextEvent >= f.events.size()) return 0;
  if (event) *event = f.events[nextEvent];
  nextEvent++;
  return 1;
}

Uint8* ScriptedPlatform::getKeyState(int* numKeys) {
  checkWatchdog();
  // The frame's keys are copied into one buffer, so the returned pointer stays the same across
  // calls; past the end of the script every key reads up.
  if (swapCount < static_cast<int>(script.size()))
    keyState = script[swapCount].keys;
  else
    std::fill(keyState.begin(), keyState.end(), 0);
  if (numKeys) *numKeys = SDLK_LAST;
  return keyState.data();
}

Uint32 ScriptedPlatform::getTicks() {
  checkWatchdog();
  return clock;
}

// Advances the virtual clock without waiting and without counting toward the watchdog.
void ScriptedPlatform::delay(Uint32 ms) { clock += ms; }

void ScriptedPlatform::swapBuffers() {
  swapCount++;
  nextEvent = 0;
  callsSinceSwap = 0;
  clock += msPerSwap;
  // With the default maxSwaps of 20000, the 20001st swap throws, after the clock and counters have
  // already moved on.
  if (swapCount > maxSwaps)
    throw WatchdogExpired("a loop ran " + std::to_string(swapCount) + " frames and never ended");
}

RecordingObserver::RecordingObserver() { platform::setObserver(this); }

RecordingObserver::~RecordingObserver() {
  if (platform::observer() == this) platform::setObserver(nullptr);
}

void RecordingObserver::clear() {
  draws.clear();
  texts.clear();
  samples.clear();
}

std::vector<SpriteDraw> RecordingObserver::drawsOf(const SpriteManager* set) const {
  std::vector<SpriteDraw> out;
  for (const SpriteDraw& d : draws)
    if (d.set == set) out.push_back(d);
  return out;
}

bool RecordingObserver::printed(const std::string& needle) const {
  for (const TextPrint& t : texts)
    if (t.text.find(needle) != std::string::npos) return true;
  return false;
}

void RecordingObserver::spriteDrawn(const SpriteManager* set, int index, int x, int y, int w,
                                    int h, float angle, const float colour[4]) {
  // The colour is copied, so the caller's array may change afterwards.
  SpriteDraw d{set, index, x, y, w, h, angle, {colour[0], colour[1], colour[2], colour[3]}};
  draws.push_back(d);
}

void RecordingObserver::textPrinted(const NolBitmapFont* font, const char* text, int x, int y,
                                    float alpha) {
  // A null text is recorded as an empty string.
  texts.push_back(TextPrint{font, text ? text : "", x, y, alpha});
}

void RecordingObserver::samplePlayed(int sample, int channel) {
  samples.push_back(SamplePlay{sample, channel});
}

void FramedPlatform::swapBuffers() {
  // The mark is the number of draws up to the end of the frame this swap closes; it is pushed
  // before the base swap, which may throw.
  marks.push_back(observer.draws.size());
  ScriptedPlatform::swapBuffers();
}

std::vector<SpriteDraw> FramedPlatform::drawsOfFrame(int k) const {
  // For example, with marks 3 and 7, frame 0 is draws 0-2, frame 1 is draws 3-6, and frame 2, the
  // one still open, is draw 7 onward; a k above marks.size() makes at() throw std::out_of_range.
  const size_t from = k == 0 ? 0 : marks.at(k - 1);
  const size_t to = static_cast<size_t>(k) < marks.size() ? marks[k] : observer.draws.size();
  return std::vector<SpriteDraw>(observer.draws.begin() + from, observer.draws.begin() + to);
}

}  // namespace cryotest
