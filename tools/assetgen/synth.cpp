/*
 * Synthesises mono sounds by adding voices into one sample buffer and then processing that buffer
 * in place. Each voice computes its samples from oscillators, frequency modulation or filtered
 * noise, shapes them with an envelope and passes them to add, which alone decides whether a
 * position wraps, lands or is dropped. Echo, low-pass, normalising and fading rework what is
 * already there, so they belong after the voices they should affect, with normalising after
 * anything that changes the level.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

#include "noise.hpp"

namespace assetgen::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = float(kSampleRate);

// The polyBLEP correction that takes the worst aliasing off a hard edge.
float blep(float t, float dt) {
  // Here t is the phase from 0 to 1 and dt the phase step per sample, so only the samples within
  // one step of the jump change. At phase 0 the result is -1, which moves a saw from -1 to 0, the
  // middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

float oscillate(Wave wave, float phase, float dt) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 1.f - 4.f * std::fabs(phase - 0.5f);
    case Wave::Saw: return 2.f * phase - 1.f - blep(phase, dt);
    case Wave::Square: {
      float v = phase < 0.5f ? 1.f : -1.f;
      v += blep(phase, dt);
      // The falling edge sits at half a cycle, so the phase is shifted by 0.5 to bring that edge
      // to the wrap point.
      v -= blep(std::fmod(phase + 0.5f, 1.f), dt);
      return v;
    }
  }
  return 0.f;
}

float envelopeAt(const Envelope& e, float t, float length) {
  float level = e.attack > 0 && t < e.attack ? t / e.attack : 1.f;
  // Decay stops at the note's end, so the release starts from the level reached there and the
  // curve has no step. With attack 0.005 and decay 0.1, the level at 0.105 seconds is about 0.37.
  float held = std::min(t, length);
  if (e.decay > 0) level *= std::exp(-std::max(0.f, held - e.attack) / e.decay);
  if (t > length) level *= std::exp(-(t - length) / std::max(e.release, 1e-3f));
  return level;
}

// RBJ band-pass, constant peak gain.
struct BandPass {
  float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Changes only the coefficients and keeps the sample history, so the filter can be retuned in
  // the middle of a sound. The centre is capped below half the sample rate.
  void tune(float hz, float q) {
    float w = kTwoPi * std::min(hz, kRate * 0.45f) / kRate;
    float alpha = std::sin(w) / (2.f * q);
    float a0 = 1.f + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2.f * std::cos(w) / a0;
    a2 = (1.f - alpha) / a0;
  }
  float run(float x) {
    float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must move first, or x2 and y2 would receive the new sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

}  // namespace

float midi(int note) { return 440.f * std::pow(2.f, float(note - 69) / 12.f); }

Track::Track(float seconds, bool loop) : s_(size_t(std::lround(seconds * kRate)), 0.f), loop_(loop) {}

void Track::add(long index, float v) {
  long n = long(s_.size());
  // The second modulo handles negative positions: with n = 100, index -3 becomes -3, then 97.
  if (loop_) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) s_[size_t(index)] += v;
}

void Track::tone(float start, float length, float freq, float amp, Wave wave, Envelope env, float toFreq,
                 float detuneCents) {
  const long first = std::lround(start * kRate);
  // Six release times let the tail fall to about 0.25 percent before it is cut.
  const float total = length + env.release * 6.f;
  const long count = std::lround(total * kRate);
  const float detune = std::pow(2.f, detuneCents / 1200.f);
  float phase = 0.f;
  for (long i = 0; i < count; ++i) {
    float t = float(i) / kRate;
    float k = toFreq > 0 ? std::min(t / length, 1.f) : 0.f;
    // The glide moves by equal ratios, so 200 to 800 Hz passes 400 halfway. After the held length
    // k stays at 1 and the release keeps the target pitch.
    float f = (toFreq > 0 ? freq * std::pow(toFreq / freq, k) : freq) * detune;
    float dt = f / kRate;
    add(first + i, amp * envelopeAt(env, t, length) * oscillate(wave, phase, dt));
    // Summing steps keeps the wave continuous while the frequency changes; multiplying the current
    // frequency by time would make the phase jump.
    phase += dt;
    phase -= std::floor(phase);
  }
}

void Track::bell(float start, float freq, float amp, float decay, float ratio, float index) {
  const long first = std::lround(start * kRate);
  const long count = std::lround(decay * 5.f * kRate);
  for (long i = 0; i < count; ++i) {
    float t = float(i) / kRate;
    float level = std::min(1.f, t / 0.002f) * std::exp(-t / decay);
    // The modulation dies away in about a third of the bell's decay time, so the overtones fade
    // before the note does.
    float mod = index * std::exp(-t / (decay * 0.35f)) * std::sin(kTwoPi * freq * ratio * t);
    add(first + i, amp * level * std::sin(kTwoPi * freq * t + mod));
  }
}

void Track::noise(float start, float length, float amp, float fromHz, float toHz, float q, Envelope env, uint32_t seed) {
  Rng rng(seed);
  BandPass filter;
  const long first = std::lround(start * kRate);
  const long count = std::lround((length + env.release * 6.f) * kRate);
  for (long i = 0; i < count; ++i) {
    float t = float(i) / kRate;
    float k = std::min(t / length, 1.f);
    // Retuning every 16 samples spares the costly maths, and doing so at i = 0 sets the
    // coefficients before the first sample runs.
    if (i % 16 == 0) filter.tune(fromHz * std::pow(toHz / fromHz, k), q);
    add(first + i, amp * envelopeAt(env, t, length) * filter.run(rng.signedUnit()) * 2.f);
  }
}

void Track::kick(float start, float amp) {
  const long first = std::lround(start * kRate);
  float phase = 0;
  for (long i = 0; i < long(0.35f * kRate); ++i) {
    float t = float(i) / kRate;
    // The pitch drops from 155 Hz towards 45 Hz, with most of the fall in the first tenth of a
    // second.
    float f = 45.f + 110.f * std::exp(-t / 0.03f);
    phase += f / kRate;
    add(first + i, amp * std::exp(-t / 0.11f) * std::sin(kTwoPi * phase));
  }
}

void Track::snare(float start, float amp, uint32_t seed) {
  noise(start, 0.01f, amp * 0.9f, 1800.f, 1400.f, 0.7f, {0.001f, 0.f, 0.045f}, seed);
  tone(start, 0.01f, 190.f, amp * 0.5f, Wave::Sine, {0.001f, 0.f, 0.04f}, 0.f);
}

void Track::hat(float start, float amp, uint32_t seed) {
  noise(start, 0.005f, amp, 8000.f, 8000.f, 1.2f, {0.001f, 0.f, 0.018f}, seed);
}

// Each slot of the ring is read before it is overwritten, so the value read is d samples old. The
// delay must round to at least one sample. A single 1 with feedback 0.5 and mix 0.3 repeats at
// 0.3, 0.15 and 0.075.
void Track::echo(float delaySeconds, float feedback, float mix) {
  const size_t d = size_t(std::lround(delaySeconds * kRate));
  const size_t n = s_.size();
  std::vector<float> line(d, 0.f);
  Samples dry = s_;
  // A loop runs twice round, so the echo that spills past the end comes back in at the start.
  const int passes = loop_ ? 2 : 1;
  // The position and the ring both carry over between passes, which brings the first pass's tail
  // into the second.
  size_t pos = 0;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      float delayed = line[pos];
      line[pos] = dry[i] + delayed * feedback;
      pos = (pos + 1) % d;
      if (pass == passes - 1) s_[i] = dry[i] + delayed * mix;
    }
  }
}

void Track::lowpass(float hz) {
  float a = 1.f - std::exp(-kTwoPi * hz / kRate);
  float y = 0;
  const int passes = loop_ ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (auto& v : s_) {
      y += a * (v - y);
      // In a loop the first pass only settles y to the value it has at the end; writing then would
      // filter the sound twice.
      if (pass == passes - 1) v = y;
    }
}

void Track::mixIn(const Track& other, float gain) {
  const size_t n = std::min(s_.size(), other.s_.size());
  for (size_t i = 0; i < n; ++i) s_[i] += other.s_[i] * gain;
}

void Track::normalise(float peak) {
  float m = 0;
  for (float v : s_) m = std::max(m, std::fabs(v));
  // A silent or empty track has no peak to divide by and stays as it is.
  if (m <= 0) return;
  for (auto& v : s_) v *= peak / m;
}

void Track::fadeOut(float seconds) {
  const size_t n = std::min(s_.size(), size_t(seconds * kRate));
  // Counts back from the end, so the last sample becomes 0; with n = 4 the final four are scaled
  // by 0.75, 0.5, 0.25 and 0.
  for (size_t i = 0; i < n; ++i) s_[s_.size() - 1 - i] *= float(i) / float(n);
}

}  // namespace assetgen::synth
