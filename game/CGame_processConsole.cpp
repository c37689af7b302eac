// CGame::processConsole: runs one console command line and answers in the scroll-back.
// Returns -1 when the console is to close ("exit", "wingame" in a story game), else 0.
#include <string>

#include "engine/CGame.h"
#include "game/StoryLevel.h"
#include "world/AIActor.h"
#include "world/Weapon.h"

namespace {

constexpr const char* kVersion = "1.0 ALPHA";

// The text before the first space, leading spaces skipped.
std::string firstWord(const std::string& line) {
  size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  size_t end = line.find(' ', start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// New actors stand at the player's corner; with no player (nothing in play) at the origin.
void placeAtPlayer(CGame& game, Actor* actor) {
  actor->x = game.player ? game.player->x : 0.0f;
  actor->y = game.player ? game.player->y : 0.0f;
  game.actors.push_back(actor);
}

}  // namespace

int CGame::processConsole(std::string line) {
  const std::string word = firstWord(line);
  if (word == "spawndrone") {
    placeAtPlayer(*this, new AIActor());
    consolePrint("added actor at your x,y");
  } else if (word == "comboup") {
    comboCount++;
    comboTimer = 15.0f;
    consolePrint("Combo increased");
  } else if (word == "freakout") {
    int team = player ? player->team : 0;
    for (Actor* actor : actors) {
      AIActor* npc = asAIActor(actor);
      if (npc && actor != player) npc->changeMood(team, -50);
    }
    consolePrint("Everyone really hates you now.");
  } else if (word == "spawncop") {
    CopActor* cop = new CopActor();
    cop->cacheMap(map);
    placeAtPlayer(*this, cop);
    consolePrint("added cop at your x,y");
  } else if (word == "wingame") {
    if (survivalMode) return 0;
    initCinema(kWinScene);
    return -1;
  } else if (word == "healme") {
    if (player) player->setHealth(player->getHealthMax());
    consolePrint("Cheater");
  } else if (word == "fullammo") {
    if (player && player->getGun()) {
      player->getGun()->setReserve(1000);
      consolePrint("here, have 1000 bullets");
    } else {
      consolePrint("you don't have a gun");
    }
  } else if (word == "sshot") {
    // A shot that could not be written is never reported as dumped.
    consolePrint(takeScreenshot("console.bmp") ? "dumped to console.bmp"
                                               : "couldn't write console.bmp");
  } else if (word == "version") {
    consolePrint(std::string("Cryobin 2 version ") + kVersion);
  } else if (word == "exit") {
    return -1;
  } else {
    consolePrint("Unknown command '" + word + "'.");
  }
  return 0;
}
