// A small synthesiser for the game's sounds: oscillators, envelopes, noise, filters and drums,
// all mono at kSampleRate. Everything is deterministic.

#pragma once

#include <functional>

#include "asset_table.hpp"

namespace assetgen::synth {

enum class Wave { Sine, Triangle, Saw, Square };

// Attack to full level, an exponential fall while held (decay 0: none), then an exponential release.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.f;     // seconds for the level to fall to about a third while held
  float release = 0.05f;
};

// A buffer of the given length. With `loop` set, everything written past its end wraps round to
// its start, so a loop joins seamlessly.
class Track {
 public:
  explicit Track(float seconds, bool loop = false);

  // A note from `start` held for `length` seconds (the release follows), its pitch gliding
  // from `freq` to `toFreq` when that is given.
  void tone(float start, float length, float freq, float amp, Wave wave, Envelope env = {}, float toFreq = 0.f,
            float detuneCents = 0.f);
  // A bell: frequency modulation with a falling index, bright at the strike and mellow after.
  void bell(float start, float freq, float amp, float decay, float ratio = 3.5f, float index = 2.5f);
  // Noise through a band-pass whose centre glides from `fromHz` to `toHz`.
  void noise(float start, float length, float amp, float fromHz, float toHz, float q, Envelope env, uint32_t seed);
  void kick(float start, float amp);
  void snare(float start, float amp, uint32_t seed);
  void hat(float start, float amp, uint32_t seed);

  // A feedback echo; in a loop it wraps too.
  void echo(float delaySeconds, float feedback, float mix);
  void lowpass(float hz);
  // Adds another track of the same length, scaled.
  void mixIn(const Track& other, float gain);
  // Scales so that the loudest sample reaches `peak`.
  void normalise(float peak);
  void fadeOut(float seconds);

  Samples& samples() { return s_; }
  Samples take() { return std::move(s_); }

 private:
  void add(long index, float v);

  Samples s_;
  bool loop_;
};

// Equal temperament: MIDI note number to Hz (69 = A4 = 440 Hz).
float midi(int note);

}  // namespace assetgen::synth
