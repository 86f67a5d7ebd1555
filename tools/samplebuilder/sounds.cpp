/*
 * Turns one sound description into a signal, choosing a synthesis recipe by its "kind" key. Each
 * recipe reads and range-checks its keys, builds the signal from tones and noise bursts, and
 * reports bad values through the section. Every signal except silence is then normalised to the
 * section's volume. Noise is seeded from the section name, so the same description always gives
 * the same samples.
 */
#include "tools/samplebuilder/sounds.h"

#include "tools/samplebuilder/speech.h"

namespace qf::sample {

namespace {

double seconds(const DescriptionSection& d, const char* key) {
    // Values are whole milliseconds from 1 to 600000, returned as seconds: 250 gives 0.25.
    const int ms = d.number(key);
    if (ms <= 0 || ms > 600000) d.fail(std::string("\"") + key + "\" must be 1 to 600000 ms");
    return ms / 1000.0;
}

// A 32-bit hash of the name's bytes, used as the noise seed so each sound's noise is repeatable
// and differs between names.
std::uint32_t seedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

Signal melody(const DescriptionSection& d) {
    const double tempo = d.number("tempo");
    if (tempo < 20 || tempo > 400) d.fail("\"tempo\" must be 20 to 400");
    Signal tune = renderMelody(d.get("notes"), tempo, waveNamed(d.get("wave", "organ")), 0.6);
    if (d.has("bass")) {
        // The bass is mixed from time 0 beside the tune, so both lines must have the same number
        // of beats.
        if (melodyBeats(d.get("bass")) != melodyBeats(d.get("notes"))) d.fail("\"bass\" and \"notes\" differ in length");
        mixInto(tune, renderMelody(d.get("bass"), tempo, waveNamed(d.get("bass-wave", "sine")), 0.35));
    }
    const int repeat = d.number("repeat", 1);
    if (repeat < 1 || repeat > 16) d.fail("\"repeat\" must be 1 to 16");
    // The tune's length in whole beats, so that a repeated tune keeps time.
    const double length = melodyBeats(d.get("notes")) * 60.0 / tempo;
    Signal out;
    for (int i = 0; i < repeat; ++i) mixInto(out, tune, i * length);
    return out;
}

}  // namespace

Signal makeSound(const DescriptionSection& d, const std::string& scratchFolder) {
    const std::string& kind = d.get("kind");
    Signal s;
    if (kind == "silence") {
        return silence(seconds(d, "length"));  // no normalising: it stays silent
    } else if (kind == "click") {
        const double len = seconds(d, "length");
        addTone(s, 0, len, d.number("pitch"), 0.8, Wave::Pluck);
        addNoise(s, 0, std::min(len, 0.02), 0.4, 0.6, seedOf(d.name));
    } else if (kind == "chime") {
        const double spacing = seconds(d, "spacing");
        const std::string& notes = d.get("notes");
        double start = 0;
        // Notes are separated by spaces; empty tokens from repeated spaces are skipped without
        // moving the start time.
        for (std::size_t pos = 0; pos < notes.size();) {
            std::size_t end = notes.find(' ', pos);
            if (end == std::string::npos) end = notes.size();
            const std::string note = notes.substr(pos, end - pos);
            pos = end + 1;
            if (note.empty()) continue;
            const double f = noteFrequency(note);
            if (f <= 0) d.fail("not a note: \"" + note + "\"");
            // Each stroke rings for 1.2 s, so with a spacing below that the strokes overlap.
            addTone(s, start, 1.2, f, 0.6, Wave::Bell);
            start += spacing;
        }
    } else if (kind == "buzz") {
        const double len = seconds(d, "length");
        const int pulses = d.number("pulses", 1);
        if (pulses < 1 || pulses > 10) d.fail("\"pulses\" must be 1 to 10");
        // Pulses start every 1.3 lengths, leaving a gap of 0.3 lengths: 100 ms and 3 pulses start
        // at 0, 0.13 and 0.26 s.
        for (int i = 0; i < pulses; ++i) addTone(s, i * len * 1.3, len, d.number("pitch"), 0.7, Wave::Square);
    } else if (kind == "slide") {
        addSlide(s, 0, seconds(d, "length"), d.number("from"), d.number("to"), 0.7);
    } else if (kind == "rustle") {
        const double len = seconds(d, "length");
        // Five bursts, each a third of the length, start at sixths of it, so the last one
        // (starting at 4/6) ends exactly at the length.
        for (int i = 0; i < 5; ++i) addNoise(s, i * len / 6, len / 3, 0.6, 0.35 + 0.1 * i, seedOf(d.name) + i);
    } else if (kind == "steps") {
        const int count = d.number("count");
        if (count < 1 || count > 32) d.fail("\"count\" must be 1 to 32");
        const double interval = seconds(d, "interval");
        for (int i = 0; i < count; ++i) {
            addNoise(s, i * interval, 0.09, 0.8, 0.25, seedOf(d.name) + i);
            // Alternate steps sound at 90 and 100 Hz, and each noise seed adds the step index so
            // no two steps sound alike.
            addTone(s, i * interval, 0.06, 90 + 10 * (i % 2), 0.5, Wave::Pluck);
        }
    } else if (kind == "melody") {
        s = melody(d);
    } else if (kind == "voice") {
        s = speakDutch(ansi(d.get("text")), scratchFolder).signal;
    } else {
        d.fail("unknown kind \"" + kind + "\"");
    }
    const int volume = d.number("volume", 80);
    if (volume < 1 || volume > 100) d.fail("\"volume\" must be 1 to 100");
    // The default volume of 80 scales the signal to a peak of 0.8 of full scale.
    normalize(s, volume / 100.0);
    return s;
}

}  // namespace qf::sample
