// The two music loops: the menus' and the board's. Each is a whole number of bars and wraps round
// seamlessly: every note and echo that runs past the end comes back in at the start.

#include "asset_table.hpp"
#include "synth.hpp"

namespace assetgen {

namespace {

using namespace synth;

// The parts of a loop mixed at their levels, a little below full scale.
Samples mixDown(float length, std::initializer_list<std::pair<const Track*, float>> parts) {
  Track out(length, true);
  for (auto [part, gain] : parts) out.mixIn(*part, gain);
  out.normalise(0.7f);
  return out.take();
}

struct Chord {
  int root;               // the bass note
  std::vector<int> tones;  // the chord, voiced around middle C
};

// Menus: 96 beats a minute, four bars, a warm pad, a plucked arpeggio and a round bass.
Samples lobbyLoop() {
  const float beat = 60.f / 96.f, bar = beat * 4;
  const std::vector<Chord> chords{{45, {57, 60, 64, 67}}, {41, {57, 60, 64, 65}}, {48, {55, 60, 64, 67}}, {43, {55, 59, 62, 67}}};
  const float length = bar * float(chords.size());
  Track pad(length, true), pluck(length, true), bass(length, true), bells(length, true), shaker(length, true);
  for (size_t b = 0; b < chords.size(); ++b) {
    const float at = bar * float(b);
    for (int n : chords[b].tones) {
      pad.tone(at, bar - 0.2f, midi(n), 0.09f, Wave::Saw, {0.5f, 0.f, 0.4f}, 0.f, -7.f);
      pad.tone(at, bar - 0.2f, midi(n), 0.09f, Wave::Saw, {0.5f, 0.f, 0.4f}, 0.f, 7.f);
    }
    // Up and down the chord, an octave higher, in eighths.
    const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int i = 0; i < 8; ++i)
      pluck.tone(at + beat * 0.5f * float(i), 0.05f, midi(chords[b].tones[size_t(order[i])] + 12), 0.22f, Wave::Triangle,
                 {0.003f, 0.18f, 0.12f});
    bass.tone(at, beat * 1.5f, midi(chords[b].root), 0.5f, Wave::Sine, {0.01f, 0.8f, 0.15f});
    bass.tone(at + beat * 2, beat * 1.5f, midi(chords[b].root + 7), 0.35f, Wave::Sine, {0.01f, 0.8f, 0.15f});
    bass.tone(at, beat * 1.5f, midi(chords[b].root), 0.12f, Wave::Triangle, {0.01f, 0.8f, 0.15f});
    for (int i = 0; i < 8; ++i) shaker.noise(at + beat * (0.5f * float(i) + 0.25f), 0.005f, i % 2 ? 0.05f : 0.03f, 7000.f, 7000.f, 1.f,
                                             {0.004f, 0.f, 0.03f}, 900u + uint32_t(b * 8 + size_t(i)));
  }
  // A sparse bell melody across the four bars.
  const std::vector<std::pair<float, int>> melody{{0.f, 76}, {1.5f, 79}, {3.f, 81}, {4.f, 76}, {5.5f, 72}, {7.f, 74},
                                                  {8.f, 72}, {9.5f, 76}, {11.f, 79}, {12.f, 74}, {13.5f, 71}, {15.f, 74}};
  for (auto [beatAt, n] : melody) bells.bell(beatAt * beat, midi(n), 0.18f, 0.5f, 2.f, 1.2f);
  pad.lowpass(1400.f);
  pluck.lowpass(3000.f);
  pluck.echo(beat * 0.75f, 0.35f, 0.35f);
  bells.echo(beat * 0.75f, 0.4f, 0.4f);
  return mixDown(length, {{&pad, 1.f}, {&pluck, 0.8f}, {&bass, 0.9f}, {&bells, 0.6f}, {&shaker, 0.6f}});
}

// The board: 128 beats a minute, eight bars, driving drums, an octave bass and a bright arpeggio.
Samples playLoop() {
  const float beat = 60.f / 128.f, bar = beat * 4, eighth = beat / 2, sixteenth = beat / 4;
  const std::vector<Chord> cycle{{36, {60, 63, 67, 72}}, {32, {60, 63, 68, 72}}, {39, {58, 63, 67, 70}}, {34, {58, 62, 65, 70}}};
  std::vector<Chord> chords = cycle;
  chords.insert(chords.end(), cycle.begin(), cycle.end());
  const float length = bar * float(chords.size());
  Track drums(length, true), bass(length, true), arp(length, true), pad(length, true), lead(length, true);
  for (size_t b = 0; b < chords.size(); ++b) {
    const float at = bar * float(b);
    const Chord& chord = chords[b];
    for (int i = 0; i < 4; ++i) drums.kick(at + beat * float(i), 0.9f);
    drums.snare(at + beat, 0.5f, 500u + uint32_t(b));
    drums.snare(at + beat * 3, 0.5f, 600u + uint32_t(b));
    for (int i = 0; i < 8; ++i) drums.hat(at + eighth * float(i), i % 2 ? 0.35f : 0.18f, 700u + uint32_t(b * 8 + size_t(i)));
    for (int i = 0; i < 8; ++i)
      bass.tone(at + eighth * float(i), eighth * 0.6f, midi(chord.root + (i % 2 ? 12 : 0)), 0.4f, Wave::Saw, {0.004f, 0.12f, 0.03f});
    for (int i = 0; i < 16; ++i) {
      const int order[] = {0, 2, 1, 3};
      arp.tone(at + sixteenth * float(i), sixteenth * 0.5f, midi(chord.tones[size_t(order[i % 4])] + 12), 0.16f, Wave::Square,
               {0.002f, 0.06f, 0.03f});
    }
    for (int n : chord.tones) pad.tone(at, bar - 0.1f, midi(n), 0.07f, Wave::Saw, {0.3f, 0.f, 0.2f}, 0.f, float(n % 3) * 5.f - 5.f);
  }
  // A lead line over the second four bars, so the loop has a call and an answer.
  const std::vector<std::tuple<float, float, int>> tune{{16.f, 1.5f, 79}, {17.5f, 0.5f, 77}, {18.f, 2.f, 75}, {20.f, 1.5f, 80},
                                                        {21.5f, 0.5f, 79}, {22.f, 2.f, 75}, {24.f, 1.5f, 82}, {25.5f, 0.5f, 79},
                                                        {26.f, 2.f, 75}, {28.f, 1.f, 74}, {29.f, 1.f, 77}, {30.f, 2.f, 79}};
  for (auto [beatAt, beats, n] : tune) {
    lead.tone(beatAt * beat, beats * beat * 0.9f, midi(n), 0.22f, Wave::Saw, {0.01f, 0.8f, 0.08f}, 0.f, -5.f);
    lead.tone(beatAt * beat, beats * beat * 0.9f, midi(n), 0.22f, Wave::Square, {0.01f, 0.8f, 0.08f}, 0.f, 5.f);
  }
  bass.lowpass(900.f);
  arp.lowpass(2600.f);
  arp.echo(beat * 0.75f, 0.3f, 0.3f);
  pad.lowpass(1200.f);
  lead.lowpass(2400.f);
  lead.echo(beat * 0.5f, 0.3f, 0.3f);
  return mixDown(length, {{&drums, 0.8f}, {&bass, 0.8f}, {&arp, 0.55f}, {&pad, 0.8f}, {&lead, 0.55f}});
}

}  // namespace

void addMusic(AssetTable& t) {
  t.sound("assets/sounds/lobby-loop.wav", lobbyLoop);
  t.sound("assets/sounds/play-loop.wav", playLoop);
}

}  // namespace assetgen
