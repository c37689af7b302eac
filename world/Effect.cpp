// Effect: a sprite that drifts at a fixed speed and counts its age.
#include "world/Effect.h"

// Delegates to the full constructor with a rotation of 0.0, so an effect made without one is drawn
// unturned.
Effect::Effect(int g, float ex, float ey, float sx, float sy) : Effect(g, ex, ey, sx, sy, 0.0) {}

// Every effect starts 16 x 16 with its timer at 0, whatever its graphic.
Effect::Effect(int g, float ex, float ey, float sx, float sy, double r)
    : speedX(sx), speedY(sy), x(ex), y(ey), graphic(g), width(16), height(16), timer(0.0f),
      rotation(r) {}

// The speeds are per game second: a speedX of 20 with a dt of 0.5 adds 10 to x.
void Effect::update(float dt) {
  x += speedX * dt;
  y += speedY * dt;
  timer += dt;
}

float Effect::getX() const { return x; }
float Effect::getY() const { return y; }
int Effect::getGraphic() const { return graphic; }
int Effect::getWidth() const { return width; }
int Effect::getHeight() const { return height; }
float Effect::getTimer() const { return timer; }
double Effect::getRotation() const { return rotation; }
float Effect::getSpeedX() const { return speedX; }
float Effect::getSpeedY() const { return speedY; }
void Effect::setWidth(int w) { width = w; }
void Effect::setHeight(int h) { height = h; }
void Effect::setRotation(double r) { rotation = r; }
void Effect::setGraphic(int g) { graphic = g; }
// Moving an effect leaves its timer and speeds as they were.
void Effect::setLoc(float nx, float ny) {
  x = nx;
  y = ny;
}
void Effect::setSpeed(float sx, float sy) {
  speedX = sx;
  speedY = sy;
}
