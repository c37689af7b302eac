// SpriteManager: one numbered image set as OpenGL textures, and the sprite drawing primitive
// through which the whole game draws.
//
// A set is loaded from "<dir>/0.png", "<dir>/1.png", ... and ends at the first file that does
// not load, so a gap in the numbering ends the set; an image's number is its index for the
// rest of the program. drawSprite culls boxes that lie off screen before any GL call, never
// sets the GL colour (the current colour tints the image), and reports a bad index without
// drawing. It needs a current GL context with the 2-D projection of initGL. The manager owns
// the cells holding the texture names, not the textures: those end with the GL context.
#pragma once

#include <string>
#include <vector>

class SpriteManager {
 public:
  // Loads the images of [dir]; both screen sides are 100000 until setScreenSize.
  explicit SpriteManager(const char* dir);
  ~SpriteManager();
  SpriteManager(const SpriteManager&) = delete;
  SpriteManager& operator=(const SpriteManager&) = delete;

  // The screen used for culling and for the centre request.
  void setScreenSize(int width, int height);
  int size() const;

  // Draws image [n] stretched to the w x h box at top-left (x, y), turned by [angle] degrees
  // about the box centre (counter-clockwise on screen). x = y = kCentreRequest puts the box's
  // top-left corner at the screen centre. The platform observer is told of every draw that
  // passes culling, with the box after the centre request and the current GL colour; a bad
  // index is told too, and then reported and not drawn.
  void drawSprite(int n, int x, int y, int w, int h, float angle);
  void drawSprite(int n, int x, int y, int w, int h);

  // The path of image [n] of the set in [dir], as the set is loaded: "<dir>/<n>.png", held to the
  // loader's path limit.
  static std::string imagePath(const char* dir, int n);
  // How many images a set loaded from [dir] would hold: the images from 0 up to the first that
  // does not load, decoded as the set decodes them but made into no texture, so that no window
  // is needed.
  static int countImages(const char* dir);

  // Loads one image and appends it: 0, or -1 when it cannot be loaded.
  int addSprite(const char* path);
  // Appends a cell holding the texture name that [texture] points to (a null pointer appends
  // an empty entry) and returns its index. The caller keeps its own pointer.
  int addSprite(unsigned int* texture);
  // The texture-name cell of image [n], or null (reported) when n is out of range.
  unsigned int* getSprite(int n);
  // The line getSprite prints on standard error for an image [n] the set does not hold.
  static std::string outOfBoundsReport(int n);
  // The line drawSprite prints after it for the image [n] it could not draw at [place] ("X,Y").
  static std::string deadSpriteReport(int n, const std::string& place);
  // Draws a texture as drawSprite does, but without culling or index, and not turned: the
  // picture comes out turned by 180 degrees compared with drawSprite at angle 0.
  void drawRaw(unsigned int* texture, int x, int y, int w, int h);
  void freeSprites();

  // Passing both coordinates as this asks drawSprite to use the screen centre.
  static constexpr int kCentreRequest = -1337;

  int screenWidth;
  int screenHeight;
  std::vector<unsigned int*> textures;
};
