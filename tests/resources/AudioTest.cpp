// Sound samples on mixer channels, music tracks and their ID3v1 tags. The mixer runs on the
// dummy audio driver, opened as the game opens it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>

#include "resources/MusicManager.h"
#include "resources/SoundEffectManager.h"
#include "tests/resources/OggWriter.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"

using cryotest::TempDir;
using cryotest::writeFile;

namespace {

// --- ID3v1 tags (no audio needed) ---

struct TagCase {
  const char* label;
  // The raw ID3v1 block appended after the audio bytes; the five strings and the genre are what
  // getV1Tags must report for it.
  std::string tag;
  std::string title, artist, album, year, comment;
  char genre;
};
// Cases show their label in test names and failure messages.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.label; }

class TagTest : public ::testing::TestWithParam<TagCase> {};

// The tag sits at the very end of the file, after arbitrary audio bytes, and each text field is
// taken up to its first zero byte or its full width, whichever comes first.
TEST_P(TagTest, FieldsAreCutAtTheirFirstZeroByte) {
  TempDir dir;
  writeFile("t.ogg", "some audio bytes" + GetParam().tag);
  // The caller owns the returned tag; the unique_ptr frees it when the case ends.
  std::unique_ptr<ID3v1Tag> tag(getV1Tags("t.ogg"));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->title, GetParam().title);
  EXPECT_EQ(tag->artist, GetParam().artist);
  EXPECT_EQ(tag->album, GetParam().album);
  EXPECT_EQ(tag->year, GetParam().year);
  EXPECT_EQ(tag->comment, GetParam().comment);
  EXPECT_EQ(tag->genre, GetParam().genre);
}

// Thirty characters fill a text field completely, so no zero byte ends it and the reader must stop
// at the field's width.
const std::string k30(30, 'T');

// The last case builds the 128 bytes by hand: "TAG", a 30-byte title "ab\0cd" plus 25 'z', then 94
// zero bytes and a genre byte of 5. The title reads as "ab" because the zero byte ends it, and the
// zeros leave every other field empty.
INSTANTIATE_TEST_SUITE_P(
    Music, TagTest,
    ::testing::Values(
        TagCase{"ShortFields", cryotest::id3v1Tag("Song", "Band", "Disc", "1999", "Hi", 17),
                "Song", "Band", "Disc", "1999", "Hi", 17},
        TagCase{"FullWidthFieldsHaveNoZero",
                cryotest::id3v1Tag(k30, std::string(30, 'A'), "", "20", "", '\xff'), k30,
                std::string(30, 'A'), "", "20", "", '\xff'},
        TagCase{"TrailingBlanksStay", cryotest::id3v1Tag("Song  ", " Band", "", "", "c ", 0),
                "Song  ", " Band", "", "", "c ", 0},
        TagCase{"LineFeedIsAnOrdinaryByte", cryotest::id3v1Tag("a\nb", "", "", "", "x\ny", 1),
                "a\nb", "", "", "", "x\ny", 1},
        TagCase{"TextAfterAZeroIsNotPartOfTheField",
                "TAG" + std::string("ab\0cd", 5) + std::string(25, 'z') +
                    std::string(90, '\0') + std::string(4, '\0') + std::string(1, '\x05'),
                "ab", "", "", "", "", 5}),
    [](const auto& info) { return std::string(info.param.label); });

// A tagless file must give a null tag and its message on stderr. plain.ogg has 400 bytes and no
// tag, short.ogg holds only the three marker bytes, which is far too short for a whole tag, and
// none.ogg does not exist.
TEST(Music, FilesWithoutTagGiveNone) {
  TempDir dir;
  writeFile("plain.ogg", std::string(400, 'x'));
  writeFile("short.ogg", "TAG");
  struct {
    const char* path;
    std::string message;
  } cases[] = {
      {"plain.ogg", "This file does not contain ID3v1 information\n"},
      {"short.ogg", "This file does not contain ID3v1 information\n"},
      {"none.ogg", "Can't open none.ogg\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    ID3v1Tag* tag = getV1Tags(c.path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(tag, nullptr) << c.path;
    // The result is deleted anyway; deleting a null pointer does nothing.
    delete tag;
  }
}

// --- The mixer ---

constexpr int kLongFrames = 22050 * 3;  // three seconds: still playing while a case checks

// Opens the mixer as the game does, again for each case: a music manager's teardown closes it.
class AudioTest : public ::testing::Test {
 protected:
  // The audio subsystem is started once for the whole suite; each case opens only the mixer.
  static void SetUpTestSuite() { SDL_InitSubSystem(SDL_INIT_AUDIO); }
  // Mix_QuerySpec returns how many times the mixer is open, so the loop closes it until that count
  // reaches zero.
  static void TearDownTestSuite() {
    while (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Opens the mixer only when it is closed: 22050 Hz, signed 16-bit little-endian, two channels, a
  // 4096-sample buffer. A sample case leaves it open, while a music case may already have closed
  // it.
  void SetUp() override {
    if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) {
      ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096), 0) << SDL_GetError();
    }
  }
  // The mixer must not be asked about channels once it is closed.
  void TearDown() override {
    // Halting every channel means the next case starts with nothing playing, which the Mix_Playing
    // counts depend on.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_HaltChannel(-1);
  }

  TempDir dir;
};

// The fixture writes samples 0 to 11, each three seconds long, and a short 13.wav after a gap at
// 12. Loading must stop at that gap.
class SampleTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    for (int n = 0; n < 12; n++)
      cryotest::writeWav("sounds/" + std::to_string(n) + ".wav", kLongFrames);
    cryotest::writeWav("sounds/13.wav");
    // The manager's constructor reports a missing sample on stderr, so it is captured into
    // loadErr.
    testing::internal::CaptureStderr();
    sounds = std::make_unique<SoundEffectManager>("sounds");
    loadErr = testing::internal::GetCapturedStderr();
  }

  std::unique_ptr<SoundEffectManager> sounds;
  std::string loadErr;
};

// 13.wav exists but is never loaded: the first missing index ends the set after twelve samples.
TEST_F(SampleTest, GapEndsTheSet) {
  EXPECT_EQ(sounds->samples.size(), 12u);
  EXPECT_EQ(loadErr, "sounds/12.wav is missing\n");
}

// addSample appends the file, so its index follows the twelve loaded samples. An unreadable file
// returns -1 and prints nothing.
TEST_F(SampleTest, AddSampleGivesTheIndexOrMinusOneSilently) {
  cryotest::writeWav("extra.wav");
  EXPECT_EQ(sounds->addSample("extra.wav"), 12);
  testing::internal::CaptureStderr();
  EXPECT_EQ(sounds->addSample("none.wav"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Each index past the last sample prints a message on stdout and plays nothing. The observer
// records no play, so the bounds check runs before the manager tells it of a play.
TEST_F(SampleTest, OutOfRangeIsReportedAndSilent) {
  cryotest::RecordingObserver observer;
  testing::internal::CaptureStdout();
  sounds->playSample(12);
  // The cast wraps -1 to the largest unsigned value, yet the message prints it back as -1.
  sounds->playSample(static_cast<unsigned int>(-1));
  sounds->loopSample(12, 3);
  sounds->playSample(40, true, 1);
  sounds->playSample(99, true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Sample 12 is out of bounds\nSample -1 is out of bounds\nSample 12 is out of bounds\n"
            "Sample 40 is out of bounds\nSample 99 is out of bounds\n");
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(observer.samples.empty());
}

// A play with a fixed channel goes to that channel. playSample(n, true) uses channel 0, and the
// other forms pass -1, which makes the mixer take the first free channel.
TEST_F(SampleTest, EachPlayGoesToItsChannel) {
  cryotest::RecordingObserver observer;
  sounds->playSample(5, true, 1);
  sounds->playSample(8, true, 2);
  sounds->playSample(7, true);
  sounds->playSample(3, false);
  sounds->playSample(11);
  sounds->loopSample(2, 3);
  ASSERT_EQ(observer.samples.size(), 6u);
  // The fixed plays take channels 1, 2 and 0. The next three plays then take 3, 4 and 5 in order,
  // which puts sample 2 on channel 5.
  const int expected[][2] = {{5, 1}, {8, 2}, {7, 0}, {3, -1}, {11, -1}, {2, -1}};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(observer.samples[i].sample, expected[i][0]) << i;
    EXPECT_EQ(observer.samples[i].channel, expected[i][1]) << i;
  }
  // Channels 0, 1 and 2 were taken by the fixed plays; the first-free plays found 3, 4, 5.
  EXPECT_EQ(Mix_Playing(-1), 6);
  for (int channel = 0; channel < 6; channel++) EXPECT_TRUE(Mix_Playing(channel)) << channel;
  EXPECT_EQ(Mix_GetChunk(1), sounds->samples[5]);
  EXPECT_EQ(Mix_GetChunk(0), sounds->samples[7]);
  EXPECT_EQ(Mix_GetChunk(5), sounds->samples[2]);
}

// A second play on channel 1 replaces the first, so one channel is playing and it holds sample 6.
TEST_F(SampleTest, FixedChannelCutsOffWhatPlaysThere) {
  sounds->playSample(5, true, 1);
  sounds->playSample(6, true, 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_GetChunk(1), sounds->samples[6]);
}

// The samples are freed while the mixer is closed, as the game does it. The case passes if this
// does not crash and the mixer stays closed.
TEST_F(SampleTest, SamplesAreFreedAfterTheAudioIsClosed) {
  // The game closes the audio device before it frees its samples.
  sounds->playSample(5, true, 1);
  Mix_CloseAudio();
  sounds.reset();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

// Every allocated channel is filled with a three-second sample, so the next plays find no free
// channel. Mix_AllocateChannels(-1) only reports the channel count.
TEST_F(SampleTest, NoFreeChannelIsReported) {
  int channels = Mix_AllocateChannels(-1);
  for (int i = 0; i < channels; i++) sounds->playSample(0);
  ASSERT_EQ(Mix_Playing(-1), channels);
  testing::internal::CaptureStderr();
  sounds->playSample(4);
  sounds->loopSample(9, 2);
  std::string err = testing::internal::GetCapturedStderr();
  // The mixer's error text is read after the failing plays; each stderr line must end with that
  // text.
  std::string mixerError = SDL_GetError();
  EXPECT_FALSE(mixerError.empty());
  EXPECT_EQ(err, "Couldn't play sample 4: " + mixerError + "\nCouldn't play sample 9: " +
                     mixerError + "\n");
}

// --- Music tracks ---

class MusicTest : public AudioTest {
 protected:
  // Writes tracks 0..count-1 into "music"; the even ones carry a tag.
  static void writeTracks(int count) {
    for (int i = 0; i < count; i++) {
      std::string path = "music/" + std::to_string(i) + ".ogg";
      cryotest::writeOgg(path);
      // Only even-numbered tracks get a tag, so a set holds both tagged and untagged files. The
      // tag's title is "Song" plus the track number.
      if (i % 2 == 0) {
        std::string bytes = cryotest::readFile(path);
        writeFile(path, bytes + cryotest::id3v1Tag("Song" + std::to_string(i), "Band", "Disc",
                                                   "2001", "", 7));
      }
    }
  }

  // The constructor's stdout and stderr are kept in out and err. The caller owns the returned
  // manager.
  MusicManager* load() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    MusicManager* music = new MusicManager("music");
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return music;
  }

  std::string out, err;
};

// With tracks 0 and 1 written, loading tries 2, reports it missing and stops. No track plays until
// one is chosen, so current is -1.
TEST_F(MusicTest, LoadsTracksWithAndWithoutTags) {
  writeTracks(2);
  std::unique_ptr<MusicManager> music(load());
  ASSERT_EQ(music->tracks.size(), 2u);
  EXPECT_EQ(music->current, -1);
  ASSERT_NE(music->tracks[0]->tags, nullptr);
  EXPECT_EQ(music->tracks[0]->tags->title, "Song0");
  EXPECT_EQ(music->tracks[0]->tags->artist, "Band");
  EXPECT_EQ(music->tracks[1]->tags, nullptr);
  // This message comes from reading the tags of the untagged track 1.
  EXPECT_NE(err.find("This file does not contain ID3v1 information\n"), std::string::npos);
  EXPECT_NE(err.find("Err.) Can't load music/2.ogg... "), std::string::npos);
  EXPECT_NE(err.find("Err.) Music file music/2.ogg is missing\n"), std::string::npos);
  EXPECT_EQ(err.find("No music found"), std::string::npos);
  EXPECT_EQ(music->getTrackName(), "Not playing music");
  // The manager's teardown stops and frees the tracks and closes the audio device.
  music.reset();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

// The music is freed while the mixer is closed, as the game does it.
TEST_F(MusicTest, TeardownAfterTheAudioIsClosed) {
  // The game closes the audio device before it frees its music.
  writeTracks(2);
  MusicManager* music = load();
  music->playTrack(0, true);
  Mix_CloseAudio();
  delete music;
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

// With no track, the range printed is [0,-1], that is 0 to size minus 1. A failed play leaves
// current at -1.
TEST_F(MusicTest, EmptySetDisablesMusic) {
  std::unique_ptr<MusicManager> music(load());
  EXPECT_TRUE(music->tracks.empty());
  EXPECT_NE(err.find("Err.) Music file music/0.ogg is missing\nErr.) No music found, disabling\n"),
            std::string::npos);
  testing::internal::CaptureStderr();
  music->playTrack(0, false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Err.) Music track 0 is out of range [0,-1]\n");
  EXPECT_EQ(music->current, -1);
}

TEST_F(MusicTest, PlayingNamesTheTrack) {
  writeTracks(2);
  std::unique_ptr<MusicManager> music(load());
  // Channel 0's volume is first set to 128, so reading back 100 shows that playTrack set it.
  Mix_Volume(0, 128);
  testing::internal::CaptureStdout();
  music->playTrack(0, true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Pass) Playing track 0 (Band - Song0)\n");
  EXPECT_EQ(music->getTrackName(), "Band - Song0");
  EXPECT_EQ(Mix_Volume(0, -1), 100);
  EXPECT_TRUE(Mix_PlayingMusic());
  testing::internal::CaptureStdout();
  music->playTrack(1, false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Pass) Playing track 1\n");
  // Track 1 has no tag, so its name is "File not tagged". The failed play of track 2 leaves
  // current at 1.
  EXPECT_EQ(music->getTrackName(), "File not tagged");
  testing::internal::CaptureStderr();
  music->playTrack(2, false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Err.) Music track 2 is out of range [0,1]\n");
  EXPECT_EQ(music->current, 1);
}

TEST_F(MusicTest, ChangeTrackWrapsAtBothEnds) {
  writeTracks(5);
  std::unique_ptr<MusicManager> music(load());
  ASSERT_EQ(music->tracks.size(), 5u);
  // Each row gives the current track, the step and the track expected after the step, with five
  // tracks. From 0 a step of -1 goes to 4, from 4 a step of 1 goes to 0, and from 3 a step of -9
  // also ends at 4.
  const int cases[][3] = {{0, -1, 4}, {4, 1, 0}, {1, 2, 3}, {-1, 1, 0}, {3, -9, 4}};
  for (const auto& c : cases) {
    music->current = c[0];
    testing::internal::CaptureStdout();
    music->changeTrack(c[1]);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(music->current, c[2]) << c[0] << " " << c[1];
    // An rfind starting at position 0 finds the text only at the start, so the output must begin
    // with the track number.
    EXPECT_EQ(out.rfind("Pass) Playing track " + std::to_string(c[2]), 0), 0u) << out;
  }
}

}  // namespace
