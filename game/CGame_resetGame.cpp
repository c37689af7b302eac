// CGame::resetGame: stand-in until the level reset is built. Gives the play-state fields the
// values a fresh game starts with.
#include "engine/CGame.h"

void CGame::resetGame(int /*mapNumber*/) {
  consoleLines.clear();
  consoleLines.push_back(">>>Reset game!");
  quitLoop = false;
  frameCount = 0;
  fps = 0;
  fpsTicks = 0;
  frameDelta = 0.0f;
  mouseX = 0;
  mouseY = 0;
  fireHeld = false;
  carriedCorpse = nullptr;
  talkText = "";
  comboCount = 0;
  comboTimer = 0.0f;
  pulseLevel = 1.0f;
  frenzyRed = 1.0f;
  damageFlash = 0.0f;
  survivalMode = false;
  survivalFraction = 0.0f;
  survivalKills = 0;
  survivalMinutes = 0;
  survivalSeconds = 0;
  survivalSpawnTimer = 0.0f;
}
