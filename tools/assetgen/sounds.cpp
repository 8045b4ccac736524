// The game's sound effects. The game names them ".mp3"; they are written as 16-bit PCM WAV at the
// same path with ".wav", which the audio layer looks for instead.

#include "asset_table.hpp"
#include "synth.hpp"

namespace assetgen {

namespace {

using namespace synth;

constexpr float kPeak = 0.8f;

Samples finish(Track& t) {
  t.fadeOut(0.01f);
  t.normalise(kPeak);
  return t.take();
}

// End of the countdown: a quick rising arpeggio onto a bright chord.
Samples startGame() {
  Track t(0.9f);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    t.tone(0.07f * float(i), 0.06f, midi(notes[i]), 0.35f, Wave::Square, {0.003f, 0.05f, 0.04f});
    t.bell(0.07f * float(i), midi(notes[i] + 12), 0.12f, 0.15f);
  }
  for (int n : {72, 76, 79, 84}) t.bell(0.3f, midi(n), 0.22f, 0.3f, 2.f, 1.5f);
  return finish(t);
}

// Time is up: three falling notes over a low gong.
Samples gameOver() {
  Track t(1.6f);
  const int notes[] = {67, 63, 60};
  for (int i = 0; i < 3; ++i) t.tone(0.18f * float(i), 0.14f, midi(notes[i]), 0.32f, Wave::Saw, {0.005f, 0.2f, 0.08f});
  t.bell(0.54f, midi(48), 0.45f, 0.45f, 1.41f, 3.f);
  t.tone(0.54f, 0.4f, midi(36), 0.3f, Wave::Sine, {0.01f, 0.4f, 0.3f});
  t.lowpass(3500.f);
  return finish(t);
}

// The end-of-game summary: a short fanfare.
Samples highScore() {
  Track t(1.9f);
  const std::vector<std::pair<float, int>> line{{0.f, 67}, {0.12f, 72}, {0.24f, 76}, {0.36f, 79}, {0.6f, 76}, {0.72f, 84}};
  for (auto [at, n] : line) {
    t.tone(at, 0.1f, midi(n), 0.26f, Wave::Saw, {0.004f, 0.12f, 0.06f});
    t.tone(at, 0.1f, midi(n), 0.2f, Wave::Square, {0.004f, 0.12f, 0.06f}, 0.f, 7.f);
  }
  for (int n : {60, 64, 67, 72}) t.tone(0.72f, 0.6f, midi(n), 0.16f, Wave::Saw, {0.02f, 0.6f, 0.3f}, 0.f, -6.f);
  t.bell(0.72f, midi(96), 0.1f, 0.5f);
  t.lowpass(4200.f);
  t.echo(0.16f, 0.3f, 0.25f);
  return finish(t);
}

// The Unlock Switch is pressed: a latch clunks and the board drops away.
Samples dropSwitch() {
  Track t(0.6f);
  t.noise(0.f, 0.02f, 0.6f, 900.f, 500.f, 1.2f, {0.001f, 0.f, 0.03f}, 11);
  t.tone(0.f, 0.05f, 180.f, 0.5f, Wave::Sine, {0.002f, 0.05f, 0.05f}, 90.f);
  t.tone(0.06f, 0.35f, 520.f, 0.25f, Wave::Triangle, {0.01f, 0.2f, 0.08f}, 160.f);
  t.noise(0.06f, 0.35f, 0.18f, 2500.f, 400.f, 2.f, {0.03f, 0.f, 0.1f}, 12);
  return finish(t);
}

// The Unlock Switch is ready again: two soft rising pings.
Samples dropSwitchEnable() {
  Track t(0.5f);
  t.bell(0.f, midi(79), 0.4f, 0.12f, 2.f, 1.2f);
  t.bell(0.09f, midi(86), 0.4f, 0.18f, 2.f, 1.2f);
  return finish(t);
}

// A move: a soft, quick swish with a little pop.
Samples movePiece() {
  Track t(0.2f);
  t.tone(0.f, 0.07f, 420.f, 0.5f, Wave::Sine, {0.002f, 0.04f, 0.03f}, 760.f);
  t.noise(0.f, 0.06f, 0.25f, 1200.f, 3500.f, 1.5f, {0.01f, 0.f, 0.03f}, 21);
  return finish(t);
}

// A scene change: a crisp, short click.
Samples changeScene() {
  Track t(0.08f);
  t.noise(0.f, 0.004f, 0.6f, 3500.f, 3000.f, 1.f, {0.0005f, 0.f, 0.008f}, 31);
  t.tone(0.f, 0.01f, 1900.f, 0.35f, Wave::Sine, {0.0005f, 0.f, 0.012f});
  return finish(t);
}

// The side drawer: a whoosh.
Samples drawerWhoosh() {
  Track t(0.45f);
  t.noise(0.f, 0.3f, 0.6f, 400.f, 2600.f, 1.8f, {0.12f, 0.f, 0.08f}, 41);
  t.noise(0.f, 0.3f, 0.25f, 200.f, 900.f, 1.f, {0.12f, 0.f, 0.08f}, 42);
  return finish(t);
}

// Little time left (and a match found): an urgent two-tone alarm.
Samples lowTime() {
  Track t(0.95f);
  for (int i = 0; i < 4; ++i) {
    float at = 0.22f * float(i);
    t.tone(at, 0.09f, i % 2 ? 740.f : 988.f, 0.3f, Wave::Square, {0.003f, 0.f, 0.02f});
    t.tone(at, 0.09f, i % 2 ? 370.f : 494.f, 0.2f, Wave::Triangle, {0.003f, 0.f, 0.02f});
  }
  t.lowpass(5000.f);
  return finish(t);
}

Samples dropBeep() {
  Track t(0.2f);
  t.tone(0.f, 0.08f, 1320.f, 0.5f, Wave::Triangle, {0.003f, 0.f, 0.03f});
  return finish(t);
}

// A bomb: a deep thump under a burst of noise that rolls away.
Samples bomb() {
  Track t(1.1f);
  t.kick(0.f, 0.9f);
  t.tone(0.f, 0.05f, 90.f, 0.6f, Wave::Sine, {0.002f, 0.25f, 0.3f}, 35.f);
  t.noise(0.f, 0.04f, 0.9f, 1800.f, 300.f, 0.6f, {0.001f, 0.f, 0.25f}, 51);
  t.noise(0.02f, 0.3f, 0.4f, 600.f, 120.f, 0.8f, {0.01f, 0.2f, 0.2f}, 52);
  t.lowpass(6000.f);
  return finish(t);
}

Samples countdownBeep() {
  Track t(0.22f);
  t.tone(0.f, 0.1f, 880.f, 0.5f, Wave::Sine, {0.004f, 0.f, 0.04f});
  t.tone(0.f, 0.1f, 1760.f, 0.12f, Wave::Sine, {0.004f, 0.f, 0.03f});
  return finish(t);
}

// Scissors: two snips and a steely ring.
Samples powerupScissors() {
  Track t(0.6f);
  for (float at : {0.f, 0.14f}) {
    t.noise(at, 0.015f, 0.7f, 6000.f, 4000.f, 2.f, {0.001f, 0.f, 0.02f}, 61 + uint32_t(at * 100));
    t.tone(at, 0.02f, 2400.f, 0.2f, Wave::Square, {0.001f, 0.f, 0.015f}, 1800.f);
  }
  t.bell(0.15f, 2093.f, 0.2f, 0.2f, 2.76f, 1.f);
  return finish(t);
}

// The fan: air spun round, rising and falling.
Samples powerupFan() {
  Track t(1.2f);
  for (int i = 0; i < 6; ++i) {
    float at = 0.15f * float(i);
    t.noise(at, 0.12f, 0.4f, 700.f, 1800.f, 2.5f, {0.04f, 0.f, 0.06f}, 71 + uint32_t(i));
  }
  t.noise(0.f, 0.9f, 0.2f, 300.f, 600.f, 1.f, {0.2f, 0.f, 0.2f}, 79);
  return finish(t);
}

// Speed-up: a rising zip with a tremble.
Samples powerupSpeedup() {
  Track t(0.75f);
  t.tone(0.f, 0.5f, 300.f, 0.35f, Wave::Saw, {0.01f, 0.f, 0.1f}, 2000.f);
  t.tone(0.f, 0.5f, 303.f, 0.25f, Wave::Square, {0.01f, 0.f, 0.1f}, 2020.f);
  t.bell(0.48f, midi(91), 0.25f, 0.2f);
  t.lowpass(5000.f);
  return finish(t);
}

// Zyn caps: a bright coin.
Samples zyncapEarned() {
  Track t(0.7f);
  t.tone(0.f, 0.07f, midi(83), 0.3f, Wave::Square, {0.002f, 0.f, 0.02f});
  t.tone(0.07f, 0.3f, midi(88), 0.3f, Wave::Square, {0.002f, 0.2f, 0.12f});
  t.bell(0.07f, midi(88), 0.3f, 0.25f, 3.f, 1.5f);
  t.lowpass(7000.f);
  return finish(t);
}

// A clear: a sparkling chime, the game's brightest sound.
Samples clearChime() {
  Track t(0.9f);
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) t.bell(0.045f * float(i), midi(notes[i]), 0.3f, 0.22f, 3.5f, 2.f);
  t.bell(0.f, midi(72), 0.2f, 0.3f, 2.f, 1.f);
  t.echo(0.11f, 0.25f, 0.3f);
  return finish(t);
}

}  // namespace

void addSounds(AssetTable& t) {
  const std::string s = "assets/sounds/";
  t.sound(s + "material/start-game.wav", startGame);
  t.sound(s + "game-over.wav", gameOver);
  t.sound(s + "high-score.wav", highScore);
  t.sound(s + "material/drop-switch.wav", dropSwitch);
  t.sound(s + "material/drop-switch-enable.wav", dropSwitchEnable);
  t.sound(s + "move-piece.wav", movePiece);
  t.sound(s + "material/change-scene.wav", changeScene);
  t.sound(s + "material/drawer-close.wav", drawerWhoosh);
  t.sound(s + "low-time.wav", lowTime);
  t.sound(s + "drop-beep.wav", dropBeep);
  t.sound(s + "bomb.wav", bomb);
  t.sound(s + "material/countdown-beep.wav", countdownBeep);
  t.sound(s + "material/powerup-scissors.wav", powerupScissors);
  t.sound(s + "material/powerup-fan.wav", powerupFan);
  t.sound(s + "material/powerup-speedup.wav", powerupSpeedup);
  t.sound(s + "material/zyncap-earned.wav", zyncapEarned);
  t.sound(s + "material/triple-score.wav", clearChime);
}

}  // namespace assetgen
