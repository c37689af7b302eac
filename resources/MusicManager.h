// MusicManager: the numbered Ogg Vorbis tracks of one directory with their ID3v1 tags.
//
// The tracks are loaded from "<dir>/0.ogg", "<dir>/1.ogg", ... up to the first that does not
// load, and kept until the manager is destroyed. The game loads its music but never plays it;
// playTrack, changeTrack and getTrackName are complete for whoever wants to.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <vector>

// The ID3v1 tag in the last 128 bytes of a track file. A text field holds its bytes up to the
// first zero byte (all of them when there is none); trailing blanks stay.
struct ID3v1Tag {
  std::string title;
  std::string artist;
  std::string album;
  std::string year;
  std::string comment;
  char genre = 0;  // the raw genre byte
};

// One loaded track; the manager owns and frees both pointers.
struct MusicTrack {
  Mix_Music* music = nullptr;
  ID3v1Tag* tags = nullptr;  // null when the file has no tag
};

// Reads the tag of [path]: a new record the caller owns, or null when the file cannot be
// opened or carries no tag (both reported).
ID3v1Tag* getV1Tags(const char* path);

class MusicManager {
 public:
  explicit MusicManager(const char* dir);
  // Stops the music, frees every track and its tag, and closes the audio device.
  ~MusicManager();
  MusicManager(const MusicManager&) = delete;
  MusicManager& operator=(const MusicManager&) = delete;

  // 0 when the track was loaded and appended, -1 when not.
  int loadTrack(const char* path);
  // Starts track [n], repeating forever when [loop].
  void playTrack(int n, bool loop);
  // Steps [step] tracks from the current one, wrapping at both ends, and plays it looping.
  void changeTrack(int step);
  // "artist - title" of the current track, or why there is none.
  std::string getTrackName() const;

  std::vector<MusicTrack*> tracks;
  int current = -1;  // the track last started; -1 when none
};
