// MusicManager: loads the numbered music tracks with their ID3v1 tags; getV1Tags reads a tag.
#include "resources/MusicManager.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kPathChars = 400;
// A tag fills the last 128 bytes of the file, so the read seeks this far back from the end.
constexpr long kTagBytes = 128;

// One text field of the tag: its offset and width.
struct TagField {
  std::string ID3v1Tag::*field;
  int offset;
  int width;
};

// Each row pairs a tag member with its byte span, and the loop in getV1Tags fills the members
// through these pointers, so a further text field needs only a row here.
const TagField kTagFields[] = {
    {&ID3v1Tag::title, 3, 30},   {&ID3v1Tag::artist, 33, 30}, {&ID3v1Tag::album, 63, 30},
    {&ID3v1Tag::year, 93, 4},    {&ID3v1Tag::comment, 97, 30},
};
constexpr int kGenreOffset = 127;

// The bytes of a field up to its first zero byte, or all of them.
std::string tagText(const unsigned char* tag, int offset, int width) {
  const char* start = reinterpret_cast<const char*>(tag + offset);
  const void* zero = std::memchr(start, 0, width);
  // A 30-byte title with a zero at byte 12 yields 12 characters; with no zero it yields all 30.
  std::size_t length = zero ? static_cast<const char*>(zero) - start : width;
  return std::string(start, length);
}

}  // namespace

ID3v1Tag* getV1Tags(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    std::fprintf(stderr, "Can't open %s\n", path);
    return nullptr;
  }
  unsigned char tag[kTagBytes];
  // A file shorter than a tag has none either.
  bool tagged = std::fseek(file, -kTagBytes, SEEK_END) == 0 &&
                std::fread(tag, 1, sizeof tag, file) == sizeof tag &&
                std::memcmp(tag, "TAG", 3) == 0;
  // The file is closed before the result is judged, so every path after a successful open closes
  // it.
  std::fclose(file);
  if (!tagged) {
    std::fprintf(stderr, "This file does not contain ID3v1 information\n");
    return nullptr;
  }
  ID3v1Tag* record = new ID3v1Tag;
  for (const TagField& f : kTagFields) record->*f.field = tagText(tag, f.offset, f.width);
  record->genre = static_cast<char>(tag[kGenreOffset]);
  return record;
}

MusicManager::MusicManager(const char* dir) {
  char path[kPathChars];
  // The loop has no upper bound and ends only on a failed load, so path then names that file: with
  // 0.ogg and 1.ogg present, it ends holding "<dir>/2.ogg".
  for (int i = 0;; i++) {
    std::snprintf(path, sizeof path, "%s/%i.ogg", dir, i);
    if (loadTrack(path) != 0) break;
  }
  std::fprintf(stderr, "Err.) Music file %s is missing\n", path);
  if (tracks.empty()) std::fprintf(stderr, "Err.) No music found, disabling\n");
}

MusicManager::~MusicManager() {
  Mix_HaltMusic();
  for (MusicTrack* track : tracks) {
    Mix_FreeMusic(track->music);
    delete track->tags;
    delete track;
  }
  tracks.clear();
  Mix_CloseAudio();
}

int MusicManager::loadTrack(const char* path) {
  Mix_Music* music = Mix_LoadMUS(path);
  if (!music) {
    std::fprintf(stderr, "Err.) Can't load %s... %s\n", path, SDL_GetError());
    return -1;
  }
  MusicTrack* track = new MusicTrack;
  track->music = music;
  track->tags = getV1Tags(path);
  tracks.push_back(track);
  return 0;
}

void MusicManager::playTrack(int n, bool loop) {
  int count = static_cast<int>(tracks.size());
  // With no tracks the count is 0, so every n is rejected and the message shows the range as
  // [0,-1].
  if (n < 0 || n >= count) {
    std::fprintf(stderr, "Err.) Music track %i is out of range [0,%i]\n", n, count - 1);
    return;
  }
  if (Mix_PlayMusic(tracks[n]->music, loop ? -1 : 0) == -1) {
    std::fprintf(stderr, "Err.) SDL_mixer error %s\n", SDL_GetError());
    return;
  }
  std::printf("Pass) Playing track %i", n);
  if (const ID3v1Tag* tag = tracks[n]->tags)
    std::printf(" (%s - %s)\n", tag->artist.c_str(), tag->title.c_str());
  else
    std::printf("\n");
  Mix_Volume(0, 100);
  // current changes only after the music has started.
  current = n;
}

void MusicManager::changeTrack(int step) {
  int count = static_cast<int>(tracks.size());
  int next = current + step;
  // The wrap is not modular: from track 3 of 5, a step of 4 gives 7, which becomes 0. current is
  // set even when playTrack then rejects or fails the track.
  if (next < 0) next = count - 1;
  if (next >= count) next = 0;
  current = next;
  Mix_HaltMusic();
  playTrack(current, true);
}

std::string MusicManager::getTrackName() const {
  // This check also covers a current left at 0 by changeTrack on an empty list.
  if (current < 0 || current >= static_cast<int>(tracks.size())) return "Not playing music";
  const ID3v1Tag* tag = tracks[current]->tags;
  if (!tag) return "File not tagged";
  return tag->artist + " - " + tag->title;
}
