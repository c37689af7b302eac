// CGame: the one game object. It owns the world, the resource managers and all play state.
//
// Nearly every game operation is a method of CGame, each in its own source file named after
// it (CGame_handleShots.cpp, CGame_drawHUD.cpp, ...). The fields below keep the declared
// order of the game's data model; the constructor gives each the value the rest of the game
// expects, and CGame::resetGame gives the play-state fields their per-game values.
#pragma once

#include <SDL.h>

#include <list>
#include <string>
#include <vector>

#include "game/Editor.h"
#include "world/StaticEntity.h"

class SpriteManager;
class MusicManager;
class ScriptManager;
class ConfLoader;
class SoundEffectManager;
class NolBitmapFont;
class Actor;
class AIActor;
class Cryobin;
class Bullet;
class Weapon;
class Effect;
class Corpse;
class CinemaScene;
struct Map;

class CGame {
 public:
  CGame(int width, int height);
  ~CGame();
  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  // --- Engine core ---
  bool loadEngineVars(const char* path);
  static void gameAssert(bool condition, const char* module, int line);
  // Writes the frame buffer to a 24-bit BMP; false when the file could not be made or written.
  bool takeScreenshot(const char* path);
  void loadFont();

  // --- Game world ---
  bool playerCollision(float x, float y);
  void spawnBlood(int count, float x, float y);
  void spawnBulletHole(double rotation, float x, float y);
  void spawnBulletCasing(double rotation, float x, float y);
  void handleShots();
  void handleAI();
  void AI_gunFired(float x, float y);
  void AI_actorShot(float x, float y, int shooterTeam, int victimTeam);
  void AI_actorKilled(float x, float y, int killerTeam, int victimTeam);
  void killActor(Actor* victim, int killerTeam);
  void checkCorpseViewers(float x, float y, bool angry);
  Corpse* getCorpseAt(float x, float y);
  void detectOverCorpse(float x, float y);
  void detectOverWeapon(float x, float y);
  Weapon* getWeaponAt(float x, float y);
  void deathAnimation();
  void cryobinDrop(float x, float y);
  void detectEntities(float x, float y);
  int ActorMassLoader(const char* dir);

  // --- Game flow and presentation ---
  void menuLoop();
  void gameLoop();
  bool gameWon();
  void helpScreen();
  void initSlowmo();
  void updateSlowmo();
  void getInput();
  void clearScreen();
  void drawTileLayer(int camX, int camY);
  void drawEffectLayer(int camX, int camY);
  void drawWeapons(int camX, int camY);
  void drawShots(int camX, int camY);
  void drawSpriteLayer(int camX, int camY);
  void drawSpriteLayer(int camX, int camY, std::vector<AIActor*>& sceneActors);
  void drawCryobins(float camX, float camY);
  void drawHUD();
  void drawInfoPanel();
  void resetGame(int mapNumber);
  void newGame();
  void newSurvival();
  void survivalUpdate(float dt);
  void survivalSpawn(float x, float y);
  void survivalResults();
  void consoleLoop();
  void consolePrint(std::string text);
  int processConsole(std::string line);
  void editorLoop();
  void editorInput();
  void editorHUD();

  // --- Script bindings, cinema and dialogue ---
  void scriptEngineInterface();
  void runScript(const char* file);
  void initCinema(const char* file);
  // How far SPACE reaches: an NPC whose corner lies this near the player's corner is asked.
  static constexpr float kTalkRange = 150.0f;
  void talkToNPC(float x, float y, float range);
  void talkToNPC(Actor* actor);

  // The numbered sets the game loads at start-up, and the audio it opens for the samples.
  static constexpr const char* kSpriteSetDir = "data/sprites";
  static constexpr const char* kPortraitSetDir = "data/portraits";
  static constexpr const char* kTileSetDir = "data/tiles";
  static constexpr const char* kMusicSetDir = "data/music";
  static constexpr const char* kSoundSetDir = "data/sounds";
  static constexpr int kAudioRate = 22050;
  static constexpr int kAudioChannels = 2;
  static constexpr int kAudioChunkFrames = 4096;
  // The window the program opens: the screen every picture and text is laid out on.
  static constexpr int kScreenWidth = 800;
  static constexpr int kScreenHeight = 600;
  // The two fonts, each a page image and the definition that places its glyphs on it: the big
  // one prints the menus and the scrolling texts, the small one the talk box and the console.
  static constexpr const char* kFontPage = "data/font.png";
  static constexpr const char* kFontDefinition = "data/font.fnt";
  static constexpr const char* kSmallFontPage = "data/smallfont.png";
  static constexpr const char* kSmallFontDefinition = "data/smallfont.fnt";

  // --- Fields, in the game's declared order ---
  SpriteManager* sprites = nullptr;
  SpriteManager* tiles = nullptr;
  SpriteManager* portraits = nullptr;
  MusicManager* music = nullptr;
  ScriptManager* scriptManager = nullptr;
  ConfLoader* physics = nullptr;
  SoundEffectManager* sounds = nullptr;
  NolBitmapFont* font = nullptr;
  NolBitmapFont* smallFont = nullptr;
  std::list<Actor*> actors;
  std::list<Cryobin*> cryobins;
  std::list<Bullet*> bullets;
  std::list<Weapon*> weapons;
  std::list<Effect*> effects;
  std::list<Corpse*> corpses;
  StaticEntityManager staticEntities;
  Actor* player = nullptr;
  Map* map = nullptr;
  std::string consoleInput;
  std::string lastCommand;
  std::vector<std::string> consoleLines;
  bool quitLoop = false;
  int frameCount = 0;
  int fps = 0;
  Uint32 fpsTicks = 0;
  float frameDelta = 0.0f;
  SDL_Event event{};
  int screenWidth = 0;
  int screenHeight = 0;
  int tileRadius = 0;
  int mouseX = 0;
  int mouseY = 0;
  bool fireHeld = false;
  float timeDivisor = 1000.0f;
  Editor editor;
  bool overCorpse = false;
  bool carryingCorpse = false;
  Corpse* carriedCorpse = nullptr;
  bool overPickup = false;
  bool pickupIsPowerUp = false;
  bool talkShown = false;
  int talkPortrait = 0;
  std::string talkText;
  float talkTimer = 0.0f;
  bool cinemaActive = false;
  CinemaScene* cinemaScene = nullptr;
  bool cinemaRequested = false;
  std::string cinemaFile;
  float slowmoTimer = 0.0f;
  int comboCount = 0;
  float comboTimer = 0.0f;
  bool frameDelay = false;
  bool comboFrenzy = false;
  bool pulseFalling = false;
  float pulseLevel = 0.0f;
  float frenzyRed = 0.0f;
  float damageFlash = 0.0f;
  int corpsesStored = 0;
  bool survivalMode = false;
  float survivalFraction = 0.0f;
  int survivalKills = 0;
  int survivalMinutes = 0;
  int survivalSeconds = 0;
  float survivalSpawnTimer = 0.0f;
  bool helpShown = false;
};

// OpenGL state for 2-D drawing: one unit a pixel, origin top-left, y down. Returns 0.
int initGL(int width, int height);

// The survival rank earned with [kills] ("LOSER" up to "GOD").
std::string survivalRanking(int kills);
