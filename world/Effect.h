// Effect: a short-lived sprite on the ground or in the air (blood, bullet hole, casing, frost).
// The effect layer ages and draws effects and deletes them once they are old enough.
#pragma once

class Effect {
 public:
  Effect(int graphic, float x, float y, float speedX, float speedY);
  Effect(int graphic, float x, float y, float speedX, float speedY, double rotation);

  // Moves by the speeds over [dt] game seconds and ages by [dt].
  void update(float dt);

  float getX() const;
  float getY() const;
  int getGraphic() const;
  int getWidth() const;
  int getHeight() const;
  float getTimer() const;
  double getRotation() const;
  float getSpeedX() const;
  float getSpeedY() const;
  void setWidth(int w);
  void setHeight(int h);
  void setRotation(double r);
  void setGraphic(int g);
  void setLoc(float nx, float ny);
  void setSpeed(float sx, float sy);

  float speedX;
  float speedY;
  float x;
  float y;
  int graphic;
  int width;
  int height;
  float timer;
  double rotation;
};
