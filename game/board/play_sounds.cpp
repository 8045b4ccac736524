/*
 * Turns requests for board sounds into plays on the Sounds module, with a debug log line after
 * each play. The public functions fetch that module from the app when they are called and keep
 * nothing between calls, so the sound handles and channel numbers live in Sounds alone. Effects go
 * to a channel the caller names or to a fixed one. The music functions share playMusicChannel,
 * which is how pause, resume and stop reach the loop that startBoardMusic began.
 */
#include "game/board/play_sounds.hpp"

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/core/app.hpp"
#include "game/libraries/sounds/sounds.hpp"

namespace lintrel {

namespace {
constexpr int kMusicFadeInMs = 4000;

const eng::Sound& handleFor(Sounds& s, BoardSound sound) {
  switch (sound) {
    case BoardSound::movePieceSound: return s.movePieceSound;
    case BoardSound::singleScoreSound: return s.singleScoreSound;
    case BoardSound::doubleScoreSound: return s.doubleScoreSound;
    case BoardSound::tripleScoreSound: return s.tripleScoreSound;
    case BoardSound::quadScoreSound: return s.quadScoreSound;
    case BoardSound::pentaScoreSound: return s.pentaScoreSound;
    case BoardSound::bombSound: return s.bombSound;
    case BoardSound::dropSwitchSound: return s.dropSwitchSound;
    case BoardSound::dropSwitchEnableSound: return s.dropSwitchEnableSound;
    case BoardSound::lowTimeSound: return s.lowTimeSound;
    case BoardSound::gameOverSound: return s.gameOverSound;
    case BoardSound::highScoreSound: return s.highScoreSound;
    case BoardSound::countdownBeepSound: return s.countdownBeepSound;
  }
  // Reached only by a value that matches no case; the move sound then stands in, so the function
  // still returns a valid reference.
  return s.movePieceSound;
}

// Gives a reference to the field inside Sounds, not a copy of its number, and falls back to
// userChannel for a value outside the three cases.
int& liveChannelFor(Sounds& s, SoundChannel channel) {
  switch (channel) {
    case SoundChannel::defaultUserChannel: return s.userChannel;
    case SoundChannel::defaultGameChannel: return s.gameChannel;
    case SoundChannel::defaultPriorityChannel: return s.priorityChannel;
  }
  return s.userChannel;
}

void debugSound(eng::App& app, const std::string& name) { app.log().debug("### sound " + name); }
}  // namespace

void playBoardSound(eng::App& app, BoardSound sound, SoundChannel channel) {
  auto& sounds = app.module<Sounds>();
  sounds.play(liveChannelFor(sounds, channel), handleFor(sounds, sound));
  debugSound(app, boardSoundName(sound));
}

void playStartGameSound(eng::App& app) {
  auto& sounds = app.module<Sounds>();
  sounds.play(sounds.gameChannel, sounds.startGameSound);
  debugSound(app, "startGameSound");
}

void playZyncapEarnedSound(eng::App& app) {
  auto& sounds = app.module<Sounds>();
  sounds.play(sounds.priorityChannel, sounds.zyncapEarnedSound);
  debugSound(app, "zyncapEarnedSound");
}

void playChangeSceneSound(eng::App& app, SoundChannel channel) {
  auto& sounds = app.module<Sounds>();
  sounds.play(liveChannelFor(sounds, channel), sounds.changeSceneSound);
  debugSound(app, "changeSceneSound");
}

void startBoardMusic(eng::App& app) {
  auto& sounds = app.module<Sounds>();
  auto& audio = app.audio();
  // A loop still playing from an earlier entry is stopped first, so the music begins again with
  // its whole fade-in.
  if (audio.isChannelPlaying(sounds.playMusicChannel)) audio.stop(sounds.playMusicChannel);
  sounds.play(sounds.playMusicChannel, sounds.playLoopSound, -1, kMusicFadeInMs);
  debugSound(app, "playLoopSound");
}

void pauseBoardMusic(eng::App& app) { app.audio().pause(app.module<Sounds>().playMusicChannel); }
void resumeBoardMusic(eng::App& app) { app.audio().resume(app.module<Sounds>().playMusicChannel); }
void stopBoardMusic(eng::App& app) { app.audio().stop(app.module<Sounds>().playMusicChannel); }
// The Zyn cap sound plays on this channel too, so it is also cut if it is the one sounding.
void stopPrioritySound(eng::App& app) { app.audio().stop(app.module<Sounds>().priorityChannel); }

}  // namespace lintrel
