// CGame::clearScreen: starts a frame of any loop with empty colour and depth buffers.
#include <GL/gl.h>

#include "engine/CGame.h"

void CGame::clearScreen() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
