/*
 * Builds mono float signals sample by sample and turns them into 16-bit WAV bytes. The add
 * functions mix a tone, a pitch slide or a noise burst into an existing signal at a start time,
 * first growing it with zeros through ensure, so overlapping sounds simply sum. renderMelody
 * splits a note line into tokens, parses each into a frequency and a length in beats, and lays the
 * tones end to end on one time axis; melodyBeats walks the same parse without rendering.
 * normalize, toPcm and encodeWav are the last stage: scale to a peak, clamp and quantise, then
 * wrap the samples in a RIFF header.
 */
#include "tools/samplebuilder/synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/runtime/error.h"

namespace qf::sample {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Converts seconds to a sample index, rounding to the nearest sample and clamping negative times
// to 0; at 22050 Hz, 0.5 s gives 11025.
std::size_t at(double seconds) { return static_cast<std::size_t>(std::max(0.0, std::round(seconds * kSampleRate))); }

// Only ever grows the signal, padding with silence, so every writer can index first + i directly
// afterwards.
void ensure(Signal& s, std::size_t size) {
    if (s.size() < size) s.resize(size, 0.0f);
}

// A xorshift step on 32-bit state; a state of zero would stay zero, and the +1 in addNoise keeps
// seed 0 from starting there.
std::uint32_t nextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Keeps the top 24 bits (0 to 16777215), divides by 8388608 to get 0 up to just under 2, then
// subtracts 1, giving -1 up to just under 1.
double noiseSample(std::uint32_t& state) { return (nextNoise(state) >> 8) / 8388608.0 - 1.0; }

// Blanks, tabs and '|' all separate tokens, so a line may mark bars with '|'; runs of separators
// yield no empty tokens.
std::vector<std::string_view> tokensOf(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '|')) ++pos;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '|') ++end;
        if (end > pos) tokens.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return tokens;
}

struct Token {
    double frequency = 0;  // 0: a rest
    double beats = 1;
};

// A token is PITCH or PITCH:BEATS. The beat count must parse completely and lie above 0 and at
// most 64, so "C5:2" gives 2 beats while "C5:2x", "C5:0" or "C5:" raise an error quoting the whole
// token. A pitch of "-" is a rest with frequency 0.
Token parseToken(std::string_view token) {
    Token t;
    std::string_view pitch = token;
    const std::size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
        pitch = token.substr(0, colon);
        const std::string_view length = token.substr(colon + 1);
        double beats = 0;
        const auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), beats);
        if (ec != std::errc() || end != length.data() + length.size() || !(beats > 0) || beats > 64) {
            raiseError(kErrInvalidCall, "bad note length in \"" + std::string(token) + "\"", "qfsamplebuilder");
        }
        t.beats = beats;
    }
    if (pitch != "-") {
        t.frequency = noteFrequency(pitch);
        if (t.frequency <= 0) raiseError(kErrInvalidCall, "not a note: \"" + std::string(token) + "\"", "qfsamplebuilder");
    }
    return t;
}

double waveSample(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine: return std::sin(phase);
        case Wave::Organ: return 0.6 * std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
        case Wave::Square:  // a soft square: its first three odd harmonics
            return 0.8 * (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
        case Wave::Pluck: return 0.7 * std::sin(phase) + 0.3 * std::sin(2 * phase);
        case Wave::Bell: return 0.6 * std::sin(phase) + 0.4 * std::sin(2.76 * phase);
    }
    return 0;
}

}  // namespace

Wave waveNamed(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "organ") return Wave::Organ;
    if (name == "square") return Wave::Square;
    if (name == "pluck") return Wave::Pluck;
    if (name == "bell") return Wave::Bell;
    raiseError(kErrInvalidCall, "unknown wave \"" + std::string(name) + "\"", "qfsamplebuilder");
}

// Takes the letter's semitone above C and applies at most one sharp or flat. It then requires
// exactly one octave digit 0 to 8 as the last character; anything else returns 0.
double noteFrequency(std::string_view note) {
    if (note.size() < 2) return 0;
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = note[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0;
    const int octave = note[i] - '0';
    // Counts semitones from A4. For "C5": (5-4)*12 + 0 - 9 = 3, so 440 * 2^(3/12) ≈ 523.25 Hz.
    // "Cb4" gives semitone -1 and so falls into the octave below.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

void addTone(Signal& out, double start, double seconds, double frequency, double amplitude, Wave wave) {
    const std::size_t first = at(start);
    const std::size_t count = at(seconds);
    ensure(out, first + count);
    // The attack lasts 10 ms or a quarter of the tone, whichever is shorter, so even very short
    // notes reach full level.
    const double attack = std::min(0.01, seconds / 4);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = std::min(1.0, t / attack);
        // Pluck and bell also decay exponentially from their start, the pluck twice as fast (rate
        // 6 against 3 per second).
        if (wave == Wave::Pluck || wave == Wave::Bell) {
            env *= std::exp(-t * (wave == Wave::Bell ? 3.0 : 6.0));
        }
        // The release falls linearly to 0 at the tone's end over 50 ms or a third of its length,
        // whichever is shorter. For a 0.3 s note it begins 0.05 s before the end.
        env *= std::min(1.0, (seconds - t) / std::min(0.05, seconds / 3));  // release
        // Phase comes from t inside the tone, so every tone starts at phase 0 wherever it sits in
        // out.
        out[first + i] += static_cast<float>(amplitude * env * waveSample(wave, kTwoPi * frequency * t));
    }
}

void addSlide(Signal& out, double start, double seconds, double from, double to, double amplitude) {
    const std::size_t first = at(start);
    const std::size_t count = at(seconds);
    ensure(out, first + count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = from + (to - from) * (t / seconds);
        // The phase is accumulated per sample rather than computed as 2πft, so the changing
        // frequency gives a continuous waveform with no jumps.
        phase += kTwoPi * f / kSampleRate;
        // Fixed 5 ms fade-in and 20 ms fade-out, whatever the slide's length.
        const double env = std::min(1.0, t / 0.005) * std::min(1.0, (seconds - t) / 0.02);
        out[first + i] += static_cast<float>(amplitude * env * std::sin(phase));
    }
}

void addNoise(Signal& out, double start, double seconds, double amplitude, double brightness, std::uint32_t seed) {
    const std::size_t first = at(start);
    const std::size_t count = at(seconds);
    ensure(out, first + count);
    std::uint32_t state = seed * 2654435761u + 1u;
    double smooth = 0;
    const double a = std::clamp(brightness, 0.01, 1.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // One-pole low-pass: smooth moves the fraction a of the way to each new noise value. With
        // a = 1 the noise passes raw; the clamp keeps a at 0.01 or more, so the filter never
        // freezes.
        smooth += a * (noiseSample(state) - smooth);
        // 2 ms attack, then an exponential decay that reaches e^-4 (about 1.8 %) at the burst's
        // end, whatever its length.
        const double env = std::min(1.0, t / 0.002) * std::exp(-4.0 * t / seconds);
        out[first + i] += static_cast<float>(amplitude * env * smooth);
    }
}

Signal renderMelody(std::string_view tokens, double tempo, Wave wave, double amplitude) {
    Signal out;
    // Seconds per beat: at tempo 120 this is 0.5 s, so "C5:2" lasts 1 s.
    const double beat = 60.0 / tempo;
    double time = 0;
    for (std::string_view token : tokensOf(tokens)) {
        const Token t = parseToken(token);
        if (t.frequency > 0) addTone(out, time, t.beats * beat, t.frequency, amplitude, wave);
        time += t.beats * beat;
    }
    // Rests only advance time, so this padding is what lets a trailing rest still lengthen the
    // signal.
    ensure(out, at(time));
    return out;
}

double melodyBeats(std::string_view tokens) {
    double beats = 0;
    // Uses the same parse as renderMelody, so a malformed token raises here too.
    for (std::string_view token : tokensOf(tokens)) beats += parseToken(token).beats;
    return beats;
}

void mixInto(Signal& out, const Signal& add, double start) {
    const std::size_t first = at(start);
    ensure(out, first + add.size());
    for (std::size_t i = 0; i < add.size(); ++i) out[first + i] += add[i];
}

// Scales up or down to reach the peak. An empty or all-zero signal returns unchanged, which avoids
// dividing by zero.
void normalize(Signal& s, double peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top <= 0) return;
    const float scale = static_cast<float>(peak / top);
    for (float& v : s) v *= scale;
}

Signal silence(double seconds) { return Signal(at(seconds), 0.0f); }

std::vector<std::int16_t> toPcm(const Signal& s) {
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Clamping before scaling makes overshoot clip instead of wrapping around; -1 maps to
        // -32767.
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

// Writes the 44-byte header little-endian through put: a RIFF size of 36 plus the data bytes, a
// 16-byte fmt chunk (format 1, channels, rate, byte rate, block align, 16 bits), then the data
// chunk. For 1 s of mono at 22050 Hz, both dataBytes and the byte rate are 44100.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate, int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    out.reserve(44 + dataBytes);
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(dataBytes, 4);
    // The cast to uint16 keeps the two's-complement bits, so put emits negative samples correctly.
    for (std::int16_t v : samples) put(static_cast<std::uint16_t>(v), 2);
    return out;
}

std::vector<std::uint8_t> encodeWav(const Signal& s) { return encodeWav(toPcm(s), kSampleRate, 1); }

}  // namespace qf::sample
