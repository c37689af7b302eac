// Writes small Ogg Vorbis files for the music tests, encoded with the Vorbis library.
#pragma once

#include <string>

namespace cryotest {

// Writes [frames] frames of a quiet mono tone at 22050 Hz as Ogg Vorbis to [path].
void writeOgg(const std::string& path, int frames = 2205);

// The 128 bytes of an ID3v1 tag with these fields (each cut or zero-padded to its width).
std::string id3v1Tag(const std::string& title, const std::string& artist,
                     const std::string& album, const std::string& year,
                     const std::string& comment, char genre);

}  // namespace cryotest
