// initGL: the OpenGL state that every 2-D draw of the game relies on.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

#include "engine/CGame.h"

int initGL(int width, int height) {
  std::puts("Cryobin 2 OpenGL Engine v1.0\nhttps://cryobin2.invalid/\n===");
  const GLubyte* extensions = glGetString(GL_EXTENSIONS);
  std::printf("GL capabilities: [%s]\n", extensions ? reinterpret_cast<const char*>(extensions) : "");

  // One unit is one pixel, the origin is the window's top-left corner and y grows downward.
  // The projection stays the current matrix for the whole run; draws push and pop it.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, width, height, 0);

  glShadeModel(GL_SMOOTH);
  glClearDepth(1.0);
  glClearColor(0, 0, 0, 0);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

  std::puts("OpenGL initialization successful.");
  return 0;
}
