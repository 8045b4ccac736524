/*
 * Checks the audio layer through small Apps, each built on a temporary folder with tones written
 * on the spot. The contract tests run once without a device, once with one and once with streamed
 * sounds, so a difference between those paths shows up as a failure of one variant. The tests
 * after them cover what belongs to a single setup: timing without a device, who holds the device,
 * late decoding and streams. Fades and silent playback follow the App's frame clock, so tests move
 * time with advanceMs or step instead of sleeping. The device is one per process, so the order in
 * which Apps are built and dropped decides which of them has it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/mixer_library.hpp"
#include "engine/audio/sound_stream.hpp"
#include "engine/core/app.hpp"

namespace {

namespace fs = std::filesystem;

// A plain 16-bit mono tone, enough for the mixer to load and measure.
void writeTone(const fs::path& path, int ms) {
  const int rate = 22050;
  // Integer arithmetic, so part frames are dropped: 500 ms gives 11025 frames, 250 ms gives 5512
  // and not 5512.5. The product is an int and overflows for tones longer than about 97 seconds.
  const std::uint32_t frames = rate * ms / 1000;
  std::vector<std::int16_t> samples(frames);
  for (std::uint32_t i = 0; i < frames; ++i) samples[i] = static_cast<std::int16_t>(6000 * std::sin(i * 0.12));
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  // The numbers go out in the machine's own byte order. WAV fields are little-endian, so the file
  // is only valid when written on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size counts everything after its own 8 bytes: 36 bytes of header plus 2 per frame. A
  // 100 ms tone has 2205 frames, so 4410 bytes of samples and a size of 4446.
  out.write("RIFF", 4), u32(36 + frames * 2), out.write("WAVEfmt ", 8), u32(16);
  // Format 1 is plain PCM, followed by one channel, the rate, the bytes per second, 2 bytes per
  // frame and 16 bits per sample. The two rates and the frame size must agree, or readers work out
  // a wrong length.
  u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(frames * 2);
  out.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
}

// A folder of its own for the running test, emptied before use and removed at the end. It asks
// gtest for the current test, so it can only be made while one runs. Declare it before the App
// that uses it: members and locals are destroyed in reverse order, so the App goes before its
// files do.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterized tests hold a slash, as in "ChannelVolumesStayInRange/Silent", which
    // would otherwise make a folder within a folder, and the destructor would leave the outer one
    // behind.
    std::replace(name.begin(), name.end(), '/', '_');
    path = fs::temp_directory_path() / ("lintrel-audio-" + std::to_string(::getpid()) + "-" + name);
    // Process ids come round again, so a run that was killed may have left a folder of the same
    // name. Its files must not reach this test.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
};

// Documents, settings and assets all lie under root, so two Apps made with the same root read the
// same sound files. The audio flag only asks for a device; whether the App got one is told by
// audio().silent().
std::unique_ptr<eng::App> makeApp(const fs::path& root, bool audio) {
  eng::AppConfig config;
  config.documentsDir = (root / "documents").string();
  config.settingsPath = (root / "settings.json").string();
  config.assetRoot = root.string();
  config.audio = audio;
  config.echoLog = false;
  return std::make_unique<eng::App>(config);
}

int errorLinesAbout(const eng::Log& log, const std::string& fragment) {
  int n = 0;
  // Searching backwards from position 0 can only match at the start, so this tests for the prefix.
  // A notice that merely mentions the fragment is not counted.
  for (auto& line : log.lines())
    if (line.rfind("error: ", 0) == 0 && line.find(fragment) != std::string::npos) ++n;
  return n;
}

enum class Output { Silent, Device, Streamed };

// Every contract holds the same whether a device is open (the dummy driver in tests) or not, and for
// a sound streamed from its file as for one decoded whole.
struct AudioContract : ::testing::TestWithParam<Output> {
  // Declared before app and tone, so it is destroyed after them and the files outlive whatever may
  // still read them.
  TempFolder folder;
  std::unique_ptr<eng::App> app;
  eng::Sound tone;  // 500 ms

  void SetUp() override {
    writeTone(folder.path / "assets/sounds/tone.wav", 500);
    app = makeApp(folder.path, GetParam() != Output::Silent);
    ASSERT_EQ(audio().silent(), GetParam() == Output::Silent) << "the dummy audio driver should open";
    // Has to come before loadSound, because the choice between streaming and decoding is already
    // made when the load returns, as the last check here shows. A limit of 0 makes even this 500
    // ms tone a streamed one; the Device variant keeps the default and gets it unstreamed.
    if (GetParam() == Output::Streamed) audio().streamFromMs = 0;
    tone = audio().loadSound("assets/sounds/tone.wav");
    ASSERT_TRUE(tone.valid());
    ASSERT_EQ(tone.data()->streamed, GetParam() == Output::Streamed);
  }
  eng::Audio& audio() { return app->audio(); }
  // Channel 0 asks for the first free unreserved channel, and loops of -1 never ends, so the
  // channel stays busy until the test stops it. Returns the channel used, or 0 if nothing was
  // started.
  int loop(int channel = 0) { return audio().play(tone, {.channel = channel, .loops = -1}); }
};

TEST_P(AudioContract, PlayReturnsTheChannelItUsed) {
  // Reserving 6 keeps channels 1 to 6 out of the automatic choice, yet a play that names one of
  // them still gets it. With 6 reserved, the first automatic pick is 7 and the next 8, as 7 is by
  // then busy.
  audio().reserveChannels(6);
  EXPECT_EQ(loop(2), 2);
  EXPECT_EQ(loop(6), 6);
  EXPECT_EQ(loop(), 7);
  EXPECT_EQ(loop(), 8);
  EXPECT_EQ(loop(12), 12);
  EXPECT_TRUE(audio().isChannelPlaying(2));
  EXPECT_TRUE(audio().isChannelPlaying(8));
}

TEST_P(AudioContract, ReservedChannelsAreNeverPickedAutomatically) {
  EXPECT_EQ(audio().reserveChannels(6), 6);
  for (int expected = 7; expected <= eng::Audio::kChannels; ++expected) ASSERT_EQ(loop(), expected);
  // The reserved channels are all idle here, and still the play is refused with 0 rather than
  // taking one of them or cutting off a running sound.
  EXPECT_EQ(loop(), 0) << "every free channel is taken";
  for (int c = 1; c <= 6; ++c) EXPECT_FALSE(audio().isChannelActive(c)) << c;
  audio().stop(20);
  EXPECT_EQ(loop(), 20) << "a stopped channel is free again";
}

TEST_P(AudioContract, PlayingOnABusyChannelReplacesItsSound) {
  ASSERT_EQ(loop(3), 3);
  EXPECT_EQ(audio().play(tone, {.channel = 3, .loops = 4}), 3);
  EXPECT_TRUE(audio().isChannelPlaying(3));
}

TEST_P(AudioContract, PauseResumeAndStopPerChannel) {
  ASSERT_EQ(loop(5), 5);
  ASSERT_EQ(loop(6), 6);
  audio().pause(5);
  // An active channel holds a sound, paused or not; a playing one is active and not paused. A
  // paused channel therefore counts as taken although it is not heard.
  EXPECT_TRUE(audio().isChannelActive(5));
  EXPECT_TRUE(audio().isChannelPaused(5));
  EXPECT_FALSE(audio().isChannelPlaying(5));
  EXPECT_TRUE(audio().isChannelPlaying(6)) << "only the paused channel stops sounding";
  audio().resume(5);
  EXPECT_TRUE(audio().isChannelPlaying(5));
  audio().stop(5);
  EXPECT_FALSE(audio().isChannelActive(5));
  EXPECT_FALSE(audio().isChannelPaused(5));
  audio().resume(5);
  EXPECT_FALSE(audio().isChannelActive(5)) << "resuming a stopped channel starts nothing";
  audio().pause(4);
  EXPECT_FALSE(audio().isChannelActive(4)) << "pausing an idle channel leaves it idle";
}

TEST_P(AudioContract, PauseResumeAndStopEveryChannel) {
  loop(1), loop(9);
  audio().pauseAll();
  EXPECT_TRUE(audio().isChannelPaused(1));
  EXPECT_TRUE(audio().isChannelPaused(9));
  audio().resumeAll();
  EXPECT_TRUE(audio().isChannelPlaying(1));
  EXPECT_TRUE(audio().isChannelPlaying(9));
  audio().stopAll();
  EXPECT_FALSE(audio().isChannelActive(1));
  EXPECT_FALSE(audio().isChannelActive(9));
}

TEST_P(AudioContract, NothingPlaysForAnEmptyHandleOrAChannelOutOfRange) {
  EXPECT_EQ(audio().play(eng::Sound{}, {.channel = 1}), 0);
  EXPECT_FALSE(audio().isChannelActive(1));
  for (int bad : {-1, eng::Audio::kChannels + 1}) {
    EXPECT_EQ(audio().play(tone, {.channel = bad}), 0) << bad;
    // Calls without a result must do nothing for such a channel, and the queries below answer
    // false and 0 instead of reading past the channel table.
    audio().stop(bad), audio().pause(bad), audio().resume(bad), audio().setVolume(0.5f, bad);
    EXPECT_FALSE(audio().isChannelActive(bad));
    EXPECT_EQ(audio().getVolume(bad), 0.0f);
  }
  loop(1);
  audio().stop(0);
  EXPECT_TRUE(audio().isChannelPlaying(1)) << "channel 0 names no channel; stopping everything is stopAll";
}

TEST_P(AudioContract, ChannelVolumesStayInRange) {
  struct Case {
    float set, read;
  };
  // Volumes are held to 0 to 1, so 1.5 reads back as 1 and -0.5 as 0. NaN needs a case of its own:
  // every ordered comparison with it is false, so a simple clamp could let it through. It must
  // read as 0.
  for (Case c : {Case{0.25f, 0.25f}, Case{0.0f, 0.0f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    audio().setVolume(c.set, 3);
    EXPECT_FLOAT_EQ(audio().getVolume(3), c.read) << c.set;
  }
  EXPECT_FLOAT_EQ(audio().getVolume(4), 1.0f) << "a channel starts at full volume";
}

TEST_P(AudioContract, MasterVolumeIsReadAtStartAndScalesEveryChannel) {
  EXPECT_FLOAT_EQ(audio().getVolume(), 1.0f);
  audio().setVolume(0.4f, 2);
  // Without a channel, setVolume and getVolume mean the master volume. It is multiplied in only
  // for what is heard: 0.4 on the channel times 0.5 gives 0.2, while the channel still reports
  // 0.4. Nothing has to be playing for this.
  audio().setVolume(0.5f);
  EXPECT_FLOAT_EQ(audio().getVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio().getVolume(2), 0.4f) << "the channel keeps its own volume";
  EXPECT_FLOAT_EQ(audio().audibleVolume(2), 0.2f);
}

TEST_P(AudioContract, AVolumeFadeRunsOnTheFrameClockAndKeepsTheSound) {
  loop(4);
  audio().fade(4, 0.0f, 1000);
  app->advanceMs(500);
  // Halfway from 1 to 0 the volume is about 0.5. The tolerance of 0.04 stands for 40 ms of this
  // fade, since the clock moves in frames.
  EXPECT_NEAR(audio().getVolume(4), 0.5f, 0.04f);
  app->advanceMs(500);
  EXPECT_FLOAT_EQ(audio().getVolume(4), 0.0f);
  EXPECT_TRUE(audio().isChannelActive(4)) << "a fade to 0 does not stop the channel";

  audio().fade(4, 1.0f, 1000);
  app->advanceMs(300);
  // About 0.3 has been reached when the volume is set. The next 1000 ms run past the fade's end,
  // so a fade still alive would have left the volume at 1 and not 0.6.
  audio().setVolume(0.6f, 4);
  app->advanceMs(1000);
  EXPECT_FLOAT_EQ(audio().getVolume(4), 0.6f) << "setting a volume ends the fade";
}

TEST_P(AudioContract, AFadeInRisesToTheChannelVolumeAndAVolumeSetMeanwhileHolds) {
  audio().setVolume(0.3f, 5);
  ASSERT_EQ(audio().play(tone, {.channel = 5, .loops = -1, .fadeinMs = 2000}), 5);
  EXPECT_FLOAT_EQ(audio().audibleVolume(5), 0.0f);
  app->advanceMs(1000);
  // The fade-in is one more factor on the volume heard: halfway through, 0.5 times the channel's
  // 0.3 gives 0.15. The channel's own volume is untouched by it.
  EXPECT_NEAR(audio().audibleVolume(5), 0.15f, 0.01f);
  EXPECT_FLOAT_EQ(audio().getVolume(5), 0.3f) << "the fade-in is the play's, not the channel's";

  audio().setVolume(0.0f, 5);  // the music switch goes off during the fade-in
  app->advanceMs(3000);
  EXPECT_FLOAT_EQ(audio().audibleVolume(5), 0.0f) << "the end of the fade-in must not bring the music back";
  if (!audio().silent()) {
    // The mixer counts channels from 0, so channel 5 is its channel 4. A volume of -1 only asks
    // for the present value and changes nothing.
    EXPECT_EQ(eng::mixerLibrary().Volume(4, -1), 0) << "the device got the same volume";
  }

  audio().setVolume(0.5f, 5);
  if (!audio().silent()) {
    EXPECT_EQ(eng::mixerLibrary().Volume(4, -1), MIX_MAX_VOLUME / 2);
  }
}

TEST_P(AudioContract, LoadsOfOnePathShareOneHandleAndKnowItsLength) {
  auto again = audio().loadSound("assets/sounds/tone.wav");
  EXPECT_TRUE(again == tone);
  // The handle keeps the path as it was asked for, not the full path under the asset root.
  EXPECT_EQ(tone.path(), "assets/sounds/tone.wav");
  EXPECT_NEAR(tone.durationMs(), 500, 2);
}

TEST_P(AudioContract, ASoundNamedMp3IsReadFromTheWavBesideIt) {
  writeTone(folder.path / "assets/sounds/material/click.wav", 100);
  auto click = audio().loadSound("assets/sounds/material/click.mp3");
  ASSERT_TRUE(click.valid());
  // path() stays the name the game asked for, while file() tells what was really read. Code that
  // compares or logs sounds by path sees the mp3 name.
  EXPECT_EQ(click.path(), "assets/sounds/material/click.mp3");
  EXPECT_EQ(fs::path(click.file()).filename(), "click.wav");
  EXPECT_EQ(audio().play(click, {.channel = 1}), 1);
}

TEST_P(AudioContract, AMissingSoundLogsOneErrorAndPlaysNothing) {
  auto a = audio().loadSound("assets/sounds/nothing-here.mp3");
  auto b = audio().loadSound("assets/sounds/nothing-here.mp3");
  EXPECT_FALSE(a.valid());
  // The second load gives an equal handle and adds no log line, so asking for a missing sound
  // again and again cannot flood the log.
  EXPECT_TRUE(a == b);
  EXPECT_EQ(errorLinesAbout(app->log(), "assets/sounds/nothing-here.mp3"), 1);
  EXPECT_EQ(audio().play(a, {.channel = 2}), 0);
  EXPECT_FALSE(audio().isChannelActive(2));
}

TEST_P(AudioContract, AnUnreadableSoundLogsOneErrorAndPlaysNothing) {
  fs::create_directories(folder.path / "assets/sounds");
  // The file exists and starts like a WAV, so looking for it succeeds and the failure comes only
  // from reading its contents. The temporary stream closes at the end of the statement, before the
  // load.
  std::ofstream(folder.path / "assets/sounds/broken.wav") << "RIFF but nothing a mixer could read";
  auto broken = audio().loadSound("assets/sounds/broken.wav");
  EXPECT_FALSE(broken.valid());
  EXPECT_EQ(errorLinesAbout(app->log(), "cannot be read"), 1);
  EXPECT_EQ(audio().play(broken), 0);
}

// The names returned here become the part after the slash in each test's name, which lets a single
// output be picked with a gtest filter. They have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryOutput, AudioContract,
                         ::testing::Values(Output::Silent, Output::Device, Output::Streamed), [](const auto& info) {
                           return info.param == Output::Silent ? "Silent" : info.param == Output::Device ? "Device" : "Streamed";
                         });

// Without a device a sound plays for its length on the frame clock, pauses excluded.
TEST(SilentAudio, ASoundEndsAfterItsLengthTimesItsPlays) {
  TempFolder folder;
  writeTone(folder.path / "assets/tone.wav", 500);
  auto app = makeApp(folder.path, false);
  auto& audio = app->audio();
  auto tone = audio.loadSound("assets/tone.wav");
  ASSERT_EQ(audio.play(tone, {.channel = 1, .loops = 2}), 1);  // three passes: 1500 ms
  // Of the 1500 ms, 200 pass before the pause and the 5000 during it do not count. After the
  // resume 1200 more make 1400, so the sound still plays, and the last 100 bring it to its end
  // exactly.
  app->advanceMs(200);
  audio.pause(1);
  app->advanceMs(5000);
  EXPECT_TRUE(audio.isChannelPaused(1));
  audio.resume(1);
  app->advanceMs(1200);
  EXPECT_TRUE(audio.isChannelPlaying(1));
  app->advanceMs(100);
  EXPECT_FALSE(audio.isChannelActive(1));
  EXPECT_EQ(audio.play(tone, {.channel = 0}), 1) << "an ended channel is free again";
}

TEST(SilentAudio, AnAppThatAsksForNoAudioLeavesTheDeviceToOthers) {
  TempFolder folder;
  // The quiet App has to come first: had it opened the device all the same, the loud one would
  // find it taken and run silent.
  auto quiet = makeApp(folder.path, false);
  auto loud = makeApp(folder.path, true);
  EXPECT_TRUE(quiet->audio().silent());
  EXPECT_FALSE(loud->audio().silent());
}

TEST(SilentAudio, AnAppWhoseDeviceFailsToOpenRunsSilent) {
  TempFolder folder;
  writeTone(folder.path / "assets/tone.wav", 500);
  const char* was = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  std::string saved = was ? was : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto app = makeApp(folder.path, true);
  // Put back as soon as the App is built, because later tests in this process open a device with
  // the driver named here. A variable that was unset is removed again, as an empty value is not
  // the same thing.
  if (was) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }

  EXPECT_TRUE(app->audio().silent());
  EXPECT_TRUE(app->log().contains("no sound device"));
  EXPECT_TRUE(app->log().lines().size() == 1) << "one notice, no error";
  auto tone = app->audio().loadSound("assets/tone.wav");
  EXPECT_EQ(app->audio().play(tone, {.channel = 2}), 2);
}

// SDL_mixer is one per process: the first App holds the device, a second runs silent on its own
// bookkeeping, and neither touches the other's channels.
TEST(SharedDevice, ASecondAppRunsSilentWithItsOwnChannels) {
  TempFolder folder;
  writeTone(folder.path / "assets/tone.wav", 500);
  auto first = makeApp(folder.path, true);
  auto second = makeApp(folder.path, true);
  ASSERT_FALSE(first->audio().silent());
  EXPECT_TRUE(second->audio().silent());
  EXPECT_TRUE(second->log().contains("runs silent"));

  auto tone = second->audio().loadSound("assets/tone.wav");
  EXPECT_EQ(second->audio().play(tone, {.channel = 1, .loops = -1}), 1);
  // A volume set on the silent App must stay in its own bookkeeping. The first App's channel 2
  // keeps its full volume, and its channel 1 stays idle although the other App plays there.
  second->audio().setVolume(0.0f, 2);
  EXPECT_FALSE(first->audio().isChannelActive(1));
  EXPECT_FLOAT_EQ(first->audio().getVolume(2), 1.0f);

  // A handle of the other App still plays: it is loaded again for this one.
  EXPECT_EQ(first->audio().play(tone, {.channel = 3, .loops = -1}), 3);
  first->audio().stopAll();
  EXPECT_TRUE(second->audio().isChannelPlaying(1));

  // Destroying the App is what gives the device back. The second App is still alive at this point
  // and does not take it over; only an App built afterwards gets it.
  first.reset();
  auto third = makeApp(folder.path, true);
  EXPECT_FALSE(third->audio().silent()) << "the device is free again once its App is gone";
}

}  // namespace

namespace {

// With a device a load reads only the file's header: the samples are decoded on the first play, or
// one sound a frame once the first frames are on screen.
TEST(DeviceAudio, ALoadMeasuresTheHeaderAndTheSamplesComeOnFirstPlayOrAfterTheFirstFrames) {
  TempFolder folder;
  for (const char* name : {"a", "b", "c"}) writeTone(folder.path / "assets/sounds" / (std::string(name) + ".wav"), 250);
  auto app = makeApp(folder.path, true);
  ASSERT_FALSE(app->audio().silent()) << "the dummy audio driver should open";
  auto a = app->audio().loadSound("assets/sounds/a.wav");
  auto b = app->audio().loadSound("assets/sounds/b.wav");
  auto c = app->audio().loadSound("assets/sounds/c.wav");
  EXPECT_EQ(a.durationMs(), 249);  // 5512 frames at 22.05 kHz
  // No chunk means nothing has been decoded yet, though the length is already known.
  for (auto* s : {&a, &b, &c}) EXPECT_EQ(s->data()->chunk, nullptr);
  // A first play decodes at once and is heard.
  EXPECT_GT(app->audio().play(c), 0);
  // Playing c puts it ahead of a and b, which were loaded earlier but not yet asked for.
  EXPECT_NE(c.data()->chunk, nullptr);
  EXPECT_TRUE(app->audio().isChannelPlaying(1));
  app->step(), app->step();  // the first frames are left alone
  EXPECT_EQ(a.data()->chunk, nullptr);
  // The third frame decodes a and the fourth b, in the order they were loaded. Each check in
  // between makes sure that a frame takes only one of them.
  app->step();
  EXPECT_NE(a.data()->chunk, nullptr);
  EXPECT_EQ(b.data()->chunk, nullptr);
  app->step();
  EXPECT_NE(b.data()->chunk, nullptr);
}

// The length of a WAV comes from its header, whatever chunks stand before its samples.
TEST(DeviceAudio, TheHeaderLengthMatchesTheDecodedLength) {
  TempFolder folder;
  writeTone(folder.path / "assets/sounds/tone.wav", 730);
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  ASSERT_NE(SDL_LoadWAV((folder.path / "assets/sounds/tone.wav").c_str(), &spec, &samples, &bytes), nullptr);
  SDL_FreeWAV(samples);
  // Two bytes make a mono frame. A 730 ms tone has 16096 frames, which comes to 729 ms once the
  // fraction is dropped, so the header reading must round down the same way to match.
  const int decodedMs = static_cast<int>(bytes / 2 * 1000LL / spec.freq);
  auto app = makeApp(folder.path, false);
  EXPECT_EQ(app->audio().loadSound("assets/sounds/tone.wav").durationMs(), decodedMs);
  // A "LIST" chunk between the format and the samples, as editors write them.
  std::ifstream in(folder.path / "assets/sounds/tone.wav", std::ios::binary);
  std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The chunk states 5 bytes, "info" and a NUL, and a padding byte follows because chunks start at
  // even offsets. A reader that skips just the stated 5 bytes lands one byte short of "data". The
  // length of 4 is passed since the size field holds NULs.
  std::string list = std::string("LIST") + std::string("\x05\0\0\0", 4) + "info" + std::string(1, '\0') + '\0';
  // Offset 36 is where "data" begins: 12 bytes of RIFF header, then 8 and 16 for the format chunk.
  wav.insert(36, list);
  std::ofstream(folder.path / "assets/sounds/listed.wav", std::ios::binary) << wav;
  // Saved under another name, as loading tone.wav again would only return the handle already
  // measured.
  EXPECT_EQ(app->audio().loadSound("assets/sounds/listed.wav").durationMs(), decodedMs);
}

// A long sound is read from its file as it plays: nothing decoded whole, one small stream per play,
// gone when its channel stops.
TEST(StreamedAudio, ALongSoundIsStreamedPerPlayAndLetGoWithItsChannel) {
  TempFolder folder;
  writeTone(folder.path / "assets/sounds/loop.wav", 6000);
  writeTone(folder.path / "assets/sounds/click.wav", 100);
  auto app = makeApp(folder.path, true);
  auto& audio = app->audio();
  ASSERT_FALSE(audio.silent()) << "the dummy audio driver should open";
  auto loop = audio.loadSound("assets/sounds/loop.wav");
  auto click = audio.loadSound("assets/sounds/click.wav");
  EXPECT_TRUE(loop.data()->streamed);
  EXPECT_FALSE(click.data()->streamed) << "short sounds are decoded whole";
  // The count covers the whole process, so the checks compare with its value before the first play
  // instead of with 0.
  const int before = eng::SoundStream::alive();
  ASSERT_EQ(audio.play(loop, {.channel = 3, .loops = -1}), 3);
  ASSERT_EQ(audio.play(loop, {.channel = 4, .loops = -1, .fadeinMs = 500}), 4);
  EXPECT_EQ(eng::SoundStream::alive(), before + 2);
  // Enough frames to pass the first ones, which decode nothing, and then reach the short sound.
  // The long one must still have no chunk after them.
  for (int i = 0; i < 30; ++i) app->step();
  EXPECT_EQ(loop.data()->chunk, nullptr) << "never decoded whole";
  EXPECT_NE(click.data()->chunk, nullptr) << "while the short one was decoded after the first frames";
  audio.pause(3);
  EXPECT_TRUE(audio.isChannelPaused(3));
  audio.setVolume(0.25f, 4);
  EXPECT_FLOAT_EQ(audio.audibleVolume(4), 0.25f * audio.getVolume());
  audio.resume(3);
  EXPECT_TRUE(audio.isChannelPlaying(3));
  ASSERT_EQ(audio.play(click, {.channel = 3}), 3) << "another sound on the channel ends the stream";
  // The stream on channel 3 is gone and the one on channel 4 remains. The click adds none, as it
  // plays from its decoded chunk.
  EXPECT_EQ(eng::SoundStream::alive(), before + 1);
  audio.stop(4);
  EXPECT_EQ(eng::SoundStream::alive(), before);
}

// The stream gives the file's samples pass after pass, converted to what the device takes, then
// silence once its last pass is out.
TEST(StreamedAudio, AStreamGivesEachPassThenSilence) {
  TempFolder folder;
  const fs::path file = folder.path / "loop.wav";
  writeTone(file, 100);  // 2205 frames
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  ASSERT_NE(SDL_LoadWAV(file.c_str(), &spec, &samples, &bytes), nullptr);
  const std::vector<Uint8> pass(samples, samples + bytes);
  SDL_FreeWAV(samples);
  struct Case {
    int loops, rate, channels;
    int passes;  // how many passes come out before silence; -1 for no end
  };
  for (const Case& c : {Case{0, 22050, 1, 1}, Case{2, 22050, 1, 3}, Case{-1, 22050, 1, -1}, Case{1, 44100, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops at " << c.rate << " Hz, " << c.channels << " channels");
    std::string why;
    auto stream = eng::SoundStream::open(file.string(), c.loops, c.rate, AUDIO_S16LSB, c.channels, why);
    ASSERT_TRUE(stream) << why;
    // How many times larger a pass becomes on the device: 44100 Hz in stereo is 2 times 2, so 4410
    // bytes turn into 17640. The division is whole, so rates must be multiples of 22050.
    const int scale = c.rate / 22050 * c.channels;
    std::vector<Uint8> out;
    std::vector<Uint8> buffer(1000);
    // The bound ends the endless case. Sixty buffers give 60000 bytes, more than the longest
    // finite case needs: two passes of 17640 bytes, 35280 in all.
    for (int i = 0; i < 60 && !stream->finished(); ++i) {
      stream->fill(buffer.data(), static_cast<int>(buffer.size()));
      out.insert(out.end(), buffer.begin(), buffer.end());
    }
    if (c.passes < 0) {
      EXPECT_FALSE(stream->finished());
      EXPECT_TRUE(std::equal(pass.begin(), pass.end(), out.begin() + static_cast<long>(pass.size()) * 2))
          << "the third pass is the file again";
      continue;
    }
    EXPECT_TRUE(stream->finished());
    const auto heard = static_cast<long>(pass.size()) * scale * c.passes;
    // The base of the reverse iterator points just past the last byte that is not 0, so this is
    // the length of the sound without its trailing silence. The tolerance below leaves room for a
    // tone that ends near zero and for the rate conversion.
    const auto lastSound = std::find_if(out.rbegin(), out.rend(), [](Uint8 b) { return b != 0; }).base() - out.begin();
    EXPECT_NEAR(lastSound, heard, heard / 100 + 8) << "silence after the last pass";
    // Byte for byte comparison works only where nothing is converted, so the 44100 Hz stereo case
    // is checked by its length alone.
    for (int p = 0; scale == 1 && p < c.passes; ++p) {
      EXPECT_TRUE(std::equal(pass.begin(), pass.end(), out.begin() + static_cast<long>(pass.size()) * p)) << p;
    }
  }
  std::string why;
  EXPECT_FALSE(eng::SoundStream::open((folder.path / "missing.wav").string(), 0, 22050, AUDIO_S16LSB, 1, why));
}

}  // namespace
