/*
 * Checks the bookkeeping of the game's sounds: which file each handle holds, which channels are
 * reserved, and how loud they are after a switch is set. Sounds::setUp comes before the checks in
 * each of the fixture's tests, since it loads the handles, resets the channel numbers and reads
 * the master volume into origVolume. The sound switch governs channels 1, 2 and 6, the music
 * switch 3, 4 and 5. At start the stored globals decide the volumes; later the drawer's switches
 * set them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/app.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/sounds/switch_volumes.hpp"
#include "support/stored_globals.hpp"

namespace {

namespace fs = std::filesystem;
using lintrel::Sounds;

struct SoundsFixture : ::testing::Test {
  std::unique_ptr<eng::App> app;
  // A new App for each test keeps volumes and channel numbers from carrying over. The asset root
  // is the build directory, because the sounds are made by the build.
  void SetUp() override {
    eng::AppConfig config;
    config.documentsDir = (fs::temp_directory_path() / "lintrel-sounds-test").string();
    config.assetRoot = LINTREL_BUILD_DIR;
    config.audio = false;  // the rules are the same with a device; these tests read the bookkeeping
    config.echoLog = false;
    app = std::make_unique<eng::App>(config);
  }
  eng::Audio& audio() { return app->audio(); }
  Sounds& sounds() { return app->module<Sounds>(); }
  std::vector<float> volumes() {
    std::vector<float> out;
    for (int c = 1; c <= 6; ++c) out.push_back(audio().getVolume(c));
    return out;
  }
  void setAll(float volume) {
    for (int c = 1; c <= 6; ++c) audio().setVolume(volume, c);
  }
};

TEST_F(SoundsFixture, EveryHandleGetsItsOwnFile) {
  struct Row {
    eng::Sound Sounds::*handle;
    const char* path;
  };
  const Row rows[] = {
      {&Sounds::startGameSound, "assets/sounds/material/start-game.mp3"},
      {&Sounds::gameOverSound, "assets/sounds/game-over.mp3"},
      {&Sounds::highScoreSound, "assets/sounds/high-score.mp3"},
      {&Sounds::dropSwitchSound, "assets/sounds/material/drop-switch.mp3"},
      {&Sounds::dropSwitchEnableSound, "assets/sounds/material/drop-switch-enable.mp3"},
      {&Sounds::movePieceSound, "assets/sounds/move-piece.mp3"},
      {&Sounds::changeSceneSound, "assets/sounds/material/change-scene.mp3"},
      {&Sounds::closeDrawerSound, "assets/sounds/material/drawer-close.mp3"},
      {&Sounds::lowTimeSound, "assets/sounds/low-time.mp3"},
      {&Sounds::bonusDropSound, "assets/sounds/drop-beep.mp3"},
      {&Sounds::bombSound, "assets/sounds/bomb.mp3"},
      {&Sounds::countdownBeepSound, "assets/sounds/material/countdown-beep.mp3"},
      {&Sounds::powerupScissorsSound, "assets/sounds/material/powerup-scissors.mp3"},
      {&Sounds::powerupFanSound, "assets/sounds/material/powerup-fan.mp3"},
      {&Sounds::powerupSpeedupSound, "assets/sounds/material/powerup-speedup.mp3"},
      {&Sounds::zyncapEarnedSound, "assets/sounds/material/zyncap-earned.mp3"},
      {&Sounds::queuePopSound, "assets/sounds/low-time.mp3"},
      {&Sounds::playLoopSound, "assets/sounds/play-loop.mp3"},
      {&Sounds::lobbyLoopSound, "assets/sounds/lobby-loop.mp3"},
  };
  sounds().setUp();
  for (auto& row : rows) EXPECT_EQ((sounds().*row.handle).path(), row.path);
  // Five handles on one file stay five handles.
  for (auto handle : {&Sounds::singleScoreSound, &Sounds::doubleScoreSound, &Sounds::tripleScoreSound,
                      &Sounds::quadScoreSound, &Sounds::pentaScoreSound})
    EXPECT_EQ((sounds().*handle).path(), "assets/sounds/material/triple-score.mp3");
  // The list has an entry for each handle, not for each file: the 19 rows and the five score
  // sounds make 24, though several share a file.
  EXPECT_EQ(lintrel::soundFiles().size(), 24u);
}

// The asset build synthesises every sound as WAV beside the name the game gives it.
TEST(SoundFiles, EverySoundExistsAfterABuild) {
  std::vector<std::string> missing;
  for (auto& file : lintrel::soundFiles()) {
    fs::path named = fs::path(LINTREL_BUILD_DIR) / file.path;
    // replace_extension changes the path it is called on, hence the copy. For start-game.mp3,
    // either that file or start-game.wav is enough.
    fs::path wav = fs::path(named).replace_extension(".wav");
    if (!fs::is_regular_file(named) && !fs::is_regular_file(wav)) missing.push_back(file.path);
  }
  std::string list;
  for (auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " sounds missing:" << list;
}

TEST_F(SoundsFixture, SetUpReservesSixChannelsAndReadsTheMasterVolume) {
  // Set before setUp, which copies it into origVolume. The odd userChannel below shows that setUp
  // puts the number back to its default.
  audio().setVolume(0.8f);
  sounds().userChannel = 11;
  sounds().setUp();
  EXPECT_EQ(audio().reservedChannels(), 6);
  auto& s = sounds();
  EXPECT_EQ(std::vector<int>({s.userChannel, s.gameChannel, s.lobbyChannel, s.musicChannel, s.playMusicChannel,
                              s.priorityChannel}),
            std::vector<int>({1, 2, 3, 4, 5, 6}));
  EXPECT_FLOAT_EQ(s.origVolume, 0.8f);
}

TEST_F(SoundsFixture, PlayStoresBackTheChannelUsedUnlessNothingPlayed) {
  sounds().setUp();
  // Without a device a file that is not WAV counts as a sound of a second.
  fs::path scratch = fs::temp_directory_path() / ("lintrel-click-" + std::to_string(::getpid()) + ".ogg");
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before loadSound opens it. The process id in its name keeps parallel runs apart.
  std::ofstream(scratch) << "not decoded without a device";
  auto click = audio().loadSound(scratch.string());
  ASSERT_TRUE(click.valid());

  // A variable of its own, because play writes the channel it used back into its first argument. A
  // return of 0 means that nothing played and leaves the argument alone.
  int channel = lintrel::defaultGameChannel;
  EXPECT_EQ(sounds().play(channel, click), 2);
  EXPECT_EQ(channel, 2);
  EXPECT_TRUE(audio().isChannelPlaying(2));

  auto missing = audio().loadSound("assets/sounds/never-made.mp3");
  EXPECT_EQ(sounds().play(channel, missing), 0);
  EXPECT_EQ(channel, 2) << "a play of nothing keeps the channel the switches govern";
  fs::remove(scratch);
}

TEST_F(SoundsFixture, StartVolumesFollowTheSwitchesAsStored) {
  using nlohmann::json;
  struct Row {
    json globals;
    std::vector<float> channels1to6;
  };
  // A missing sound switch counts as on and a missing music switch as off, each on its own:
  // musicEnabled true alone gives 1 on channels 1, 2 and 6 and 0.3 on 3, 4 and 5.
  const Row rows[] = {
      {json::object(), {1, 1, 0, 0, 0, 1}},  // a first start: sound on, music off
      {{{"soundEnabled", true}, {"musicEnabled", true}}, {1, 1, 0.3f, 0.3f, 0.3f, 1}},
      {{{"soundEnabled", true}, {"musicEnabled", false}}, {1, 1, 0, 0, 0, 1}},
      {{{"soundEnabled", false}}, {0, 0, 0, 0, 0, 0}},
      {{{"soundEnabled", false}, {"musicEnabled", true}}, {0, 0, 0.3f, 0.3f, 0.3f, 0}},
      {{{"musicEnabled", true}}, {1, 1, 0.3f, 0.3f, 0.3f, 1}},
      // Only the booleans themselves count: anything else reads as absent.
      {{{"soundEnabled", "false"}, {"musicEnabled", "true"}}, {1, 1, 0, 0, 0, 1}},
      {{{"soundEnabled", 0}, {"musicEnabled", 1}}, {1, 1, 0, 0, 0, 1}},
      {json::array(), {1, 1, 0, 0, 0, 1}},
  };
  sounds().setUp();
  for (auto& row : rows) {
    // Starts each row from full volume, so a 0 or 0.3 in the result was put there by
    // setStartVolumes and not left by the row before.
    setAll(1.0f);
    lintrel::setStartVolumes(*app, testing_support::globalsOf(row.globals));
    EXPECT_EQ(volumes(), row.channels1to6) << row.globals.dump();
  }
}

TEST_F(SoundsFixture, AtStartASoundSwitchThatIsOnLeavesThePlatformVolume) {
  sounds().setUp();
  // 0.7 tells leaving alone from setting to full: channels 1, 2 and 6 keep it, where a switch that
  // wrote 1 would show.
  setAll(0.7f);
  lintrel::setStartVolumes(*app, testing_support::globalsOf({{"soundEnabled", true}}));
  EXPECT_EQ(volumes(), (std::vector<float>{0.7f, 0.7f, 0, 0, 0, 0.7f}));
}

TEST_F(SoundsFixture, TheDrawerSwitchesSetTheirChannels) {
  audio().setVolume(0.8f);  // the master volume, read into origVolume
  sounds().setUp();
  struct Row {
    void (*press)(eng::App&, bool);
    bool on;
    std::vector<float> channels1to6;
  };
  const Row rows[] = {
      {lintrel::setSoundSwitchVolumes, true, {0.8f, 0.8f, 0.5f, 0.5f, 0.5f, 0.8f}},
      {lintrel::setSoundSwitchVolumes, false, {0, 0, 0.5f, 0.5f, 0.5f, 0}},
      {lintrel::setMusicSwitchVolumes, true, {0.5f, 0.5f, 0.2f, 0.2f, 0.2f, 0.5f}},
      {lintrel::setMusicSwitchVolumes, false, {0.5f, 0.5f, 0, 0, 0, 0.5f}},
  };
  for (auto& row : rows) {
    // 0.5 is a level neither switch sets here, so a channel that still has it was not touched.
    // With origVolume at 0.8, sound on gives 0.8 on its channels, while music on gives 0.2, not
    // the 0.3 used at start.
    setAll(0.5f);
    row.press(*app, row.on);
    EXPECT_EQ(volumes(), row.channels1to6) << (row.press == lintrel::setSoundSwitchVolumes ? "sound " : "music ")
                                           << row.on;
  }
}

TEST_F(SoundsFixture, TheMusicSwitchFollowsTheLiveMusicChannels) {
  sounds().setUp();
  // Changed after setUp, which would put it back to 3. The switch must reach both the channel now
  // in use and the default one, so 9 and 3 both end at 0.2.
  sounds().lobbyChannel = 9;
  audio().setVolume(0.5f, 9);
  lintrel::setMusicSwitchVolumes(*app, true);
  EXPECT_FLOAT_EQ(audio().getVolume(9), 0.2f);
  EXPECT_FLOAT_EQ(audio().getVolume(lintrel::defaultLobbyChannel), 0.2f);
}

}  // namespace
