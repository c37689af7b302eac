// CGame construction and teardown: brings up SDL, the window, OpenGL and audio, loads every
// resource set, and releases it all at the end.
#include "engine/CGame.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "bindings/CinemaScene.h"
#include "engine/ConfLoader.h"
#include "resources/MusicManager.h"
#include "resources/NolBitmapFont.h"
#include "resources/SoundEffectManager.h"
#include "resources/SpriteManager.h"
#include "script/ScriptManager.h"
#include "world/Actor.h"
#include "world/Bullet.h"
#include "world/Cryobin.h"
#include "world/Effect.h"
#include "world/Map.h"
#include "world/Weapon.h"

namespace {

SpriteManager* loadSpriteSet(const char* dir, int width, int height) {
  SpriteManager* set = new SpriteManager(dir);
  set->setScreenSize(width, height);
  return set;
}

template <typename T>
void deleteAll(std::list<T*>& list) {
  for (T* element : list) delete element;
  list.clear();
}

}  // namespace

CGame::CGame(int width, int height) {
  frameDelay = false;
  screenWidth = width;
  screenHeight = height;

  if (SDL_Init(SDL_INIT_EVERYTHING) < 0) {
    std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
    std::exit(1);
  }
  // Registered before anything else can fail, so every later exit also shuts SDL down.
  std::atexit(SDL_Quit);

  std::puts("Cryobin 2 Engine: Pre-Init");
  bool fullScreen = loadEngineVars("config.cfg");

  Uint32 flags = SDL_HWSURFACE | SDL_OPENGL | SDL_ASYNCBLIT | SDL_ANYFORMAT;
  if (fullScreen) flags |= SDL_FULLSCREEN;
  if (!SDL_SetVideoMode(width, height, 0, flags)) {
    std::fprintf(stderr, "Couldn't initialize screen surface at %ix%i: %s\n", width, height,
                 SDL_GetError());
    std::exit(1);
  }
  // The GL driver loaded with the window registers exit handlers of its own, which run before
  // those registered earlier. Registering the shutdown again puts it ahead of them, so that an
  // exit from here on closes the window while the driver is still whole.
  std::atexit(SDL_Quit);
  SDL_WM_SetCaption("Cryobin ][", nullptr);

  if (Mix_OpenAudio(kAudioRate, AUDIO_S16LSB, kAudioChannels, kAudioChunkFrames) != 0) {
    std::fprintf(stderr, "Unable to initialize audio: %s\n", SDL_GetError());
    std::exit(1);
  }
  if (initGL(width, height) < 0) {
    std::fprintf(stderr, "Couldn't initialize OpenGL!\n");
    std::exit(1);
  }

  sprites = loadSpriteSet(kSpriteSetDir, width, height);
  portraits = loadSpriteSet(kPortraitSetDir, width, height);
  tiles = loadSpriteSet(kTileSetDir, width, height);
  music = new MusicManager(kMusicSetDir);
  sounds = new SoundEffectManager(kSoundSetDir);
  physics = new ConfLoader("data/physics.dat");
  cinemaScene = nullptr;
  font = new NolBitmapFont(kFontPage, kFontDefinition);
  smallFont = new NolBitmapFont(kSmallFontPage, kSmallFontDefinition);
  map = new Map;
  std::memset(map, 0, sizeof(Map));

  overCorpse = false;
  cinemaRequested = false;
  overPickup = false;
  pickupIsPowerUp = false;
  carryingCorpse = false;
  cinemaActive = false;
  talkShown = false;
  slowmoTimer = 0.0f;
  talkPortrait = 0;
  talkText = "(nothing)";
  timeDivisor = 1000.0f;
  talkTimer = 0.0f;
  consoleInput = "";
  lastCommand = "";
  cinemaFile = "";
  corpsesStored = 0;

  tileRadius = std::max(screenWidth, screenHeight) / 96 + 2;
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  std::puts("Engaging script engine.");
  scriptManager = new ScriptManager();
  std::puts("Script engine engaged.");

  SDL_ShowCursor(SDL_DISABLE);

  frenzyRed = 0.0f;
  comboFrenzy = false;
  pulseFalling = false;
  pulseLevel = 0.0f;
  resetGame(0);
}

CGame::~CGame() {
  Mix_CloseAudio();
  delete sprites;
  delete tiles;
  delete music;

  // The process ends right after this, but releasing the rest too keeps leak checks of the
  // game's own allocations meaningful.
  delete portraits;
  delete sounds;
  delete physics;
  delete font;
  delete smallFont;
  delete map;
  delete cinemaScene;
  delete scriptManager;
  deleteAll(actors);
  deleteAll(cryobins);
  deleteAll(bullets);
  deleteAll(weapons);
  deleteAll(effects);
  deleteAll(corpses);
  delete carriedCorpse;
}

void CGame::loadFont() {
  font = new NolBitmapFont(kFontPage, kFontDefinition);
  smallFont = new NolBitmapFont(kSmallFontPage, kSmallFontDefinition);
}
