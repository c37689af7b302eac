// The program's entry: SDL 1.2 on Linux does not rename main, so main hands over to SDL_main.
#include "engine/CGame.h"

int SDL_main(int argc, char** argv);

int main(int argc, char** argv) { return SDL_main(argc, argv); }
