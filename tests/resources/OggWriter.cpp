// Ogg Vorbis and ID3v1 fixtures for the music tests.
#include "tests/resources/OggWriter.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tests/support/TempDir.h"

namespace cryotest {
namespace {

// Appends the page's header bytes and then its body bytes, which together make up the page as it
// appears in an Ogg file.
void writePage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Cuts [text] to [width] bytes and pads it with NUL bytes, so the field is always exactly [width]
// bytes. For example, "Hello" at width 30 becomes 5 characters and 25 zeros, and an empty text
// becomes 30 zeros.
void field(std::string& tag, const std::string& text, std::size_t width) {
  std::string cut = text.substr(0, width);
  tag += cut;
  tag.append(width - cut.size(), '\0');
}

}  // namespace

void writeOgg(const std::string& path, int frames) {
  vorbis_info info;
  vorbis_info_init(&info);
  // The encoder is set up for one channel at 22050 Hz with variable bitrate at quality 0.1.
  if (vorbis_encode_init_vbr(&info, 1, 22050, 0.1f) != 0)
    throw std::runtime_error("vorbis encoder refused its settings");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string out;
  ogg_packet header, commentHeader, codeHeader;
  // The three header packets are flushed onto pages of their own before any audio packet is added.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) writePage(out, page);

  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  // This writes a sine of amplitude 0.1 that advances 0.05 radians per frame, so the default 2205
  // frames last a tenth of a second.
  for (int i = 0; i < frames; i++) buffer[0][i] = 0.1f * std::sin(i * 0.05f);
  vorbis_analysis_wrote(&dsp, frames);
  // Writing zero frames marks the end of the input, so blockout also returns the last partial
  // block.
  vorbis_analysis_wrote(&dsp, 0);
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) writePage(out, page);
    }
  }
  while (ogg_stream_flush(&stream, &page)) writePage(out, page);

  // Each state is cleared in the reverse order of its init, so the info that the dsp state was
  // built on is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  writeFile(path, out);
}

std::string id3v1Tag(const std::string& title, const std::string& artist,
                     const std::string& album, const std::string& year,
                     const std::string& comment, char genre) {
  // The tag is 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes.
  std::string tag = "TAG";
  field(tag, title, 30);
  field(tag, artist, 30);
  field(tag, album, 30);
  field(tag, year, 4);
  field(tag, comment, 30);
  tag.push_back(genre);
  return tag;
}

}  // namespace cryotest
