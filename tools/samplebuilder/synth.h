// Sound synthesis for the sample game: tones with envelopes, bells,
// clicks, noise bursts and melodies, rendered into mono 16-bit WAV files
// at 22050 Hz. Deterministic: noise comes from a seeded generator.
//
// Melodies are written as note tokens separated by blanks:
//   C5  F#4  Bb3     a note (name, optional # or b, octave; A4 = 440 Hz)
//   C5:2  E5:0.5     the same, lasting 2 beats or half a beat (default 1)
//   -  -:2           a rest
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qf::sample {

inline constexpr int kSampleRate = 22050;

// A mono signal, nominally within -1..1, at kSampleRate.
using Signal = std::vector<float>;

enum class Wave { Sine, Organ, Square, Pluck, Bell };

// Wave by name ("sine", "organ", "square", "pluck", "bell"); 5 otherwise.
Wave waveNamed(std::string_view name);

// The frequency of a note name such as "A4" or "C#5"; 0 when it is no note.
double noteFrequency(std::string_view note);

// Adds a tone at `start` seconds lasting `seconds`, with a short attack and
// a release that fades it out by its end.
void addTone(Signal& out, double start, double seconds, double frequency, double amplitude, Wave wave);
// Adds a tone whose pitch slides from one frequency to another.
void addSlide(Signal& out, double start, double seconds, double from, double to, double amplitude);
// Adds a burst of noise, smoothed by a one-pole low-pass of `brightness`
// (0..1, 1 = unfiltered), decaying over its length.
void addNoise(Signal& out, double start, double seconds, double amplitude, double brightness, std::uint32_t seed);

// Renders a melody line at a tempo (beats a minute); the result lasts the
// sum of its notes. Raises 5 (with the token) for a malformed token.
Signal renderMelody(std::string_view tokens, double tempo, Wave wave, double amplitude);
// The length of a melody line in beats.
double melodyBeats(std::string_view tokens);

// out += add, from `start` seconds on, growing out as needed.
void mixInto(Signal& out, const Signal& add, double start = 0);
// Scales the signal so that its peak reaches `peak` (a silent signal stays silent).
void normalize(Signal& s, double peak);
Signal silence(double seconds);

std::vector<std::int16_t> toPcm(const Signal& s);
// A canonical RIFF/WAVE file: PCM, 16 bits, the given rate and channels.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate, int channels);
std::vector<std::uint8_t> encodeWav(const Signal& s);

}  // namespace qf::sample
