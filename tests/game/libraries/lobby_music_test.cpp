#include "game/libraries/lobby_music.hpp"

#include "engine/audio/audio.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"

namespace {

struct LobbyMusicTest : ::testing::Test {
  shelltest::ShellDevice device;
  eng::Audio& audio() { return device.app().audio(); }
  lintrel::Sounds& sounds() { return device.app().module<lintrel::Sounds>(); }
  int lobby() { return sounds().lobbyChannel; }
};

TEST_F(LobbyMusicTest, TheLobbyChannelIsTheMenuMusicChannel) { EXPECT_EQ(lobby(), 3); }

TEST_F(LobbyMusicTest, ASilentChannelStartsTheLoopWithAFadeInToTheChannelsOwnVolume) {
  audio().setVolume(0.3f, lobby());
  lintrel::playLobbyMusic(device.app(), sounds().lobbyLoopSound, 0.9f);
  EXPECT_TRUE(audio().isChannelPlaying(lobby()));
  EXPECT_LT(audio().audibleVolume(lobby()), 0.05f);  // rising from silence
  device.wait(1000);
  EXPECT_GT(audio().audibleVolume(lobby()), 0.05f);
  EXPECT_LT(audio().audibleVolume(lobby()), 0.3f);
  device.wait(1100);
  // The volume argument is not used: the loop rises to the channel's 0.3.
  EXPECT_NEAR(audio().getVolume(lobby()), 0.3f, 1e-4);
  EXPECT_NEAR(audio().audibleVolume(lobby()), 0.3f * audio().getVolume(), 1e-3);
  // It loops: still playing long after one pass.
  device.wait(sounds().lobbyLoopSound.durationMs() * 3 + 100);
  EXPECT_TRUE(audio().isChannelPlaying(lobby()));
}

TEST_F(LobbyMusicTest, APlayingChannelOnlyFadesAndKeepsItsOwnSound) {
  // A one-pass sound on the lobby channel: if the call switched to the loop, the channel would
  // outlive it.
  const auto& shortSound = sounds().changeSceneSound;
  ASSERT_GT(shortSound.durationMs(), 0);
  audio().setVolume(1.0f, lobby());
  sounds().play(sounds().lobbyChannel, shortSound);
  lintrel::playLobbyMusic(device.app(), sounds().lobbyLoopSound, 0.4f);
  // No new fade-in: what plays is heard at once.
  EXPECT_GT(audio().audibleVolume(lobby()), 0.5f * audio().getVolume());
  device.wait(lintrel::kLobbyMusicFadeMs + 50);
  EXPECT_NEAR(audio().getVolume(lobby()), 0.4f, 1e-4);
  device.wait(shortSound.durationMs() + 100);
  EXPECT_FALSE(audio().isChannelActive(lobby()));
}

TEST_F(LobbyMusicTest, TwoCallsOnASilentChannelStartTheLoopOnceThenFade) {
  audio().setVolume(0.6f, lobby());
  lintrel::playLobbyMusic(device.app(), sounds().lobbyLoopSound, 0.2f);
  device.wait(lintrel::kLobbyMusicFadeMs + 50);
  const float heard = audio().audibleVolume(lobby());
  lintrel::playLobbyMusic(device.app(), sounds().lobbyLoopSound, 0.2f);
  // The second call does not start the loop over from silence.
  EXPECT_NEAR(audio().audibleVolume(lobby()), heard, 0.02f);
  device.wait(lintrel::kLobbyMusicFadeMs + 50);
  EXPECT_NEAR(audio().getVolume(lobby()), 0.2f, 1e-4);
  EXPECT_TRUE(audio().isChannelPlaying(lobby()));
}

TEST_F(LobbyMusicTest, AMissingSoundLeavesTheChannelSilentAndItsNumberAlone) {
  lintrel::playLobbyMusic(device.app(), eng::Sound{}, 0.5f);
  EXPECT_FALSE(audio().isChannelActive(lobby()));
  EXPECT_EQ(lobby(), 3);
}

}  // namespace
